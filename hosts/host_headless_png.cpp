// Screen shots of the headless host: 8-bit palette PNGs whose palette index is
// the colour number, with the standard palette.
#include <png.h>

#include <array>
#include <csetjmp>
#include <string>

#include "hosts/host_headless.h"
#include "machine/graphics.h"
#include "machine/palette.h"
#include "runtime/newfile.h"

namespace kestrel {

namespace {

extern "C" void AppendPngBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))
      ->append(reinterpret_cast<const char*>(data), length);
}

extern "C" void FlushNothing(png_structp) {}

}  // namespace

// Encoded whole in memory and then put in place as a new file, so a failed
// write leaves the old picture as it was.
bool WriteIndexedPng(const std::string& path, const std::uint8_t* pixels, int width, int height,
                     std::string& reason) {
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    reason = "the PNG encoder failed";
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &bytes, AppendPngBytes, FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::array<png_color, StandardPalette.size()> colours{};
  for (std::size_t i = 0; i < StandardPalette.size(); ++i) {
    colours[i] = {StandardPalette[i].r, StandardPalette[i].g, StandardPalette[i].b};
  }
  png_set_PLTE(png, info, colours.data(), static_cast<int>(StandardPalette.size()));
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    png_write_row(png, pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(width));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  const int code = WriteNewFile(path, bytes, true);
  if (code != 0) {
    reason = NewFileReason(code);
    return false;
  }
  return true;
}

bool WriteScreenPng(const std::string& path, std::string& reason) {
  return WriteIndexedPng(path, FramePixels(), ScreenPixelsX, ScreenPixelsY, reason);
}

}  // namespace kestrel
