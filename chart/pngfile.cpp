// An RGB PNG: rows unfiltered, deflated at level 2. On a chart's flat
// colours with antialiased edges no row filter makes the file smaller, and
// level 2 writes an A3 sheet at 150 dpi in about a quarter of the time
// libpng's default takes, at a size a few per cent under it (README,
// Charts).
#include "chart/pngfile.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace kestrel {

namespace {

constexpr int Level = 2;
constexpr std::size_t ChunkBytes = 1 << 16;  // of compressed data per IDAT chunk

class PngOut {
 public:
  PngOut(cairo_write_func_t write, void* closure) : write_(write), closure_(closure) {}
  cairo_status_t Status() const { return status_; }

  void Bytes(const unsigned char* data, std::size_t length) {
    if (length > 0 && status_ == CAIRO_STATUS_SUCCESS)
      status_ = write_(closure_, data, static_cast<unsigned int>(length));
  }

  // A chunk: its length, type and data, and the CRC of type and data.
  void Chunk(const char type[4], const unsigned char* data, std::size_t length) {
    unsigned char head[8];
    Put32(head, static_cast<std::uint32_t>(length));
    std::memcpy(head + 4, type, 4);
    Bytes(head, 8);
    Bytes(data, length);
    uLong crc = crc32(0, head + 4, 4);
    // crc32 takes a null `data` as a request for its starting value.
    if (length > 0) crc = crc32(crc, data, static_cast<uInt>(length));
    unsigned char tail[4];
    Put32(tail, static_cast<std::uint32_t>(crc));
    Bytes(tail, 4);
  }

  static void Put32(unsigned char* at, std::uint32_t v) {
    at[0] = static_cast<unsigned char>(v >> 24);
    at[1] = static_cast<unsigned char>(v >> 16);
    at[2] = static_cast<unsigned char>(v >> 8);
    at[3] = static_cast<unsigned char>(v);
  }

 private:
  cairo_write_func_t write_;
  void* closure_;
  cairo_status_t status_ = CAIRO_STATUS_SUCCESS;
};

}  // namespace

cairo_status_t WritePngStream(cairo_surface_t* surface, cairo_write_func_t write, void* closure) {
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* pixels = cairo_image_surface_get_data(surface);

  PngOut out(write, closure);
  static constexpr unsigned char Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  out.Bytes(Signature, sizeof Signature);
  unsigned char header[13] = {};
  PngOut::Put32(header, static_cast<std::uint32_t>(width));
  PngOut::Put32(header + 4, static_cast<std::uint32_t>(height));
  header[8] = 8;  // bits per sample
  header[9] = 2;  // RGB
  out.Chunk("IHDR", header, sizeof header);

  z_stream z{};
  if (deflateInit(&z, Level) != Z_OK) return CAIRO_STATUS_NO_MEMORY;
  std::vector<unsigned char> row(1 + 3 * static_cast<std::size_t>(width));  // filter byte 0
  std::vector<unsigned char> compressed(ChunkBytes);
  z.next_out = compressed.data();
  z.avail_out = static_cast<uInt>(compressed.size());
  auto drain = [&](int flush) {
    int result = Z_OK;
    do {
      result = deflate(&z, flush);
      if (z.avail_out == 0 || (flush == Z_FINISH && result == Z_STREAM_END)) {
        out.Chunk("IDAT", compressed.data(), compressed.size() - z.avail_out);
        z.next_out = compressed.data();
        z.avail_out = static_cast<uInt>(compressed.size());
      }
    } while ((flush == Z_FINISH && result == Z_OK) || (z.avail_in > 0 && result == Z_OK));
  };
  for (int y = 0; y < height && out.Status() == CAIRO_STATUS_SUCCESS; ++y) {
    // RGB24 keeps each pixel as a native 32-bit word 0x00RRGGBB.
    const auto* words = reinterpret_cast<const std::uint32_t*>(pixels + std::size_t(y) * stride);
    unsigned char* at = row.data() + 1;
    for (int x = 0; x < width; ++x, at += 3) {
      at[0] = static_cast<unsigned char>(words[x] >> 16);
      at[1] = static_cast<unsigned char>(words[x] >> 8);
      at[2] = static_cast<unsigned char>(words[x]);
    }
    z.next_in = row.data();
    z.avail_in = static_cast<uInt>(row.size());
    drain(Z_NO_FLUSH);
  }
  if (out.Status() == CAIRO_STATUS_SUCCESS) drain(Z_FINISH);
  deflateEnd(&z);
  out.Chunk("IEND", nullptr, 0);
  return out.Status();
}

}  // namespace kestrel
