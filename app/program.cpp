// The whole program, in the order it runs.
#include "app/program.h"

#include "app/mainloop.h"
#include "app/startup.h"
#include "platform/runtime.h"

namespace kestrel {

void RunKestrel() {
  InitialiseModules();
  StartUp();
  MainLoop();
  // The main loop is left only through the end of the program.
  EndProgram(0);
}

}  // namespace kestrel
