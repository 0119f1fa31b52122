// The network's weak points: digipeaters and links whose loss splits a group
// of digipeaters that could all reach one another.
#pragma once

#include <vector>

#include "digidb/network.h"
#include "digidb/weakpointsets.h"

namespace kestrel {

// Links count in the direction the list gives them, as the route search uses
// them. A group is a largest set of digipeaters each of which has a route to
// each other one. Losing a digipeater, or a link in every direction the list
// gives it, can split a group; the part with the most digipeaters (on a tie,
// the one holding the first line) keeps the network, and the others are cut
// off: each of them has lost its route to, or its route from, that part.
struct WeakPoint {
  int Digi = 0;  // the lost digipeater; 0 for a link
  int From = 0;  // a lost link's ends: as listed, or the lower line first
  int To = 0;    //   when both sides list it
  bool BothWays = false;
  DigiSet CutOff;  // never empty
};

// Every weak point, most digipeaters cut off first; on a tie digipeaters
// before links, each in list order.
std::vector<WeakPoint> FindWeakPoints(const Network& net);

}  // namespace kestrel
