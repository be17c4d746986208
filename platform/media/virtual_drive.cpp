#include "media/virtual_drive.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>

#include "kernel/diagnostics.h"
#include "media/disc_text.h"
#include "media/regular_file.h"

namespace platform::media {
namespace {

constexpr int kTableBits = 12;
constexpr std::int16_t kAmplitude = 2000;  // about -24 dBFS: audible, never loud

const std::array<std::int16_t, 1 << kTableBits>& sineTable() {
  static const auto table = [] {
    std::array<std::int16_t, 1 << kTableBits> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
      values[i] = static_cast<std::int16_t>(
          std::lround(kAmplitude * std::sin(2 * std::numbers::pi * static_cast<double>(i) / values.size())));
    }
    return values;
  }();
  return table;
}

}  // namespace

VirtualDrive::VirtualDrive(std::string path, std::unique_ptr<AudioSink> sink)
    : StreamingDrive(std::move(sink)), path_(std::move(path)) {
  load();
}

double VirtualDrive::toneFrequency(int track) {
  // A whole-tone scale from A3 upward, wrapping every two octaves.
  return 220.0 * std::pow(2.0, ((track - 1) % 12) * 2 / 12.0);
}

Tray VirtualDrive::tray() {
  if (doorOpen_) return Tray::Open;
  return toc_.empty() ? Tray::Empty : Tray::Loaded;
}

bool VirtualDrive::setDoor(bool open) {
  // Closing an empty drive's door reads its file again, as closing an open one does.
  if (open == doorOpen_ && (open || !toc_.empty())) return true;
  doorOpen_ = open;
  resetHead(0);
  if (open) {
    toc_ = Toc{};
  } else {
    load();
  }
  return true;
}

void VirtualDrive::insert(const std::string& description) {
  resetHead(0);
  doorOpen_ = false;
  loadText(description, "inserted disc");
}

void VirtualDrive::remove() {
  resetHead(0);
  doorOpen_ = false;
  toc_ = Toc{};
}

void VirtualDrive::load() {
  if (path_.empty()) {
    loadText(demoDiscText(), "demo disc");
    return;
  }
  std::string text;
  std::string reason;
  if (!readTextFile(path_, text, reason)) {
    toc_ = Toc{};
    // A file not written yet is an empty drive like any other; anything else is worth a word.
    problem_ = std::filesystem::exists(path_) ? reason : std::string();
    if (!problem_.empty()) platform::report("virtual disc %s: %s", path_.c_str(), reason.c_str());
    return;
  }
  loadText(text, path_);
}

void VirtualDrive::loadText(const std::string& text, const std::string& origin) {
  DiscTextResult parsed = parseDiscText(text);
  problem_ = parsed.error;
  if (!parsed.error.empty()) {
    platform::report("virtual disc %s: %s", origin.c_str(), parsed.error.c_str());
  }
  toc_ = std::move(parsed.toc);
  resetHead(toc_.empty() ? 0 : toc_.tracks.front().start);
}

bool VirtualDrive::readFrames(std::uint32_t address, std::uint32_t count, std::int16_t* out) {
  const auto& table = sineTable();
  for (std::uint32_t n = 0; n < count; ++n, out += 2 * kSamplesPerFrame) {
    int number = toc_.trackAt(address + n);
    if (number == 0) return false;
    const Track& track = toc_.tracks[number - 1];
    // Phase as a 32-bit fraction of a turn, from the sample's place in its track, so that a seek
    // lands on the same waveform as continuous play.
    const std::uint32_t step =
        static_cast<std::uint32_t>(std::llround(toneFrequency(number) * 4294967296.0 / kSampleRate));
    std::uint32_t phase =
        static_cast<std::uint32_t>(static_cast<std::uint64_t>(address + n - track.start) * kSamplesPerFrame * step);
    for (std::uint32_t i = 0; i < kSamplesPerFrame; ++i, phase += step) {
      std::int16_t value = table[phase >> (32 - kTableBits)];
      out[2 * i] = value;
      out[2 * i + 1] = value;
    }
  }
  return true;
}

}  // namespace platform::media
