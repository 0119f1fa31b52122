// Marker shapes: TheNet a circle, FlexNet a square, BBS a triangle, others a
// diamond; colours from a palette that colour-blind readers tell apart.
#include "chart/markers.h"

#include <cmath>
#include <numbers>

namespace kestrel {

namespace {

// Paints markers of one kind and look together: the kind picks the shape and fill colour, the look
// alters the fill and outline and may add a cross. Outline only adds a shape to cairo's current
// path, so DrawMarkers can gather one per centre before it fills and strokes them all. The context
// is left with an empty path but with another colour and line width.
void Outline(cairo_t* cr, KindClass kind, double x, double y, double r) {
  switch (kind) {
    case KindClass::TheNet:
      // Without a new sub-path cairo_arc would draw a line to the circle from the end of the one
      // before it.
      cairo_new_sub_path(cr);
      cairo_arc(cr, x, y, r * 0.85, 0, 2 * std::numbers::pi);
      break;
    case KindClass::FlexNet: {
      const double h = r * 0.75;
      cairo_rectangle(cr, x - h, y - h, 2 * h, 2 * h);
      break;
    }
    case KindClass::BBS:
      cairo_move_to(cr, x, y - r);
      cairo_line_to(cr, x + r * 0.95, y + r * 0.7);
      cairo_line_to(cr, x - r * 0.95, y + r * 0.7);
      cairo_close_path(cr);
      break;
    case KindClass::Other:
      cairo_move_to(cr, x, y - r);
      cairo_line_to(cr, x + r * 0.8, y);
      cairo_line_to(cr, x, y + r);
      cairo_line_to(cr, x - r * 0.8, y);
      cairo_close_path(cr);
      break;
  }
}

}  // namespace

Colour KindColour(KindClass kind) {
  switch (kind) {
    case KindClass::TheNet:
      return {0.0, 0.447, 0.698};  // blue
    case KindClass::FlexNet:
      return {0.835, 0.369, 0.0};  // vermilion
    case KindClass::BBS:
      return {0.0, 0.62, 0.451};  // bluish green
    // Leaves the switch for the last return, which also serves a value outside the enum.
    case KindClass::Other:
      break;
  }
  return {0.8, 0.475, 0.655};  // reddish purple
}

void DrawMarker(cairo_t* cr, KindClass kind, double x, double y, double radius, MarkerLook look) {
  DrawMarkers(cr, kind, {{x, y}}, radius, look);
}

void DrawMarkers(cairo_t* cr, KindClass kind, const std::vector<Point>& centres, double radius,
                 MarkerLook look) {
  cairo_new_path(cr);
  for (const Point& c : centres) Outline(cr, kind, c.X, c.Y, radius);
  switch (look) {
    case MarkerLook::Normal:
      SetColour(cr, KindColour(kind));
      break;
    case MarkerLook::Faint:
      cairo_set_source_rgb(cr, 0.86, 0.86, 0.86);
      break;
    case MarkerLook::OutOfService:
      cairo_set_source_rgb(cr, 0.33, 0.33, 0.33);
      break;
    case MarkerLook::Stale: {
      const Colour c = KindColour(kind);
      // Mixes in 70 percent white: a channel of 0 becomes 0.7 and 1 stays 1, so the blue turns
      // into about 0.7, 0.83, 0.91.
      cairo_set_source_rgb(cr, 0.7 + 0.3 * c.R, 0.7 + 0.3 * c.G, 0.7 + 0.3 * c.B);
      break;
    }
  }
  cairo_fill_preserve(cr);
  const double grey = look == MarkerLook::Faint ? 0.6 : look == MarkerLook::Stale ? 0.35 : 0.0;
  cairo_set_source_rgb(cr, grey, grey, grey);
  cairo_set_line_width(cr, radius * 0.18);
  if (look == MarkerLook::Stale) {
    const double dashes[] = {radius * 0.45, radius * 0.3};
    cairo_set_dash(cr, dashes, 2, 0);
  }
  cairo_stroke(cr);
  // The dash belongs to the context, not the path, and would carry over into later strokes. The
  // other looks set none, so their outline takes the caller's.
  if (look == MarkerLook::Stale) cairo_set_dash(cr, nullptr, 0, 0);
  if (look == MarkerLook::OutOfService) {
    // With half the line's width the cross reaches 1.4 radii along each axis, which MarkerReach in
    // network.cpp must go on covering.
    const double d = radius * 1.25;
    for (const Point& c : centres) {
      cairo_move_to(cr, c.X - d, c.Y - d);
      cairo_line_to(cr, c.X + d, c.Y + d);
      cairo_move_to(cr, c.X - d, c.Y + d);
      cairo_line_to(cr, c.X + d, c.Y - d);
    }
    cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
    cairo_set_line_width(cr, radius * 0.3);
    cairo_stroke(cr);
  }
}

}  // namespace kestrel
