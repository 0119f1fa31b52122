// The network as the web page's script reads it: one JSON object.
#pragma once

#include <string>
#include <vector>

#include "digidb/network.h"

namespace kestrel {

// The list's `name` (UTF-8) and `date` (YYYY-MM-DD); then "digis", one array per
// digipeater in list order: call as read (7 columns, blanks kept), locator,
// kind code, class index (KindClass), frequency, band name, description,
// longitude, latitude, 1 when that is a position on the earth (else 0, and
// the digipeater has no marker, though a route measures hops to it as
// kestrel-route does); "links": the link
// table as from, to, cost triples in its order, digipeater numbers 1-based;
// "pairs": from, to, both ways (1 or 0) per pair of linked digipeaters;
// "bands": band names from the lowest; "classes": name and colour per class;
// "cp437": the characters of the bytes 80h to FFh, for matching typed calls
// byte by byte as the list tools do. Texts in UTF-8; lon and lat exactly as
// the route measures them, so that the page's km equal kestrel-route's.
std::string PageNetworkJson(const Network& net, const std::vector<std::string>& lines,
                            const std::string& name, const std::string& date);

}  // namespace kestrel
