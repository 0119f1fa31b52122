// Choosing the list a tool reads.
#include "tools/common/toollist.h"

#include <cstdlib>

#include "digidb/listplaces.h"
#include "tools/common/texts.h"

namespace kestrel {

ToolList ChooseToolList(const std::optional<std::string>& named, const std::string& tool) {
  if (named) return {*named, ""};
  if (SomethingStandsAt(DefaultDigiFileName)) return {DefaultDigiFileName, ""};
  const DesktopList found =
      FindDesktopList(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), InstalledSampleDir());
  // Only the note gets the escaped path. Path keeps its bytes as found, since the escaped form
  // would name another file.
  return {found.Path, tool + ": reading " + WithControlsEscaped(found.Path) + "\n"};
}

}  // namespace kestrel
