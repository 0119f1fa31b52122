// The panel beside or below the map: the legend with its counts, the scale
// bar and the route table.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "chart/markers.h"
#include "chart/scene.h"
#include "chart/text.h"
#include "digidb/kinds.h"
#include "digidb/routeplan.h"
#include "geo/greatcircle.h"

namespace kestrel {

namespace {

// Rows written top down in columns; a row that does not fit moves on to the
// next column, and rows beyond the last column are not written.
class PanelFlow {
 public:
  PanelFlow(cairo_t* cr, const ChartScene& scene)
      : cr_(cr), scene_(scene), area_(scene.Page.Panel) {
    const double s = scene.Scale;
    row_ = 11 * s;
    column_width_ = scene.Page.PanelColumnWidth;
    x_ = area_.Left;
    y_ = area_.Top;
  }

  double ColumnWidth() const { return column_width_; }

  // The rows that can still be written, in this column and those after it.
  int RowsLeft() const {
    if (full_) return 0;
    int rows = static_cast<int>(std::floor((area_.Bottom - y_) / row_ + 1e-9));
    const double step = column_width_ + scene_.Page.PanelColumnGap;
    for (double x = x_ + step; x + column_width_ <= area_.Right + 0.5; x += step) {
      rows += static_cast<int>(std::floor(area_.Height() / row_ + 1e-9));
    }
    return rows;
  }

  // A row of `rows` row heights; `draw` gets its top-left corner.
  void Row(const std::function<void(double x, double y)>& draw, double rows = 1) {
    if (!full_ && y_ + rows * row_ > area_.Bottom) {
      x_ += column_width_ + scene_.Page.PanelColumnGap;
      y_ = area_.Top;
      full_ = x_ + column_width_ > area_.Right + 0.5;
    }
    if (full_) return;
    draw(x_, y_);
    y_ += rows * row_;
  }

  // A heading kept in one column with the first `keep` rows under it.
  void Heading(const std::string& text, int keep = 1) {
    if (y_ > area_.Top) y_ += row_ * 0.4;
    if (y_ + (keep + 1) * row_ > area_.Bottom) y_ = area_.Bottom;  // on to the next column
    Row([&](double x, double y) {
      SetChartFont(cr_, 8 * scene_.Scale, true);
      cairo_set_source_rgb(cr_, 0, 0, 0);
      DrawText(cr_, x, y + row_ * 0.78, text);
    });
  }

  // A row with a sample (a marker or a line) on the left, text after it and a
  // figure at the column's right end.
  void Entry(const std::function<void(double x, double mid)>& sample, const std::string& text,
             const std::string& figure = "") {
    Row([&](double x, double y) {
      const double sample_width = 22 * scene_.Scale;
      if (sample) sample(x, y + row_ / 2);
      SetChartFont(cr_, 7.5 * scene_.Scale);
      cairo_set_source_rgb(cr_, 0, 0, 0);
      const double baseline = y + row_ * 0.75;
      DrawText(cr_, x + (sample ? sample_width : 0), baseline, text);
      if (!figure.empty())
        DrawText(cr_, x + column_width_ - TextWidth(cr_, figure), baseline, figure);
    });
  }

  // Texts in a row of a table: each left-aligned at `Left` points from the
  // column's left end, or right-aligned at `Right` points from its right end.
  struct Cell {
    std::string Text;
    double Left = 0;
    double Right = -1;
  };
  void Cells(const std::vector<Cell>& cells, bool bold = false) {
    Row([&](double x, double y) {
      SetChartFont(cr_, 7.5 * scene_.Scale, bold);
      cairo_set_source_rgb(cr_, 0, 0, 0);
      for (const Cell& cell : cells) {
        const double at = cell.Right >= 0
                              ? x + column_width_ - cell.Right - TextWidth(cr_, cell.Text)
                              : x + cell.Left;
        DrawText(cr_, at, y + row_ * 0.75, cell.Text);
      }
    });
  }

 private:
  cairo_t* cr_;
  const ChartScene& scene_;
  Box area_;
  double row_, column_width_, x_, y_;
  bool full_ = false;
};

std::string Fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// The longest length of 1, 2 or 5 times a power of ten km not above `km`.
double RoundScaleKm(double km) {
  const double power = std::pow(10.0, std::floor(std::log10(km)));
  for (double step : {5.0, 2.0, 1.0}) {
    if (step * power <= km) return step * power;
  }
  return power;
}

void DrawScaleBar(cairo_t* cr, const ChartScene& scene, double x, double y, double width) {
  const double s = scene.Scale;
  // Along the parallel of the middle, where the projection keeps lengths.
  const double km_per_point =
      EarthRadiusKm * std::acos(-1.0) / 180 / scene.Projection.PointsPerDegreeLat;
  const double km = RoundScaleKm(width * 0.8 * km_per_point);
  const double length = km / km_per_point;
  const double bar_top = y + 3 * s, bar_height = 3.5 * s;
  for (int i = 0; i < 4; ++i) {
    cairo_rectangle(cr, x + length * i / 4, bar_top, length / 4, bar_height);
    if (i % 2 == 0) {
      cairo_set_source_rgb(cr, 0, 0, 0);
    } else {
      cairo_set_source_rgb(cr, 1, 1, 1);
    }
    cairo_fill(cr);
  }
  cairo_rectangle(cr, x, bar_top, length, bar_height);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.5 * s);
  cairo_stroke(cr);
  SetChartFont(cr, 7 * s);
  const double baseline = bar_top + bar_height + 9 * s;
  DrawText(cr, x, baseline, "0");
  const std::string end = Fixed(km, km < 1 ? 1 : 0) + " km";
  DrawText(cr, x + length - TextWidth(cr, end) / 2, baseline, end);
}

void Legend(cairo_t* cr, const ChartScene& scene, const ChartContents& contents, PanelFlow& flow) {
  const double s = scene.Scale;
  const ChartRequest& request = *scene.Request;
  auto marker = [&](KindClass kind, MarkerLook look) {
    return [&, kind, look](double x, double mid) {
      DrawMarker(cr, kind, x + 8 * s, mid, scene.MarkerRadius, look);
    };
  };
  auto line = [&](std::function<void()> style) {
    return [&, style](double x, double mid) {
      cairo_move_to(cr, x, mid);
      cairo_line_to(cr, x + 17 * s, mid);
      style();
      cairo_stroke(cr);
      cairo_set_dash(cr, nullptr, 0, 0);
    };
  };
  flow.Heading(request.Selection ? "Digipeaters on the " + request.Selection->Name
                                 : "Digipeaters in the area",
               4);
  for (KindClass kind : {KindClass::TheNet, KindClass::FlexNet, KindClass::BBS, KindClass::Other}) {
    flow.Entry(marker(kind, MarkerLook::Normal), std::string(KindClassName(kind)),
               std::to_string(scene.KindCounts[static_cast<int>(kind)]));
  }
  if (std::find(request.OutOfService.Digis.begin(), request.OutOfService.Digis.end(), true) !=
      request.OutOfService.Digis.end()) {
    flow.Entry(marker(KindClass::TheNet, MarkerLook::OutOfService), "Out of service",
               std::to_string(scene.OutOfServiceCount));
  }
  if (request.Stale) {
    flow.Entry(marker(KindClass::TheNet, MarkerLook::Stale),
               "Not heard since " + request.Stale->Since, std::to_string(contents.StaleMarkers));
  }
  if (request.Selection) {
    flow.Entry(marker(KindClass::TheNet, MarkerLook::Faint), "Others, faint",
               std::to_string(scene.FaintCount));
  }

  flow.Heading("Lines", 3);
  flow.Entry(line([&] { SetLinkStyle(cr, scene, false, false); }), "Link, listed by both sides",
             std::to_string(contents.LinksDrawn - contents.OneSidedLinks - contents.FaintLinks -
                            contents.StaleLinks));
  flow.Entry(line([&] { SetLinkStyle(cr, scene, true, false); }), "Link, listed by one side only",
             std::to_string(contents.OneSidedLinks));
  if (request.Stale) {
    flow.Entry(line([&] { SetStaleLinkStyle(cr, scene); }),
               "Link not heard since " + request.Stale->Since, std::to_string(contents.StaleLinks));
  }
  if (request.Selection) {
    flow.Entry(line([&] { SetLinkStyle(cr, scene, false, true); }), "Link off the selection, faint",
               std::to_string(contents.FaintLinks));
  }
  if (request.Route.size() >= 2) {
    flow.Entry(
        [&](double x, double mid) {
          for (int pass = 0; pass < 2; ++pass) {
            cairo_move_to(cr, x, mid);
            cairo_line_to(cr, x + 17 * s, mid);
            pass == 0 ? SetRouteCasing(cr, scene) : SetRouteLine(cr, scene);
            cairo_stroke(cr);
          }
        },
        "Route, hops numbered", std::to_string(request.Route.size() - 1));
  }
  flow.Entry(line([&] { SetCoastStyle(cr, scene); }), "Coast or border");
  flow.Entry(line([&] { SetGridStyle(cr, scene, false); }), "Locator square (field: thicker)");

  flow.Heading("Calls", 2);
  if (request.Labels == LabelMode::None) {
    flow.Entry(nullptr, "Not written (--labels none)");
  } else {
    flow.Entry(nullptr, "Written", std::to_string(contents.Labels.size()));
    flow.Entry(nullptr, "Left out for lack of room", std::to_string(contents.LabelsLeftOut));
  }

  flow.Heading("Scale", 3);
  flow.Row([&](double x, double y) { DrawScaleBar(cr, scene, x, y, flow.ColumnWidth()); }, 2);
  flow.Entry(nullptr, "Locator JO44: column J4, row O4");
}

void RouteTable(const ChartScene& scene, PanelFlow& flow) {
  const std::vector<std::int16_t>& route = scene.Request->Route;
  if (route.size() < 2) return;
  const double s = scene.Scale;
  flow.Heading("Route " + ShownField(scene.Net().Digis[route.front()].Call) + " \u2013 " +
                   ShownField(scene.Net().Digis[route.back()].Call),
               3);
  using Cell = PanelFlow::Cell;
  auto call = [&](std::string text) { return Cell{std::move(text), 26 * s}; };
  auto km = [&](std::string text) { return Cell{std::move(text), 0, 48 * s}; };
  auto mhz = [&](std::string text) { return Cell{std::move(text), 0, 0}; };
  flow.Cells({Cell{"Hop"}, call("Call"), km("km"), mhz("MHz")}, true);
  // Without room for every hop the first ones and the destination are
  // listed, and a row says how many hops between them are not.
  const int room = flow.RowsLeft() - 1;  // the total's row
  const int rows = static_cast<int>(route.size());
  const int first_rows = rows <= room ? rows : std::max(0, room - 2);
  const PlannedRoute measured = MeasureRoute(scene.Net(), route);
  for (int k = 0; k < rows; ++k) {
    const Digipeater& d = scene.Net().Digis[route[k]];
    const std::string hop_km = k == 0 ? "" : Fixed(measured.Hops[k].Km, 1);
    if (k < first_rows || k == rows - 1) {
      flow.Cells({Cell{k == 0 ? "" : std::to_string(k)}, call(ShownField(d.Call)), km(hop_km),
                  mhz(ShownField(d.Frequency))});
    } else if (k == first_rows) {
      flow.Cells({Cell{"\u2026 " + std::to_string(rows - 1 - first_rows) +
                       " hops not listed for lack of room"}});
    }
  }
  flow.Cells({Cell{"Total"}, call(std::to_string(route.size() - 1) + " hops"), km(Fixed(measured.TotalKm, 1))},
             true);
}

}  // namespace

void DrawLegendPanel(cairo_t* cr, const ChartScene& scene, const ChartContents& contents) {
  PanelFlow flow(cr, scene);
  cairo_save(cr);
  Legend(cr, scene, contents, flow);
  RouteTable(scene, flow);
  cairo_restore(cr);
}

}  // namespace kestrel
