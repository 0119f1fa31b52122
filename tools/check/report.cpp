// The checker's shared wording and its report: one line per finding, sorted
// by line, then the summary.
#include <algorithm>
#include <cstdio>

#include "digidb/digifile.h"
#include "runtime/console.h"
#include "tools/check/checks.h"
#include "tools/common/texts.h"

namespace kestrel {

bool IsEmptyEntry(const CheckInput& in, int n) {
  return in.Lines[n].find_first_not_of(' ') == std::string::npos;
}

std::string ShownCall(const Network& net, int n) {
  return TrimTrailingBlanks(net.Digis[n].Call);
}

std::string Counted(int count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// Within a line the findings keep the order in which the checks found them.
bool ReportFindings(const std::string& file, const Network& net, Findings& findings) {
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.Line < b.Line; });
  int errors = 0;
  const std::string shown_file = WithControlsEscaped(file);
  for (const Finding& f : findings) {
    errors += f.Error ? 1 : 0;
    const std::string line = shown_file + ":" + std::to_string(f.Line) + ": " + (f.Error ? "error: " : "warning: ") +
                             Cp437ToUtf8(WithControlsEscaped(f.Text)) + "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
  const int warnings = static_cast<int>(findings.size()) - errors;
  const std::string text = shown_file + ": " + Counted(net.DigiCount, "digipeater") + ", " +
                           Counted(net.LinkCount, "link") + ", " + Counted(warnings, "warning") +
                           ", " + Counted(errors, "error") + "\n";
  std::fwrite(text.data(), 1, text.size(), stdout);
  return errors > 0;
}

}  // namespace kestrel
