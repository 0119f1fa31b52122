// Writing the network as a GeoJSON feature collection (RFC 7946).
#pragma once

#include <string>
#include <vector>

#include "digidb/network.h"

namespace kestrel {

// The collection of all digipeaters of `net` as Points and, with
// `with_links`, one LineString per pair of linked digipeaters (LinkPairs),
// whose both_ways tells whether both list the link. `lines` are the entries' whole
// lines, 1-based, for their descriptions.
std::string NetworkGeoJson(const Network& net, const std::vector<std::string>& lines,
                           bool with_links);

}  // namespace kestrel
