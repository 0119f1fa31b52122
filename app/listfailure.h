// A list that cannot be read after a start from the desktop menu: nobody
// reads the console there, so the screen says it before the program ends.
#pragma once

#include "runtime/textfile.h"

namespace kestrel {

// Shows which list failed and why in the window when the program was started
// with --desktop and a screen is open, and waits for a key (or the window's
// close button); then ends with the run-time error report, as always.
[[noreturn]] void EndWithListFailure(const FileError& failure);

}  // namespace kestrel
