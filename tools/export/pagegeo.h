// The geography the web page draws: the built-in land and borders around a
// network, coarsened to what a browser needs.
#pragma once

#include <string>

#include "digidb/network.h"

namespace kestrel {

// A JSON object: "scale" (the Natural Earth scale used), "step" (degrees
// per unit), "box" [west, south, east, north] in degrees, and "land" and
// "borders", arrays of lines, each a flat array of whole numbers: the first
// point in steps (longitude, latitude), then each next one as the
// difference from the one before. Land rings are closed implicitly (odd
// nesting is land). Only what lies in the box is kept: points beyond it are
// moved onto its edge, lines wholly beyond it left out, and points that fall
// on one step as the point before them dropped.
std::string PageGeographyJson(const Network& net);

}  // namespace kestrel
