// Names of link-list entries and the call keys they are matched against.
#include "digidb/linklist.h"

#include "digidb/locator.h"

namespace kestrel {

LinkName MakeLinkName(std::string_view entry) {
  LinkName name;
  name.fill(' ');
  for (std::size_t i = 0; i < LinkNameWidth && i < entry.size(); ++i) {
    name[i] = entry[i];
    UpCaseChar(name[i]);
  }
  return name;
}

bool MakeCallKey(const std::string& call, LinkName& key) {
  if (call.size() < LinkNameWidth) return false;
  for (std::size_t i = 0; i < LinkNameWidth; ++i) {
    key[i] = call[i];
    UpCaseChar(key[i]);
  }
  return true;
}

}  // namespace kestrel
