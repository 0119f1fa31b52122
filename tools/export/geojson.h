// Writing the network as a GeoJSON feature collection (RFC 7946).
#pragma once

#include <string>
#include <vector>

namespace kestrel {

// The collection of all entries of Digis as Points and, with `with_links`,
// of all links of LinkTable as LineStrings. `lines` are the entries' whole
// lines, 1-based, for their descriptions.
std::string NetworkGeoJson(const std::vector<std::string>& lines, bool with_links);

}  // namespace kestrel
