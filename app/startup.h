// From the first instruction to the first pass of the main loop.
#pragma once

namespace kestrel {

// The modules' initialisation in their fixed order: run-time support, display
// services, keyboard and screen, mouse support.
void InitialiseModules();
// Graphics, title screen, loading, the first map.
void StartUp();

}  // namespace kestrel
