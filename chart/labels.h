// Placing the calls beside their markers, and the route's hop numbers on
// their hops, so that no two labels and no label and marker overlap.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "chart/chart.h"
#include "chart/page.h"

namespace kestrel {

struct LabelWish {
  Point At;          // the marker's centre
  double Clearance;  // from the centre to where the text may begin
  double Width;      // of the text
  double Ascent, Descent;
  // The largest share of that size the text is written in: less where the
  // markers stand dense (PlaceLabelsWithFallback only).
  double Face = 1;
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

// Where Auto finds no room beside the marker: the smaller faces to try there
// (as shares of the wish's size, largest first), and then, in the smallest,
// places up to `LeaderReach` points away joined to the marker by a line.
struct LabelFallback {
  std::vector<double> Faces;
  double LeaderReach = 0;
};

// A label's place: its box, the share of the wish's size it is written in,
// and for a label off its marker the line that joins them.
struct LabelPlace {
  Box At;
  double Face = 1;
  bool Leader = false;
  Point LeaderFrom, LeaderTo;
};

// As PlaceLabels in Auto, in passes: each face from the full size down, the
// wishes left whose Face allows it beside their markers, then those still
// left off their markers. A leader meets no label, no marker and no other leader.
std::vector<std::optional<LabelPlace>> PlaceLabelsWithFallback(const std::vector<LabelWish>& wishes,
                                                               const std::vector<Box>& obstacles,
                                                               const Box& frame, double padding,
                                                               const LabelFallback& fallback);

// A leader line as small boxes along it, for keeping other things off it.
std::vector<Box> LeaderBoxes(Point from, Point to);

// One circle of `radius` per hop (from, to): on the hop where it meets no
// obstacle and no circle before it, else off the hop's middle with a leader
// to it; each obstacle and circle grown by `padding`.
std::vector<LabelPlace> PlaceHopNumbers(const std::vector<std::pair<Point, Point>>& hops,
                                        double radius, const std::vector<Box>& obstacles,
                                        const Box& frame, double padding);

}  // namespace kestrel
