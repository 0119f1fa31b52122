// The sheet's layout and the map frame's projection.
#include "chart/page.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestrel {

namespace {

// Divides a sheet, in points with y growing downwards, into title, map frame and panel, and works
// out which degrees the frame shows. The frame takes the proportions of the area, so an area has
// to be widened for its route before the page is laid out. AspectOf and FitArea use the same
// squeeze for longitude; if they differed, the frame would no longer match the area it was cut
// for.
constexpr double PointsPerMm = 72.0 / 25.4;

}  // namespace

// Sizes are upright, width first; LayOutPage swaps them for landscape.
Point PaperSize(Paper paper) {
  switch (paper) {
    case Paper::A3:
      return {297 * PointsPerMm, 420 * PointsPerMm};
    case Paper::A2:
      return {420 * PointsPerMm, 594 * PointsPerMm};
    case Paper::Letter:
      return {612, 792};
    case Paper::A4:
      break;
  }
  return {210 * PointsPerMm, 297 * PointsPerMm};
}

namespace {

// Width over height of the area as the projection draws it.
double AspectOf(const GeoWindow& area) {
  const double middle_lat = (static_cast<double>(area.LatMin) + area.LatMax) / 2;
  // A degree of longitude shrinks with the cosine of the latitude: around 60 degrees an area of 10
  // by 10 degrees is half as wide as high. The floor of 0.05 keeps divisions by it bounded near
  // the poles.
  const double squeeze = std::max(0.05, std::cos(middle_lat * std::numbers::pi / 180));
  return (static_cast<double>(area.LonMax) - area.LonMin) * squeeze /
         (static_cast<double>(area.LatMax) - area.LatMin);
}

}  // namespace

PageLayout LayOutPage(Paper paper, bool landscape, const GeoWindow& area) {
  Point size = PaperSize(paper);
  if (landscape) std::swap(size.X, size.Y);
  PageLayout page;
  page.Width = size.X;
  page.Height = size.Y;
  const double short_side = std::min(size.X, size.Y);
  // Lettering and gaps grow half as fast as the paper: A4 gives 1, A3 about 1.21, A2 1.5. The
  // short side makes it the same in both orientations.
  page.Scale = 1 + 0.5 * (short_side / PaperSize(Paper::A4).X - 1);
  const double margin = 10 * PointsPerMm;
  const double label_band = 11 * page.Scale;  // the locator labels around the frame
  const double gap = 8 * page.Scale;
  page.Title = {margin, margin, size.X - margin, margin + 26 * page.Scale};
  page.PanelBelow = size.Y > size.X;
  // The room for the frame, the panel's least share of the sheet kept free.
  Box room{margin + label_band, page.Title.Bottom + label_band, size.X - margin - label_band,
           size.Y - margin - label_band};
  if (page.PanelBelow) {
    room.Bottom -= 0.26 * size.Y + gap;
  } else {
    room.Right -= std::max(185.0 * page.Scale, 0.22 * size.X) + gap;
  }
  const double aspect = AspectOf(area);
  // Tries the full width first. In a room of 300 by 200 an aspect of 1 would need a height of 300,
  // so the height limits it and the frame becomes 200 by 200.
  double width = room.Width(), height = room.Width() / aspect;
  if (height > room.Height()) {
    height = room.Height();
    width = height * aspect;
  }
  if (page.PanelBelow) {
    const double left = room.Left + (room.Width() - width) / 2;
    page.Map = {left, room.Top, left + width, room.Top + height};
    page.Panel = {margin, page.Map.Bottom + label_band + gap, size.X - margin, size.Y - margin};
  } else {
    page.Map = {room.Left, room.Top, room.Left + width, room.Top + height};
    // The panel starts where the frame ends, so it also gets the room that a narrow area leaves
    // over.
    page.Panel = {page.Map.Right + label_band + gap, page.Title.Bottom + 4, size.X - margin,
                  size.Y - margin};
  }
  // Beside a wide map on A4 the panel is only about 185 points wide, less than a column's 190.
  page.PanelColumnWidth = std::min(page.Panel.Width(), 190 * page.Scale);
  page.PanelColumnGap = 12 * page.Scale;
  return page;
}

bool LandscapeFits(const GeoWindow& area) {
  return AspectOf(area) > 1;
}

ChartProjection FitArea(const GeoWindow& area, const Box& frame) {
  const double lon_min = area.LonMin, lon_max = area.LonMax;
  const double lat_min = area.LatMin, lat_max = area.LatMax;
  const double middle_lat = (lat_min + lat_max) / 2;
  const double squeeze = std::max(0.05, std::cos(middle_lat * std::numbers::pi / 180));
  // The smaller scale lets the whole area fit; the other direction then shows more than was asked.
  // With a square frame of 400 points and 10 by 10 degrees around latitude 60, it is 40 points per
  // degree and 20 degrees of longitude are shown.
  const double per_degree = std::min(frame.Width() / ((lon_max - lon_min) * squeeze),
                                     frame.Height() / (lat_max - lat_min));
  const double lon_half = frame.Width() / (per_degree * squeeze) / 2;
  const double lat_half = frame.Height() / per_degree / 2;
  const double lon_centre = (lon_min + lon_max) / 2;
  ChartProjection p;
  p.Frame = frame;
  p.Shown = {lon_centre - lon_half, lon_centre + lon_half, middle_lat - lat_half,
             middle_lat + lat_half};
  p.PointsPerDegreeLon = per_degree * squeeze;
  p.PointsPerDegreeLat = per_degree;
  return p;
}

GeoWindow AreaHoldingRoute(const Network& net, const GeoWindow& area,
                           const std::vector<std::int16_t>& route) {
  if (route.empty()) return area;
  double lon0 = 1e9, lon1 = -1e9, lat0 = 1e9, lat1 = -1e9;
  for (std::int16_t n : route) {
    lon0 = std::min(lon0, static_cast<double>(net.Digis[n].Lon));
    lon1 = std::max(lon1, static_cast<double>(net.Digis[n].Lon));
    lat0 = std::min(lat0, static_cast<double>(net.Digis[n].Lat));
    lat1 = std::max(lat1, static_cast<double>(net.Digis[n].Lat));
  }
  // A span of 9 degrees gives a margin of 0.5; below 3.6 degrees the minimum of 0.2 holds.
  const auto margin = [](double span) { return std::max(0.2, span / 18); };
  const double lon_margin = margin(std::max(lon1 - lon0, double(area.LonMax - area.LonMin)));
  const double lat_margin = margin(std::max(lat1 - lat0, double(area.LatMax - area.LatMin)));
  GeoWindow w = area;
  // Each edge only moves outwards, and only if the route comes closer to it than the margin; the
  // limits are applied last, so they bind the given area's edges too.
  w.LonMin = std::max(-180.0, std::min(double(w.LonMin), lon0 - lon_margin));
  w.LonMax = std::min(180.0, std::max(double(w.LonMax), lon1 + lon_margin));
  w.LatMin = std::max(-85.0, std::min(double(w.LatMin), lat0 - lat_margin));
  w.LatMax = std::min(85.0, std::max(double(w.LatMax), lat1 + lat_margin));
  return w;
}

}  // namespace kestrel
