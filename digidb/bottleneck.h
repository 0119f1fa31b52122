// Why a route has no more alternatives: how many ways between two
// digipeaters share no digipeater on the way, and the digipeaters that every
// way must pass.
#pragma once

#include <vector>

#include "digidb/network.h"
#include "digidb/outofservice.h"

namespace kestrel {

struct Bottleneck {
  // The most routes from `from` to `to` of which no two share an
  // intermediate digipeater or the direct link: what PlanAlternatives can
  // find at best, the first route included. 0 when there is no route.
  int Ways = 0;
  // With one way: every intermediate digipeater that each route passes, in
  // the order a route meets them. With more: a smallest set of intermediate
  // digipeaters of which each route but the direct link passes one, nearest
  // `from`, in list order.
  std::vector<int> Digis;
  // The direct link is one of the ways counted: with one way, the only one.
  bool DirectLink = false;
};

// Links count in the direction the list gives them, as the route search
// uses them; what `out_of_service` names is passed by, the two ends count
// as in service.
Bottleneck FindBottleneck(const Network& net, int from, int to, const OutOfService& out_of_service);

}  // namespace kestrel
