// Cutting the geography down to a box of the page before it is drawn, so
// that a chart carries only the coasts and borders near its frame.
#pragma once

#include <vector>

#include "chart/page.h"

namespace kestrel {

// The part of the closed ring `ring` inside `box`, as one closed ring: where
// the ring leaves the box the result runs along the box's edge instead, so
// that a fill of the result covers, inside the box, what a fill of the ring
// covers (also under the even-odd rule, ring by ring). Empty when nothing
// of the ring lies in the box.
std::vector<Point> ClipRing(const std::vector<Point>& ring, const Box& box);

// The pieces of the polyline `line` inside `box`, each with at least two
// points, in the line's order.
std::vector<std::vector<Point>> ClipLine(const std::vector<Point>& line, const Box& box);

}  // namespace kestrel
