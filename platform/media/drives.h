#pragma once
// The drives of the "cdaudio" driver, one per configured device type, and the notification
// that each one's current play owes its caller. Drives live until testing::reset(); one service
// task (platform::service) feeds them all and delivers MM_MCINOTIFY when a play ends.
#include <memory>
#include <string>

#include "media/drive_source.h"
#include "platform/types.h"

namespace platform::media {

struct DriveSlot {
  std::unique_ptr<DriveSource> drive;
  std::string type;        // lower case
  std::string setting;     // the [mci] value that chose the source
  int openDevices = 0;
  bool exclusive = false;  // opened without MCI_OPEN_SHAREABLE
  // The play that owes a notification: its callback window and device (0 = none owed).
  HWND notifyWindow = 0;
  UINT notifyDevice = 0;
  std::string shownProblem;  // the source's problem the user has been told of
};

// Tells the user (platform::reportProblem) why a source named explicitly (drive:, image:,
// virtual:) leaves the drive empty, once for each new reason; auto's fallback says nothing.
void showSourceProblem(DriveSlot& slot);

// The slot of deviceType, made (or remade, when no device has it open and its setting changed)
// from system.ini; nullptr when the type isn't configured.
DriveSlot* acquireDrive(const std::string& deviceType);

// Delivers the owed notification, if any, with code (MCI_NOTIFY_*), and forgets it.
void settleNotification(DriveSlot& slot, WPARAM code);
// Posts MM_MCINOTIFY with code for device to window (nothing when window is 0).
void notify(HWND window, WPARAM code, UINT device);
// Notices a play that has come to its end and delivers its notification: successful when it was
// all heard, a failure when its audio couldn't be read.
void checkFinished(DriveSlot& slot);

// Drops every drive (without notifications) and the service task.
void resetDrives();
DriveSlot* findDrive(const std::string& deviceType);
// Forgets every open device (mci.cpp).
void resetDevices();

}  // namespace platform::media
