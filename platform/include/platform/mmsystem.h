#pragma once
// Multimedia services: the media control interface (MCI) for CD audio and the auxiliary audio
// devices, with the classic names and numeric values.
//
// Every MCI command is one call of mciSendCommand(device, command, flags, parameter block). The
// parameter block travels as a pointer (a 32-bit value can't hold one on this host). Commands run
// on the calling thread and return at once; a play goes on in the background and its end arrives
// as MM_MCINOTIFY when it was started with MCI_NOTIFY. Only the device type "cdaudio" exists
// (or another type named in section [mci] of system.ini, see platform/media/drive_select.h).
// Time formats: milliseconds, MSF (the default) and TMSF. The door commands finish before they
// return; a play never waits for its end (MCI_WAIT is ignored there), it notifies.
#include <string>

#include "platform/types.h"

using MCIDEVICEID = UINT;
using MCIERROR = DWORD;

// ---- Commands ----
constexpr UINT MCI_OPEN = 0x0803;
constexpr UINT MCI_CLOSE = 0x0804;
constexpr UINT MCI_PLAY = 0x0806;
constexpr UINT MCI_SEEK = 0x0807;
constexpr UINT MCI_STOP = 0x0808;
constexpr UINT MCI_PAUSE = 0x0809;
constexpr UINT MCI_SET = 0x080D;
constexpr UINT MCI_STATUS = 0x0814;

// ---- Flags common to all commands ----
constexpr DWORD MCI_NOTIFY = 0x00000001;
constexpr DWORD MCI_WAIT = 0x00000002;
constexpr DWORD MCI_FROM = 0x00000004;
constexpr DWORD MCI_TO = 0x00000008;
constexpr DWORD MCI_TRACK = 0x00000010;

// MCI_OPEN
constexpr DWORD MCI_OPEN_SHAREABLE = 0x00000100;
constexpr DWORD MCI_OPEN_ELEMENT = 0x00000200;
constexpr DWORD MCI_OPEN_ALIAS = 0x00000400;
constexpr DWORD MCI_OPEN_ELEMENT_ID = 0x00000800;
constexpr DWORD MCI_OPEN_TYPE_ID = 0x00001000;
constexpr DWORD MCI_OPEN_TYPE = 0x00002000;

// MCI_SEEK
constexpr DWORD MCI_SEEK_TO_START = 0x00000100;
constexpr DWORD MCI_SEEK_TO_END = 0x00000200;

// MCI_STATUS
constexpr DWORD MCI_STATUS_ITEM = 0x00000100;
constexpr DWORD MCI_STATUS_START = 0x00000200;

constexpr DWORD MCI_STATUS_LENGTH = 0x00000001;
constexpr DWORD MCI_STATUS_POSITION = 0x00000002;
constexpr DWORD MCI_STATUS_NUMBER_OF_TRACKS = 0x00000003;
constexpr DWORD MCI_STATUS_MODE = 0x00000004;
constexpr DWORD MCI_STATUS_MEDIA_PRESENT = 0x00000005;
constexpr DWORD MCI_STATUS_TIME_FORMAT = 0x00000006;
constexpr DWORD MCI_STATUS_READY = 0x00000007;
constexpr DWORD MCI_STATUS_CURRENT_TRACK = 0x00000008;

// CD audio: the type of a track (MCI_STATUS with MCI_TRACK).
constexpr DWORD MCI_CDA_STATUS_TYPE_TRACK = 0x00004001;
constexpr DWORD MCI_CDA_TRACK_AUDIO = 1088;
constexpr DWORD MCI_CDA_TRACK_OTHER = 1089;

// MCI_SET
constexpr DWORD MCI_SET_DOOR_OPEN = 0x00000100;
constexpr DWORD MCI_SET_DOOR_CLOSED = 0x00000200;
constexpr DWORD MCI_SET_TIME_FORMAT = 0x00000400;

// Time formats.
constexpr DWORD MCI_FORMAT_MILLISECONDS = 0;
constexpr DWORD MCI_FORMAT_MSF = 2;
constexpr DWORD MCI_FORMAT_TMSF = 10;

// Modes (MCI_STATUS_MODE).
constexpr DWORD MCI_MODE_NOT_READY = 524;
constexpr DWORD MCI_MODE_STOP = 525;
constexpr DWORD MCI_MODE_PLAY = 526;
constexpr DWORD MCI_MODE_RECORD = 527;
constexpr DWORD MCI_MODE_SEEK = 528;
constexpr DWORD MCI_MODE_PAUSE = 529;
constexpr DWORD MCI_MODE_OPEN = 530;

// Notification: MM_MCINOTIFY with wParam one of MCI_NOTIFY_* and the device id in lParam.
constexpr UINT MM_MCINOTIFY = 0x03B9;
constexpr WPARAM MCI_NOTIFY_SUCCESSFUL = 0x0001;
constexpr WPARAM MCI_NOTIFY_SUPERSEDED = 0x0002;
constexpr WPARAM MCI_NOTIFY_ABORTED = 0x0004;
constexpr WPARAM MCI_NOTIFY_FAILURE = 0x0008;

// ---- Errors (results of mciSendCommand; 0 is success) ----
constexpr MCIERROR MCIERR_BASE = 256;
constexpr MCIERROR MCIERR_INVALID_DEVICE_ID = MCIERR_BASE + 1;
constexpr MCIERROR MCIERR_UNRECOGNIZED_COMMAND = MCIERR_BASE + 5;
constexpr MCIERROR MCIERR_HARDWARE = MCIERR_BASE + 6;
constexpr MCIERROR MCIERR_INVALID_DEVICE_NAME = MCIERR_BASE + 7;
constexpr MCIERROR MCIERR_OUT_OF_MEMORY = MCIERR_BASE + 8;
constexpr MCIERROR MCIERR_DEVICE_OPEN = MCIERR_BASE + 9;
constexpr MCIERROR MCIERR_CANNOT_LOAD_DRIVER = MCIERR_BASE + 10;
constexpr MCIERROR MCIERR_DRIVER_INTERNAL = MCIERR_BASE + 16;
constexpr MCIERROR MCIERR_MISSING_PARAMETER = MCIERR_BASE + 17;
constexpr MCIERROR MCIERR_UNSUPPORTED_FUNCTION = MCIERR_BASE + 18;
constexpr MCIERROR MCIERR_FILE_NOT_FOUND = MCIERR_BASE + 19;
constexpr MCIERROR MCIERR_DEVICE_NOT_READY = MCIERR_BASE + 20;
constexpr MCIERROR MCIERR_INTERNAL = MCIERR_BASE + 21;
constexpr MCIERROR MCIERR_OUTOFRANGE = MCIERR_BASE + 26;
constexpr MCIERROR MCIERR_FLAGS_NOT_COMPATIBLE = MCIERR_BASE + 28;
constexpr MCIERROR MCIERR_BAD_CONSTANT = MCIERR_BASE + 34;
constexpr MCIERROR MCIERR_MUST_USE_SHAREABLE = MCIERR_BASE + 35;
constexpr MCIERROR MCIERR_MISSING_DEVICE_NAME = MCIERR_BASE + 36;
constexpr MCIERROR MCIERR_BAD_TIME_FORMAT = MCIERR_BASE + 37;
constexpr MCIERROR MCIERR_NULL_PARAMETER_BLOCK = MCIERR_BASE + 41;
constexpr MCIERROR MCIERR_NONAPPLICABLE_FUNCTION = MCIERR_BASE + 46;

// ---- Parameter blocks; dwCallback holds the window that receives MM_MCINOTIFY ----
struct MCI_GENERIC_PARMS {
  DWORD dwCallback;
};

struct MCI_OPEN_PARMS {
  DWORD dwCallback;
  UINT wDeviceID;  // filled by a successful open
  LPCSTR lpstrDeviceType;
  LPCSTR lpstrElementName;
  LPCSTR lpstrAlias;
};

struct MCI_PLAY_PARMS {
  DWORD dwCallback;
  DWORD dwFrom;
  DWORD dwTo;
};

struct MCI_SEEK_PARMS {
  DWORD dwCallback;
  DWORD dwTo;
};

struct MCI_STATUS_PARMS {
  DWORD dwCallback;
  DWORD dwReturn;
  DWORD dwItem;
  DWORD dwTrack;
};

struct MCI_SET_PARMS {
  DWORD dwCallback;
  DWORD dwTimeFormat;
  DWORD dwAudio;
};

// ---- Packed time values ----
// TMSF: track, minutes, seconds, frames in bytes 0 to 3. MSF: minutes, seconds, frames in 0 to 2.
constexpr DWORD MCI_MAKE_TMSF(BYTE t, BYTE m, BYTE s, BYTE f) {
  return static_cast<DWORD>(t) | (static_cast<DWORD>(m) << 8) | (static_cast<DWORD>(s) << 16) |
         (static_cast<DWORD>(f) << 24);
}
constexpr BYTE MCI_TMSF_TRACK(DWORD v) { return static_cast<BYTE>(v & 0xFF); }
constexpr BYTE MCI_TMSF_MINUTE(DWORD v) { return static_cast<BYTE>((v >> 8) & 0xFF); }
constexpr BYTE MCI_TMSF_SECOND(DWORD v) { return static_cast<BYTE>((v >> 16) & 0xFF); }
constexpr BYTE MCI_TMSF_FRAME(DWORD v) { return static_cast<BYTE>((v >> 24) & 0xFF); }

constexpr DWORD MCI_MAKE_MSF(BYTE m, BYTE s, BYTE f) {
  return static_cast<DWORD>(m) | (static_cast<DWORD>(s) << 8) | (static_cast<DWORD>(f) << 16);
}
constexpr BYTE MCI_MSF_MINUTE(DWORD v) { return static_cast<BYTE>(v & 0xFF); }
constexpr BYTE MCI_MSF_SECOND(DWORD v) { return static_cast<BYTE>((v >> 8) & 0xFF); }
constexpr BYTE MCI_MSF_FRAME(DWORD v) { return static_cast<BYTE>((v >> 16) & 0xFF); }

// Sends one command to a device. MCI_OPEN goes to device 0 and writes the new id into
// MCI_OPEN_PARMS::wDeviceID. Returns 0 or an MCIERR_* value; a command to device 0 (other than
// open) or to a closed device gives MCIERR_INVALID_DEVICE_ID. Must be called on the thread that
// runs the message loop, which also delivers MM_MCINOTIFY (via platform::postMessage).
MCIERROR mciSendCommand(MCIDEVICEID device, UINT command, DWORD flags, void* params);

// Copies the text of an error into buffer (at most size - 1 characters and a terminator).
// Returns FALSE for an unknown error number (the buffer then holds an empty string).
BOOL mciGetErrorString(MCIERROR error, LPSTR buffer, UINT size);

// ---- Auxiliary audio devices (volume) ----
constexpr UINT MMSYSERR_NOERROR = 0;
constexpr UINT MMSYSERR_ERROR = 1;
constexpr UINT MMSYSERR_BADDEVICEID = 2;
constexpr UINT MMSYSERR_NOTSUPPORTED = 8;
constexpr UINT MMSYSERR_INVALPARAM = 11;

constexpr int MAXPNAMELEN = 32;
constexpr UINT AUXCAPS_CDAUDIO = 1;
constexpr UINT AUXCAPS_AUXIN = 2;
constexpr DWORD AUXCAPS_VOLUME = 0x0001;
constexpr DWORD AUXCAPS_LRVOLUME = 0x0002;

struct AUXCAPS {
  WORD wMid;
  WORD wPid;
  UINT vDriverVersion;
  char szPname[MAXPNAMELEN];
  UINT wTechnology;
  DWORD dwSupport;
};

// Device 0 is "CD Audio": the gain applied to digital CD playback. The playback controls of the
// default ALSA mixer follow as devices 1, 2, ... when a sound card exists (the list is read once,
// at the first call). A volume is left in the low word and right in the high word, 0 to 0xFFFF.
UINT auxGetNumDevs();
UINT auxGetDevCaps(UINT device, AUXCAPS* caps, UINT size);
UINT auxGetVolume(UINT device, DWORD* volume);
UINT auxSetVolume(UINT device, DWORD volume);

namespace platform::media {
// For this run, the device type "cdaudio" plays the disc image at path (a cue sheet, .toc or .nrg),
// whatever [mci] in system.ini names. Call before the device is first opened; "" goes back to the
// settings.
void useDiscImage(const std::string& path);
}  // namespace platform::media
