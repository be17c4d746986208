// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Owners of sd-bus handles (inside platform/desktop only).
#include <systemd/sd-bus.h>

#include <memory>

namespace platform::desktop {

struct BusClose {
  // Sends what is still queued (a last PropertiesChanged) before the connection goes.
  void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
using Bus = std::unique_ptr<sd_bus, BusClose>;

struct SlotUnref {
  void operator()(sd_bus_slot* slot) const { sd_bus_slot_unref(slot); }
};
using Slot = std::unique_ptr<sd_bus_slot, SlotUnref>;

// An sd_bus_error freed at the end of its scope.
class BusError {
 public:
  BusError() = default;
  ~BusError() { sd_bus_error_free(&error_); }
  BusError(const BusError&) = delete;
  BusError& operator=(const BusError&) = delete;
  sd_bus_error* get() { return &error_; }

 private:
  sd_bus_error error_ = SD_BUS_ERROR_NULL;
};

}  // namespace platform::desktop
