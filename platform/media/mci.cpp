// mciSendCommand for the "cdaudio" device type: the device table and one handler per command.
#include <map>
#include <string>

#include "media/drives.h"
#include "media/time_format.h"
#include "platform/discinfo.h"
#include "platform/mmsystem.h"

namespace platform::media {
namespace {

// One open handle. Several can share a slot and so its drive and play, but each has its own time
// format.
struct Device {
  DriveSlot* slot = nullptr;
  DWORD timeFormat = MCI_FORMAT_MSF;
};

std::map<UINT, Device> devices;
UINT lastDeviceId = 0;

// Relies on dwCallback being the first member of every MCI parameter block. No block gives window
// 0, which notify ignores.
HWND callbackOf(const void* params) {
  return params != nullptr ? static_cast<HWND>(static_cast<const MCI_GENERIC_PARMS*>(params)->dwCallback) : 0;
}

// Runs through 1 to 0xFFFF and then starts again at 1, skipping ids still in use, so 0 is never
// given out and a closed id isn't reused at once.
UINT newDeviceId() {
  do {
    lastDeviceId = lastDeviceId >= 0xFFFF ? 1 : lastDeviceId + 1;
  } while (devices.count(lastDeviceId) != 0);
  return lastDeviceId;
}

bool loaded(DriveSlot& slot) { return slot.drive->tray() == Tray::Loaded; }

MCIERROR open(DWORD flags, MCI_OPEN_PARMS* params) {
  if (params == nullptr) return MCIERR_NULL_PARAMETER_BLOCK;
  if ((flags & MCI_OPEN_TYPE_ID) != 0) return MCIERR_INVALID_DEVICE_NAME;
  if ((flags & MCI_OPEN_TYPE) == 0 || params->lpstrDeviceType == nullptr) return MCIERR_MISSING_DEVICE_NAME;
  DriveSlot* slot = acquireDrive(params->lpstrDeviceType);
  if (slot == nullptr) return MCIERR_INVALID_DEVICE_NAME;
  const bool shareable = (flags & MCI_OPEN_SHAREABLE) != 0;
  // Sharing needs consent from both sides: the device already open and the new one must each have
  // asked for it.
  if (slot->openDevices > 0 && (slot->exclusive || !shareable)) return MCIERR_MUST_USE_SHAREABLE;
  UINT id = newDeviceId();
  devices[id] = Device{slot, MCI_FORMAT_MSF};
  slot->openDevices += 1;
  // A second open gets here only if it is shareable, so this changes the value only for the first
  // one.
  slot->exclusive = !shareable;
  params->wDeviceID = id;
  return 0;
}

MCIERROR close(UINT id, Device& device) {
  // Taken before the erase, which destroys the Device that the parameter refers to.
  DriveSlot& slot = *device.slot;
  devices.erase(id);
  slot.openDevices -= 1;
  // While another device has the slot open, the play goes on. At the last close, a play that
  // already ended still reports success; only one cut short here is reported as aborted.
  if (slot.openDevices == 0) {
    // Nobody is left to hear it or to be told about it.
    checkFinished(slot);
    slot.drive->stop();
    settleNotification(slot, MCI_NOTIFY_ABORTED);
    slot.exclusive = false;
  }
  return 0;
}

MCIERROR set(Device& device, DWORD flags, const MCI_SET_PARMS* params) {
  const DWORD door = flags & (MCI_SET_DOOR_OPEN | MCI_SET_DOOR_CLOSED);
  // Checked before the time format is touched, so contradictory door flags change nothing.
  if (door == (MCI_SET_DOOR_OPEN | MCI_SET_DOOR_CLOSED)) return MCIERR_FLAGS_NOT_COMPATIBLE;
  if ((flags & MCI_SET_TIME_FORMAT) != 0) {
    if (params == nullptr) return MCIERR_NULL_PARAMETER_BLOCK;
    if (!knownTimeFormat(params->dwTimeFormat)) return MCIERR_BAD_TIME_FORMAT;
    device.timeFormat = params->dwTimeFormat;
  }
  if (door != 0) {
    DriveSlot& slot = *device.slot;
    // The old play is settled before the door moves, in either direction, since both end it. A
    // finished play must be noticed first or it would be reported as aborted.
    checkFinished(slot);
    settleNotification(slot, MCI_NOTIFY_ABORTED);
    if (!slot.drive->setDoor(door == MCI_SET_DOOR_OPEN)) return MCIERR_HARDWARE;
    // setDoor can succeed on a source that turns out unusable, so the reason is shown here.
    if (door == MCI_SET_DOOR_CLOSED) showSourceProblem(slot);
  }
  if ((flags & (MCI_SET_TIME_FORMAT | MCI_SET_DOOR_OPEN | MCI_SET_DOOR_CLOSED)) == 0) {
    return MCIERR_MISSING_PARAMETER;
  }
  return 0;
}

DWORD modeOf(DriveSlot& slot) {
  switch (slot.drive->tray()) {
    case Tray::Open:
      return MCI_MODE_OPEN;
    case Tray::Empty:
      return MCI_MODE_NOT_READY;
    case Tray::Loaded:
      break;
  }
  // A paused drive reports stopped, as CD drives did; the caller remembers the pause.
  return slot.drive->playing() ? MCI_MODE_PLAY : MCI_MODE_STOP;
}

// Answers in two stages: mode, media present, ready and time format work without a disc, the other
// items need one loaded.
MCIERROR status(Device& device, DWORD flags, MCI_STATUS_PARMS* params) {
  if (params == nullptr) return MCIERR_NULL_PARAMETER_BLOCK;
  if ((flags & MCI_STATUS_ITEM) == 0) return MCIERR_MISSING_PARAMETER;
  DriveSlot& slot = *device.slot;
  DriveSource& drive = *slot.drive;
  // A play seen to have ended has its notification on the way before the caller hears of it.
  checkFinished(slot);
  // Gives the caller a defined 0 when an error is returned further down.
  params->dwReturn = 0;
  switch (params->dwItem) {
    case MCI_STATUS_MODE:
      params->dwReturn = modeOf(slot);
      return 0;
    case MCI_STATUS_MEDIA_PRESENT:
    case MCI_STATUS_READY:
      params->dwReturn = loaded(slot) ? TRUE : FALSE;
      return 0;
    case MCI_STATUS_TIME_FORMAT:
      params->dwReturn = device.timeFormat;
      return 0;
    default:
      break;
  }
  if (!loaded(slot)) return MCIERR_DEVICE_NOT_READY;
  const Toc& toc = drive.toc();
  const bool byTrack = (flags & MCI_TRACK) != 0;
  // Tracks count from 1: on an 8-track disc 1 to 8 pass and become indexes 0 to 7. The check comes
  // before the item is looked at, so a bad track fails even for items that don't use it.
  if (byTrack && (params->dwTrack < 1 || params->dwTrack > static_cast<DWORD>(toc.trackCount()))) {
    return MCIERR_OUTOFRANGE;
  }
  const Track* track = byTrack ? &toc.tracks[params->dwTrack - 1] : nullptr;
  switch (params->dwItem) {
    case MCI_STATUS_NUMBER_OF_TRACKS:
      params->dwReturn = static_cast<DWORD>(toc.trackCount());
      return 0;
    case MCI_STATUS_LENGTH:
      params->dwReturn = encodeLength(track != nullptr ? track->length : toc.discLength, device.timeFormat);
      return 0;
    case MCI_STATUS_POSITION: {
      // A track's own start takes precedence over the disc's start, and the play head is used only
      // when neither was asked for. front() relies on a loaded disc having at least one track.
      std::uint32_t address = track != nullptr                          ? track->start
                              : (flags & MCI_STATUS_START) != 0          ? toc.tracks.front().start
                                                                         : drive.position();
      params->dwReturn = encodePosition(toc, address, device.timeFormat);
      return 0;
    }
    case MCI_STATUS_CURRENT_TRACK:
      params->dwReturn = static_cast<DWORD>(toc.trackAt(drive.position()));
      return 0;
    case MCI_CDA_STATUS_TYPE_TRACK:
      if (track == nullptr) return MCIERR_MISSING_PARAMETER;
      params->dwReturn = track->audio ? MCI_CDA_TRACK_AUDIO : MCI_CDA_TRACK_OTHER;
      return 0;
    default:
      return MCIERR_BAD_CONSTANT;
  }
}

// Works out and checks the whole range before it touches the drive, so a bad position leaves the
// current play and its notification alone. Without MCI_FROM it starts at the head, without MCI_TO
// it runs to the lead-out.
MCIERROR play(UINT id, Device& device, DWORD flags, const MCI_PLAY_PARMS* params) {
  if (params == nullptr && (flags & (MCI_FROM | MCI_TO | MCI_NOTIFY)) != 0) return MCIERR_NULL_PARAMETER_BLOCK;
  DriveSlot& slot = *device.slot;
  if (!loaded(slot)) return MCIERR_DEVICE_NOT_READY;
  const Toc& toc = slot.drive->toc();
  std::uint32_t from = slot.drive->position();
  std::uint32_t to = toc.leadOut;
  if ((flags & MCI_FROM) != 0) {
    // Decoded in this device's own format, so two devices sharing a drive can name the same place
    // with different numbers.
    auto decoded = decodePosition(toc, params->dwFrom, device.timeFormat);
    if (!decoded) return MCIERR_OUTOFRANGE;
    from = *decoded;
  }
  if ((flags & MCI_TO) != 0) {
    auto decoded = decodePosition(toc, params->dwTo, device.timeFormat);
    if (!decoded) return MCIERR_OUTOFRANGE;
    to = *decoded;
  }
  if (to < from) return MCIERR_OUTOFRANGE;

  // The order matters: a play that has already run out is reported as successful here, and only
  // one still running is left to be superseded.
  checkFinished(slot);
  settleNotification(slot, MCI_NOTIFY_SUPERSEDED);
  if (from == to) {
    // Nothing to play: done at once.
    slot.drive->seek(from);
    // No play is started, so service() would never report an end; the notification is posted
    // directly.
    if ((flags & MCI_NOTIFY) != 0) notify(callbackOf(params), MCI_NOTIFY_SUCCESSFUL, id);
    return 0;
  }
  // A range of data tracks only is a play that ends at once; its notification follows as any
  // play's does.
  if (!slot.drive->play(from, to)) return MCIERR_DEVICE_NOT_READY;
  // Recorded only once the drive has accepted the play; checkFinished or a later command delivers
  // it. The id makes the message name the device that asked, even when others share the drive.
  if ((flags & MCI_NOTIFY) != 0) {
    slot.notifyWindow = callbackOf(params);
    slot.notifyDevice = id;
  }
  return 0;
}

MCIERROR seek(Device& device, DWORD flags, const MCI_SEEK_PARMS* params) {
  DriveSlot& slot = *device.slot;
  if (!loaded(slot)) return MCIERR_DEVICE_NOT_READY;
  const Toc& toc = slot.drive->toc();
  // Exactly one target is allowed. A combination equals none of the single flags, so it falls to
  // the last branch, which tells it apart from no target at all.
  const DWORD target = flags & (MCI_TO | MCI_SEEK_TO_START | MCI_SEEK_TO_END);
  std::uint32_t address = 0;
  if (target == MCI_SEEK_TO_START) {
    address = toc.tracks.front().start;
  } else if (target == MCI_SEEK_TO_END) {
    address = toc.leadOut;
  } else if (target == MCI_TO) {
    if (params == nullptr) return MCIERR_NULL_PARAMETER_BLOCK;
    auto decoded = decodePosition(toc, params->dwTo, device.timeFormat);
    if (!decoded) return MCIERR_OUTOFRANGE;
    address = *decoded;
  } else {
    return target == 0 ? MCIERR_MISSING_PARAMETER : MCIERR_FLAGS_NOT_COMPATIBLE;
  }
  checkFinished(slot);
  // Comes after every check, so a refused seek doesn't disturb the current play.
  settleNotification(slot, MCI_NOTIFY_ABORTED);
  slot.drive->seek(address);
  return 0;
}

// Serves both stop and pause. It doesn't ask for a loaded disc, so stopping an empty drive
// succeeds.
MCIERROR halt(Device& device) {
  DriveSlot& slot = *device.slot;
  checkFinished(slot);
  settleNotification(slot, MCI_NOTIFY_ABORTED);
  slot.drive->stop();
  return 0;
}

}  // namespace

// Leaves the openDevices counts in the slots as they are, so it belongs together with resetDrives,
// which drops the slots these devices point to.
void resetDevices() {
  devices.clear();
  lastDeviceId = 0;
}

}  // namespace platform::media

using namespace platform::media;

MCIERROR mciSendCommand(MCIDEVICEID id, UINT command, DWORD flags, void* params) {
  MCIERROR result = 0;
  // Handled before the lookup, because an open has no device id yet; its notification carries the
  // id that open() has just written to the block.
  if (command == MCI_OPEN) {
    result = open(flags, static_cast<MCI_OPEN_PARMS*>(params));
    if (result == 0 && (flags & MCI_NOTIFY) != 0) {
      notify(callbackOf(params), MCI_NOTIFY_SUCCESSFUL, static_cast<MCI_OPEN_PARMS*>(params)->wDeviceID);
    }
    return result;
  }
  auto it = devices.find(id);
  if (it == devices.end()) return MCIERR_INVALID_DEVICE_ID;
  Device& device = it->second;
  switch (command) {
    case MCI_CLOSE:
      result = close(id, device);
      break;
    case MCI_SET:
      result = set(device, flags, static_cast<const MCI_SET_PARMS*>(params));
      break;
    case MCI_STATUS:
      result = status(device, flags, static_cast<MCI_STATUS_PARMS*>(params));
      break;
    case MCI_PLAY:
      // A play reports its own end; it never waits for it (MCI_WAIT would block the only thread).
      return play(id, device, flags, static_cast<const MCI_PLAY_PARMS*>(params));
    case MCI_SEEK:
      result = seek(device, flags, static_cast<const MCI_SEEK_PARMS*>(params));
      break;
    case MCI_STOP:
    case MCI_PAUSE:
      result = halt(device);
      break;
    default:
      return MCIERR_UNRECOGNIZED_COMMAND;
  }
  // These commands are complete when their handler returns, so success is posted at once; a failed
  // one posts nothing. MCI_PLAY returned earlier, or it would be notified twice. After MCI_CLOSE
  // the device reference is dead, so only id is used here.
  if (result == 0 && (flags & MCI_NOTIFY) != 0) notify(callbackOf(params), MCI_NOTIFY_SUCCESSFUL, id);
  return result;
}

MCIERROR mciGetDiscInfo(MCIDEVICEID id, DISCINFO* info) {
  if (info == nullptr) return MCIERR_NULL_PARAMETER_BLOCK;
  auto it = devices.find(id);
  if (it == devices.end()) return MCIERR_INVALID_DEVICE_ID;
  DriveSlot& slot = *it->second.slot;
  if (!loaded(slot)) return MCIERR_DEVICE_NOT_READY;
  const Toc& toc = slot.drive->toc();
  std::vector<std::uint32_t> offsets;
  // Data tracks count too, and the offsets are absolute addresses, so a first track laid at 150 is
  // passed as 150.
  for (const Track& track : toc.tracks) offsets.push_back(track.start);
  *info = DISCINFO{};
  if (!computeDiscIds(1, offsets, toc.leadOut, info)) return MCIERR_DEVICE_NOT_READY;
  // Filled in last, because the whole structure was cleared above. Disc ids that can't be computed
  // end the call before this.
  info->cdText = slot.drive->cdText();
  return 0;
}
