// Reading the geography file and choosing its scale for an area.
#include "earth/earth.h"

#include <cstdint>

#include "earth/earthfile.h"

extern "C" const unsigned char kestrel_earth_data[];
extern "C" const unsigned char kestrel_earth_end[];

namespace kestrel {

namespace {

// A scale is fine enough when the area is at most this many degrees wide
// and tall; wider, 1:10m detail only thickens the coast lines.
constexpr double FineAreaDegrees = 60;

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool Failed() const { return failed_; }
  std::int64_t Next() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (at_ >= bytes_.size()) break;
      const auto b = static_cast<unsigned char>(bytes_[at_++]);
      v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
    }
    failed_ = true;
    return 0;
  }
  // A count no larger than the bytes left could hold.
  std::size_t Count() {
    const std::int64_t n = Next();
    if (n < 0 || static_cast<std::uint64_t>(n) > bytes_.size() - at_) failed_ = true;
    return failed_ ? 0 : static_cast<std::size_t>(n);
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
  bool failed_ = false;
};

bool ReadLines(Reader& in, EarthLines& lines) {
  const std::size_t count = in.Count();
  for (std::size_t i = 0; i < count && !in.Failed(); ++i) {
    const std::size_t points = in.Count();
    std::int64_t x = 0, y = 0;
    for (std::size_t p = 0; p < points && !in.Failed(); ++p) {
      x += in.Next();
      y += in.Next();
      lines.Points.push_back({x * EarthFileStep, y * EarthFileStep});
    }
    lines.Starts.push_back(static_cast<std::uint32_t>(lines.Points.size()));
  }
  return !in.Failed();
}

}  // namespace

bool ParseEarth(std::string_view bytes, std::vector<EarthScale>& scales, std::string& error) {
  scales.clear();
  const std::size_t body = bytes.find("\n\n");
  if (!bytes.starts_with(EarthFileMagic) || body == std::string_view::npos) {
    error = "not a KESTREL-EARTH 1 file";
    return false;
  }
  Reader in(bytes.substr(body + 2));
  const std::size_t count = in.Count();
  for (std::size_t s = 0; s < count && !in.Failed(); ++s) {
    EarthScale scale;
    scale.Name = s == 0 ? "1:10m" : "1:50m";
    scale.Covers.LonMin = in.Next() * EarthFileStep;
    scale.Covers.LonMax = in.Next() * EarthFileStep;
    scale.Covers.LatMin = in.Next() * EarthFileStep;
    scale.Covers.LatMax = in.Next() * EarthFileStep;
    if (!ReadLines(in, scale.Land) || !ReadLines(in, scale.Borders)) break;
    scales.push_back(std::move(scale));
  }
  if (in.Failed() || scales.empty()) {
    scales.clear();
    error = "the geography file is cut short";
    return false;
  }
  return true;
}

std::string_view EarthFileBytes() {
  return {reinterpret_cast<const char*>(kestrel_earth_data),
          static_cast<std::size_t>(kestrel_earth_end - kestrel_earth_data)};
}

const std::vector<EarthScale>& EarthScales() {
  static const std::vector<EarthScale> scales = [] {
    std::vector<EarthScale> read;
    std::string error;
    // The file is part of the build; a broken one fails the tests, and the
    // charts are then drawn without land.
    ParseEarth(EarthFileBytes(), read, error);
    if (read.empty()) read.emplace_back();
    return read;
  }();
  return scales;
}

const EarthScale& EarthScaleFor(const EarthBox& area) {
  const std::vector<EarthScale>& scales = EarthScales();
  const bool small =
      area.LonMax - area.LonMin <= FineAreaDegrees && area.LatMax - area.LatMin <= FineAreaDegrees;
  if (small) {
    for (const EarthScale& s : scales) {
      if (s.Covers.Holds(area)) return s;
    }
  }
  return scales.back();
}

}  // namespace kestrel
