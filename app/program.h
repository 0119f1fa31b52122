// The whole program: initialisation, start-up, main loop, end.
#pragma once

namespace kestrel {

[[noreturn]] void RunKestrel();

// F10 and the window's close button: closes the display, returns to the text
// mode, writes "Programmende" and ends the program with status 0.
[[noreturn]] void EndKestrel();

}  // namespace kestrel
