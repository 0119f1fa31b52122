// A digipeater's fields as the route tool shows them: UTF-8, without the
// blanks of the fixed columns.
#pragma once

#include <string>
#include <vector>

namespace kestrel {

std::string ShownCall(int digi);
std::string ShownLocator(int digi);
std::string ShownKind(int digi);
std::string ShownFrequency(int digi);
// "TheNet", "FlexNet", "BBS" or "Other".
std::string ShownClass(int digi);
// The description of the entry's whole line (`lines` 1-based, as ListLines).
std::string ShownDescription(const std::vector<std::string>& lines, int digi);

}  // namespace kestrel
