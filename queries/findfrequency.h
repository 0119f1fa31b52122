// F5: find the digipeaters on a frequency.
#pragma once

namespace kestrel {

void FindDigisByFrequency();

}  // namespace kestrel
