// kestrel-check [FILE]: reads a digipeater list with the program's own readers
// and reports what would hide a digipeater or a link on the map. Exit status 0
// without errors, 1 with errors, 2 when the file cannot be read.
#include <cstdio>
#include <cstring>
#include <string>

#include "digidb/digifile.h"
#include "tools/check/checks.h"
#include "platform/console.h"
#include "tools/common/listread.h"

namespace {

constexpr const char* Usage =
    "usage: kestrel-check [FILE]\n"
    "Checks a digipeater list (default digimap.dat in the current folder) and reports,\n"
    "line by line, mistakes the map would hide. Exit status: 0 no errors, 1 errors,\n"
    "2 the file cannot be read.\n";

int CheckList(int argc, char** argv) {
  using namespace kestrel;
  std::string file = DigiFileName;
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(Usage, stdout);
    return 0;
  }
  if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
    std::fputs(Usage, stderr);
    return 2;
  }
  if (argc == 2) file = argv[1];

  CheckInput in;
  if (!ReadListOrSay(file, "kestrel-check", in)) return 2;

  Findings findings = RunAllChecks(in);
  return ReportFindings(file, findings) ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  kestrel::GuardStandardStreams();
  return kestrel::FinishStandardStreams(CheckList(argc, argv));
}
