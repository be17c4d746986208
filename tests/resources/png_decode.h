#pragma once
// A small PNG reader for the tests: 8-bit RGB or RGBA, not interlaced (what the art generator
// writes). Checks the signature, the chunk layout and the CRCs, so a damaged resource fails.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Rgba&) const = default;
};

struct DecodedPng {
  int width = 0;
  int height = 0;
  bool alpha = false;
  std::vector<Rgba> pixels;  // row by row from the top
  Rgba at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Empty when the bytes are not a PNG of that kind.
std::optional<DecodedPng> decodePng(const void* data, std::size_t size);
