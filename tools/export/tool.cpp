// The command line of kestrel-export: the format, the list, then the list in
// that format.
#include "tools/export/tool.h"

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/commandline.h"
#include "runtime/newfile.h"
#include "tools/common/listread.h"
#include "tools/common/toollist.h"
#include "tools/export/geojson.h"
#include "tools/export/html.h"
#include "tools/export/kml.h"
#include "tools/export/sheets.h"

namespace kestrel {

namespace {

constexpr const char* Tool = "kestrel-export";

// Starts as a std::string so that ListChoiceHelp can be joined on with +.
const std::string Help =
    std::string(
        "\n"
        "Writes the digipeaters of a list on standard output (or with -o in OUT),\n"
        "texts converted from code page 437 to UTF-8:\n"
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
        "                    both_ways, km.\n"
        "--html              one web page that needs nothing else and makes no\n"
        "                    request: the network on a map of real coasts and\n"
        "                    borders (Leaflet, BSD-2-Clause, inside the page), a\n"
        "                    search for calls, filters by band and kind and the\n"
        "                    route finder of kestrel-route. Headed by the list's\n"
        "                    file name and date: SOURCE_DATE_EPOCH when set, else\n"
        "                    the day the list was last changed.\n"
        "-o OUT              write OUT (replaced when it exists) instead of\n"
        "                    standard output; also --output OUT.\n") +
    ListChoiceHelp +
    "\n"
    "Exit status: 0 written, 2 a bad option, a list that cannot be read or an\n"
    "OUT that cannot be written.\n";

// Takes a pointer into Help, so it must stay below it: objects of one source file are initialised
// from top to bottom.
const CommandText ExportCommand{
    Tool,
    "usage: kestrel-export [--links | --kml | --csv | --edges-csv | --html]\n"
    "                      [-o OUT] [FILE | --file FILE]\n"
    "       kestrel-export --help | --version\n",
    Help.c_str()};

// GeoJson has no option of its own; it is what remains when no format option is given.
enum class Format { GeoJson, Kml, Csv, EdgesCsv, Html };

// The defaults describe a call without arguments: GeoJSON points on standard output, from the list
// that ChooseToolList picks when no file is named.
struct Options {
  CommandRequest request = CommandRequest::Run;
  Format format = Format::GeoJson;
  // Goes only with Format::GeoJson; ParseOptions refuses any other pairing.
  bool with_links = false;
  std::optional<std::string> named_file;  // FILE or --file FILE
  std::optional<std::string> output;      // -o OUT
};

// Expects one of the four format options. Anything else comes out as EdgesCsv, so a new format has
// to be added both here and in the test in ParseOptions that leads here.
Format FormatOf(std::string_view option) {
  return option == "--kml"    ? Format::Kml
         : option == "--csv"  ? Format::Csv
         : option == "--html" ? Format::Html
                              : Format::EdgesCsv;
}

// Gathers the options in a callback that ParseCommandLine runs on the arguments, then checks what
// depends on the whole line. Throws UsageError for a bad combination; RunExportTool turns that
// into the refusal.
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
        // Each argument other than -o is asked for as --output. An empty result means it is not
        // that option, and the tests below go on with it.
        if (auto out = arg == "-o" ? values.Value("-o") : values.Value("--output")) {
          // A second OUT is refused even when it names the same file, whereas a repeated format
          // option is let through.
          if (o.output) throw UsageError{"-o is given twice"};
          if (out->empty()) throw UsageError{"-o needs a file name"};
          o.output = *out;
          return true;
        }
        if (arg != "--kml" && arg != "--csv" && arg != "--edges-csv" && arg != "--html")
          return TakeListOption(values, file_option);
        // "--csv --csv" passes, since both ask for the same thing; "--csv --kml" stops with "--csv
        // and --kml exclude each other".
        if (!format_option.empty() && format_option != arg) {
          throw UsageError{format_option + " and " + std::string(arg) + " exclude each other"};
        }
        o.format = FormatOf(arg);
        format_option = arg;
        return true;
      });
  o.request = line.Request;
  // Help and version leave before the check below, so they are not refused over a mix of --links
  // and another format.
  if (o.request != CommandRequest::Run) return o;
  // Has to wait until all arguments are seen, as --links may stand before or after the format.
  // format_option cannot be empty here, because only a format option moves `format` away from
  // GeoJson.
  if (o.with_links && o.format != Format::GeoJson)
    throw UsageError{"--links is for GeoJSON, not for " + format_option};
  o.named_file = NamedList(file_option, line.Operands.empty() ? nullptr : &line.Operands[0]);
  return o;
}

// The day the page names (YYYY-MM-DD, UTC): SOURCE_DATE_EPOCH when it is a
// count of seconds, so that a page can be made again byte for byte; else
// the day `path` was last changed.
std::string ListDate(const std::string& path) {
  // Stays zero when neither source gives a time, and the day is then 1970-01-01.
  std::time_t seconds = 0;
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  char* end = nullptr;
  // Without the variable, strtoll is not called and `end` stays null, so the condition below must
  // test `epoch` before it looks at *end.
  const long long given = epoch != nullptr ? std::strtoll(epoch, &end, 10) : -1;
  struct stat status {};
  // The number must run to the end of the text: 86400 gives 1970-01-02, while 86400x falls back to
  // the file's time. An empty value needs its own test, because strtoll then leaves `end` at the
  // closing null just as after a good number.
  if (epoch != nullptr && *epoch != '\0' && *end == '\0' && given >= 0) {
    seconds = static_cast<std::time_t>(given);
  } else if (::stat(path.c_str(), &status) == 0) {
    seconds = status.st_mtime;
  }
  std::tm day{};
  // UTC rather than local time, so that the same seconds give the same day in every time zone.
  gmtime_r(&seconds, &day);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &day);
  return text;
}

// The last part of `path`, the list's name on the page.
std::string FileName(const std::string& path) {
  // "lists/north.txt" gives "north.txt"; a path without a slash is returned whole.
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Runs in fixed stages: options, help or version, choice and reading of the list, the export as
// one text, and last the writing of OUT. Each stage that fails returns a ToolRun at once; nothing
// is printed here, as the caller does that with the result.
ToolRun RunExportTool(const std::vector<std::string>& args) {
  Options o;
  try {
    o = ParseOptions(args);
  } catch (const UsageError& error) {
    return Refused(RefusalText(ExportCommand, error.Text));
  }
  // Answered before a list is chosen, so that help and version work where no list can be read.
  if (o.request == CommandRequest::Help) return Printed(ExportWritten, HelpText(ExportCommand));
  if (o.request == CommandRequest::Version)
    return Printed(ExportWritten, VersionText(ExportCommand));

  const ToolList chosen = ChooseToolList(o.named_file, Tool);
  ToolRun run;
  // The note on the choice of list goes in first, and the message about OUT below is appended, so
  // that neither displaces the other.
  run.Err = chosen.Note;
  // Null means the list could not be read; `run`, which was handed to the reader, is then returned
  // as it stands.
  const std::unique_ptr<ListRead> list = ReadListOrFail(chosen.Path, Tool, run);
  if (!list) return run;
  // Refers into the object that `list` owns, so `list` must live until the export text is built.
  const Network& net = list->Net;
  run.Status = ExportWritten;
  // The whole text is in memory before OUT is touched, so a run that ends during reading or
  // building leaves an existing OUT as it was. The list's date is likewise taken before anything
  // is written.
  run.Out = o.format == Format::Html
                ? NetworkHtml(net, list->Lines, FileName(chosen.Path), ListDate(chosen.Path))
            : o.format == Format::Kml      ? NetworkKml(net, list->Lines)
            : o.format == Format::Csv      ? DigipeatersCsv(net, list->Lines)
            : o.format == Format::EdgesCsv ? LinksCsv(net)
                                           : NetworkGeoJson(net, list->Lines, o.with_links);
  if (o.output) {
    const int code = WriteNewFile(*o.output, run.Out, true);
    // Cleared whether or not the write succeeded: with -o, the export must not appear on standard
    // output too.
    run.Out.clear();
    if (code != 0) {
      // Replaces the ExportWritten set above, since the export exists only in memory and did not
      // reach OUT.
      run.Status = BadRequest;
      run.Err += std::string(Tool) + ": " + *o.output +
                 " cannot be written: " + NewFileReason(code) + "\n";
    }
  }
  return run;
}

}  // namespace kestrel
