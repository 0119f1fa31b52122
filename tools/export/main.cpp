// kestrel-export [--links] [FILE]: the digipeater list as GeoJSON on standard
// output, read with the program's own readers. Exit status 0, or 2 when the
// file cannot be read or the arguments are wrong.
#include <cstdio>
#include <cstring>
#include <string>

#include "digidb/digifile.h"
#include "platform/console.h"
#include "tools/common/listread.h"
#include "tools/export/geojson.h"

namespace {

constexpr const char* Usage =
    "usage: kestrel-export [--links] [FILE]\n"
    "Writes the digipeaters of a list (default digimap.dat in the current folder) as\n"
    "GeoJSON points on standard output; --links adds every link as a line.\n";

int ExportList(int argc, char** argv) {
  using namespace kestrel;
  std::string file = DigiFileName;
  bool with_links = false;
  bool have_file = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(Usage, stdout);
      return 0;
    }
    if (arg == "--links") {
      with_links = true;
    } else if (arg[0] != '-' && !have_file) {
      file = arg;
      have_file = true;
    } else {
      std::fputs(Usage, stderr);
      return 2;
    }
  }

  ListLines list;
  if (!ReadListOrSay(file, "kestrel-export", list)) return 2;
  const std::string json = NetworkGeoJson(list.Lines, with_links);
  std::fwrite(json.data(), 1, json.size(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  kestrel::GuardStandardStreams();
  return kestrel::FinishStandardStreams(ExportList(argc, argv));
}
