// kestrel-check [FILE]: reads a digipeater list with the program's own readers
// and reports what would hide a digipeater or a link on the map. Exit status 0
// without errors, 1 with errors, 2 when the file cannot be read.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "digidb/digifile.h"
#include "runtime/commandline.h"
#include "runtime/console.h"
#include "tools/check/checks.h"
#include "tools/common/listread.h"

namespace {

constexpr kestrel::CommandText CheckCommand{
    "kestrel-check",
    "usage: kestrel-check [FILE]\n"
    "       kestrel-check --help | --version\n",
    "\n"
    "Checks a digipeater list (default digimap.dat in the current folder) and reports,\n"
    "line by line, mistakes the map would hide. Exit status: 0 no errors, 1 errors,\n"
    "2 the file cannot be read.\n"};

int CheckList(int argc, char** argv) {
  using namespace kestrel;
  const std::vector<std::string> operands =
      ReadCommandLine(argc, argv, CheckCommand, 1, [](std::string_view) { return false; });
  const std::string file = operands.empty() ? DefaultDigiFileName : operands[0];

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
