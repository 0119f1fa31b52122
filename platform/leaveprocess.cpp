// The process's exit.
#include <cstdlib>

#include "platform/runtime.h"

namespace kestrel {

void LeaveProcess(int status) { std::exit(status); }

}  // namespace kestrel
