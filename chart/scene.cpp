// Choosing what the chart shows: the area, the digipeaters in it, the pairs
// of linked digipeaters and the selection by band or frequency.
#include "chart/scene.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "chart/text.h"
#include "digidb/kinds.h"

namespace kestrel {

namespace {

bool OnSelection(const FrequencySelection& selection, const std::string& field) {
  const std::string text = ShownField(field);
  if (text.empty()) return false;
  char* end = nullptr;
  const double mhz = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return false;
  return mhz >= selection.LowMHz && mhz <= selection.HighMHz;
}

bool SegmentMayCross(const ChartProjection& p, const Digipeater& a, const Digipeater& b) {
  const double lon0 = a.Lon, lon1 = b.Lon, lat0 = a.Lat, lat1 = b.Lat;
  return std::max(lon0, lon1) >= p.Shown.LonMin && std::min(lon0, lon1) <= p.Shown.LonMax &&
         std::max(lat0, lat1) >= p.Shown.LatMin && std::min(lat0, lat1) <= p.Shown.LatMax;
}

}  // namespace

ChartScene BuildScene(const ChartRequest& request, const PageLayout& page) {
  const Network& net = request.Net;
  const auto& digis = net.Digis;
  ChartScene scene;
  scene.Request = &request;
  scene.Page = page;
  scene.Projection = FitArea(request.Area, scene.Page.Map);
  scene.Scale = scene.Page.Scale;
  scene.MarkerRadius = 2.6 * scene.Scale;
  const int count = net.DigiCount;
  scene.Selected.assign(count + 1, true);
  scene.OutOfService.assign(count + 1, false);
  scene.Stale.assign(count + 1, false);
  for (int n = 1; n <= count; ++n) {
    if (request.Selection) scene.Selected[n] = OnSelection(*request.Selection, digis[n].Frequency);
    scene.OutOfService[n] = static_cast<std::size_t>(n) < request.OutOfService.Digis.size() &&
                            request.OutOfService.Digis[n];
    scene.Stale[n] = request.Stale && static_cast<std::size_t>(n) < request.Stale->Digis.size() &&
                     request.Stale->Digis[n];
    // A blank line of the list is no digipeater, wherever its empty
    // locator puts it.
    if (ShownField(digis[n].Call).empty()) continue;
    if (!scene.Projection.Shows(digis[n].Lon, digis[n].Lat)) continue;
    scene.Shown.push_back(n);
    if (scene.Selected[n]) ++scene.KindCounts[static_cast<int>(ClassOfKind(digis[n].Kind))];
    if (!scene.Selected[n]) ++scene.FaintCount;
    if (scene.OutOfService[n]) ++scene.OutOfServiceCount;
  }
  // Pairs in the order of their first listing; a pair listed from both
  // sides is one two-sided link.
  std::map<std::pair<int, int>, std::size_t> pair_index;
  std::vector<std::pair<bool, bool>> sides;  // A lists B, B lists A
  std::vector<bool> heard;                   // a link between them was heard lately
  for (int k = 1; k <= net.LinkCount; ++k) {
    const int from = net.LinkFrom[k], to = net.LinkTo[k];
    if (from == to) continue;
    const std::pair<int, int> key{std::min(from, to), std::max(from, to)};
    auto [it, added] = pair_index.try_emplace(key, scene.Links.size());
    if (added) {
      scene.Links.push_back({key.first, key.second, false, false});
      sides.emplace_back(false, false);
      heard.push_back(false);
    }
    (from == key.first ? sides[it->second].first : sides[it->second].second) = true;
    if (request.Stale &&
        !(static_cast<std::size_t>(k) < request.Stale->Links.size() && request.Stale->Links[k])) {
      heard[it->second] = true;
    }
  }
  std::vector<LinkPair> drawn;
  for (std::size_t i = 0; i < scene.Links.size(); ++i) {
    LinkPair pair = scene.Links[i];
    if (!SegmentMayCross(scene.Projection, digis[pair.A], digis[pair.B])) continue;
    pair.OneSided = !(sides[i].first && sides[i].second);
    pair.Faint = !(scene.Selected[pair.A] && scene.Selected[pair.B]);
    pair.Stale = request.Stale && !heard[i];
    drawn.push_back(pair);
  }
  scene.Links = std::move(drawn);
  return scene;
}

}  // namespace kestrel
