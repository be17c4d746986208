/*
 * Keeps one slot for each lower-cased device type, and one service task that feeds every drive and
 * then looks for plays that have ended. acquireDrive hands out raw pointers to slots, so a slot
 * may be replaced only while no device has it open. A slot owes at most one notification:
 * checkFinished picks the code for a play that ended by itself, other callers pass their own, and
 * both go through settleNotification.
 */
#include "media/drives.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "media/drive_select.h"
#include "platform/kernel.h"
#include "platform/mmsystem.h"

namespace platform::media {
namespace {

std::map<std::string, std::unique_ptr<DriveSlot>> slots;
int serviceTask = 0;

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Returns the shortest wait a drive asks for, capped at 1000 ms: drives asking for 40 and 250 give
// 40.
std::uint32_t serviceDrives() {
  std::uint32_t delay = 1000;
  for (auto& [type, slot] : slots) {
    delay = std::min(delay, slot->drive->service());
    checkFinished(*slot);
  }
  return delay;
}

}  // namespace

DriveSlot* findDrive(const std::string& deviceType) {
  auto it = slots.find(lower(deviceType));
  return it == slots.end() ? nullptr : it->second.get();
}

DriveSlot* acquireDrive(const std::string& deviceType) {
  const std::string type = lower(deviceType);
  DriveSlot* existing = findDrive(type);
  // Open devices point at this slot, so it must stay as it is whatever system.ini now says.
  if (existing != nullptr && existing->openDevices > 0) return existing;

  std::string setting;
  if (existing != nullptr) {
    // Keep a drive (its door, its disc) while its setting stands; a changed one takes effect at
    // the next open.
    char value[1024];
    const char* fallback = type == "cdaudio" ? "auto" : "";
    GetPrivateProfileString("mci", type.c_str(), fallback, value, sizeof value, "system.ini");
    if (existing->setting == value) return existing;
  }
  std::unique_ptr<DriveSource> drive = makeDriveFor(type, setting);
  if (!drive) {
    // The type is no longer configured, so its old slot goes too.
    slots.erase(type);
    return nullptr;
  }
  auto slot = std::make_unique<DriveSlot>();
  slot->drive = std::move(drive);
  slot->type = type;
  slot->setting = setting;
  DriveSlot* made = slot.get();
  slots[type] = std::move(slot);
  // One task serves all slots, so it is added with the first drive and kept until resetDrives; 0
  // means not running.
  if (serviceTask == 0) serviceTask = service::add(serviceDrives);
  showSourceProblem(*made);
  return made;
}

void showSourceProblem(DriveSlot& slot) {
  const bool named = slot.setting.find(':') != std::string::npos;
  const std::string problem = named && slot.drive->tray() == Tray::Empty ? slot.drive->problem() : std::string();
  if (problem.empty() || problem == slot.shownProblem) return;
  slot.shownProblem = problem;
  reportProblem("The CD source " + slot.setting + " can't be used: " + problem);
}

void notify(HWND window, WPARAM code, UINT device) {
  if (window != 0) postMessage(window, MM_MCINOTIFY, code, static_cast<LPARAM>(device));
}

void settleNotification(DriveSlot& slot, WPARAM code) {
  HWND window = slot.notifyWindow;
  UINT device = slot.notifyDevice;
  // The fields are cleared before posting, so a notification goes out once and a further call does
  // nothing.
  slot.notifyWindow = 0;
  slot.notifyDevice = 0;
  notify(window, code, device);
}

void checkFinished(DriveSlot& slot) {
  // takeFinished clears its answer, so repeated calls deliver one end only once.
  switch (slot.drive->takeFinished()) {
    case PlayEnd::Succeeded:
      settleNotification(slot, MCI_NOTIFY_SUCCESSFUL);
      break;
    case PlayEnd::Failed:
      settleNotification(slot, MCI_NOTIFY_FAILURE);
      break;
    case PlayEnd::None:
      break;
  }
}

void resetDrives() {
  // The task walks slots, so it is removed before they are destroyed.
  if (serviceTask != 0) service::remove(serviceTask);
  serviceTask = 0;
  slots.clear();
}

}  // namespace platform::media
