// Weak points in series: digipeaters and links one after the other on a
// thread of the network, each of which cuts off what lies beyond the next,
// gathered into one chain.
#pragma once

#include <cstddef>
#include <vector>

#include "digidb/weakpoints.h"

namespace kestrel {

struct WeakChain {
  // Indices into the weak points, in the order the chain runs outward: each
  // point cuts off a subset of what the one before it cuts off, so the first
  // cuts off the most.
  std::vector<std::size_t> Points;
  // The digipeaters along the chain, outward: each digipeater of Points is
  // one of them, and each link of Points joins two neighbours of them, in
  // order. A chain that starts or ends with a link has that link's other
  // end here too, though its loss is no part of the chain.
  std::vector<int> Stops;
};

// For each of the weak points `points` (as FindWeakPoints ranks them) the
// nearest point ranked before it that cuts off all it does, or -1. The
// ranking puts larger sets first, so only those are tried.
std::vector<int> NearestSupersets(const std::vector<WeakPoint>& points);

// The weak points `points` (as FindWeakPoints ranks them) gathered into
// chains, every point in exactly one, the chains in the order of their first
// points. A point's parent is the point ranked nearest before it whose
// cut-off digipeaters include all of its own. A point continues the chain
// that ends with its parent when it cuts off more than every other point of
// that parent and lies next to the chain's far end: a link from the parent
// digipeater, the far end of the parent link, or a link on from that far end
// that leads to no digipeater of the chain. Every other point starts a chain
// of its own.
std::vector<WeakChain> ChainWeakPoints(const std::vector<WeakPoint>& points);

}  // namespace kestrel
