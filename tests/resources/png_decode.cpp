/*
 * Turns a PNG held in memory into RGBA pixels, or returns an empty optional at the first check
 * that fails. decodePng walks the chunks, joins the compressed data, inflates it to the exact size
 * the header implies, and has unfilter rebuild the plain rows from which the pixels are filled.
 */
#include "png_decode.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <zlib.h>

namespace {

// Widening each byte before the shift keeps a high first byte out of the sign bit of an int.
std::uint32_t bigEndian(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Picks the neighbour closest to a + b - c; ties must go to a, then b. For a = 10, b = 20, c = 12
// the estimate is 18, the distances are 8, 2 and 6, and b wins.
int paeth(int a, int b, int c) {
  int p = a + b - c;
  int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Undoes the per-row filters in place; false on an unknown filter type.
bool unfilter(std::vector<std::uint8_t>& raw, std::size_t stride, int height, int bpp, std::vector<std::uint8_t>& out) {
  out.assign(stride * static_cast<std::size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    // Each input row is one byte longer than an output row, because its filter type comes first.
    const std::uint8_t* in = &raw[static_cast<std::size_t>(y) * (stride + 1)];
    std::uint8_t* row = &out[static_cast<std::size_t>(y) * stride];
    const std::uint8_t* up = y > 0 ? row - stride : nullptr;
    for (std::size_t i = 0; i < stride; ++i) {
      // Neighbours beyond the left or top edge count as 0.
      int a = i >= static_cast<std::size_t>(bpp) ? row[i - bpp] : 0;
      int b = up ? up[i] : 0;
      int c = up && i >= static_cast<std::size_t>(bpp) ? up[i - bpp] : 0;
      int predictor = 0;
      switch (in[0]) {
        case 0: predictor = 0; break;
        case 1: predictor = a; break;
        case 2: predictor = b; break;
        case 3: predictor = (a + b) / 2; break;
        case 4: predictor = paeth(a, b, c); break;
        default: return false;
      }
      // The sum wraps modulo 256, as the filters require: 250 + 10 gives 4.
      row[i] = static_cast<std::uint8_t>(in[1 + i] + predictor);
    }
  }
  return true;
}

}  // namespace

std::optional<DecodedPng> decodePng(const void* data, std::size_t size) {
  static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  if (!bytes || size < 8 || std::memcmp(bytes, signature, 8) != 0) return std::nullopt;

  DecodedPng png;
  std::vector<std::uint8_t> compressed;
  bool sawHeader = false, sawEnd = false;
  for (std::size_t pos = 8; pos + 12 <= size && !sawEnd;) {
    std::uint32_t length = bigEndian(bytes + pos);
    // The loop condition keeps this subtraction from wrapping.
    if (length > size - pos - 12) return std::nullopt;
    const std::uint8_t* type = bytes + pos + 4;
    const std::uint8_t* body = type + 4;
    // The checksum covers the type and the body but not the length.
    if (crc32(crc32(0, nullptr, 0), type, length + 4) != bigEndian(body + length)) return std::nullopt;
    std::string kind(reinterpret_cast<const char*>(type), 4);
    if (kind == "IHDR") {
      if (length != 13 || body[8] != 8 || (body[9] != 2 && body[9] != 6) || body[12] != 0) return std::nullopt;
      png.width = static_cast<int>(bigEndian(body));
      png.height = static_cast<int>(bigEndian(body + 4));
      png.alpha = body[9] == 6;
      // A size of 2^31 or more turns negative and is refused here as well.
      sawHeader = png.width > 0 && png.height > 0 && png.width <= 4096 && png.height <= 4096;
    } else if (kind == "IDAT") {
      // The pieces form a single zlib stream, so they are joined before inflating.
      compressed.insert(compressed.end(), body, body + length);
    } else if (kind == "IEND") {
      sawEnd = true;
    }
    pos += 12 + length;
  }
  if (!sawHeader || !sawEnd) return std::nullopt;

  const int bpp = png.alpha ? 4 : 3;
  const std::size_t stride = static_cast<std::size_t>(png.width) * bpp;
  std::vector<std::uint8_t> raw((stride + 1) * static_cast<std::size_t>(png.height));
  uLongf rawSize = raw.size();
  // Too little data is as wrong as too much: a short result would leave zeros in the last rows.
  if (uncompress(raw.data(), &rawSize, compressed.data(), compressed.size()) != Z_OK || rawSize != raw.size())
    return std::nullopt;
  std::vector<std::uint8_t> rows;
  if (!unfilter(raw, stride, png.height, bpp, rows)) return std::nullopt;

  png.pixels.resize(static_cast<std::size_t>(png.width) * png.height);
  for (std::size_t i = 0; i < png.pixels.size(); ++i) {
    const std::uint8_t* p = &rows[i * bpp];
    png.pixels[i] = {p[0], p[1], p[2], png.alpha ? p[3] : std::uint8_t{255}};
  }
  return png;
}
