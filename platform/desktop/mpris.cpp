// SPDX-License-Identifier: GPL-3.0-or-later
// The MPRIS 2 player on the session bus: the root and Player interfaces at
// /org/mpris/MediaPlayer2, served between messages as a platform service. The bus's descriptor
// is watched, so a call wakes the loop; changes are announced after whatever message made them.
//
// Method calls only queue their command: the commands run after sd_bus_process has returned, so
// that a command which runs a nested message loop (a message box) never re-enters the bus.
#include <poll.h>
#include <time.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "desktop/bus.h"
#include "desktop/mpris_metadata.h"
#include "kernel/diagnostics.h"
#include "platform/kernel.h"
#include "platform/mpris.h"

namespace platform::mpris {
namespace {

using platform::desktop::Bus;
using platform::desktop::Slot;

constexpr char kObjectPath[] = "/org/mpris/MediaPlayer2";
constexpr char kRootInterface[] = "org.mpris.MediaPlayer2";
constexpr char kPlayerInterface[] = "org.mpris.MediaPlayer2.Player";
// How soon to come back when output did not fit into the socket, or a pass is already running.
constexpr std::uint32_t kRetryMs = 20;

// Members go in reverse order: the slots before the connection they belong to.
struct Service {
  Bus bus;
  Slot rootSlot;
  Slot playerSlot;
  Player player;
  std::string name;  // the bus name's last part, also the track paths' first element
  Snapshot shown;    // what the properties say now
  std::vector<Command> pending;
  int serviceId = 0;   // the bus, served when it has something
  int announceId = 0;  // changes, announced after every message
  bool serving = false;
};
std::unique_ptr<Service> service;

const char* statusName(Status status) {
  switch (status) {
    case Status::Playing: return "Playing";
    case Status::Paused: return "Paused";
    case Status::Stopped: break;
  }
  return "Stopped";
}

// ---- Methods

template <Command command>
int queue(sd_bus_message* message, void*, sd_bus_error*) {
  if (service != nullptr) service->pending.push_back(command);
  return sd_bus_reply_method_return(message, "");
}

// Seeking is not offered (CanSeek is false): the interface asks for no effect then.
int ignore(sd_bus_message* message, void*, sd_bus_error*) { return sd_bus_reply_method_return(message, ""); }

int openUri(sd_bus_message*, void*, sd_bus_error* error) {
  return sd_bus_error_set(error, SD_BUS_ERROR_NOT_SUPPORTED, "Opening a URI is not supported");
}

// ---- Properties

int getBool(sd_bus_message* reply, bool value) { return sd_bus_message_append(reply, "b", value ? 1 : 0); }

template <bool value>
int constantBool(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*) {
  return getBool(reply, value);
}

int rate(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*) {
  return sd_bus_message_append(reply, "d", 1.0);
}

int noStrings(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*) {
  return sd_bus_message_append(reply, "as", 0);
}

int identity(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*) {
  return sd_bus_message_append(reply, "s", service->player.identity.c_str());
}

int desktopEntry(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*) {
  return sd_bus_message_append(reply, "s", service->player.desktopEntry.c_str());
}

int playbackStatus(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*) {
  return sd_bus_message_append(reply, "s", statusName(service->shown.status));
}

int metadata(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*) {
  return platform::desktop::appendMetadata(reply, service->name, service->shown);
}

int position(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*) {
  std::int64_t us = service->player.positionUs ? service->player.positionUs() : 0;
  return sd_bus_message_append(reply, "x", us);
}

template <bool Snapshot::*flag>
int snapshotFlag(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*) {
  return getBool(reply, service->shown.*flag);
}

constexpr auto kConst = SD_BUS_VTABLE_PROPERTY_CONST;
constexpr auto kChanges = SD_BUS_VTABLE_PROPERTY_EMITS_CHANGE;

const sd_bus_vtable rootTable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Raise", "", "", queue<Command::Raise>, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Quit", "", "", queue<Command::Quit>, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_PROPERTY("CanQuit", "b", constantBool<true>, 0, kConst),
    SD_BUS_PROPERTY("CanRaise", "b", constantBool<true>, 0, kConst),
    SD_BUS_PROPERTY("HasTrackList", "b", constantBool<false>, 0, kConst),
    SD_BUS_PROPERTY("Identity", "s", identity, 0, kConst),
    SD_BUS_PROPERTY("DesktopEntry", "s", desktopEntry, 0, kConst),
    SD_BUS_PROPERTY("SupportedUriSchemes", "as", noStrings, 0, kConst),
    SD_BUS_PROPERTY("SupportedMimeTypes", "as", noStrings, 0, kConst),
    SD_BUS_VTABLE_END,
};

const sd_bus_vtable playerTable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Next", "", "", queue<Command::Next>, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Previous", "", "", queue<Command::Previous>, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Pause", "", "", queue<Command::Pause>, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("PlayPause", "", "", queue<Command::PlayPause>, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Stop", "", "", queue<Command::Stop>, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Play", "", "", queue<Command::Play>, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Seek", "x", "", ignore, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("SetPosition", "ox", "", ignore, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("OpenUri", "s", "", openUri, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_SIGNAL("Seeked", "x", 0),
    SD_BUS_PROPERTY("PlaybackStatus", "s", playbackStatus, 0, kChanges),
    SD_BUS_PROPERTY("Rate", "d", rate, 0, kConst),
    SD_BUS_PROPERTY("Metadata", "a{sv}", metadata, 0, kChanges),
    SD_BUS_PROPERTY("Volume", "d", rate, 0, kConst),
    SD_BUS_PROPERTY("Position", "x", position, 0, 0),
    SD_BUS_PROPERTY("MinimumRate", "d", rate, 0, kConst),
    SD_BUS_PROPERTY("MaximumRate", "d", rate, 0, kConst),
    SD_BUS_PROPERTY("CanGoNext", "b", snapshotFlag<&Snapshot::canGoNext>, 0, kChanges),
    SD_BUS_PROPERTY("CanGoPrevious", "b", snapshotFlag<&Snapshot::canGoPrevious>, 0, kChanges),
    SD_BUS_PROPERTY("CanPlay", "b", snapshotFlag<&Snapshot::canPlay>, 0, kChanges),
    SD_BUS_PROPERTY("CanPause", "b", snapshotFlag<&Snapshot::canPause>, 0, kChanges),
    SD_BUS_PROPERTY("CanSeek", "b", constantBool<false>, 0, kConst),
    SD_BUS_PROPERTY("CanControl", "b", constantBool<true>, 0, kConst),
    SD_BUS_VTABLE_END,
};

// ---- Serving

// The properties whose value differs between two snapshots.
std::vector<const char*> changedProperties(const Snapshot& before, const Snapshot& now) {
  std::vector<const char*> names;
  if (before.status != now.status) names.push_back("PlaybackStatus");
  if (before.trackNumber != now.trackNumber || before.title != now.title || before.artist != now.artist ||
      before.album != now.album || before.lengthUs != now.lengthUs)
    names.push_back("Metadata");
  if (before.canGoNext != now.canGoNext) names.push_back("CanGoNext");
  if (before.canGoPrevious != now.canGoPrevious) names.push_back("CanGoPrevious");
  if (before.canPlay != now.canPlay) names.push_back("CanPlay");
  if (before.canPause != now.canPause) names.push_back("CanPause");
  return names;
}

void publish() {
  Snapshot now = service->player.snapshot();
  std::vector<const char*> names = changedProperties(service->shown, now);
  if (names.empty()) return;
  service->shown = now;
  names.push_back(nullptr);
  int r = sd_bus_emit_properties_changed_strv(service->bus.get(), kObjectPath, kPlayerInterface,
                                              const_cast<char**>(names.data()));
  if (r < 0) platform::report("MPRIS: cannot announce a change: %s", std::strerror(-r));
}

// How long the bus can wait: until sd-bus's own deadline (a reply due), sooner when it has output
// left; its input wakes the loop by itself.
std::uint32_t busCanWaitMs() {
  int events = sd_bus_get_events(service->bus.get());
  if (events > 0 && (events & POLLOUT) != 0) return kRetryMs;
  std::uint64_t due = 0;
  if (sd_bus_get_timeout(service->bus.get(), &due) < 0 || due == UINT64_MAX) return UINT32_MAX;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const std::uint64_t nowUs = static_cast<std::uint64_t>(now.tv_sec) * 1000000 + static_cast<std::uint64_t>(now.tv_nsec) / 1000;
  if (due <= nowUs) return 0;
  return static_cast<std::uint32_t>(std::min<std::uint64_t>((due - nowUs) / 1000 + 1, UINT32_MAX - 1));
}

std::uint32_t serve() {
  if (service == nullptr || service->serving) return kRetryMs;
  service->serving = true;
  int r;
  while ((r = sd_bus_process(service->bus.get(), nullptr)) > 0) {
  }
  if (r < 0 && r != -EBUSY) {
    platform::report("MPRIS: the session bus went away: %s", std::strerror(-r));
    service->serving = false;
    stop();
    return UINT32_MAX;
  }
  std::vector<Command> commands;
  commands.swap(service->pending);
  for (Command command : commands)
    if (service->player.command) service->player.command(command);
  publish();
  service->serving = false;
  return busCanWaitMs();
}

// After every message: what it changed is announced at once.
std::uint32_t announce() {
  if (service != nullptr && !service->serving) publish();
  return UINT32_MAX;
}

// Letters, digits and '_' only: the name is a bus name element and an object path element.
std::string cleanName(const std::string& name) {
  std::string out;
  for (char c : name) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return out.empty() ? std::string("player") : out;
}

bool fail(const char* what, int r) {
  platform::report("MPRIS: %s: %s; the desktop cannot drive the player", what, std::strerror(-r));
  return false;
}

}  // namespace

bool start(const std::string& name, Player player) {
  if (service != nullptr) return true;
  sd_bus* opened = nullptr;
  int r = sd_bus_open_user(&opened);
  Bus bus(opened);
  if (r < 0) return fail("no session bus", r);

  auto created = std::make_unique<Service>();
  created->name = cleanName(name);
  created->player = std::move(player);
  sd_bus_slot* slot = nullptr;
  r = sd_bus_add_object_vtable(bus.get(), &slot, kObjectPath, kRootInterface, rootTable, nullptr);
  created->rootSlot.reset(slot);
  if (r < 0) return fail("cannot offer the player", r);
  r = sd_bus_add_object_vtable(bus.get(), &slot, kObjectPath, kPlayerInterface, playerTable, nullptr);
  created->playerSlot.reset(slot);
  if (r < 0) return fail("cannot offer the player", r);
  std::string busName = std::string(kRootInterface) + "." + created->name;
  r = sd_bus_request_name(bus.get(), busName.c_str(), 0);
  if (r < 0) return fail(("cannot take the name " + busName).c_str(), r);

  created->bus = std::move(bus);
  service = std::move(created);
  service->shown = service->player.snapshot ? service->player.snapshot() : Snapshot{};
  if (!service->player.snapshot) service->player.snapshot = [] { return Snapshot{}; };
  service->serviceId = platform::service::addWatching(sd_bus_get_fd(service->bus.get()), serve);
  service->announceId = platform::service::add(announce);
  return true;
}

void stop() {
  if (service == nullptr) return;
  platform::service::remove(service->serviceId);
  platform::service::remove(service->announceId);
  service.reset();
}

}  // namespace platform::mpris
