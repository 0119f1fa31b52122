// A digipeater's fields as the route tool shows them: UTF-8, without the
// blanks of the fixed columns.
#pragma once

#include <string>
#include <vector>

#include "digidb/network.h"

namespace kestrel {

std::string ShownCall(const Network& net, int digi);
std::string ShownLocator(const Network& net, int digi);
std::string ShownKind(const Network& net, int digi);
std::string ShownFrequency(const Network& net, int digi);
// "TheNet", "FlexNet", "BBS" or "Other".
std::string ShownClass(const Network& net, int digi);
// The description of the entry's whole line (`lines` 1-based, as ListRead holds them).
std::string ShownDescription(const std::vector<std::string>& lines, int digi);

}  // namespace kestrel
