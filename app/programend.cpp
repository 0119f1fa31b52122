// The program's normal end.
#include "app/programend.h"

#include "machine/graphics.h"
#include "runtime/console.h"
#include "runtime/runtime.h"

namespace kestrel {

void EndKestrel() {
  CloseGraph();
  TextMode(TextVideoMode);
  ConsoleWriteLine("Programmende");
  EndProgram(0);
}

}  // namespace kestrel
