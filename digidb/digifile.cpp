// The shared ways of reading one line of the list file.
#include "digidb/digifile.h"

namespace kestrel {

std::string DigiFileName = DefaultDigiFileName;

namespace {

// The fixed fields' widths; one character separates each from the next.
constexpr int CallWidth = 7, LocatorWidth = 7, KindWidth = 2, FrequencyWidth = 8;
constexpr int Separator = 1;

}  // namespace

DigiFields ReadDigiFields(TextFile& file) {
  DigiFields f;
  f.Call = file.ReadField(CallWidth);
  file.SkipField(Separator);
  f.Locator = file.ReadField(LocatorWidth);
  file.SkipField(Separator);
  f.Kind = file.ReadField(KindWidth);
  file.SkipField(Separator);
  f.Frequency = file.ReadField(FrequencyWidth);
  return f;
}

// A field stops at the line's end, so passing over the fields in front of the
// frequency as one stretch leaves the file where reading them one by one would.
std::string ReadDigiFrequencyAlone(TextFile& file) {
  file.SkipField(CallWidth + Separator + LocatorWidth + Separator + KindWidth + Separator);
  std::string frequency = file.ReadField(FrequencyWidth);
  file.SkipLine();
  return frequency;
}

DigiFieldsWithExtra ReadDigiFieldsWithExtra(TextFile& file) {
  DigiFieldsWithExtra f;
  f.Fields = ReadDigiFields(file);
  file.SkipField(1);
  f.Extra = file.ReadField(3);
  file.SkipLine();
  return f;
}

std::string ReadDigiLine(TextFile& file) {
  return file.ReadLine(255);
}

std::string LineCallPart(const std::string& line) {
  return line.substr(0, 7);
}

std::string LineDescription(const std::string& line) {
  const std::size_t mark = line.find("),");
  if (mark == std::string::npos) return line.size() > 1 ? line.substr(1, 60) : std::string();
  return line.substr(mark + 2, 60);
}

std::string TrimTrailingBlanks(const std::string& field) {
  const std::size_t end = field.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : field.substr(0, end + 1);
}

std::string Trimmed(const std::string& field) {
  const std::string right = TrimTrailingBlanks(field);
  const std::size_t begin = right.find_first_not_of(' ');
  return begin == std::string::npos ? std::string() : right.substr(begin);
}

}  // namespace kestrel
