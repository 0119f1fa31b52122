// Writing the network as KML 2.2, for Google Earth, QGIS and other globes.
#pragma once

#include <string>
#include <vector>

#include "digidb/network.h"

namespace kestrel {

// The digipeaters and links of `net` as a document with a style per class of
// node kind (the shape and colour of kestrel-chart's markers) and one for
// links; a folder per class and band ("FlexNet, 70 cm") that holds a
// digipeater, with one Placemark Point per digipeater (its call as name, its
// description, the other fields as ExtendedData); and a folder "Links" with
// one LineString per pair of linked digipeaters, when there is one. A
// digipeater without a position gets a Placemark without geometry, a link to
// one no line. `lines` are the entries' whole lines, 1-based.
std::string NetworkKml(const Network& net, const std::vector<std::string>& lines);

}  // namespace kestrel
