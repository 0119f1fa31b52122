// The command line of kestrel-export: the format, the list, then the list in
// that format.
#include "tools/export/tool.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/commandline.h"
#include "tools/common/listread.h"
#include "tools/common/toollist.h"
#include "tools/export/geojson.h"
#include "tools/export/kml.h"
#include "tools/export/sheets.h"

namespace kestrel {

namespace {

constexpr const char* Tool = "kestrel-export";

const std::string Help =
    std::string(
        "\n"
        "Writes the digipeaters of a list on standard output, texts converted from\n"
        "code page 437 to UTF-8:\n"
        "\n"
        "(none)              GeoJSON points; --links adds a line for every pair of\n"
        "                    linked digipeaters, both_ways telling whether both list\n"
        "                    the link or only the one called \"from\".\n"
        "--kml               KML 2.2 for Google Earth and QGIS: a folder for each\n"
        "                    class of node kind and band, a style for each class in\n"
        "                    the shape and colour of kestrel-chart's markers, the\n"
        "                    links as lines.\n"
        "--csv               one row per digipeater: call, locator, latitude,\n"
        "                    longitude, kind, class, frequency, links, description,\n"
        "                    extra (columns 29-31); kestrel-import reads it back.\n"
        "--edges-csv         one row per link: from, to, from_number, to_number,\n"
        "                    both_ways, km.\n") +
    ListChoiceHelp +
    "\n"
    "Exit status: 0 written, 2 a bad option or a list that cannot be read.\n";

const CommandText ExportCommand{Tool,
                                "usage: kestrel-export [--links | --kml | --csv | --edges-csv]\n"
                                "                      [FILE | --file FILE]\n"
                                "       kestrel-export --help | --version\n",
                                Help.c_str()};

enum class Format { GeoJson, Kml, Csv, EdgesCsv };

struct Options {
  CommandRequest request = CommandRequest::Run;
  Format format = Format::GeoJson;
  bool with_links = false;
  std::optional<std::string> named_file;  // FILE or --file FILE
};

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  std::string format_option;
  std::optional<std::string> file_option;
  const CommandLine line =
      ParseCommandLine(args, 1, [&](std::string_view arg, OptionValues& values) {
        if (arg == "--links") {
          o.with_links = true;
          return true;
        }
        if (arg != "--kml" && arg != "--csv" && arg != "--edges-csv")
          return TakeListOption(values, file_option);
        if (!format_option.empty() && format_option != arg) {
          throw UsageError{format_option + " and " + std::string(arg) + " exclude each other"};
        }
        o.format = arg == "--kml" ? Format::Kml : arg == "--csv" ? Format::Csv : Format::EdgesCsv;
        format_option = arg;
        return true;
      });
  o.request = line.Request;
  if (o.request != CommandRequest::Run) return o;
  if (o.with_links && o.format != Format::GeoJson)
    throw UsageError{"--links is for GeoJSON, not for " + format_option};
  o.named_file = NamedList(file_option, line.Operands.empty() ? nullptr : &line.Operands[0]);
  return o;
}

}  // namespace

ToolRun RunExportTool(const std::vector<std::string>& args) {
  Options o;
  try {
    o = ParseOptions(args);
  } catch (const UsageError& error) {
    return Refused(RefusalText(ExportCommand, error.Text));
  }
  if (o.request == CommandRequest::Help) return Printed(ExportWritten, HelpText(ExportCommand));
  if (o.request == CommandRequest::Version)
    return Printed(ExportWritten, VersionText(ExportCommand));

  const ToolList chosen = ChooseToolList(o.named_file, Tool);
  ToolRun run;
  run.Err = chosen.Note;
  const std::unique_ptr<ListRead> list = ReadListOrFail(chosen.Path, Tool, run);
  if (!list) return run;
  const Network& net = list->Net;
  run.Status = ExportWritten;
  run.Out = o.format == Format::Kml        ? NetworkKml(net, list->Lines)
            : o.format == Format::Csv      ? DigipeatersCsv(net, list->Lines)
            : o.format == Format::EdgesCsv ? LinksCsv(net)
                                           : NetworkGeoJson(net, list->Lines, o.with_links);
  return run;
}

}  // namespace kestrel
