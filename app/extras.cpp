// The extras switch, and the panel lines that follow it.
#include "app/extras.h"

#include "screen/panel.h"

namespace kestrel {

namespace {

bool Extras = false;

}  // namespace

bool ExtrasOn() { return Extras; }
void SetExtrasOn(bool on) {
  Extras = on;
  SetPanelExtras(on);
}

}  // namespace kestrel
