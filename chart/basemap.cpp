// The ground of the chart: land and sea, the coasts and borders of the
// outline table, the locator grid with its labels around the frame.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "chart/scene.h"
#include "chart/text.h"
#include "geo/outline.h"
#include "geo/views.h"

namespace kestrel {

namespace {

// The sea is found as the map finds it: the outline drawn on a raster of the
// Europe view, flooded from that view's sea seeds. The raster is four times
// finer than the map's 500 by 460 pixels.
constexpr int SeaFineness = 4;
constexpr MapRect SeaMapRect{0, 500, 0, 460};
constexpr int SeaWidth = 500 * SeaFineness + 1;
constexpr int SeaHeight = 460 * SeaFineness + 1;

class SeaMask {
 public:
  SeaMask() {
    stride_ = cairo_format_stride_for_width(CAIRO_FORMAT_A8, SeaWidth);
    data_.assign(static_cast<std::size_t>(stride_) * SeaHeight, 0);
    DrawOutline();
    Flood();
  }
  // A cairo surface over the mask, for one chart; the caller destroys it.
  cairo_surface_t* NewSurface() const {
    return cairo_image_surface_create_for_data(const_cast<unsigned char*>(data_.data()),
                                               CAIRO_FORMAT_A8, SeaWidth, SeaHeight, stride_);
  }

 private:
  static constexpr std::uint8_t Wall = 1;
  static constexpr std::uint8_t Sea = 255;

  std::uint8_t& At(int x, int y) { return data_[static_cast<std::size_t>(y) * stride_ + x]; }

  void Mark(int x, int y) {
    // A two-cell brush keeps diagonal steps of the outline closed.
    for (int dy = 0; dy < 2; ++dy) {
      for (int dx = 0; dx < 2; ++dx) {
        const int cx = x + dx, cy = y + dy;
        if (cx >= 0 && cy >= 0 && cx < SeaWidth && cy < SeaHeight) At(cx, cy) = Wall;
      }
    }
  }

  void Line(int x0, int y0, int x1, int y1) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
      Mark(x0, y0);
      if (x0 == x1 && y0 == y1) return;
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x0 += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y0 += sy;
      }
    }
  }

  void DrawOutline() {
    const GeoWindow w = WindowOf(ViewRowForKey('0'));
    const double x_scale = (SeaWidth - 1) / (static_cast<double>(w.LonMax) - w.LonMin);
    const double y_scale = (SeaHeight - 1) / (static_cast<double>(w.LatMax) - w.LatMin);
    bool pen_down = false;
    int px = 0, py = 0;
    for (int i = 1; i <= OutlineEntries; ++i) {
      if (Outline[i].Lat == PenUpMarker) {
        pen_down = false;
        continue;
      }
      const int x = static_cast<int>(std::lround((Outline[i].Lon - w.LonMin) * x_scale));
      const int y = static_cast<int>(std::lround((w.LatMax - Outline[i].Lat) * y_scale));
      if (pen_down) Line(px, py, x, y);
      px = x;
      py = y;
      pen_down = true;
    }
  }

  bool NextToSea(int x, int y) {
    return (x > 0 && At(x - 1, y) == Sea) || (x + 1 < SeaWidth && At(x + 1, y) == Sea) ||
           (y > 0 && At(x, y - 1) == Sea) || (y + 1 < SeaHeight && At(x, y + 1) == Sea);
  }

  void Flood() {
    const ViewRow& europe = ViewRowForKey('0');
    std::vector<std::pair<int, int>> stack;
    for (int s = 0; s < europe.SeedCount; ++s) {
      const SeedPoint seed = SeedPosition(europe.Seeds[s], SeaMapRect);
      stack.emplace_back(seed.x * SeaFineness + 1, seed.y * SeaFineness + 1);
    }
    while (!stack.empty()) {
      const auto [x, y] = stack.back();
      stack.pop_back();
      if (x < 0 || y < 0 || x >= SeaWidth || y >= SeaHeight || At(x, y) != 0) continue;
      At(x, y) = Sea;
      stack.emplace_back(x + 1, y);
      stack.emplace_back(x - 1, y);
      stack.emplace_back(x, y + 1);
      stack.emplace_back(x, y - 1);
    }
    // The sea runs on over the walls up to the land behind them, so that it
    // meets the coast line drawn over it without a seam; the rest is land.
    for (int pass = 0; pass < 2; ++pass) {
      std::vector<std::pair<int, int>> shore;
      for (int y = 0; y < SeaHeight; ++y) {
        for (int x = 0; x < SeaWidth; ++x) {
          if (At(x, y) == Wall && NextToSea(x, y)) shore.emplace_back(x, y);
        }
      }
      for (const auto& [x, y] : shore) At(x, y) = Sea;
    }
    for (int y = 0; y < SeaHeight; ++y) {
      for (int x = 0; x < SeaWidth; ++x) {
        if (At(x, y) != Sea) At(x, y) = 0;
      }
    }
  }

  // Plain memory rather than a cairo surface, so that nothing of cairo
  // outlives a chart.
  std::vector<unsigned char> data_;
  int stride_;
};

const SeaMask& TheSeaMask() {
  static const SeaMask mask;
  return mask;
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
  cairo_set_source_rgb(cr, 0.09, 0.35, 0.66);
  cairo_set_line_width(cr, 0.9 * scene.Scale);
}

// A light blue, so that the grid stands apart from the grey of faint links.
void SetGridStyle(cairo_t* cr, const ChartScene& scene, bool field) {
  cairo_set_source_rgb(cr, 0.45, 0.62, 0.85);
  cairo_set_line_width(cr, (field ? 0.8 : 0.3) * scene.Scale);
}

void DrawLandAndSea(cairo_t* cr, const ChartScene& scene) {
  if (scene.Request->Plain) return;
  const ChartProjection& p = scene.Projection;
  const GeoWindow europe = WindowOf(ViewRowForKey('0'));
  const Point top_left = p.At(europe.LonMin, europe.LatMax);
  const Point bottom_right = p.At(europe.LonMax, europe.LatMin);
  cairo_save(cr);
  ClipToFrame(cr, scene);
  cairo_rectangle(cr, top_left.X, top_left.Y, bottom_right.X - top_left.X,
                  bottom_right.Y - top_left.Y);
  cairo_clip(cr);
  cairo_set_source_rgb(cr, 0.965, 0.953, 0.918);
  cairo_paint(cr);
  cairo_translate(cr, top_left.X, top_left.Y);
  cairo_scale(cr, (bottom_right.X - top_left.X) / (SeaWidth - 1),
              (bottom_right.Y - top_left.Y) / (SeaHeight - 1));
  cairo_translate(cr, -0.5, -0.5);
  cairo_set_source_rgb(cr, 0.878, 0.925, 0.965);
  cairo_surface_t* sea = TheSeaMask().NewSurface();
  cairo_pattern_t* mask = cairo_pattern_create_for_surface(sea);
  cairo_pattern_set_filter(mask, CAIRO_FILTER_BILINEAR);
  cairo_mask(cr, mask);
  cairo_pattern_destroy(mask);
  cairo_surface_destroy(sea);
  cairo_restore(cr);
}

void DrawCoasts(cairo_t* cr, const ChartScene& scene) {
  cairo_save(cr);
  ClipToFrame(cr, scene);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  bool pen_down = false;
  for (int i = 1; i <= OutlineEntries; ++i) {
    if (Outline[i].Lat == PenUpMarker) {
      pen_down = false;
      continue;
    }
    const Point at = scene.Projection.At(Outline[i].Lon, Outline[i].Lat);
    if (pen_down) {
      cairo_line_to(cr, at.X, at.Y);
    } else {
      cairo_move_to(cr, at.X, at.Y);
    }
    pen_down = true;
  }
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
