// The mouse module's record.
#include "mouse/mousestate.h"

namespace kestrel {

MouseRecord MouseState;

}  // namespace kestrel
