// Whether the program runs with its extra commands (F7 out of service, F8 route
// list, F9 print chart) as the command line's --extras asks. Without it the
// panel, the keys and every screen are the plain program's.
#pragma once

namespace kestrel {

// Written once, by main() from the command line, before the program starts
// (which also sets the panel's lines); read by the main loop.
bool ExtrasOn();
void SetExtrasOn(bool on);

}  // namespace kestrel
