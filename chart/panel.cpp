// The panel beside or below the map: the legend with its counts, the scale
// bar and the route table.
#include <cairo.h>

#include <algorithm>
#include <array>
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

  // What is left of the panel from the next row on: the rest of this
  // column and every column right of it; empty when the panel is full.
  Box Remaining() const {
    if (full_) return {x_, y_, x_, y_};
    return {x_, y_, area_.Right, area_.Bottom};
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
  void Cells(const std::vector<Cell>& cells, bool bold = false, double size = 7.5) {
    Row([&](double x, double y) {
      SetChartFont(cr_, size * scene_.Scale, bold);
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

void Legend(cairo_t* cr, const ChartScene& scene, ChartContents& contents, PanelFlow& flow) {
  const double s = scene.Scale;
  const ChartRequest& request = *scene.Request;
  auto marker = [&](KindClass kind, MarkerLook look) {
    return [&, kind, look](double x, double mid) {
      DrawMarker(cr, kind, x + 8 * s, mid, scene.MarkerRadius, look);
    };
  };
  // A line sample, its box kept under the entry's text.
  auto line = [&](std::function<void()> style, const std::string& text) {
    return [&, style, text](double x, double mid) {
      cairo_move_to(cr, x, mid);
      cairo_line_to(cr, x + 17 * s, mid);
      style();
      cairo_stroke(cr);
      cairo_set_dash(cr, nullptr, 0, 0);
      contents.LegendLines.push_back({0, text, x, mid - 3 * s, x + 17 * s, mid + 3 * s});
    };
  };
  auto lined = [&](std::function<void()> style, const std::string& text,
                   const std::string& figure) {
    flow.Entry(line(std::move(style), text), text, figure);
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
  lined([&] { SetLinkStyle(cr, scene, false, false); }, "Link, listed by both sides",
        std::to_string(contents.LinksDrawn - contents.OneSidedLinks - contents.FaintLinks -
                       contents.StaleLinks));
  lined([&] { SetLinkStyle(cr, scene, true, false); }, "Link, listed by one side only",
        std::to_string(contents.OneSidedLinks));
  if (request.Stale) {
    lined([&] { SetStaleLinkStyle(cr, scene); }, "Link not heard since " + request.Stale->Since,
          std::to_string(contents.StaleLinks));
  }
  if (request.Selection) {
    lined([&] { SetLinkStyle(cr, scene, false, true); }, "Link off the selection, faint",
          std::to_string(contents.FaintLinks));
  }
  if (request.Route.size() >= 2) {
    const std::string text = "Route, hops numbered";
    flow.Entry(
        [&](double x, double mid) {
          for (int pass = 0; pass < 2; ++pass) {
            cairo_move_to(cr, x, mid);
            cairo_line_to(cr, x + 17 * s, mid);
            pass == 0 ? SetRouteCasing(cr, scene) : SetRouteLine(cr, scene);
            cairo_stroke(cr);
          }
          contents.LegendLines.push_back({0, text, x, mid - 3 * s, x + 17 * s, mid + 3 * s});
        },
        text, std::to_string(request.Route.size() - 1));
  }
  lined([&] { SetCoastStyle(cr, scene); }, "Coast", "");
  lined([&] { SetBorderStyle(cr, scene); }, "Border between countries", "");
  lined([&] { SetGridStyle(cr, scene, false); }, "Locator square (field: thicker)", "");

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

// "without C1, C2, …": the digipeaters the route keeps off, in list order.
std::string AvoidedCalls(const ChartScene& scene) {
  std::string text;
  const std::vector<bool>& out = scene.Request->OutOfService.Digis;
  for (std::size_t n = 1; n < out.size() && static_cast<int>(n) <= scene.Net().DigiCount; ++n) {
    if (!out[n]) continue;
    text += (text.empty() ? "without " : ", ") + ShownField(scene.Net().Digis[n].Call);
  }
  return text;
}

// `text` broken at blanks into lines no wider than `width` in the current
// font; a word wider than that stands alone on its line.
std::vector<std::string> Wrapped(cairo_t* cr, const std::string& text, double width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && TextWidth(cr, longer) > width) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
    at = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The table's rows as texts: hop, call, km, MHz; the source has no hop.
std::vector<std::array<std::string, 4>> RouteRows(const ChartScene& scene) {
  const std::vector<std::int16_t>& route = scene.Request->Route;
  const PlannedRoute measured = MeasureRoute(scene.Net(), route);
  std::vector<std::array<std::string, 4>> rows;
  for (std::size_t k = 0; k < route.size(); ++k) {
    const Digipeater& d = scene.Net().Digis[route[k]];
    rows.push_back({k == 0 ? "" : std::to_string(k), ShownField(d.Call),
                    k == 0 ? "" : Fixed(measured.Hops[k].Km, 1), ShownField(d.Frequency)});
  }
  return rows;
}

// The route's title (naming the digipeaters it keeps off), then every
// digipeater of the route in the rest of the panel: in groups of rows side
// by side, as many as its width holds, in the largest of three faces that
// holds them all; then the total.
void RouteTable(cairo_t* cr, const ChartScene& scene, ChartContents& contents, PanelFlow& flow) {
  const std::vector<std::int16_t>& route = scene.Request->Route;
  if (route.size() < 2) return;
  const double s = scene.Scale;
  const std::string ends = "Route " + ShownField(scene.Net().Digis[route.front()].Call) +
                           " \u2013 " + ShownField(scene.Net().Digis[route.back()].Call);
  const std::string avoided = AvoidedCalls(scene);
  SetChartFont(cr, 8 * s, true);
  const std::vector<std::string> title =
      Wrapped(cr, avoided.empty() ? ends : ends + " " + avoided, flow.ColumnWidth());
  flow.Heading(title.front(), 3 + static_cast<int>(title.size()) - 1);
  for (std::size_t i = 1; i < title.size(); ++i) flow.Cells({{title[i]}}, true, 8);

  const std::vector<std::array<std::string, 4>> rows = RouteRows(scene);
  const std::array<std::string, 4> heading{"Hop", "Call", "km", "MHz"};
  const Box room = flow.Remaining();
  struct Face {
    double Size, Row;
  };
  const Face faces[] = {{7.5 * s, 11 * s}, {6.5 * s, 9 * s}, {5.5 * s, 7.5 * s}};
  Face face = faces[0];
  std::array<double, 4> widths{};
  double gap = 0, group_width = 0;
  int groups = 1, per_group = static_cast<int>(rows.size());
  for (const Face& f : faces) {
    face = f;
    SetChartFont(cr, f.Size, true);
    for (std::size_t c = 0; c < 4; ++c) widths[c] = TextWidth(cr, heading[c]);
    SetChartFont(cr, f.Size);
    for (const auto& row : rows) {
      for (std::size_t c = 0; c < 4; ++c) widths[c] = std::max(widths[c], TextWidth(cr, row[c]));
    }
    gap = 0.8 * f.Size;
    group_width = widths[0] + widths[1] + widths[2] + widths[3] + 3 * gap;
    // The heading row above and the total below the groups.
    const int fit_rows = static_cast<int>(std::floor(room.Height() / f.Row + 1e-9)) - 2;
    const int fit_groups = std::max(
        1, static_cast<int>(std::floor((room.Width() + 2 * gap) / (group_width + 2 * gap))));
    if (fit_rows < 1) continue;
    groups = std::min(fit_groups, static_cast<int>((rows.size() + fit_rows - 1) / fit_rows));
    per_group = static_cast<int>((rows.size() + groups - 1) / groups);
    if (per_group <= fit_rows) break;
  }
  // Column c of a group: the hop and the call left-aligned, km and MHz right.
  auto cell = [&](double left, std::size_t c, double baseline, const std::string& text) {
    double x = left;
    for (std::size_t k = 0; k < c; ++k) x += widths[k] + gap;
    if (c >= 2) x += widths[c] - TextWidth(cr, text);
    DrawText(cr, x, baseline, text);
  };
  cairo_set_source_rgb(cr, 0, 0, 0);
  const double first_baseline = room.Top + face.Row * 0.75;
  for (int g = 0; g < groups; ++g) {
    const double left = room.Left + g * (group_width + 2 * gap);
    SetChartFont(cr, face.Size, true);
    for (std::size_t c = 0; c < 4; ++c) cell(left, c, first_baseline, heading[c]);
    SetChartFont(cr, face.Size);
    for (int r = 0; r < per_group; ++r) {
      const std::size_t k = static_cast<std::size_t>(g * per_group + r);
      if (k >= rows.size()) break;
      for (std::size_t c = 0; c < 4; ++c)
        cell(left, c, first_baseline + (r + 1) * face.Row, rows[k][c]);
      contents.RouteTableCalls.push_back(rows[k][1]);
    }
  }
  SetChartFont(cr, face.Size, true);
  const double total_baseline = first_baseline + (per_group + 1) * face.Row;
  DrawText(cr, room.Left, total_baseline, "Total");
  DrawText(cr, room.Left + std::max(widths[0], TextWidth(cr, "Total")) + gap, total_baseline,
           std::to_string(route.size() - 1) + " hops, " +
               Fixed(MeasureRoute(scene.Net(), route).TotalKm, 1) + " km");
}

}  // namespace

void DrawLegendPanel(cairo_t* cr, const ChartScene& scene, ChartContents& contents) {
  PanelFlow flow(cr, scene);
  cairo_save(cr);
  Legend(cr, scene, contents, flow);
  RouteTable(cr, scene, contents, flow);
  cairo_restore(cr);
}

}  // namespace kestrel
