// The whole program, in the order it runs.
#include "app/program.h"

#include "app/listfailure.h"
#include "app/mainloop.h"
#include "app/programend.h"
#include "app/startup.h"
#include "machine/keyboard.h"
#include "runtime/runtime.h"
#include "runtime/textfile.h"

namespace kestrel {

void RunKestrel() {
  InitialiseModules();
  SetCloseRoutine(EndKestrel);
  // A failed access to the list file ends the program with the run-time
  // error report, wherever the reader was.
  try {
    StartUp();
    MainLoop();
  } catch (const FileError& failure) {
    EndWithListFailure(failure);
  }
  // The main loop is left only through the end of the program.
  EndProgram(0);
}

}  // namespace kestrel
