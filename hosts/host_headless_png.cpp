// Screen shots of the headless host: 8-bit palette PNGs whose palette index is
// the colour number, with the standard palette.
#include <png.h>

#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "hosts/host_headless.h"
#include "machine/graphics.h"
#include "machine/palette.h"

namespace kestrel {

bool WriteIndexedPng(const std::string& path, const std::uint8_t* pixels, int width, int height,
                     std::string& reason) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    reason = std::strerror(errno);
    return false;
  }
  errno = 0;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    // A failed write leaves the system's reason; the encoder's own failures
    // leave none.
    reason = errno != 0 ? std::strerror(errno) : "the PNG encoder failed";
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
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
  if (std::fclose(file) != 0) {
    reason = std::strerror(errno);
    return false;
  }
  return true;
}

bool WriteScreenPng(const std::string& path, std::string& reason) {
  return WriteIndexedPng(path, FramePixels(), ScreenPixelsX, ScreenPixelsY, reason);
}

}  // namespace kestrel
