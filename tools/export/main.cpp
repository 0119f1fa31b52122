// kestrel-export [--links | --kml | --csv | --edges-csv] [FILE]: the
// digipeater list as GeoJSON, KML or CSV on standard output, read with the
// program's own readers. Exit status 0, or 2 when the file cannot be read or
// the arguments are wrong.
#include <cstdio>
#include <string>

#include "digidb/digifile.h"
#include "platform/console.h"
#include "tools/common/commandline.h"
#include "tools/common/listread.h"
#include "tools/export/geojson.h"
#include "tools/export/kml.h"
#include "tools/export/sheets.h"

namespace {

constexpr const char* Tool = "kestrel-export";

constexpr const char* Usage =
    "usage: kestrel-export [--links | --kml | --csv | --edges-csv] [FILE]\n"
    "       kestrel-export --help | --version\n";

constexpr const char* Help =
    "\n"
    "Writes the digipeaters of a list (default digimap.dat in the current folder)\n"
    "on standard output, texts converted from code page 437 to UTF-8:\n"
    "\n"
    "(none)        GeoJSON points; --links adds every link as a line.\n"
    "--kml         KML 2.2 for Google Earth and QGIS: a folder per node kind with\n"
    "              a folder per band, a style per kind, the links as lines.\n"
    "--csv         one row per digipeater: call, locator, latitude, longitude,\n"
    "              kind, class, frequency, links, description, extra (columns\n"
    "              29-31); kestrel-import reads it back into a list.\n"
    "--edges-csv   one row per link: from, to, from_number, to_number, both_ways,\n"
    "              km.\n"
    "\n"
    "Exit status: 0 written, 2 a bad option or a list that cannot be read.\n";

enum class Format { GeoJson, Kml, Csv, EdgesCsv };

int Refused(const std::string& message) { return kestrel::RefuseCommandLine(Tool, message, Usage); }

int ExportList(int argc, char** argv) {
  using namespace kestrel;
  std::string file = DigiFileName;
  bool with_links = false;
  bool have_file = false;
  Format format = Format::GeoJson;
  std::string format_option;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (AnswersInformation(arg, Tool, Usage, Help, KESTREL_VERSION)) return 0;
    const Format chosen = arg == "--kml" ? Format::Kml : arg == "--csv" ? Format::Csv : Format::EdgesCsv;
    if (arg == "--links") {
      with_links = true;
    } else if (arg == "--kml" || arg == "--csv" || arg == "--edges-csv") {
      if (!format_option.empty() && format_option != arg) return Refused(format_option + " and " + arg + " exclude each other");
      format = chosen;
      format_option = arg;
    } else if (!arg.empty() && arg[0] == '-') {
      return Refused("unknown option " + arg);
    } else if (have_file) {
      return Refused("one list at a time; " + arg + " is one too many");
    } else {
      file = arg;
      have_file = true;
    }
  }
  if (with_links && format != Format::GeoJson) return Refused("--links is for GeoJSON, not for " + format_option);

  ListLines list;
  if (!ReadListOrSay(file, Tool, list)) return 2;
  const std::string out = format == Format::Kml        ? NetworkKml(list.Lines)
                          : format == Format::Csv      ? DigipeatersCsv(list.Lines)
                          : format == Format::EdgesCsv ? LinksCsv()
                                                       : NetworkGeoJson(list.Lines, with_links);
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  kestrel::GuardStandardStreams();
  return kestrel::FinishStandardStreams(ExportList(argc, argv));
}
