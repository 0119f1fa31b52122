// Writing the network as one self-contained web page: the map, the search,
// the filters and the route finder, with every script, style and the
// geography inside the file.
#pragma once

#include <string>
#include <vector>

#include "digidb/network.h"

namespace kestrel {

// The page for `net`; `lines` are the entries' whole lines, 1-based; `name`
// and `date` (YYYY-MM-DD) head the page. The page makes no request: Leaflet's
// style has its url() references taken out, and a content security policy
// refuses any that a script might try.
std::string NetworkHtml(const Network& net, const std::vector<std::string>& lines,
                        const std::string& name, const std::string& date);

// `json` made safe inside a <script> element: <, >, &, U+2028 and U+2029
// written as \u escapes, which JSON.parse reads back unchanged. Such
// characters stand only inside the strings of the JSON.
std::string JsonForScriptElement(const std::string& json);

}  // namespace kestrel
