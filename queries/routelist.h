// F8 with --extras: the last route of Autorouting as a table over the map.
#pragma once

namespace kestrel {

// Lists the last route shown by Autorouting over the map rectangle: one row
// per digipeater (position, call, locator, km from the one before, frequency)
// and the total of hops and km, a page at a time; PgDn and PgUp turn the
// pages, any other key puts the map back exactly as it was. With no route,
// says so on the status line.
void ShowRouteList();

}  // namespace kestrel
