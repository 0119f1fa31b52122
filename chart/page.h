// Where things stand on the sheet: the paper, the map frame, the title band
// and the panel of legend and tables, and the projection of the map frame.
#pragma once

#include "chart/chart.h"
#include "geo/projection.h"

namespace kestrel {

struct Point {
  double X = 0, Y = 0;
};

// A rectangle in points from the page's top-left corner, y down.
struct Box {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
  double Width() const { return Right - Left; }
  double Height() const { return Bottom - Top; }
  bool Overlaps(const Box& o) const {
    return Left < o.Right && o.Left < Right && Top < o.Bottom && o.Top < Bottom;
  }
  bool Inside(const Box& o) const {
    return Left >= o.Left && Right <= o.Right && Top >= o.Top && Bottom <= o.Bottom;
  }
};

struct PageLayout {
  double Width = 0, Height = 0;  // points
  double Scale = 1;              // text and marker sizes grow with the paper
  Box Title;
  Box Map;    // the map frame; the locator labels stand in a band around it
  Box Panel;  // legend, scale, route table and foot, in columns from the left
  double PanelColumnWidth = 0, PanelColumnGap = 0;
  bool PanelBelow = false;  // portrait: the panel is a band under the map
};

// Paper width and height in points, upright.
Point PaperSize(Paper paper);
// The sheet for a chart of `area`: the map frame as large as the paper
// allows with the area's proportions, the panel beside it (landscape) or
// under it (upright).
PageLayout LayOutPage(Paper paper, bool landscape, const GeoWindow& area);

// Whether a chart of `area` is best on its side: when the area as drawn is
// wider than tall.
bool LandscapeFits(const GeoWindow& area);

// The map frame's projection: longitudes scaled by the cosine of the middle
// latitude, so that shapes keep their proportions near it, north up.
struct ChartProjection {
  GeoWindow Shown;  // the area the frame shows: the asked area widened to fill it
  Box Frame;
  double PointsPerDegreeLon = 1, PointsPerDegreeLat = 1;

  Point At(double lon, double lat) const {
    return {Frame.Left + (lon - static_cast<double>(Shown.LonMin)) * PointsPerDegreeLon,
            Frame.Bottom - (lat - static_cast<double>(Shown.LatMin)) * PointsPerDegreeLat};
  }
  bool Shows(double lon, double lat) const {
    return lon >= Shown.LonMin && lon <= Shown.LonMax && lat >= Shown.LatMin && lat <= Shown.LatMax;
  }
};

// The projection that shows all of `area` in `frame` as large as it fits,
// centred; the area is widened in one direction to fill the frame (by no
// more than rounding when the frame comes from LayOutPage).
ChartProjection FitArea(const GeoWindow& area, const Box& frame);

}  // namespace kestrel
