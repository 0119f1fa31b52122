// kestrel-heard --update: a copy of the list with the links heard between
// its digipeaters added to their link lists and, when asked, the links not
// heard for a while taken out.
#pragma once

#include <string>
#include <vector>

#include "heard/heardfile.h"
#include "heard/listmatch.h"
#include "tools/common/listread.h"

namespace kestrel {

struct ListChange {
  int Line;
  std::string Text;  // code page 437, like the list
};

struct ListUpdate {
  std::string Bytes;  // the new list: the lines as the map reads them, CR LF after each
  std::vector<ListChange> Changes;
  int Added = 0, Removed = 0;
};

// For each link heard from digipeater A to digipeater B of the list whose
// line does not list B yet, B's call is added at the end of A's link list,
// unless the line would grow beyond the 255 characters the map reads or has
// no link list, which is said as a change not made. With `drop_days` >= 0
// every link of the list not heard, in either direction, within that many
// days of the newest time heard is taken out of its line (as FindStale
// says), and no older link heard puts it back; nothing is taken out
// otherwise.
ListUpdate UpdateList(const ListRead& list, const std::vector<HeardLink>& heard,
                      const HeardAgainstList& against, int drop_days);

}  // namespace kestrel
