// One chart on one page, drawn in layers from the ground up.
#include <cairo.h>

#include "chart/scene.h"
#include "chart/text.h"

namespace kestrel {

namespace {

// Draws the finished page from the bottom layer up: white paper, land and sea, locator grid,
// coasts, network, frame with title, legend. The scene is built once from request and page, and
// the ground is cut once for the two layers that use it. What the network and legend drew is
// gathered in one ChartContents, which is returned.
void DrawFrameAndTitle(cairo_t* cr, const ChartScene& scene) {
  const Box& f = scene.Projection.Frame;
  cairo_rectangle(cr, f.Left, f.Top, f.Width(), f.Height());
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.8 * scene.Scale);
  cairo_stroke(cr);
  std::string title = scene.Request->Title;
  if (title.empty()) {
    // The selection's name joins the default title only; a title given in the request is written
    // unchanged.
    title = "Packet-radio network";
    if (scene.Request->Selection) title += ", " + scene.Request->Selection->Name;
  }
  const double s = scene.Scale;
  SetChartFont(cr, 16 * s, true);
  DrawText(cr, scene.Page.Title.Left, scene.Page.Title.Top + 14 * s, WellFormedUtf8(title));
  // Under the title: the list, its size and the date of the chart.
  SetChartFont(cr, 7.5 * s);
  DrawText(cr, scene.Page.Title.Left, scene.Page.Title.Top + 24 * s,
           WellFormedUtf8(scene.Request->ListName) + ": " +
               std::to_string(scene.Request->Net.DigiCount) + " digipeaters, " +
               std::to_string(scene.Request->Net.LinkCount) + " links listed \u00b7 drawn " +
               UtcText(scene.Request->Date.value_or(0), "%Y-%m-%d"));
}

}  // namespace

ChartContents DrawChart(cairo_t* cr, const ChartRequest& request, const PageLayout& page) {
  const ChartScene scene = BuildScene(request, page);
  ChartContents contents;
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  const ChartGround ground = CutGround(scene);
  DrawLandAndSea(cr, scene, ground);
  // The grid goes over the land's fill but under the coasts, so grid lines never cut a coastline.
  DrawLocatorGrid(cr, scene);
  DrawCoasts(cr, scene, ground);
  DrawNetwork(cr, scene, contents);
  DrawFrameAndTitle(cr, scene);
  DrawLegendPanel(cr, scene, contents);
  return contents;
}

}  // namespace kestrel
