// A printable chart of a list: coasts and borders, the locator grid, the
// digipeaters with their calls and links, a route, a legend and a scale,
// written as PDF, SVG or PNG with one drawing code.
//
// How to call it: read the list into a Network first (LoadDigis and
// BuildLinks), then fill a ChartRequest that names it and hand it to
// WriteChart:
//
//   ChartRequest request(net);
//   request.ListName = "digimap.dat";
//   request.Area = WindowOf(ViewRowForKey('1'));
//   request.Paper = Paper::A4;
//   request.Landscape = true;
//   request.Title = "Packet network";
//   request.OutOfService.Digis = ...;             // as FindRoute takes it
//   request.Route = FindRoute(net, from, to, &request.OutOfService);
//   std::string error;
//   if (!WriteChart(request, "chart.pdf", error)) { /* say error */ }
//
// The format follows the file name's extension (.pdf, .svg, .png, any case).
// The chart reads the network as it stands while WriteChart runs. After
// each chart the font caches of cairo and fontconfig are given back, so a
// caller must not hold cairo objects of its own across WriteChart.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "digidb/digifile.h"
#include "digidb/network.h"
#include "digidb/route.h"
#include "geo/projection.h"

namespace kestrel {

enum class Paper { A4, A3, A2, Letter };

// Which calls are written beside their markers: those that find a free place
// (Auto), every one even where they overlap (All), or none.
enum class LabelMode { Auto, All, None };

// The digipeaters drawn in full when a chart shows one band or frequency;
// the others are drawn faint. A frequency matches when it lies in
// [LowMHz, HighMHz].
struct FrequencySelection {
  std::string Name;  // as the legend names it: "2 m band", "438.300 MHz"
  double LowMHz = 0;
  double HighMHz = 0;
};

// The entries of the list that the network's broadcasts no longer told of.
struct StaleMarks {
  std::string Since;        // UTF-8, as the legend names the date: "2026-11-24"
  std::vector<bool> Digis;  // by digipeater number of Net
  std::vector<bool> Links;  // by link number of Net's table
};

struct ChartRequest {
  explicit ChartRequest(const Network& net) : Net(net) {}

  const Network& Net;                          // the list drawn; it outlives the request
  std::string ListName = DefaultDigiFileName;  // shown at the chart's foot, UTF-8
  GeoWindow Area{-5.0L, 15.0L, 42.0L, 55.0L};  // at least this is shown
  kestrel::Paper Paper = Paper::A4;
  bool Landscape = false;
  double Dpi = 150;   // PNG only
  std::string Title;  // UTF-8; empty: "Packet-radio network"
  // Seconds since 1970 UTC: the date on the chart and in the file's
  // metadata; unset, the time WriteChart is called.
  std::optional<std::int64_t> Date;
  // Drawn crossed out in dark grey.
  kestrel::OutOfService OutOfService;
  // Digipeater numbers of Net, source first, as FindRoute gives them; empty
  // for no route.
  std::vector<std::int16_t> Route;
  bool Plain = false;  // land and sea left white
  LabelMode Labels = LabelMode::Auto;
  std::optional<FrequencySelection> Selection;
  // Drawn pale with a dashed outline, their links dotted, and named in the
  // legend with the date; a pair of digipeaters is stale when every link
  // the list holds between them is.
  std::optional<StaleMarks> Stale;
  // Whether a file already at the path is replaced; false leaves it alone
  // (the chart is then not written), also one that appears meanwhile.
  bool Replace = true;
};

// A label written on the chart: the call (UTF-8) and its box in points from
// the page's top-left corner.
struct PlacedLabel {
  int Digi = 0;
  std::string Text;
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// What a chart holds, for the caller's report and for checking it.
struct ChartContents {
  std::vector<int> Markers;  // digipeaters drawn, in drawing order
  int LinksDrawn = 0;        // lines drawn, one per pair of linked digipeaters
  int OneSidedLinks = 0;     // of them, listed by one side only and not faint
  int FaintLinks = 0;        // of them, with an end off the selection
  int StaleLinks = 0;        // of them, not faint and stale
  int StaleMarkers = 0;      // markers drawn as stale: selected, in service, not heard
  std::vector<PlacedLabel> Labels;
  int LabelsLeftOut = 0;
  // The route's hop numbers, first hop first: Digi is the hop's number.
  std::vector<PlacedLabel> HopNumbers;
  // The legend's line samples: Text is the entry's text, the box the sample's.
  std::vector<PlacedLabel> LegendLines;
  // The route table's rows of digipeaters written, source first, as calls.
  std::vector<std::string> RouteTableCalls;
  double RouteKm = 0;
};

// `area` widened where it must be so that every digipeater of `route`
// (numbers of `net`) lies inside it with a margin, an eighteenth of the
// larger of the route's and the area's span and at least 0.2 degrees each
// way, so that markers and hop numbers stay within the frame.
GeoWindow AreaHoldingRoute(const Network& net, const GeoWindow& area,
                           const std::vector<std::int16_t>& route);

// Draws the chart and writes it to `path` (format from the extension);
// returns false with `error` set and no file left behind on failure. When
// `contents` is given it receives what was drawn.
bool WriteChart(const ChartRequest& request, const std::string& path, std::string& error,
                ChartContents* contents = nullptr);

}  // namespace kestrel
