// The command line of kestrel-import: the sheet, the list to write, then the
// list written and checked.
#include "tools/import/tool.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "digidb/digifile.h"
#include "runtime/commandline.h"
#include "runtime/newfile.h"
#include "tools/check/checks.h"
#include "tools/common/listread.h"
#include "tools/common/texts.h"
#include "tools/import/sheet.h"

namespace kestrel {

namespace {

constexpr const char* Tool = "kestrel-import";

constexpr CommandText ImportCommand{
    Tool,
    "usage: kestrel-import [--force] SHEET [FILE | --file FILE]\n"
    "       kestrel-import --help | --version\n",
    "\n"
    "Turns SHEET, a table of digipeaters saved as CSV in UTF-8 (as kestrel-export\n"
    "--csv writes it, or a spreadsheet saves it; \"-\" reads standard input), into\n"
    "a list in code page 437 and the fixed columns, written to FILE or --file FILE,\n"
    "and checks the list as kestrel-check does. Without either the list written is\n"
    "digimap.dat in the current folder, never your own list or the sample that\n"
    "the other tools read when no list is named.\n"
    "\n"
    "Columns are found by their header names, in any case: call, locator,\n"
    "latitude and longitude (a locator is made of them where the locator cell is\n"
    "empty; where both are given they must agree), kind, frequency, links (names\n"
    "separated by commas, semicolons or blanks), description and extra (columns\n"
    "29-31). Cells may be separated by commas, semicolons or tabs. Rows are\n"
    "counted as in the spreadsheet, the header being row 1; empty rows are passed\n"
    "over. A row that cannot be written (a field too long for its columns, a\n"
    "character that code page 437 lacks, a line break, a parenthesis outside the\n"
    "links) is reported with its number, and then nothing is written.\n"
    "\n"
    "--force      replace FILE when it exists; without it an existing FILE is\n"
    "             left alone.\n"
    "\n"
    "Exit status: 0 the list written and no errors found, 1 written with errors,\n"
    "2 nothing written (a bad option, a sheet that cannot be read or converted,\n"
    "FILE exists).\n"};

// A sheet is a list of 1000 lines at most: more than this is no sheet.
constexpr std::size_t MaxSheetBytes = 16 << 20;

struct Options {
  CommandRequest request = CommandRequest::Run;
  bool force = false;
  std::string sheet_file;
  std::string list_file;
};

Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  std::optional<std::string> file_option;
  const CommandLine line =
      ParseCommandLine(args, 2, [&](std::string_view arg, OptionValues& values) {
        if (arg != "--force") return TakeListOption(values, file_option);
        o.force = true;
        return true;
      });
  o.request = line.Request;
  if (o.request != CommandRequest::Run) return o;
  const std::vector<std::string>& names = line.Operands;
  if (names.empty()) throw UsageError{"the sheet to read is missing"};
  o.sheet_file = names[0];
  o.list_file =
      NamedList(file_option, names.size() == 2 ? &names[1] : nullptr).value_or(DefaultDigiFileName);
  return o;
}

// "kestrel-import: MESSAGE" on standard error, nothing written.
void Fail(ToolRun& run, const std::string& message) {
  run.Status = BadRequest;
  run.Err += std::string(Tool) + ": " + WithControlsEscaped(message) + "\n";
}

// The list as written, read from a private copy of its bytes: the report
// speaks of what this run wrote even when another writer has replaced the
// file since. Null with run.Err set when the copy cannot be made or read.
std::unique_ptr<CheckInput> ReadWrittenList(const std::string& bytes, ToolRun& run) {
  const int fd = ::memfd_create("kestrel-import-list", MFD_CLOEXEC);
  if (fd < 0) {
    run.Err +=
        std::string(Tool) + ": the list written cannot be checked: " + std::strerror(errno) + "\n";
    return nullptr;
  }
  std::unique_ptr<CheckInput> in;
  if (::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size())) {
    in = ReadListOrFail("/proc/self/fd/" + std::to_string(fd), Tool, run);
  } else {
    run.Err +=
        std::string(Tool) + ": the list written cannot be checked: " + std::strerror(errno) + "\n";
  }
  ::close(fd);
  return in;
}

// The bytes of `path` ("-": standard input, which may be a pipe); false with `error` set when it
// cannot be read or is too large.
bool ReadSheetFile(const std::string& path, std::string& bytes, std::string& error) {
  // A FIFO without a writer or a device would block the open or never end:
  // only a regular file is opened by name.
  struct stat named {};
  if (path != "-" && ::stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode)) {
    error = "not a regular file";
    return false;
  }
  std::FILE* in = stdin;
  if (path != "-") {
    // Without blocking, in case a FIFO took the name's place since the stat.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat opened {};
    if (fd >= 0 && (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode))) {
      ::close(fd);
      error = "not a regular file";
      return false;
    }
    in = fd < 0 ? nullptr : ::fdopen(fd, "rb");
    if (in == nullptr) {
      error = std::strerror(errno);
      if (fd >= 0) ::close(fd);
      return false;
    }
  }
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0 && bytes.size() <= MaxSheetBytes)
    bytes.append(buffer, n);
  const bool failed = std::ferror(in) != 0;
  const int code = errno;
  if (in != stdin) std::fclose(in);
  if (failed) {
    error = std::strerror(code);
  } else if (bytes.size() > MaxSheetBytes) {
    error = "larger than " + std::to_string(MaxSheetBytes >> 20) + " MiB, more than any list holds";
  }
  return error.empty();
}

// The sheet of `o` converted, written as o.list_file and checked.
ToolRun Import(const Options& o) {
  ToolRun run;
  std::string bytes, error;
  if (!ReadSheetFile(o.sheet_file, bytes, error)) {
    Fail(run, o.sheet_file + " cannot be read: " + error);
    return run;
  }
  const SheetEntries sheet = ReadSheet(bytes);
  if (!sheet.Failure.empty()) {
    Fail(run, o.sheet_file + ": " + sheet.Failure + "; " + o.list_file + " is not written");
    return run;
  }
  for (const std::string& name : sheet.Ignored) {
    run.Err += std::string(Tool) + ": " + o.sheet_file + ": column \"" + WithControlsEscaped(name) +
               "\" is not read\n";
  }
  for (const RowError& e : sheet.Errors) {
    run.Err += WithControlsEscaped(o.sheet_file) + ": row " + std::to_string(e.Row) + ": " +
               WithControlsEscaped(e.Text) + "\n";
  }
  if (sheet.ErrorCount > sheet.Errors.size()) {
    run.Err += WithControlsEscaped(o.sheet_file) + ": " +
               std::to_string(sheet.ErrorCount - sheet.Errors.size()) + " more errors not shown\n";
  }
  if (sheet.ErrorCount > 0) {
    Fail(run, Counted(static_cast<int>(sheet.ErrorCount), "error") + " in " + o.sheet_file + "; " +
                  o.list_file + " is not written");
    return run;
  }

  std::string list;
  for (const ListEntry& entry : sheet.Entries) list += ListLineOf(entry) + "\r\n";
  const int code = WriteNewFile(o.list_file, list, o.force);
  if (code != 0) {
    Fail(run, code == EEXIST ? o.list_file + " exists; --force replaces it"
                             : o.list_file + " cannot be written: " + NewFileReason(code));
    return run;
  }
  run.Out = WithControlsEscaped(o.list_file) + ": " +
            Counted(static_cast<int>(sheet.Entries.size()), "digipeater") + " written from " +
            WithControlsEscaped(o.sheet_file) + "\n";

  // The list is written: a failure to read it back comes after that line.
  ToolRun read_back;
  const std::unique_ptr<CheckInput> in = ReadWrittenList(list, read_back);
  if (!in) {
    run.Status = ImportedWithErrors;
    run.ErrAfterOut = read_back.Err;
    return run;
  }
  Findings findings = RunAllChecks(*in);
  run.Status = ReportFindings(o.list_file, in->Net, findings, run.Out) ? ImportedWithErrors
                                                                       : ImportedWithoutErrors;
  return run;
}

}  // namespace

ToolRun RunImportTool(const std::vector<std::string>& args) {
  Options o;
  try {
    o = ParseOptions(args);
  } catch (const UsageError& error) {
    return Refused(RefusalText(ImportCommand, error.Text));
  }
  if (o.request == CommandRequest::Help)
    return Printed(ImportedWithoutErrors, HelpText(ImportCommand));
  if (o.request == CommandRequest::Version)
    return Printed(ImportedWithoutErrors, VersionText(ImportCommand));
  return Import(o);
}

}  // namespace kestrel
