// PNG input and output through libpng's simplified interface.
#include <png.h>

#include <cstdio>

#include "gdi/surface.h"
#include "kernel/diagnostics.h"

namespace platform::gdi {

// Turns surfaces into PNG files and PNG bytes into surfaces. Both directions fill a png_image,
// whose version must be set before libpng is called, and pass a row stride of 0 for tightly packed
// rows. Saving drops the unused top byte of each pixel; loading multiplies the colours by alpha.
// Failures come back as false.
bool savePng(const Surface& surface, const std::string& path) {
  if (surface.width <= 0 || surface.height <= 0) return false;
  std::vector<png_byte> rgb(static_cast<std::size_t>(surface.width) * surface.height * 3);
  std::size_t i = 0;
  for (std::uint32_t p : surface.pixels) {
    rgb[i++] = static_cast<png_byte>(p >> 16);
    rgb[i++] = static_cast<png_byte>(p >> 8);
    rgb[i++] = static_cast<png_byte>(p);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(surface.width);
  image.height = static_cast<png_uint_32>(surface.height);
  image.format = PNG_FORMAT_RGB;
  bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
  if (!ok) platform::report("cannot write %s: %s", path.c_str(), image.message);
  png_image_free(&image);
  return ok;
}

bool decodePng(const void* data, std::size_t size, Surface& surface, std::vector<std::uint8_t>* alpha) {
  if (data == nullptr || size == 0) return false;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, data, size) == 0) return false;
  // Set after the header is read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
  // which depends on it.
  image.format = PNG_FORMAT_RGBA;
  // Resources are small; refuse absurd sizes rather than allocate gigabytes for a bad header.
  if (image.width == 0 || image.height == 0 || image.width > 8192 || image.height > 8192) {
    png_image_free(&image);
    return false;
  }
  std::vector<png_byte> rgba(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return false;
  }
  int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
  // Reached after a full decode, so a failure leaves the caller's surface and alpha untouched.
  surface.resize(w, h, 0);
  if (alpha != nullptr) alpha->assign(static_cast<std::size_t>(w) * h, 0);
  for (std::size_t i = 0; i < surface.pixels.size(); ++i) {
    const png_byte* p = &rgba[i * 4];
    unsigned a = p[3];
    // The 127 rounds to nearest: c = 200 with a = 128 gives 25727 / 255 = 100, and a = 255 leaves
    // c unchanged.
    auto mul = [a](unsigned c) { return (c * a + 127) / 255; };
    surface.pixels[i] = (mul(p[0]) << 16) | (mul(p[1]) << 8) | mul(p[2]);
    if (alpha != nullptr) (*alpha)[i] = static_cast<std::uint8_t>(a);
  }
  return true;
}

}  // namespace platform::gdi
