// Leaving out the points of a line that the page cannot show apart from the
// line through its neighbours.
#pragma once

#include <vector>

#include "chart/page.h"

namespace kestrel {

// The points of `line` to keep, first and last always, so that no point left
// out lies farther than `tolerance` from the line through those kept
// (Douglas and Peucker's rule). A ring is given with its first point also
// last.
std::vector<Point> Thinned(const std::vector<Point>& line, double tolerance);

}  // namespace kestrel
