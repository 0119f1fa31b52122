// A digipeater's fields in UTF-8, control bytes escaped, for text read by people.
#include "tools/route/shown.h"

#include "digidb/digifile.h"
#include "digidb/kinds.h"
#include "runtime/console.h"
#include "tools/common/texts.h"

namespace kestrel {

// Each function here takes one field of a digipeater from its fixed column to text for people:
// strip blanks, convert CP437 to UTF-8, then escape control bytes. Escaping comes last, so it
// works on the text as it will be shown. Only the class skips these steps, as its name comes from
// KindClassName and not from the list.
std::string ShownCall(const Network& net, int digi) {
  return WithControlsEscaped(Cp437ToUtf8(TrimTrailingBlanks(net.Digis[digi].Call)));
}
std::string ShownLocator(const Network& net, int digi) {
  return WithControlsEscaped(Cp437ToUtf8(Trimmed(net.Digis[digi].Locator)));
}
std::string ShownKind(const Network& net, int digi) {
  return WithControlsEscaped(Cp437ToUtf8(Trimmed(net.Digis[digi].Kind)));
}
std::string ShownFrequency(const Network& net, int digi) {
  return WithControlsEscaped(Cp437ToUtf8(Trimmed(net.Digis[digi].Frequency)));
}
std::string ShownClass(const Network& net, int digi) {
  return std::string(KindClassName(ClassOfKind(net.Digis[digi].Kind)));
}

// Indexes lines directly, so it must be 1-based like net.Digis and reach at least to digi.
std::string ShownDescription(const std::vector<std::string>& lines, int digi) {
  return WithControlsEscaped(Cp437ToUtf8(TrimTrailingBlanks(LineDescription(lines[digi]))));
}

}  // namespace kestrel
