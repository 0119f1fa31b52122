// The process's exit, once its output is known to have arrived.
#include <cstdlib>

#include "runtime/console.h"
#include "runtime/runtime.h"

namespace kestrel {

void LeaveProcess(int status) { std::exit(FinishStandardStreams(status)); }

}  // namespace kestrel
