// Writing the network as a GeoJSON feature collection (RFC 7946).
#pragma once

#include <string>
#include <vector>

#include "digidb/network.h"

namespace kestrel {

// The collection of all digipeaters of `net` as Points and, with
// `with_links`, of all its links as LineStrings. `lines` are the entries' whole
// lines, 1-based, for their descriptions.
std::string NetworkGeoJson(const Network& net, const std::vector<std::string>& lines,
                           bool with_links);

}  // namespace kestrel
