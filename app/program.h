// The whole program: initialisation, start-up, main loop, end.
#pragma once

namespace kestrel {

[[noreturn]] void RunKestrel();

}  // namespace kestrel
