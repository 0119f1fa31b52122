/*
 * Holds one process-wide switch, off until SetExtrasOn changes it.
 */
#include "platform/extras.h"

namespace kestrel {

namespace {

bool Extras = false;

}  // namespace

bool ExtrasOn() { return Extras; }
void SetExtrasOn(bool on) { Extras = on; }

}  // namespace kestrel
