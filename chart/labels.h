// Placing the calls beside their markers so that no two labels and no label
// and marker overlap.
#pragma once

#include <optional>
#include <vector>

#include "chart/chart.h"
#include "chart/page.h"

namespace kestrel {

struct LabelWish {
  Point At;          // the marker's centre
  double Clearance;  // from the centre to where the text may begin
  double Width;      // of the text
  double Ascent, Descent;
};

// For each wish, in order of priority, the box it got, or nothing when it is
// left out. Auto tries eight places around the marker and takes the first
// that stays inside `frame` and meets no obstacle and no label placed before,
// each of those grown by `padding` on every side;
// All takes the first place inside the frame whatever it meets; None places
// nothing.
std::vector<std::optional<Box>> PlaceLabels(const std::vector<LabelWish>& wishes,
                                            const std::vector<Box>& obstacles, const Box& frame,
                                            LabelMode mode, double padding = 0);

}  // namespace kestrel
