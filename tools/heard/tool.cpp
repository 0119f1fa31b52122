// The command line of kestrel-heard: the captures read, the heard file kept,
// the report against the list, or a copy of the list brought up to date.
#include "tools/heard/tool.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "heard/collect.h"
#include "heard/heardfile.h"
#include "heard/listmatch.h"
#include "heard/utctime.h"
#include "runtime/commandline.h"
#include "runtime/newfile.h"
#include "tools/check/checks.h"
#include "tools/common/listread.h"
#include "tools/common/texts.h"
#include "tools/common/toollist.h"
#include "tools/heard/reports.h"
#include "tools/heard/update.h"

namespace kestrel {

namespace {

// Turns the arguments into an Options value and then makes one pass: it reads the list, gathers
// the captures into one HeardNetwork, merges that with the heard file when one is kept, and
// compares the links with the list. The outcome is JSON, the text report or an updated copy of the
// list. Texts and exit status collect in a ToolRun that is handed from step to step, and Fail
// records an error there, after which its caller has to return. The comparison comes after the
// merge, since its results are matched to the links by position.
constexpr const char* Tool = "kestrel-heard";

constexpr CommandText HeardCommand{
    Tool,
    "usage: kestrel-heard [--list FILE] [--station CALL] [--at TIME] [--json]\n"
    "                     [--write-heard HEARD] CAPTURE...\n"
    "       kestrel-heard [--list FILE] [--station CALL] [--at TIME]\n"
    "                     [--write-heard HEARD] --update NEW [--drop-stale DAYS]\n"
    "                     [--force] CAPTURE...\n"
    "       kestrel-heard --help | --version\n",
    "\n"
    "Reads the NET/ROM routing broadcasts in the captures (pcap or pcapng of link\n"
    "type 3 or 202, or a raw KISS stream; told apart by their content) and reports\n"
    "against the list: each directed link heard (sender, best neighbour, quality,\n"
    "first and last heard in UTC, broadcasts), the links of the list heard and not\n"
    "heard, the links heard that the list lacks, the calls heard that the list\n"
    "does not hold (with their mnemonics) and the list's digipeaters never heard.\n"
    "Links are compared as pairs, heard in either direction and listed on either\n"
    "side. A heard call stands for the list's call itself or, where the list has\n"
    "the call without an SSID, for that call with any SSID (DB0FLE-7 is DB0FLE).\n"
    "Frames that are no routing broadcast are counted and passed over; a damaged\n"
    "frame is counted and named by its number, and nothing of it is taken.\n"
    "\n"
    "--list FILE, --file FILE\n"
    "             the list; without it digimap.dat here, else your own list, else\n"
    "             the installed sample.\n"
    "--station CALL\n"
    "             the receiving station: every sender it heard is its neighbour.\n"
    "--at TIME    the time of the frames of a KISS stream, which carries none\n"
    "             (2026-12-24T18:03:11Z); without it the file's modification time.\n"
    "--json       the report as one JSON object.\n"
    "--write-heard HEARD\n"
    "             adds what was heard to the heard file HEARD (CSV: from, to,\n"
    "             quality, first_heard, last_heard, broadcasts), made when it is\n"
    "             missing; the report then covers all the file holds.\n"
    "--update NEW writes NEW, a copy of the list with each link heard between two\n"
    "             of its digipeaters added to the sender's link list, reports each\n"
    "             change and checks NEW as kestrel-check does.\n"
    "--drop-stale DAYS\n"
    "             with --update, also takes out the links not heard within DAYS\n"
    "             days of the newest time heard.\n"
    "--force      with --update, replaces NEW when it exists.\n"
    "\n"
    "Exit status: 0 every capture read whole, 1 some frame or file damaged (or the\n"
    "checks of NEW found errors), 2 a bad option or a file that cannot be read or\n"
    "written.\n"};

// What the command line asked for. An empty optional means the option was not given, which Heard
// tells apart from a given value.
struct Options {
  CommandRequest request = CommandRequest::Run;
  std::optional<std::string> list;
  std::string station;
  // Without a value each capture falls back on its own file's modification time.
  std::optional<std::int64_t> at;
  bool json = false;
  std::optional<std::string> heard_file;
  std::optional<std::string> update_file;
  // Negative means that nothing is taken out; 0 is a real request, so it cannot serve as the
  // default.
  int drop_days = -1;
  bool force = false;
  std::vector<std::string> captures;
};

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char gives for bytes from 0x80 up.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Fills the options as the arguments are met and checks how they go together only afterwards, so
// that their order on the command line does not matter. What cannot be accepted is thrown as
// UsageError, which RunHeardTool turns into the refusal text.
Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  std::optional<std::string> file_option;
  bool dropping = false;
  const CommandLine line =
      ParseCommandLine(args, args.size(), [&](std::string_view arg, OptionValues& values) {
        // The assignment gives true, which is also the answer that the argument was taken.
        if (arg == "--json") return o.json = true;
        if (arg == "--force") return o.force = true;
        if (auto v = values.Value("--list")) {
          if (file_option) throw UsageError{"the list is named twice"};
          file_option = *v;
          return true;
        }
        if (auto v = values.Value("--station")) {
          o.station = Upper(*v);
          // SSID 0 is the same station as no SSID, so DB0FLE-0 is kept as DB0FLE.
          if (o.station.size() > 2 && o.station.ends_with("-0"))
            o.station.resize(o.station.size() - 2);
          if (o.station.empty()) throw UsageError{"--station needs a call"};
          return true;
        }
        if (auto v = values.Value("--at")) {
          std::int64_t seconds = 0;
          if (!ParseUtcIso(*v, seconds))
            throw UsageError{"--at needs a UTC time as 2026-12-24T18:03:11Z"};
          o.at = seconds;
          return true;
        }
        if (auto v = values.Value("--write-heard")) return o.heard_file = *v, true;
        if (auto v = values.Value("--update")) return o.update_file = *v, true;
        if (auto v = values.Value("--drop-stale")) {
          // Five digits at most keep stoi within an int, so it cannot throw here; signs, blanks
          // and an empty value are refused too.
          const bool digits =
              !v->empty() && v->size() <= 5 &&
              std::all_of(v->begin(), v->end(), [](char c) { return c >= '0' && c <= '9'; });
          if (!digits) throw UsageError{"--drop-stale needs a number of days, 0 to 99999"};
          o.drop_days = std::stoi(*v);
          dropping = true;
          return true;
        }
        return TakeListOption(values, file_option);
      });
  o.request = line.Request;
  // Help and version return before the checks below, so they work without a capture.
  if (o.request != CommandRequest::Run) return o;
  if (line.Operands.empty()) throw UsageError{"no capture to read"};
  if (o.json && o.update_file)
    throw UsageError{"--json reports what was heard; --update reports changes"};
  if (dropping && !o.update_file) throw UsageError{"--drop-stale goes with --update"};
  if (o.force && !o.update_file) throw UsageError{"--force goes with --update"};
  o.list = file_option;
  o.captures = line.Operands;
  return o;
}

// The whole of `path` in `bytes` and its modification time; false with
// `error` set when it cannot be read.
bool ReadCaptureFile(const std::string& path, std::string& bytes, std::int64_t& modified,
                     std::string& error) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) {
    error = std::strerror(errno);
    return false;
  }
  struct stat about {};
  if (fstat(fileno(in), &about) == 0) {
    modified = about.st_mtime;
    // Only a regular file has a size that tells its length. It merely saves reallocations: the
    // loop below reads to the end whatever the size said.
    if (S_ISREG(about.st_mode)) bytes.reserve(static_cast<std::size_t>(about.st_size));
  }
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.append(buffer, n);
  // fread gives 0 both at the end and on an error, so only ferror tells a whole file from a broken
  // read.
  const bool failed = std::ferror(in) != 0;
  // Taken before fclose, which may change errno.
  const int code = errno;
  std::fclose(in);
  if (failed) error = std::strerror(code);
  return !failed;
}

// Replaces the status but appends to the error text, so a note about the chosen list stays in
// front. The message is escaped because it can hold file names with control bytes.
void Fail(ToolRun& run, const std::string& message) {
  run.Status = BadRequest;
  run.Err += std::string(Tool) + ": " + WithControlsEscaped(message) + "\n";
}

// One fault in one capture is enough to turn the exit status from 0 to 1.
bool AnyDamage(const HeardNetwork& heard) {
  return std::any_of(heard.Captures.begin(), heard.Captures.end(),
                     [](const CaptureSummary& c) { return !c.Tally.Faults.empty(); });
}

// The copy of the list brought up to date, written and checked; its report
// goes to run.Out after the captures' lines.
void Update(const Options& o, const ListRead& list, const std::vector<HeardLink>& links,
            const HeardAgainstList& against, ToolRun& run) {
  // The new list is made in memory; the disk is first touched by WriteNewFile, which leaves an
  // existing file alone unless --force was given.
  ListUpdate update = UpdateList(list, links, against, o.drop_days);
  const int code = WriteNewFile(*o.update_file, update.Bytes, o.force);
  if (code != 0) {
    Fail(run, code == EEXIST ? *o.update_file + " exists; --force replaces it"
                             : *o.update_file + " cannot be written: " + NewFileReason(code));
    return;
  }
  // UpdateList gives all removals first and then the additions. Sorting by line brings the changes
  // of one digipeater together, and the stable sort keeps its removals before its additions.
  std::stable_sort(update.Changes.begin(), update.Changes.end(),
                   [](const ListChange& a, const ListChange& b) { return a.Line < b.Line; });
  const std::string shown = WithControlsEscaped(*o.update_file);
  for (const ListChange& change : update.Changes)
    run.Out +=
        shown + ":" + std::to_string(change.Line) + ": " + WithControlsEscaped(change.Text) + "\n";
  run.Out += shown + ": " + Counted(update.Added, "link") + " added, " +
             std::to_string(update.Removed) + " taken out\n";
  if (list.LinesLeftOut > 0)
    run.Out +=
        shown + ": " + Counted(list.LinesLeftOut, "line") + " behind the full table not copied\n";

  // A run of its own for reading back, so that a failure there does not count as BadRequest: NEW
  // is already written by then. Its error text is printed after the report instead.
  ToolRun read_back;
  const std::unique_ptr<CheckInput> in = ReadListOrFail(*o.update_file, Tool, read_back);
  if (!in) {
    run.Status = HeardWithDamage;
    run.ErrAfterOut = read_back.Err;
    return;
  }
  Findings findings = RunAllChecks(*in);
  // The status is only ever raised here, so damage found in the captures still shows when the
  // checks pass.
  if (ReportFindings(*o.update_file, in->Net, findings, run.Out)) run.Status = HeardWithDamage;
}

ToolRun Heard(const Options& o) {
  ToolRun run;
  // Both places are judged before anything is read or written: reading a
  // FIFO as the heard file would wait for a writer.
  for (const std::optional<std::string>* file : {&o.heard_file, &o.update_file}) {
    // An option that was not given counts as a good place.
    const int code = *file ? NewFilePlaceError(**file) : 0;
    if (code != 0) {
      Fail(run, **file + " cannot be written: " + NewFileReason(code));
      return run;
    }
  }
  const ToolList chosen = ChooseToolList(o.list, Tool);
  run.Err += chosen.Note;
  const std::unique_ptr<ListRead> list = ReadListOrFail(chosen.Path, Tool, run);
  if (!list) return run;

  HeardNetwork heard;
  for (const std::string& name : o.captures) {
    std::string bytes, error;
    std::int64_t modified = 0;
    // One unreadable capture ends the run before the heard file is written, so that file never
    // gets only part of the captures named.
    if (!ReadCaptureFile(name, bytes, modified, error)) {
      Fail(run, name + " cannot be read: " + error);
      return run;
    }
    AddCapture(name, bytes, o.at.value_or(modified), o.station, heard);
  }

  std::vector<HeardLink> links;
  if (o.heard_file) {
    std::string reason;
    struct stat about {};
    // When stat finds no file, `links` stays empty and the write below makes the file; one that is
    // there must be readable, or it would be overwritten without its old links.
    if (stat(o.heard_file->c_str(), &about) == 0 && !ReadHeardFile(*o.heard_file, links, reason)) {
      Fail(run, reason);
      return run;
    }
    MergeHeard(links, heard.Links);
    // Replacing is right without --force, because the old content has just been merged into
    // `links`.
    const int code = WriteNewFile(*o.heard_file, HeardFileText(links), true);
    if (code != 0) {
      Fail(run, *o.heard_file + " cannot be written: " + NewFileReason(code));
      return run;
    }
  } else {
    // From here on `links` is the one to use in both branches; heard.Links has been moved from.
    links = std::move(heard.Links);
  }

  // Entry i of the result belongs to links[i], so `links` must not be reordered or changed after
  // this.
  const HeardAgainstList against = CompareWithList(list->Net, links);
  run.Status = AnyDamage(heard) ? HeardWithDamage : HeardAllRead;
  const HeardReport report{list->Net, heard, links, against};
  if (o.json) {
    run.Out = HeardJson(report);
    return run;
  }
  run.Out = CaptureLines(heard);
  if (o.update_file) {
    Update(o, *list, links, against, run);
    return run;
  }
  run.Out += HeardText(report);
  return run;
}

}  // namespace

// Only the parsing can end in a refusal with the usage text; failures while running come back in
// the ToolRun of Heard.
ToolRun RunHeardTool(const std::vector<std::string>& args) {
  Options o;
  try {
    o = ParseOptions(args);
  } catch (const UsageError& error) {
    return Refused(RefusalText(HeardCommand, error.Text));
  }
  if (o.request == CommandRequest::Help) return Printed(HeardAllRead, HelpText(HeardCommand));
  if (o.request == CommandRequest::Version) return Printed(HeardAllRead, VersionText(HeardCommand));
  return Heard(o);
}

}  // namespace kestrel
