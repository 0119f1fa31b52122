// F4: find a digipeater by its call.
#pragma once

namespace kestrel {

void FindDigiByCall();

}  // namespace kestrel
