// The checker's shared wording and its report: one line per finding, sorted
// by line, then the summary.
#include <algorithm>

#include "digidb/digifile.h"
#include "runtime/console.h"
#include "tools/check/checks.h"
#include "tools/common/texts.h"

namespace kestrel {

bool IsEmptyEntry(const CheckInput& in, int n) {
  return in.Lines[n].find_first_not_of(' ') == std::string::npos;
}

std::string MessageCall(const Network& net, int n) {
  return TrimTrailingBlanks(net.Digis[n].Call);
}

std::string Counted(int count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// Within a line the findings keep the order in which the checks found them.
bool ReportFindings(const std::string& file, const Network& net, Findings& findings,
                    std::string& report) {
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.Line < b.Line; });
  int errors = 0;
  const std::string shown_file = WithControlsEscaped(file);
  for (const Finding& f : findings) {
    errors += f.Error ? 1 : 0;
    report += shown_file + ":" + std::to_string(f.Line) + ": " +
              (f.Error ? "error: " : "warning: ") + Cp437ToUtf8(WithControlsEscaped(f.Text)) + "\n";
  }
  const int warnings = static_cast<int>(findings.size()) - errors;
  report += shown_file + ": " + Counted(net.DigiCount, "digipeater") + ", " +
            Counted(net.LinkCount, "link") + ", " + Counted(warnings, "warning") + ", " +
            Counted(errors, "error") + "\n";
  return errors > 0;
}

}  // namespace kestrel
