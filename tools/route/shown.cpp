// A digipeater's fields in UTF-8.
#include "tools/route/shown.h"

#include "digidb/digifile.h"
#include "digidb/digis.h"
#include "digidb/kinds.h"
#include "runtime/console.h"
#include "tools/common/texts.h"

namespace kestrel {

std::string ShownCall(int digi) { return Cp437ToUtf8(TrimTrailingBlanks(Digis[digi].Call)); }
std::string ShownLocator(int digi) { return Cp437ToUtf8(Trimmed(Digis[digi].Locator)); }
std::string ShownKind(int digi) { return Cp437ToUtf8(Trimmed(Digis[digi].Kind)); }
std::string ShownFrequency(int digi) { return Cp437ToUtf8(Trimmed(Digis[digi].Frequency)); }
std::string ShownClass(int digi) { return std::string(KindClassName(ClassOfKind(Digis[digi].Kind))); }

std::string ShownDescription(const std::vector<std::string>& lines, int digi) {
  return Cp437ToUtf8(TrimTrailingBlanks(LineDescription(lines[digi])));
}

}  // namespace kestrel
