// The program's normal end, shared by the main loop's F10 and the window's
// close button.
#pragma once

namespace kestrel {

// Closes the display, returns to the text mode, writes "Programmende" and
// ends the program with status 0.
[[noreturn]] void EndKestrel();

}  // namespace kestrel
