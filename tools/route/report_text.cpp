// The reports for people: a heading line, a table, a summary line.
#include <cstdio>

#include "tools/route/reports.h"
#include "tools/route/shown.h"
#include "tools/route/table.h"

namespace kestrel {

namespace {

// Digipeaters named in a weak point's line before the rest is counted.
constexpr std::size_t NamedCutOff = 5;

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string CallList(const Network& net, const std::vector<int>& digis) {
  std::string text;
  for (int n : digis) text += (text.empty() ? "" : ", ") + ShownCall(net, n);
  return text;
}

std::string Without(const Network& net, const std::vector<int>& avoided) {
  return avoided.empty() ? "" : " without " + CallList(net, avoided);
}

std::string Hops(int count) { return std::to_string(count) + (count == 1 ? " hop" : " hops"); }

std::string RouteTable(const Network& net, const PlannedRoute& route,
                       const std::vector<std::string>& lines) {
  TextTable table({true, false, false, false, false, true, true, false});
  table.AddRow({"#", "Call", "Locator", "Class", "Frequency", "Hop km", "Bearing", "Description"});
  for (std::size_t i = 0; i < route.Hops.size(); ++i) {
    const RouteHop& hop = route.Hops[i];
    table.AddRow(
        {std::to_string(i + 1), ShownCall(net, hop.Digi), ShownLocator(net, hop.Digi),
         ShownClass(net, hop.Digi), ShownFrequency(net, hop.Digi), i == 0 ? "-" : Fixed(hop.Km, 1),
         i == 0 ? "-" : Fixed(hop.BearingDeg, 0) + "\xC2\xB0", ShownDescription(lines, hop.Digi)});
  }
  return table.Text() + Hops(route.HopCount()) + ", " + Fixed(route.TotalKm, 1) + " km\n";
}

std::string LossName(const Network& net, const WeakPoint& point) {
  if (point.Digi != 0) return ShownCall(net, point.Digi);
  return "link " + ShownCall(net, point.From) + (point.BothWays ? " - " : " -> ") +
         ShownCall(net, point.To);
}

std::string CutOffNames(const Network& net, const std::vector<int>& cut_off) {
  std::string text;
  for (std::size_t i = 0; i < cut_off.size() && i < NamedCutOff; ++i)
    text += (i == 0 ? "" : ", ") + ShownCall(net, cut_off[i]);
  if (cut_off.size() > NamedCutOff) text += " and " + std::to_string(cut_off.size() - NamedCutOff) + " more";
  return text;
}

}  // namespace

std::string RouteText(const Network& net, const RouteAnswer& answer,
                      const std::vector<std::string>& lines) {
  const std::string ends = ShownCall(net, answer.From) + " to " + ShownCall(net, answer.To) +
                           Without(net, answer.Avoided);
  if (!answer.Route.Found()) return "No route from " + ends + ".\n";
  std::string out = "Route from " + ends + "\n" + RouteTable(net, answer.Route, lines);
  for (std::size_t i = 0; i < answer.Alternatives.size(); ++i) {
    out += "\nAlternative " + std::to_string(i + 1) + "\n" +
           RouteTable(net, answer.Alternatives[i], lines);
  }
  const int found = static_cast<int>(answer.Alternatives.size());
  if (found < answer.AlternativesAsked) {
    out += "\n" + (found == 0 ? std::string("No alternative") : "Only " + std::to_string(found) + " of " +
                                                                   std::to_string(answer.AlternativesAsked) +
                                                                   " alternatives") +
           ": no further route avoids the intermediate digipeaters of the routes above.\n";
  }
  return out;
}

std::string ReachText(const Network& net, int from, const std::vector<int>& avoided,
                      const std::vector<ReachRow>& rows, const std::vector<std::string>& lines) {
  int reached = 0;
  for (const ReachRow& row : rows) reached += row.Hops > 0 ? 1 : 0;
  std::string out = "Reach from " + ShownCall(net, from) + Without(net, avoided) + ": " +
                    std::to_string(reached) + " of " + std::to_string(rows.size()) +
                    " digipeaters reached\n";
  TextTable table({true, false, false, false, false});
  table.AddRow({"Hops", "Call", "Next", "Class", "Description"});
  for (const ReachRow& row : rows) {
    const bool unreached = row.Hops < 0;
    table.AddRow({unreached ? "-" : std::to_string(row.Hops), ShownCall(net, row.Digi),
                  unreached ? "-" : ShownCall(net, row.Next), ShownClass(net, row.Digi),
                  ShownDescription(lines, row.Digi)});
  }
  out += table.Text();
  if (reached < static_cast<int>(rows.size())) {
    out += std::to_string(rows.size() - reached) + " cannot be reached (Hops -).\n";
  }
  return out;
}

std::string WeakPointsText(const Network& net, const std::vector<WeakPoint>& points) {
  if (points.empty()) {
    return "No weak points: no single digipeater or link cuts any digipeater off.\n";
  }
  int digis = 0;
  for (const WeakPoint& point : points) digis += point.Digi != 0 ? 1 : 0;
  const int links = static_cast<int>(points.size()) - digis;
  std::string out = "Weak points: " + std::to_string(digis) + (digis == 1 ? " digipeater" : " digipeaters") +
                    " and " + std::to_string(links) + (links == 1 ? " link" : " links") +
                    " whose loss cuts digipeaters off\n";
  TextTable table({true, false, false});
  table.AddRow({"Cut off", "Loss", "Digipeaters cut off"});
  for (const WeakPoint& point : points) {
    table.AddRow({std::to_string(point.CutOff.size()), LossName(net, point),
                  CutOffNames(net, point.CutOff)});
  }
  return out + table.Text();
}

}  // namespace kestrel
