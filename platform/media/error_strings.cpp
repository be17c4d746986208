/*
 * Looks up the message for an MCI error code in a fixed table and copies it into the caller's
 * buffer, cut to fit.
 */
#include <cstring>

#include "platform/mmsystem.h"

namespace {

// Pairs a code with a string literal, which lives as long as the program, so the table can hold
// bare pointers.
struct ErrorText {
  MCIERROR error;
  const char* text;
};

// Searched from the top, so the first row with a code wins. A code that mci.cpp starts to return
// needs a row here, or callers get FALSE and no text.
constexpr ErrorText kTexts[] = {
    {MCIERR_INVALID_DEVICE_ID, "Invalid MCI device ID. Use the ID returned when opening the MCI device."},
    {MCIERR_UNRECOGNIZED_COMMAND, "The driver cannot recognize the specified command."},
    {MCIERR_HARDWARE, "There is a problem with your media device. Make sure it is working correctly."},
    {MCIERR_INVALID_DEVICE_NAME, "The specified device is not open or is not recognized by MCI."},
    {MCIERR_OUT_OF_MEMORY, "There is not enough memory available for this task."},
    {MCIERR_DEVICE_OPEN, "The device name is already being used as an alias by this application."},
    {MCIERR_CANNOT_LOAD_DRIVER, "The specified device driver cannot be loaded."},
    {MCIERR_DRIVER_INTERNAL, "The device driver has an internal problem."},
    {MCIERR_MISSING_PARAMETER, "The specified command requires a parameter. Please supply one."},
    {MCIERR_UNSUPPORTED_FUNCTION, "The MCI device you are using does not support the specified command."},
    {MCIERR_FILE_NOT_FOUND, "Cannot find the specified file. Make sure the path and filename are correct."},
    {MCIERR_DEVICE_NOT_READY, "The device is not ready."},
    {MCIERR_INTERNAL, "A problem occurred in initializing MCI."},
    {MCIERR_OUTOFRANGE, "The specified parameter is out of range for the specified command."},
    {MCIERR_FLAGS_NOT_COMPATIBLE, "The specified parameters cannot be used together."},
    {MCIERR_BAD_CONSTANT, "The specified parameter value is unknown."},
    {MCIERR_MUST_USE_SHAREABLE, "The device driver is already in use. To share it, use the shareable parameter."},
    {MCIERR_MISSING_DEVICE_NAME, "The specified command requires a device name. Please supply one."},
    {MCIERR_BAD_TIME_FORMAT, "The specified value for the time format is invalid."},
    {MCIERR_NULL_PARAMETER_BLOCK, "A null parameter block was passed to MCI."},
    {MCIERR_NONAPPLICABLE_FUNCTION, "The specified MCI command cannot be carried out on this device."},
};

}  // namespace

BOOL mciGetErrorString(MCIERROR error, LPSTR buffer, UINT size) {
  // size is unsigned, so a zero would wrap in size - 1 below.
  if (buffer == nullptr || size == 0) return FALSE;
  // A code without a row then leaves an empty string, not the buffer's old contents.
  buffer[0] = '\0';
  for (const ErrorText& entry : kTexts) {
    if (entry.error != error) continue;
    std::strncpy(buffer, entry.text, size - 1);
    // strncpy writes no terminator when the text fills the space: with size 8, "The device is not
    // ready." becomes "The dev" plus this zero. Shorter texts are padded with zeros, so the buffer
    // must really hold size characters.
    buffer[size - 1] = '\0';
    return TRUE;
  }
  return FALSE;
}
