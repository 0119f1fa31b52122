// The digipeater markers: a shape and a colour for each node kind, so that
// the kinds stay apart in black and white and for colour-blind readers.
#pragma once

#include <cairo.h>

#include <vector>

#include "chart/page.h"
#include "digidb/kinds.h"

namespace kestrel {

struct Colour {
  double R, G, B;
};

// Stale: the kind's colour washed out, with a dashed outline.
enum class MarkerLook { Normal, Faint, OutOfService, Stale };

// The fill colour of a kind's markers.
Colour KindColour(KindClass kind);

// Draws the marker of `kind` centred on (x, y), `radius` points from its
// centre to its outline's farthest point, filled and outlined.
void DrawMarker(cairo_t* cr, KindClass kind, double x, double y, double radius, MarkerLook look);

// The markers of one kind and look centred on `centres`, as one path filled
// and outlined at once: they must lie apart, as a marker's outline no longer
// lies over the markers before it.
void DrawMarkers(cairo_t* cr, KindClass kind, const std::vector<Point>& centres, double radius,
                 MarkerLook look);

inline void SetColour(cairo_t* cr, const Colour& c) {
  cairo_set_source_rgb(cr, c.R, c.G, c.B);
}

}  // namespace kestrel
