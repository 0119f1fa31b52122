// The process's exit, once its output is known to have arrived.
#include <cstdlib>

#include "platform/console.h"
#include "platform/runtime.h"

namespace kestrel {

void LeaveProcess(int status) { std::exit(FinishStandardStreams(status)); }

}  // namespace kestrel
