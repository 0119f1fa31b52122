// What one chart shows, worked out from the request, its network and the
// page laid out for it before anything is drawn, and the drawing steps that
// read it.
#pragma once

#include <cairo.h>

#include <array>
#include <vector>

#include "chart/chart.h"
#include "chart/page.h"

namespace kestrel {

// A pair of linked digipeaters, drawn once whichever sides list it.
struct LinkPair {
  int A = 0, B = 0;
  bool OneSided = false;  // only one of the two lines lists the other
  bool Faint = false;     // an end lies off the selected band or frequency
  bool Stale = false;     // not heard lately by every link between the two
};

struct ChartScene {
  const ChartRequest* Request = nullptr;
  PageLayout Page;
  ChartProjection Projection;
  std::vector<int> Shown;           // digipeaters inside the shown area, list order
  std::vector<bool> Selected;       // by number: on the selected band (all without one)
  std::vector<bool> OutOfService;   // by number
  std::vector<bool> Stale;          // by number: not heard lately
  std::vector<LinkPair> Links;      // drawn
  std::array<int, 4> KindCounts{};  // of Shown and Selected, by KindClass
  int FaintCount = 0;               // of Shown, not Selected
  int OutOfServiceCount = 0;        // of Shown
  double Scale = 1;                 // of texts and markers
  double MarkerRadius = 3;

  const Network& Net() const { return Request->Net; }
};

// `page` is LayOutPage for the request's paper, orientation and area.
ChartScene BuildScene(const ChartRequest& request, const PageLayout& page);

// The geography near the frame on the page, cut to the frame and thinned:
// drawn twice, as the shading and as the coasts.
struct ChartGround {
  std::vector<std::vector<Point>> Land;     // rings, closed by the drawing
  std::vector<std::vector<Point>> Borders;  // open lines
};
ChartGround CutGround(const ChartScene& scene);

// The drawing steps, in the order they are drawn.
void DrawLandAndSea(cairo_t* cr, const ChartScene& scene, const ChartGround& ground);
void DrawCoasts(cairo_t* cr, const ChartScene& scene, const ChartGround& ground);
void DrawLocatorGrid(cairo_t* cr, const ChartScene& scene);
void DrawNetwork(cairo_t* cr, const ChartScene& scene, ChartContents& contents);
void DrawLegendPanel(cairo_t* cr, const ChartScene& scene, ChartContents& contents);

// The whole chart on one page of `cr`, laid out as `page`.
ChartContents DrawChart(cairo_t* cr, const ChartRequest& request, const PageLayout& page);

// The line styles, shared by the map and the legend.
void SetLinkStyle(cairo_t* cr, const ChartScene& scene, bool one_sided, bool faint);
void SetStaleLinkStyle(cairo_t* cr, const ChartScene& scene);
void SetRouteCasing(cairo_t* cr, const ChartScene& scene);
void SetRouteLine(cairo_t* cr, const ChartScene& scene);
void SetCoastStyle(cairo_t* cr, const ChartScene& scene);
void SetBorderStyle(cairo_t* cr, const ChartScene& scene);
void SetGridStyle(cairo_t* cr, const ChartScene& scene, bool field);

}  // namespace kestrel
