// The length of a call: columns 1-7 of the list file, and the most an entry
// field for a call takes.
#pragma once

#include <cstddef>

namespace kestrel {

inline constexpr std::size_t CallLength = 7;

}  // namespace kestrel
