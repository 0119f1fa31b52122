// The program's own options, which both hosts pass on.
#include "app/arguments.h"

namespace kestrel {

bool TakeProgramOption(std::string_view option, ProgramArguments& arguments) {
  if (option == "--desktop") {
    arguments.DesktopStart = true;
  } else if (option == "--extras") {
    arguments.Extras = true;
  } else {
    return false;
  }
  return true;
}

}  // namespace kestrel
