// Writing the network as KML 2.2, for Google Earth, QGIS and other globes.
#pragma once

#include <string>
#include <vector>

#include "digidb/network.h"

namespace kestrel {

// The digipeaters and links of `net` as a document with a style per node kind (the marker colours
// of the map) and one for links; a folder per node kind holding a folder per band with one
// Placemark Point per digipeater (its call as name, its description, the
// other fields as ExtendedData); and a folder "Links" with one LineString per
// pair of linked digipeaters. A digipeater without a position gets a
// Placemark without geometry, a link to one no line. `lines` are the entries'
// whole lines, 1-based.
std::string NetworkKml(const Network& net, const std::vector<std::string>& lines);

}  // namespace kestrel
