// The whole program: initialisation, start-up, main loop.
#pragma once

namespace kestrel {

[[noreturn]] void RunKestrel();

}  // namespace kestrel
