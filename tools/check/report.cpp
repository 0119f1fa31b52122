// The checker's shared wording and its report: one line per finding, sorted
// by line, then the summary.
#include <algorithm>
#include <cstdio>

#include "digidb/digifile.h"
#include "digidb/digis.h"
#include "digidb/links.h"
#include "platform/console.h"
#include "tools/check/checks.h"

namespace kestrel {

bool IsEmptyEntry(const CheckInput& in, int n) {
  return in.Lines[n].find_first_not_of(' ') == std::string::npos;
}

std::string ShownCall(int n) { return TrimTrailingBlanks(Digis[n].Call); }

std::string Counted(int count, const std::string& noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// Within a line the findings keep the order in which the checks found them.
bool ReportFindings(const std::string& file, Findings& findings) {
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.Line < b.Line; });
  int errors = 0;
  std::string text;
  for (const Finding& f : findings) {
    errors += f.Error ? 1 : 0;
    text += file + ":" + std::to_string(f.Line) + ": " + (f.Error ? "error: " : "warning: ") +
            Cp437ToUtf8(f.Text) + "\n";
  }
  const int warnings = static_cast<int>(findings.size()) - errors;
  text += file + ": " + Counted(DigiCount, "digipeater") + ", " + Counted(LinkCount, "link") + ", " +
          Counted(warnings, "warning") + ", " + Counted(errors, "error") + "\n";
  std::fwrite(text.data(), 1, text.size(), stdout);
  return errors > 0;
}

}  // namespace kestrel
