// F7 with --extras: takes a digipeater out of service, or back in.
#pragma once

#include <cstddef>
#include <string>

namespace kestrel {

// "N Digipeater außer Betrieb", in code page 437.
std::string OutOfServiceCountText(std::size_t count);

// Asks for a call on the status line; Esc changes nothing. A digipeater in service is taken out
// and its marker drawn crossed out; one out of service is put back in. An
// empty entry puts every digipeater back in service. Putting one back draws
// the map of the view afresh, so that its cross is gone. The status line then
// says how many are out.
void ChangeService();

}  // namespace kestrel
