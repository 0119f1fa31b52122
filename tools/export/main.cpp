// kestrel-export [--links | --kml | --csv | --edges-csv] [FILE | --file FILE]: the
// digipeater list as GeoJSON, KML or CSV on standard output, read with the
// program's own readers. Exit status 0, or 2 when the file cannot be read or
// the arguments are wrong.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/commandline.h"
#include "runtime/console.h"
#include "tools/common/listread.h"
#include "tools/common/toollist.h"
#include "tools/export/geojson.h"
#include "tools/export/kml.h"
#include "tools/export/sheets.h"

namespace {

constexpr kestrel::CommandText ExportCommand{
    "kestrel-export",
    "usage: kestrel-export [--links | --kml | --csv | --edges-csv]\n"
    "                      [FILE | --file FILE]\n"
    "       kestrel-export --help | --version\n",
    "\n"
    "Writes the digipeaters of a list on standard output, texts converted from\n"
    "code page 437 to UTF-8:\n"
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
    "FILE, --file FILE\n"
    "              the list to read. Without either: digimap.dat in the current\n"
    "              folder when there is one, else your own list\n"
    "              ($XDG_DATA_HOME/kestrel/digimap.dat, by default\n"
    "              ~/.local/share/kestrel/digimap.dat), else the installed sample;\n"
    "              standard error names the list when it is not the current\n"
    "              folder's.\n"
    "\n"
    "Exit status: 0 written, 2 a bad option or a list that cannot be read.\n"};

enum class Format { GeoJson, Kml, Csv, EdgesCsv };

int ExportList(int argc, char** argv) {
  using namespace kestrel;
  bool with_links = false;
  Format format = Format::GeoJson;
  std::string format_option;
  std::optional<std::string> file_option;
  const std::vector<std::string> operands = ReadCommandLine(
      argc, argv, ExportCommand, 1, [&](std::string_view arg, OptionValues& values) {
        if (arg == "--links") {
          with_links = true;
          return true;
        }
        if (arg != "--kml" && arg != "--csv" && arg != "--edges-csv")
          return TakeListOption(values, file_option);
        if (!format_option.empty() && format_option != arg) {
          throw UsageError{format_option + " and " + std::string(arg) + " exclude each other"};
        }
        format = arg == "--kml" ? Format::Kml : arg == "--csv" ? Format::Csv : Format::EdgesCsv;
        format_option = arg;
        return true;
      });
  if (with_links && format != Format::GeoJson) {
    RefuseCommandLine(ExportCommand, "--links is for GeoJSON, not for " + format_option);
  }
  const ToolList chosen = ChooseToolList(
      NamedListOrRefuse(ExportCommand, file_option, operands.empty() ? nullptr : &operands[0]),
      ExportCommand.Name);
  std::fputs(chosen.Note.c_str(), stderr);
  const std::string& file = chosen.Path;

  const std::unique_ptr<ListRead> list = ReadListOrSay(file, ExportCommand.Name);
  if (!list) return 2;
  const Network& net = list->Net;
  const std::string out = format == Format::Kml   ? NetworkKml(net, list->Lines)
                          : format == Format::Csv ? DigipeatersCsv(net, list->Lines)
                          : format == Format::EdgesCsv
                              ? LinksCsv(net)
                              : NetworkGeoJson(net, list->Lines, with_links);
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  kestrel::GuardStandardStreams();
  return kestrel::FinishStandardStreams(ExportList(argc, argv));
}
