// The network on the chart: links, the route with its hop numbers, the
// markers and the calls placed beside them.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "chart/labels.h"
#include "chart/markers.h"
#include "chart/scene.h"
#include "chart/text.h"
#include "digidb/kinds.h"
#include "digidb/routeplan.h"

namespace kestrel {

namespace {

Point DigiAt(const ChartScene& scene, int n) {
  return scene.Projection.At(scene.Net().Digis[n].Lon, scene.Net().Digis[n].Lat);
}

double HopNumberRadius(const ChartScene& scene) {
  return 4.6 * scene.Scale;
}

std::vector<std::pair<Point, Point>> Hops(const ChartScene& scene) {
  std::vector<std::pair<Point, Point>> hops;
  const std::vector<std::int16_t>& route = scene.Request->Route;
  for (std::size_t k = 1; k < route.size(); ++k)
    hops.emplace_back(DigiAt(scene, route[k - 1]), DigiAt(scene, route[k]));
  return hops;
}

// Faint links lie lowest, then the stale ones, then the others.
int LinkLayer(const LinkPair& pair) {
  return pair.Faint ? 0 : pair.Stale ? 1 : 2;
}

// The links of one layer and style as one path, stroked once: the lines of
// a layer are opaque and of one colour and each restarts its dashes, so they
// look as when stroked one by one, and a PDF holds a few strokes instead of
// thousands. Stale links have one style, dashed or not.
void DrawLinks(cairo_t* cr, const ChartScene& scene, ChartContents& contents) {
  for (int layer : {0, 1, 2}) {
    for (bool one_sided : {false, true}) {
      if (layer == 1 && one_sided) continue;
      bool any = false;
      for (const LinkPair& pair : scene.Links) {
        if (LinkLayer(pair) != layer || (layer != 1 && pair.OneSided != one_sided)) continue;
        const Point a = DigiAt(scene, pair.A), b = DigiAt(scene, pair.B);
        cairo_move_to(cr, a.X, a.Y);
        cairo_line_to(cr, b.X, b.Y);
        any = true;
        ++contents.LinksDrawn;
        if (pair.Faint) {
          ++contents.FaintLinks;
        } else if (pair.Stale) {
          ++contents.StaleLinks;
        } else if (pair.OneSided) {
          ++contents.OneSidedLinks;
        }
      }
      if (!any) continue;
      if (layer == 1) {
        SetStaleLinkStyle(cr, scene);
      } else {
        SetLinkStyle(cr, scene, one_sided, layer == 0);
      }
      cairo_stroke(cr);
    }
  }
  cairo_set_dash(cr, nullptr, 0, 0);
}

void DrawRoute(cairo_t* cr, const ChartScene& scene, ChartContents& contents) {
  const std::vector<std::int16_t>& route = scene.Request->Route;
  if (route.size() < 2) return;
  auto path = [&] {
    const Point first = DigiAt(scene, route[0]);
    cairo_move_to(cr, first.X, first.Y);
    for (std::size_t k = 1; k < route.size(); ++k) {
      const Point at = DigiAt(scene, route[k]);
      cairo_line_to(cr, at.X, at.Y);
    }
  };
  path();
  SetRouteCasing(cr, scene);
  cairo_stroke(cr);
  path();
  SetRouteLine(cr, scene);
  cairo_stroke(cr);
  contents.RouteKm = MeasureRoute(scene.Net(), route).TotalKm;
}

void DrawLeader(cairo_t* cr, const ChartScene& scene, const LabelPlace& place) {
  if (!place.Leader) return;
  cairo_move_to(cr, place.LeaderFrom.X, place.LeaderFrom.Y);
  cairo_line_to(cr, place.LeaderTo.X, place.LeaderTo.Y);
  cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
  cairo_set_line_width(cr, 0.35 * scene.Scale);
  cairo_stroke(cr);
}

void DrawHopNumbers(cairo_t* cr, const ChartScene& scene, const std::vector<LabelPlace>& places,
                    ChartContents& contents) {
  const double r = HopNumberRadius(scene);
  SetChartFont(cr, 5.8 * scene.Scale, true);
  const FontHeight fh = CurrentFontHeight(cr);
  int hop = 0;
  for (const LabelPlace& place : places) {
    ++hop;
    DrawLeader(cr, scene, place);
    SetChartFont(cr, 5.8 * scene.Scale, true);
    const Point at{(place.At.Left + place.At.Right) / 2, (place.At.Top + place.At.Bottom) / 2};
    cairo_new_sub_path(cr);
    cairo_arc(cr, at.X, at.Y, r, 0, 2 * std::numbers::pi);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 0.6 * scene.Scale);
    cairo_stroke(cr);
    const std::string number = std::to_string(hop);
    DrawText(cr, at.X - TextWidth(cr, number) / 2,
             at.Y + (fh.Ascent - fh.Descent) / 2 - 0.3 * scene.Scale, number);
    contents.HopNumbers.push_back(
        {hop, number, place.At.Left, place.At.Top, place.At.Right, place.At.Bottom});
  }
}

MarkerLook LookOf(const ChartScene& scene, int n) {
  if (scene.OutOfService[n]) return MarkerLook::OutOfService;
  if (!scene.Selected[n]) return MarkerLook::Faint;
  return scene.Stale[n] ? MarkerLook::Stale : MarkerLook::Normal;
}

// Faint markers are smaller, so that they stand back.
double MarkerRadiusOf(const ChartScene& scene, int n) {
  return LookOf(scene, n) == MarkerLook::Faint ? scene.MarkerRadius * 0.6 : scene.MarkerRadius;
}

// How far from its centre a marker of `radius` draws, its outline and
// out-of-service cross included, with a point to spare, so that markers
// farther apart than that share no pixel either.
double MarkerReach(double radius) {
  return radius * 1.5 + 1;
}

// The markers in runs in which no two come near each other: within a run
// the order they are drawn in shows nowhere, so a run is drawn a kind, look
// and size at a time, one path each, and a PDF holds a few fills instead of
// one with its own colours per marker. Faint markers come first, so that the
// selected ones stand on top.
void DrawMarkers(cairo_t* cr, const ChartScene& scene, ChartContents& contents) {
  std::vector<int> order;
  for (bool faint : {true, false}) {
    for (int n : scene.Shown) {
      if ((LookOf(scene, n) == MarkerLook::Faint) == faint) order.push_back(n);
    }
  }
  // The run's markers' boxes in square cells at least as wide as a box, so
  // that a box lies in at most four.
  const Box& f = scene.Projection.Frame;
  const double cell = 2 * MarkerReach(scene.MarkerRadius);
  const int columns = std::max(1, static_cast<int>(std::ceil(f.Width() / cell)));
  const int rows = std::max(1, static_cast<int>(std::ceil(f.Height() / cell)));
  std::vector<std::vector<Box>> cells(static_cast<std::size_t>(columns) * rows);
  std::vector<std::size_t> filled;
  auto cell_range = [&](double from, double to, double origin, int count) {
    auto at = [&](double v) {
      return std::clamp(static_cast<int>(std::floor((v - origin) / cell)), 0, count - 1);
    };
    return std::pair{at(from), at(to)};
  };
  struct Group {
    KindClass Kind;
    MarkerLook Look;
    double Radius;
    std::vector<Point> Centres;
  };
  std::vector<Group> run;
  auto draw_run = [&] {
    for (const Group& g : run) DrawMarkers(cr, g.Kind, g.Centres, g.Radius, g.Look);
    run.clear();
    for (std::size_t c : filled) cells[c].clear();
    filled.clear();
  };
  for (int n : order) {
    const Point at = DigiAt(scene, n);
    const double radius = MarkerRadiusOf(scene, n);
    const double reach = MarkerReach(radius);
    const Box box{at.X - reach, at.Y - reach, at.X + reach, at.Y + reach};
    const auto [c0, c1] = cell_range(box.Left, box.Right, f.Left, columns);
    const auto [r0, r1] = cell_range(box.Top, box.Bottom, f.Top, rows);
    bool near = false;
    for (int r = r0; r <= r1 && !near; ++r) {
      for (int c = c0; c <= c1 && !near; ++c) {
        for (const Box& other : cells[static_cast<std::size_t>(r) * columns + c])
          near = near || other.Overlaps(box);
      }
    }
    if (near) draw_run();
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1; ++c) {
        const std::size_t index = static_cast<std::size_t>(r) * columns + c;
        if (cells[index].empty()) filled.push_back(index);
        cells[index].push_back(box);
      }
    }
    const KindClass kind = ClassOfKind(scene.Net().Digis[n].Kind);
    const MarkerLook look = LookOf(scene, n);
    auto group = std::find_if(run.begin(), run.end(), [&](const Group& g) {
      return g.Kind == kind && g.Look == look && g.Radius == radius;
    });
    if (group == run.end()) group = run.insert(run.end(), Group{kind, look, radius, {}});
    group->Centres.push_back(at);
    contents.Markers.push_back(n);
    if (look == MarkerLook::Stale) ++contents.StaleMarkers;
  }
  draw_run();
}

// Route digipeaters first, then the list's order; faint ones get no label.
std::vector<int> LabelOrder(const ChartScene& scene) {
  std::vector<bool> taken(scene.Selected.size(), false);
  std::vector<int> order;
  for (std::int16_t n : scene.Request->Route) {
    if (!taken[n] && scene.Projection.Shows(scene.Net().Digis[n].Lon, scene.Net().Digis[n].Lat))
      order.push_back(n);
    taken[n] = true;
  }
  for (int n : scene.Shown) {
    if (!taken[n] && scene.Selected[n]) order.push_back(n);
    taken[n] = true;
  }
  return order;
}

// The boxes of the markers that calls and hop numbers keep off. Faint
// markers are the background of a band's chart: a call may cover them, so
// that the calls of the band find room among them.
std::vector<Box> MarkerBoxes(const ChartScene& scene) {
  std::vector<Box> boxes;
  for (int n : scene.Shown) {
    if (LookOf(scene, n) == MarkerLook::Faint) continue;
    const Point at = DigiAt(scene, n);
    const double r = scene.MarkerRadius;
    boxes.push_back({at.X - r, at.Y - r, at.X + r, at.Y + r});
  }
  return boxes;
}

std::vector<LabelPlace> PlaceHops(const ChartScene& scene) {
  return PlaceHopNumbers(Hops(scene), HopNumberRadius(scene), MarkerBoxes(scene),
                         scene.Projection.Frame, 0.8 * scene.Scale);
}

// The faces a call is written in where the full size finds no room, and how
// far from its marker it may stand at a leader.
LabelFallback CallFallback(const ChartScene& scene) {
  return {{0.8, 0.65, 0.5}, 60 * scene.Scale};
}

// The markers that are not faint, in square cells as wide as the reach, so
// that counting those near one looks at its cell and the eight around it.
class NearMarkers {
 public:
  NearMarkers(const ChartScene& scene, double reach) : scene_(scene), reach_(reach) {
    const Box& f = scene.Projection.Frame;
    columns_ = std::max(1, static_cast<int>(std::ceil(f.Width() / reach)));
    rows_ = std::max(1, static_cast<int>(std::ceil(f.Height() / reach)));
    cells_.resize(static_cast<std::size_t>(columns_) * rows_);
    for (int n : scene.Shown) {
      if (LookOf(scene, n) == MarkerLook::Faint) continue;
      const Point p = DigiAt(scene, n);
      cells_[static_cast<std::size_t>(Row(p)) * columns_ + Column(p)].push_back({n, p});
    }
  }

  // The markers other than n within the reach of n's.
  int Count(int n) const {
    const Point at = DigiAt(scene_, n);
    const int c = Column(at), r = Row(at);
    int near = 0;
    for (int row = std::max(0, r - 1); row <= std::min(rows_ - 1, r + 1); ++row) {
      for (int column = std::max(0, c - 1); column <= std::min(columns_ - 1, c + 1); ++column) {
        for (const auto& [m, p] : cells_[static_cast<std::size_t>(row) * columns_ + column]) {
          if (m != n && std::hypot(p.X - at.X, p.Y - at.Y) <= reach_) ++near;
        }
      }
    }
    return near;
  }

 private:
  // A point off the frame counts in the nearest cell: that moves no two
  // points more than one cell further apart.
  int Column(Point p) const {
    const double v = std::floor((p.X - scene_.Projection.Frame.Left) / reach_);
    return static_cast<int>(std::clamp(v, 0.0, columns_ - 1.0));
  }
  int Row(Point p) const {
    const double v = std::floor((p.Y - scene_.Projection.Frame.Top) / reach_);
    return static_cast<int>(std::clamp(v, 0.0, rows_ - 1.0));
  }

  const ChartScene& scene_;
  double reach_;
  int columns_ = 1, rows_ = 1;
  std::vector<std::vector<std::pair<int, Point>>> cells_;
};

// The reach within which markers count as near for a call's face: 30
// points on A4.
double DensityReach(const ChartScene& scene) {
  return 30 * scene.Scale;
}

// The face a call starts from: the full size, or the fallback's first
// smaller face with three other markers near its own, the second with five,
// the third with seven.
double FaceForDensity(const NearMarkers& near_markers, int n, const LabelFallback& fallback) {
  const int near = near_markers.Count(n);
  const std::size_t step = static_cast<std::size_t>(std::max(0, near - 1) / 2);
  if (step == 0 || fallback.Faces.empty()) return 1;
  return fallback.Faces[std::min(step, fallback.Faces.size()) - 1];
}

void DrawLabels(cairo_t* cr, const ChartScene& scene, const std::vector<LabelPlace>& hop_places,
                ChartContents& contents) {
  const double size = 6.5 * scene.Scale;
  SetChartFont(cr, size);
  const FontHeight fh = CurrentFontHeight(cr);
  const std::vector<int> order = LabelOrder(scene);
  std::vector<LabelWish> wishes;
  std::vector<std::string> texts;
  const LabelFallback fallback = CallFallback(scene);
  const NearMarkers near_markers(scene, DensityReach(scene));
  for (int n : order) {
    texts.push_back(WellFormedUtf8(ShownField(scene.Net().Digis[n].Call)));
    wishes.push_back({DigiAt(scene, n), scene.MarkerRadius + 1.2 * scene.Scale,
                      TextWidth(cr, texts.back()), fh.Ascent, fh.Descent,
                      FaceForDensity(near_markers, n, fallback)});
  }
  std::vector<Box> obstacles = MarkerBoxes(scene);
  for (const LabelPlace& hop : hop_places) {
    obstacles.push_back(hop.At);
    if (!hop.Leader) continue;
    for (const Box& b : LeaderBoxes(hop.LeaderFrom, hop.LeaderTo)) obstacles.push_back(b);
  }
  const double padding = 0.5 * scene.Scale;
  std::vector<std::optional<LabelPlace>> placed(wishes.size());
  if (scene.Request->Labels == LabelMode::Auto) {
    placed = PlaceLabelsWithFallback(wishes, obstacles, scene.Projection.Frame, padding, fallback);
  } else {
    const std::vector<std::optional<Box>> boxes =
        PlaceLabels(wishes, obstacles, scene.Projection.Frame, scene.Request->Labels, padding);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i]) placed[i] = LabelPlace{*boxes[i], 1, false, {}, {}};
    }
  }
  // The calls go in runs that a call with a leader ends: first the light
  // grounds of a run, then its texts. Grounds keep apart from other calls'
  // boxes, so nothing covers what it covered before, and a PDF holds one text
  // object per run instead of one with its own colour and font per call.
  std::size_t run = 0;
  while (run < placed.size()) {
    std::size_t end = run;
    while (end < placed.size() && (end == run || !placed[end] || !placed[end]->Leader)) ++end;
    for (std::size_t i = run; i < end; ++i) {
      if (!placed[i]) continue;
      DrawLeader(cr, scene, *placed[i]);
      // A light ground under the call keeps it readable over lines and shading.
      const Box& b = placed[i]->At;
      cairo_rectangle(cr, b.Left - 0.4 * scene.Scale, b.Top, b.Width() + 0.8 * scene.Scale,
                      b.Height());
      cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
      cairo_fill(cr);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    double face = 0;  // the face set last; setting the font anew looks it up again
    for (std::size_t i = run; i < end; ++i) {
      if (!placed[i]) {
        if (scene.Request->Labels != LabelMode::None) ++contents.LabelsLeftOut;
        continue;
      }
      const LabelPlace& place = *placed[i];
      const Box& b = place.At;
      if (place.Face != face) SetChartFont(cr, size * place.Face);
      face = place.Face;
      DrawText(cr, b.Left, b.Top + fh.Ascent * place.Face, texts[i]);
      contents.Labels.push_back({order[i], texts[i], b.Left, b.Top, b.Right, b.Bottom});
    }
    run = end;
  }
}

}  // namespace

void SetLinkStyle(cairo_t* cr, const ChartScene& scene, bool one_sided, bool faint) {
  const double s = scene.Scale;
  if (faint) {
    cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
  } else {
    cairo_set_source_rgb(cr, 0.28, 0.28, 0.3);
  }
  cairo_set_line_width(cr, 0.55 * s);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  if (one_sided) {
    const double dashes[] = {3.0 * s, 2.0 * s};
    cairo_set_dash(cr, dashes, 2, 0);
  } else {
    cairo_set_dash(cr, nullptr, 0, 0);
  }
}

// Dotted, so that a stale link stays apart from a one-sided, dashed one.
void SetStaleLinkStyle(cairo_t* cr, const ChartScene& scene) {
  const double s = scene.Scale;
  cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
  cairo_set_line_width(cr, 0.9 * s);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  const double dots[] = {0.0, 1.8 * s};
  cairo_set_dash(cr, dots, 2, 0);
}

void SetRouteCasing(cairo_t* cr, const ChartScene& scene) {
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 3.6 * scene.Scale);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

void SetRouteLine(cairo_t* cr, const ChartScene& scene) {
  cairo_set_source_rgb(cr, 0.902, 0.624, 0.0);
  cairo_set_line_width(cr, 2.0 * scene.Scale);
}

void DrawNetwork(cairo_t* cr, const ChartScene& scene, ChartContents& contents) {
  cairo_save(cr);
  const Box& f = scene.Projection.Frame;
  cairo_rectangle(cr, f.Left, f.Top, f.Width(), f.Height());
  cairo_clip(cr);
  DrawLinks(cr, scene, contents);
  DrawRoute(cr, scene, contents);
  DrawMarkers(cr, scene, contents);
  const std::vector<LabelPlace> hop_places = PlaceHops(scene);
  DrawHopNumbers(cr, scene, hop_places, contents);
  DrawLabels(cr, scene, hop_places, contents);
  cairo_restore(cr);
}

}  // namespace kestrel
