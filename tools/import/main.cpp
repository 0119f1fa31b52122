// kestrel-import [--force] SHEET [FILE | --file FILE]: a sheet of digipeaters (CSV) into a
// list in the fixed columns, then the checks of kestrel-check on it. Exit
// status 0 written without errors, 1 written with errors, 2 nothing written.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "digidb/digifile.h"
#include "runtime/commandline.h"
#include "runtime/console.h"
#include "runtime/newfile.h"
#include "tools/check/checks.h"
#include "tools/common/listread.h"
#include "tools/common/texts.h"
#include "tools/import/sheet.h"

namespace {

constexpr const char* Tool = "kestrel-import";

constexpr kestrel::CommandText ImportCommand{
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

int Failed(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", Tool, kestrel::WithControlsEscaped(message).c_str());
  return 2;
}

// The bytes of `path` ("-": standard input); false with `error` set when it
// cannot be read or is too large.
bool ReadSheetFile(const std::string& path, std::string& bytes, std::string& error) {
  std::FILE* in = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
  if (in == nullptr) {
    error = std::strerror(errno);
    return false;
  }
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0 && bytes.size() <= MaxSheetBytes) bytes.append(buffer, n);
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

int ImportSheet(int argc, char** argv) {
  using namespace kestrel;
  bool force = false;
  std::optional<std::string> file_option;
  const std::vector<std::string> names = ReadCommandLine(
      argc, argv, ImportCommand, 2, [&](std::string_view arg, OptionValues& values) {
        if (arg != "--force") return TakeListOption(values, file_option);
        force = true;
        return true;
      });
  if (names.empty()) RefuseCommandLine(ImportCommand, "the sheet to read is missing");
  const std::string sheet_file = names[0];
  const std::string list_file =
      NamedListOrRefuse(ImportCommand, file_option, names.size() == 2 ? &names[1] : nullptr)
          .value_or(DefaultDigiFileName);

  std::string bytes, error;
  if (!ReadSheetFile(sheet_file, bytes, error)) return Failed(sheet_file + " cannot be read: " + error);
  const SheetEntries sheet = ReadSheet(bytes);
  if (!sheet.Failure.empty()) return Failed(sheet_file + ": " + sheet.Failure + "; " + list_file + " is not written");
  for (const std::string& name : sheet.Ignored) {
    std::fprintf(stderr, "%s: %s: column \"%s\" is not read\n", Tool, sheet_file.c_str(),
                 WithControlsEscaped(name).c_str());
  }
  for (const RowError& e : sheet.Errors) {
    std::fprintf(stderr, "%s: row %d: %s\n", WithControlsEscaped(sheet_file).c_str(), e.Row,
                 WithControlsEscaped(e.Text).c_str());
  }
  if (!sheet.Errors.empty()) {
    return Failed(Counted(static_cast<int>(sheet.Errors.size()), "error") + " in " + sheet_file + "; " + list_file +
                  " is not written");
  }

  std::string list;
  for (const ListEntry& entry : sheet.Entries) list += ListLineOf(entry) + "\r\n";
  const int code = WriteNewFile(list_file, list, force);
  if (code == EEXIST) return Failed(list_file + " exists; --force replaces it");
  if (code != 0) return Failed(list_file + " cannot be written: " + std::strerror(code));
  const std::string written = WithControlsEscaped(list_file) + ": " +
                              Counted(static_cast<int>(sheet.Entries.size()), "digipeater") + " written from " +
                              WithControlsEscaped(sheet_file) + "\n";
  std::fwrite(written.data(), 1, written.size(), stdout);

  const std::unique_ptr<CheckInput> in = ReadListOrSay(list_file, Tool);
  if (!in) return 1;
  Findings findings = RunAllChecks(*in);
  return ReportFindings(list_file, in->Net, findings) ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  kestrel::GuardStandardStreams();
  return kestrel::FinishStandardStreams(ImportSheet(argc, argv));
}
