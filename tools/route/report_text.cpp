// The reports for people: a heading line, a table, a summary line.
#include <algorithm>
#include <cstdio>

#include "digidb/weakchains.h"
#include "tools/route/reports.h"
#include "tools/route/shown.h"
#include "tools/route/table.h"

namespace kestrel {

namespace {

// Digipeaters named in a weak point's line before the rest is counted.
constexpr std::size_t NamedCutOff = 5;
// Calls of a chain shown before those in its middle are counted instead.
constexpr std::size_t ShownStops = 12;

// Rounds to the given number of decimals: 12.34 with one gives "12.3". snprintf keeps the text
// within the buffer whatever the value.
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

// The leading blank lets callers append the result directly to a call; with nothing avoided it
// adds nothing at all.
std::string Without(const Network& net, const std::vector<int>& avoided) {
  return avoided.empty() ? "" : " without " + CallList(net, avoided);
}

// "A", "A and B", "A, B and C"; with `word` "or": "A or B".
std::string Listed(const Network& net, const std::vector<int>& digis, const char* word) {
  std::string text;
  for (std::size_t i = 0; i < digis.size(); ++i) {
    // The test for the first call must come before the one for the last: in a list of one, the
    // call is both and must get no joining word.
    text += (i == 0                  ? ""
             : i + 1 == digis.size() ? std::string(" ") + word + " "
                                     : ", ") +
            ShownCall(net, digis[i]);
  }
  return text;
}

// Why no further alternative exists.
std::string LimitReason(const Network& net, const RouteAnswer& answer) {
  // The start shared by the two general sentences below; the direct link as the only way has a
  // wording of its own.
  const std::string ways =
      "every way from " + ShownCall(net, answer.From) + " to " + ShownCall(net, answer.To);
  if (!answer.Limit)
    return "no further route avoids the intermediate digipeaters of the routes above";
  const Bottleneck& limit = *answer.Limit;
  // One way and no digipeaters on it leaves only the direct link. This has to be tested before the
  // next case, which would otherwise end in an empty list.
  if (limit.Ways == 1 && limit.Digis.empty()) {
    return "the direct link is the only way from " + ShownCall(net, answer.From) + " to " +
           ShownCall(net, answer.To);
  }
  // With a single way each of the digipeaters is passed, hence "and". With more, a way passes one
  // or another of them, hence "or", and a direct link passes none, so it is named as the
  // exception: "every way from A to B but the direct link passes C or D".
  if (limit.Ways == 1) return ways + " passes " + Listed(net, limit.Digis, "and");
  return ways + (limit.DirectLink ? " but the direct link" : "") + " passes " +
         Listed(net, limit.Digis, "or");
}

std::string Hops(int count) {
  return std::to_string(count) + (count == 1 ? " hop" : " hops");
}

// The flags, the heading and the rows all describe the same eight columns, so a new column has to
// be added to each of them in the same place.
std::string RouteTable(const Network& net, const PlannedRoute& route,
                       const std::vector<std::string>& lines) {
  TextTable table({true, false, false, false, false, true, true, false});
  table.AddRow({"#", "Call", "Locator", "Class", "Frequency", "Hop km", "Bearing", "Description"});
  for (std::size_t i = 0; i < route.Hops.size(); ++i) {
    const RouteHop& hop = route.Hops[i];
    // The first row is the start, with no hop leading to it, so distance and bearing show "-". The
    // two bytes after the bearing are the degree sign in UTF-8.
    table.AddRow(
        {std::to_string(i + 1), ShownCall(net, hop.Digi), ShownLocator(net, hop.Digi),
         ShownClass(net, hop.Digi), ShownFrequency(net, hop.Digi), i == 0 ? "-" : Fixed(hop.Km, 1),
         i == 0 ? "-" : Fixed(hop.BearingDeg, 0) + "\xC2\xB0", ShownDescription(lines, hop.Digi)});
  }
  return table.Text() + Hops(route.HopCount()) + ", " + Fixed(route.TotalKm, 1) + " km\n";
}

// A link that is not listed both ways gets an arrow from From to To, as its direction matters.
std::string LossName(const Network& net, const WeakPoint& point) {
  if (point.Digi != 0) return ShownCall(net, point.Digi);
  return "link " + ShownCall(net, point.From) + (point.BothWays ? " - " : " -> ") +
         ShownCall(net, point.To);
}

// A chain as the calls along it: "A - B -> C", a link listed by one side
// only as an arrow in the direction listed, a call in parentheses where only
// a link of the chain ends; of a longer chain than ShownStops the first and
// the last few calls. A chain of one point reads as LossName.
std::string ChainName(const Network& net, const std::vector<WeakPoint>& points,
                      const WeakChain& chain) {
  // The indexes in chain.Points refer to `points`, which must be the list the chains were made
  // from.
  if (chain.Points.size() == 1) return LossName(net, points[chain.Points.front()]);
  std::vector<bool> lost(chain.Stops.size(), false);
  std::vector<std::string> joins;  // between stop i and stop i + 1
  for (std::size_t index : chain.Points) {
    const WeakPoint& point = points[index];
    if (point.Digi != 0) {
      // Relies on each digipeater of the chain being among its stops: the position found is used
      // as an index without a further test.
      lost[std::find(chain.Stops.begin(), chain.Stops.end(), point.Digi) - chain.Stops.begin()] =
          true;
      continue;
    }
    // The number of joins so far is also the index of the stop where the next link begins, so
    // links must come in the order of the stops, one for each neighbouring pair. For stops A, B, C
    // with a link A-B both ways, B itself lost and a link listed from C to B, the joins are " - "
    // and " <- ", and the name reads "(A) - B <- (C)".
    const int near = chain.Stops[joins.size()];
    joins.push_back(point.BothWays ? " - " : point.From == near ? " -> " : " <- ");
  }
  const std::size_t stops = chain.Stops.size();
  const bool cut_short = stops > ShownStops;
  std::string text;
  for (std::size_t i = 0; i < stops; ++i) {
    // Of 20 stops, 0 to 5 are shown, then "8 more", and i jumps to 14 so that the same pass goes
    // on with the first of the last six. Exactly 12 stops are shown whole.
    if (cut_short && i == ShownStops / 2) {
      text += " ... " + std::to_string(stops - ShownStops) + " more ...";
      i = stops - ShownStops / 2;
    }
    const std::string call = ShownCall(net, chain.Stops[i]);
    // The join before this stop leads from a hidden one, so a blank takes its place after the
    // dots.
    const bool after_gap = cut_short && i == stops - ShownStops / 2;
    text += (i == 0 ? "" : after_gap ? " " : joins[i - 1]) + (lost[i] ? call : "(" + call + ")");
  }
  return text;
}

// The callback returns false at the fifth name, which ends the walk early; the size of the set
// gives the rest. Seven digipeaters give five names "and 2 more", five give just the names.
std::string CutOffNames(const Network& net, const DigiSet& cut_off) {
  std::string text;
  std::size_t named = 0;
  cut_off.ForEach([&](int n) {
    text += (named == 0 ? "" : ", ") + ShownCall(net, n);
    return ++named < NamedCutOff;
  });
  if (cut_off.Size() > NamedCutOff)
    text += " and " + std::to_string(cut_off.Size() - NamedCutOff) + " more";
  return text;
}

}  // namespace

std::string RouteText(const Network& net, const RouteAnswer& answer,
                      const std::vector<std::string>& lines) {
  const std::string ends = ShownCall(net, answer.From) + " to " + ShownCall(net, answer.To) +
                           Without(net, answer.Avoided);
  // Without a route there is nothing to compare alternatives with, so this one line is the whole
  // report.
  if (!answer.Route.Found()) return "No route from " + ends + ".\n";
  std::string out = "Route from " + ends + "\n" + RouteTable(net, answer.Route, lines);
  for (std::size_t i = 0; i < answer.Alternatives.size(); ++i) {
    out += "\nAlternative " + std::to_string(i + 1) + "\n" +
           RouteTable(net, answer.Alternatives[i], lines);
  }
  const int found = static_cast<int>(answer.Alternatives.size());
  // A reason is given only when fewer alternatives were found than asked for: one found of three
  // asked gives "Only 1 of 3 alternatives". When none were asked for, the report ends with the
  // route.
  if (found < answer.AlternativesAsked) {
    out += "\n" +
           (found == 0 ? std::string("No alternative")
                       : "Only " + std::to_string(found) + " of " +
                             std::to_string(answer.AlternativesAsked) + " alternatives") +
           ": " + LimitReason(net, answer) + ".\n";
  }
  return out;
}

std::string ReachText(const Network& net, int from, const std::vector<int>& avoided,
                      const std::vector<ReachRow>& rows, const std::vector<std::string>& lines) {
  int reached = 0;
  // Expects a positive hop count for a digipeater that is reached and a negative one for any
  // other; all rows not counted here are reported below as out of reach.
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

std::string WeakPointsText(const Network& net, const std::vector<WeakPoint>& points,
                           bool each_point) {
  // Leaving here also keeps an empty list from the counts and tables below.
  if (points.empty()) {
    return "No weak points: no single digipeater or link cuts any digipeater off.\n";
  }
  int digis = 0;
  for (const WeakPoint& point : points) digis += point.Digi != 0 ? 1 : 0;
  const int links = static_cast<int>(points.size()) - digis;
  // The sentence is left without its line end, because the two forms finish it differently: a
  // plain break for single points, the number of chains otherwise.
  std::string out = "Weak points: " + std::to_string(digis) +
                    (digis == 1 ? " digipeater" : " digipeaters") + " and " +
                    std::to_string(links) + (links == 1 ? " link" : " links") +
                    " whose loss cuts digipeaters off";
  if (each_point) {
    TextTable table({true, false, false});
    table.AddRow({"Cut off", "Loss", "Digipeaters cut off"});
    for (const WeakPoint& point : points) {
      table.AddRow({std::to_string(point.CutOff.Size()), LossName(net, point),
                    CutOffNames(net, point.CutOff)});
    }
    return out + "\n" + table.Text();
  }
  const std::vector<WeakChain> chains = ChainWeakPoints(points);
  out += ", in " + std::to_string(chains.size()) + (chains.size() == 1 ? " chain\n" : " chains\n");
  TextTable table({true, false, false});
  table.AddRow({"Cut off", "Digipeaters cut off", "Chain"});
  for (const WeakChain& chain : chains) {
    const WeakPoint& first = points[chain.Points.front()];
    // Takes the first point of a chain as the one that cuts off the most and the last as the one
    // that cuts off the least. With 9 and 3 the column shows "3-9", with equal sizes a single
    // number. The names beside it are those of the first point.
    const std::size_t most = first.CutOff.Size(), least = points[chain.Points.back()].CutOff.Size();
    table.AddRow(
        {least == most ? std::to_string(most) : std::to_string(least) + "-" + std::to_string(most),
         CutOffNames(net, first.CutOff), ChainName(net, points, chain)});
  }
  return out + table.Text();
}

}  // namespace kestrel
