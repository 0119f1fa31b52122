// One chart on one page, drawn in layers from the ground up.
#include <cairo.h>

#include "chart/scene.h"
#include "chart/text.h"

namespace kestrel {

namespace {

void DrawFrameAndTitle(cairo_t* cr, const ChartScene& scene) {
  const Box& f = scene.Projection.Frame;
  cairo_rectangle(cr, f.Left, f.Top, f.Width(), f.Height());
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.8 * scene.Scale);
  cairo_stroke(cr);
  const std::string title = scene.Request->Title.empty() ? "Packet-radio network" : scene.Request->Title;
  SetChartFont(cr, 16 * scene.Scale, true);
  DrawText(cr, scene.Page.Title.Left, scene.Page.Title.Top + 16 * scene.Scale, title);
}

}  // namespace

ChartContents DrawChart(cairo_t* cr, const ChartRequest& request) {
  const ChartScene scene = BuildScene(request);
  ChartContents contents;
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  DrawLandAndSea(cr, scene);
  DrawLocatorGrid(cr, scene);
  DrawCoasts(cr, scene);
  DrawNetwork(cr, scene, contents);
  DrawFrameAndTitle(cr, scene);
  DrawPanel(cr, scene, contents);
  return contents;
}

}  // namespace kestrel
