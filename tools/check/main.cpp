// kestrel-check [FILE | --file FILE]: reads a digipeater list with the program's own readers
// and reports what would hide a digipeater or a link on the map. Exit status 0
// without errors, 1 with errors, 2 when the file cannot be read.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/commandline.h"
#include "runtime/console.h"
#include "tools/check/checks.h"
#include "tools/common/listread.h"
#include "tools/common/toollist.h"

namespace {

constexpr kestrel::CommandText CheckCommand{
    "kestrel-check",
    "usage: kestrel-check [FILE | --file FILE]\n"
    "       kestrel-check --help | --version\n",
    "\n"
    "Checks a digipeater list and reports, line by line, mistakes the map would\n"
    "hide.\n"
    "\n"
    "FILE, --file FILE\n"
    "              the list to read. Without either: digimap.dat in the current\n"
    "              folder when there is one, else your own list\n"
    "              ($XDG_DATA_HOME/kestrel/digimap.dat, by default\n"
    "              ~/.local/share/kestrel/digimap.dat), else the installed sample;\n"
    "              standard error names the list when it is not the current\n"
    "              folder's.\n"
    "\n"
    "Exit status: 0 no errors, 1 errors, 2 a bad option or a list that cannot be\n"
    "read.\n"};

int CheckList(int argc, char** argv) {
  using namespace kestrel;
  std::optional<std::string> file_option;
  const std::vector<std::string> operands = ReadCommandLine(
      argc, argv, CheckCommand, 1,
      [&](std::string_view, OptionValues& values) { return TakeListOption(values, file_option); });
  const ToolList chosen = ChooseToolList(
      NamedListOrRefuse(CheckCommand, file_option, operands.empty() ? nullptr : &operands[0]),
      CheckCommand.Name);
  std::fputs(chosen.Note.c_str(), stderr);
  const std::string& file = chosen.Path;

  const std::unique_ptr<CheckInput> in = ReadListOrSay(file, "kestrel-check");
  if (!in) return 2;

  Findings findings = RunAllChecks(*in);
  return ReportFindings(file, in->Net, findings) ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  kestrel::GuardStandardStreams();
  return kestrel::FinishStandardStreams(CheckList(argc, argv));
}
