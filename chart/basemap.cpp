// The ground of the chart: land and sea, coasts and country borders from
// the built-in geography, the locator grid with its labels around the frame.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "chart/clip.h"
#include "chart/scene.h"
#include "chart/text.h"
#include "chart/thin.h"
#include "earth/earth.h"

namespace kestrel {

namespace {

// How far a point left out of a coast or border may lie from the line drawn
// instead, in points: under a third of a coast's width and half a pixel at
// 150 dpi, which the eye does not see, while a chart of Europe at 1:10m
// keeps half of its points.
constexpr double Tolerance = 0.25;

// Whether line `i` of `lines` comes near the shown area.
bool NearShown(const EarthLines& lines, std::size_t i, const GeoWindow& shown) {
  double lon0 = 1e9, lon1 = -1e9, lat0 = 1e9, lat1 = -1e9;
  for (std::uint32_t k = lines.Starts[i]; k < lines.Starts[i + 1]; ++k) {
    const EarthPoint& e = lines.Points[k];
    lon0 = std::min(lon0, e.Lon);
    lon1 = std::max(lon1, e.Lon);
    lat0 = std::min(lat0, e.Lat);
    lat1 = std::max(lat1, e.Lat);
  }
  return lon0 <= shown.LonMax && lon1 >= shown.LonMin && lat0 <= shown.LatMax &&
         lat1 >= shown.LatMin;
}

// The frame grown by more than half the widest line drawn along the coasts:
// what cutting adds along this box's edges lies outside the frame's clip.
Box CutBox(const ChartScene& scene) {
  const Box& f = scene.Projection.Frame;
  const double by = 3 * scene.Scale;
  return {f.Left - by, f.Top - by, f.Right + by, f.Bottom + by};
}

// Rings closed by the path, lines left open.
void AddPaths(cairo_t* cr, const std::vector<std::vector<Point>>& paths, bool rings) {
  for (const std::vector<Point>& points : paths) {
    cairo_move_to(cr, points.front().X, points.front().Y);
    for (std::size_t k = 1; k < points.size(); ++k) cairo_line_to(cr, points[k].X, points[k].Y);
    if (rings) cairo_close_path(cr);
  }
}

// The parts inside `cut` of the lines of `lines` near the shown area, on the
// page and thinned; rings stay rings, their last point not repeating the
// first.
std::vector<std::vector<Point>> CutLines(const ChartScene& scene, const EarthLines& lines,
                                         bool rings) {
  const ChartProjection& p = scene.Projection;
  const Box cut = CutBox(scene);
  std::vector<std::vector<Point>> paths;
  std::vector<Point> line;
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    if (!NearShown(lines, i, p.Shown)) continue;
    line.clear();
    for (std::uint32_t k = lines.Starts[i]; k < lines.Starts[i + 1]; ++k)
      line.push_back(p.At(lines.Points[k].Lon, lines.Points[k].Lat));
    if (rings) {
      std::vector<Point> ring = ClipRing(line, cut);
      if (ring.empty()) continue;
      ring.push_back(ring.front());
      paths.push_back(Thinned(ring, Tolerance));
      paths.back().pop_back();
    } else {
      for (const std::vector<Point>& piece : ClipLine(line, cut))
        paths.push_back(Thinned(piece, Tolerance));
    }
  }
  return paths;
}

void ClipToFrame(cairo_t* cr, const ChartScene& scene) {
  const Box& f = scene.Projection.Frame;
  cairo_rectangle(cr, f.Left, f.Top, f.Width(), f.Height());
  cairo_clip(cr);
}

// Maidenhead letters and digits of a longitude or latitude square.
std::string SquareName(int index_from_start, int per_field) {
  const int field = index_from_start / per_field;
  const int square = index_from_start % per_field;
  return std::string(1, static_cast<char>('A' + field)) + static_cast<char>('0' + square);
}

}  // namespace

// Blue and wider than a link, so that the two never look alike.
void SetCoastStyle(cairo_t* cr, const ChartScene& scene) {
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_set_source_rgb(cr, 0.09, 0.35, 0.66);
  cairo_set_line_width(cr, 0.9 * scene.Scale);
}

// Purple, dashed with long strokes: neither a link's grey nor a coast's blue.
void SetBorderStyle(cairo_t* cr, const ChartScene& scene) {
  const double s = scene.Scale;
  const double dashes[] = {4.0 * s, 1.2 * s};
  cairo_set_dash(cr, dashes, 2, 0);
  cairo_set_source_rgb(cr, 0.6, 0.3, 0.62);
  cairo_set_line_width(cr, 0.8 * s);
}

// A light blue, so that the grid stands apart from the grey of faint links.
void SetGridStyle(cairo_t* cr, const ChartScene& scene, bool field) {
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_set_source_rgb(cr, 0.45, 0.62, 0.85);
  cairo_set_line_width(cr, (field ? 0.8 : 0.3) * scene.Scale);
}

ChartGround CutGround(const ChartScene& scene) {
  const GeoWindow& w = scene.Projection.Shown;
  const EarthScale& earth =
      EarthScaleFor({static_cast<double>(w.LonMin), static_cast<double>(w.LonMax),
                     static_cast<double>(w.LatMin), static_cast<double>(w.LatMax)});
  return {CutLines(scene, earth.Land, true), CutLines(scene, earth.Borders, false)};
}

void DrawLandAndSea(cairo_t* cr, const ChartScene& scene, const ChartGround& ground) {
  if (scene.Request->Plain) return;
  cairo_save(cr);
  ClipToFrame(cr, scene);
  cairo_set_source_rgb(cr, 0.878, 0.925, 0.965);
  cairo_paint(cr);
  // Lakes are rings inside the land and islands in them rings inside those.
  AddPaths(cr, ground.Land, true);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_set_source_rgb(cr, 0.965, 0.953, 0.918);
  cairo_fill(cr);
  cairo_restore(cr);
}

void DrawCoasts(cairo_t* cr, const ChartScene& scene, const ChartGround& ground) {
  cairo_save(cr);
  ClipToFrame(cr, scene);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  AddPaths(cr, ground.Borders, false);
  SetBorderStyle(cr, scene);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  AddPaths(cr, ground.Land, true);
  SetCoastStyle(cr, scene);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DrawLocatorGrid(cairo_t* cr, const ChartScene& scene) {
  const ChartProjection& p = scene.Projection;
  const Box& f = p.Frame;
  // Squares of 2 by 1 degrees when they are wide enough to name, else the
  // fields of 20 by 10 degrees only.
  const bool lon_squares = 2 * p.PointsPerDegreeLon >= 16 * scene.Scale;
  const bool lat_squares = p.PointsPerDegreeLat >= 11 * scene.Scale;
  const int lon_step = lon_squares ? 2 : 20, lat_step = lat_squares ? 1 : 10;
  const int lon_first = static_cast<int>(std::floor((p.Shown.LonMin + 180) / lon_step));
  const int lon_last = static_cast<int>(std::floor((p.Shown.LonMax + 180) / lon_step));
  const int lat_first = static_cast<int>(std::floor((p.Shown.LatMin + 90) / lat_step));
  const int lat_last = static_cast<int>(std::floor((p.Shown.LatMax + 90) / lat_step));

  cairo_save(cr);
  ClipToFrame(cr, scene);
  for (int pass = 0; pass < 2; ++pass) {  // squares, then fields over them
    for (int i = lon_first + 1; i <= lon_last; ++i) {
      const bool field = (i * lon_step) % 20 == 0;
      if (field != (pass == 1)) continue;
      const double x = p.At(i * lon_step - 180, 0).X;
      cairo_move_to(cr, x, f.Top);
      cairo_line_to(cr, x, f.Bottom);
    }
    for (int j = lat_first + 1; j <= lat_last; ++j) {
      const bool field = (j * lat_step) % 10 == 0;
      if (field != (pass == 1)) continue;
      const double y = p.At(0, j * lat_step - 90).Y;
      cairo_move_to(cr, f.Left, y);
      cairo_line_to(cr, f.Right, y);
    }
    SetGridStyle(cr, scene, pass == 1);
    cairo_stroke(cr);
  }
  cairo_restore(cr);

  cairo_save(cr);
  SetChartFont(cr, 6.5 * scene.Scale);
  cairo_set_source_rgb(cr, 0.3, 0.32, 0.36);
  const FontHeight fh = CurrentFontHeight(cr);
  const double gap = 2.5 * scene.Scale;
  for (int i = lon_first; i <= lon_last; ++i) {
    const double left = std::max(f.Left, p.At(i * lon_step - 180, 0).X);
    const double right = std::min(f.Right, p.At((i + 1) * lon_step - 180, 0).X);
    const std::string name =
        lon_squares ? SquareName(i, 10) : std::string(1, static_cast<char>('A' + i));
    const double w = TextWidth(cr, name);
    if (right - left < w + 2 || i < 0 || i >= (lon_squares ? 180 : 18)) continue;
    const double x = (left + right - w) / 2;
    DrawText(cr, x, f.Top - gap - fh.Descent, name);
    DrawText(cr, x, f.Bottom + gap + fh.Ascent, name);
  }
  for (int j = lat_first; j <= lat_last; ++j) {
    const double top = std::max(f.Top, p.At(0, (j + 1) * lat_step - 90).Y);
    const double bottom = std::min(f.Bottom, p.At(0, j * lat_step - 90).Y);
    const std::string name =
        lat_squares ? SquareName(j, 10) : std::string(1, static_cast<char>('A' + j));
    if (bottom - top < fh.Ascent + 2 || j < 0 || j >= (lat_squares ? 180 : 18)) continue;
    const double y = (top + bottom + fh.Ascent - fh.Descent) / 2;
    DrawText(cr, f.Left - gap - TextWidth(cr, name), y, name);
    DrawText(cr, f.Right + gap, y, name);
  }
  cairo_restore(cr);
}

}  // namespace kestrel
