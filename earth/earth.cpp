// Reading the geography file, the built-in one a scale at a time as charts
// ask for them, and choosing its scale for an area.
#include "earth/earth.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>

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
  explicit Reader(std::string_view bytes, std::size_t at = 0) : bytes_(bytes), at_(at) {}
  bool Failed() const { return failed_; }
  std::size_t At() const { return at_; }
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
  // Passes over `n` numbers undecoded, each ending at its first byte below
  // 0x80, eight bytes at a time while more numbers than that end in them.
  void Skip(std::size_t n) {
    while (n > 0 && bytes_.size() - at_ >= 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes_.data() + at_, 8);
      const auto ends = static_cast<std::size_t>(std::popcount(~word & 0x8080808080808080u));
      if (ends >= n) break;
      n -= ends;
      at_ += 8;
    }
    while (n > 0 && at_ < bytes_.size()) {
      if (!(static_cast<unsigned char>(bytes_[at_++]) & 0x80)) --n;
    }
    if (n > 0) failed_ = true;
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

// Where one scale's rings and lines lie in the body: bytes [Begin, End).
struct ScaleSpan {
  EarthBox Covers;
  std::size_t Begin = 0, End = 0;
};

// Passes over one list of lines.
void SkipLines(Reader& in) {
  const std::size_t count = in.Count();
  for (std::size_t i = 0; i < count && !in.Failed(); ++i) {
    in.Skip(2 * in.Count());
  }
}

// The scales of the file's body, each with its box; empty when the body is
// cut short or holds none.
std::vector<ScaleSpan> FindScales(std::string_view body) {
  Reader in(body);
  std::vector<ScaleSpan> spans;
  const std::size_t count = in.Count();
  for (std::size_t s = 0; s < count && !in.Failed(); ++s) {
    ScaleSpan span;
    span.Covers.LonMin = in.Next() * EarthFileStep;
    span.Covers.LonMax = in.Next() * EarthFileStep;
    span.Covers.LatMin = in.Next() * EarthFileStep;
    span.Covers.LatMax = in.Next() * EarthFileStep;
    span.Begin = in.At();
    SkipLines(in);
    SkipLines(in);
    span.End = in.At();
    spans.push_back(span);
  }
  if (in.Failed()) spans.clear();
  return spans;
}

// Reads lines that FindScales passed over whole. Each point takes two
// bytes at least, so `bytes` bounds the points: the room reserved beyond
// those read is never touched.
void ReadLines(Reader& in, EarthLines& lines, std::size_t bytes) {
  lines.Points.reserve(bytes / 2);
  const std::size_t count = in.Count();
  lines.Starts.reserve(count + 1);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t points = in.Count();
    std::int64_t x = 0, y = 0;
    for (std::size_t p = 0; p < points; ++p) {
      x += in.Next();
      y += in.Next();
      lines.Points.push_back({x * EarthFileStep, y * EarthFileStep});
    }
    lines.Starts.push_back(static_cast<std::uint32_t>(lines.Points.size()));
  }
}

EarthScale NamedScale(std::size_t index, const ScaleSpan& span) {
  EarthScale scale;
  scale.Name = index == 0 ? "1:10m" : "1:50m";
  scale.Covers = span.Covers;
  return scale;
}

void ReadScale(std::string_view body, const ScaleSpan& span, EarthScale& scale) {
  Reader in(body, span.Begin);
  ReadLines(in, scale.Land, span.End - span.Begin);
  const std::size_t land_end = in.At();
  ReadLines(in, scale.Borders, span.End - land_end);
}

// The body of the file: what follows the text and its empty line; false
// when the bytes begin otherwise.
bool BodyOf(std::string_view bytes, std::string_view& body) {
  const std::size_t at = bytes.find("\n\n");
  if (!bytes.starts_with(EarthFileMagic) || at == std::string_view::npos) return false;
  body = bytes.substr(at + 2);
  return true;
}

// The built-in file: every scale's name and box from the first call on,
// its lines read when the scale is first asked for.
class BuiltInEarth {
 public:
  BuiltInEarth() {
    if (BodyOf(EarthFileBytes(), body_)) spans_ = FindScales(body_);
    // The file is part of the build; a broken one fails the tests, and the
    // charts are then drawn without land.
    for (std::size_t i = 0; i < spans_.size(); ++i) scales_.push_back(NamedScale(i, spans_[i]));
    if (scales_.empty()) scales_.emplace_back();
    read_ = std::make_unique<std::once_flag[]>(scales_.size());
  }

  const std::vector<EarthScale>& Scales() const { return scales_; }

  const EarthScale& Read(std::size_t i) {
    std::call_once(read_[i], [&] {
      if (i < spans_.size()) ReadScale(body_, spans_[i], scales_[i]);
    });
    return scales_[i];
  }

 private:
  std::string_view body_;
  std::vector<ScaleSpan> spans_;
  std::vector<EarthScale> scales_;
  std::unique_ptr<std::once_flag[]> read_;
};

BuiltInEarth& TheBuiltInEarth() {
  static BuiltInEarth earth;
  return earth;
}

}  // namespace

bool ParseEarth(std::string_view bytes, std::vector<EarthScale>& scales, std::string& error) {
  scales.clear();
  std::string_view body;
  if (!BodyOf(bytes, body)) {
    error = "not a KESTREL-EARTH 1 file";
    return false;
  }
  const std::vector<ScaleSpan> spans = FindScales(body);
  if (spans.empty()) {
    error = "the geography file is cut short";
    return false;
  }
  for (std::size_t i = 0; i < spans.size(); ++i) {
    scales.push_back(NamedScale(i, spans[i]));
    ReadScale(body, spans[i], scales.back());
  }
  return true;
}

std::string_view EarthFileBytes() {
  return {reinterpret_cast<const char*>(kestrel_earth_data),
          static_cast<std::size_t>(kestrel_earth_end - kestrel_earth_data)};
}

const std::vector<EarthScale>& EarthScales() {
  BuiltInEarth& earth = TheBuiltInEarth();
  for (std::size_t i = 0; i < earth.Scales().size(); ++i) earth.Read(i);
  return earth.Scales();
}

// Only the scale chosen is read: a chart of Europe never decodes the world.
const EarthScale& EarthScaleFor(const EarthBox& area) {
  BuiltInEarth& earth = TheBuiltInEarth();
  const std::vector<EarthScale>& scales = earth.Scales();
  const bool small =
      area.LonMax - area.LonMin <= FineAreaDegrees && area.LatMax - area.LatMin <= FineAreaDegrees;
  if (small) {
    for (std::size_t i = 0; i < scales.size(); ++i) {
      if (scales[i].Covers.Holds(area)) return earth.Read(i);
    }
  }
  return earth.Read(scales.size() - 1);
}

}  // namespace kestrel
