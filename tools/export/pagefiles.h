// The files the web page carries inside it, compiled into kestrel-export:
// Leaflet as the build found it, and the page's own script, style and body.
#pragma once

#include <string_view>

namespace kestrel {

std::string_view LeafletScript();  // leaflet.min.js
std::string_view LeafletStyle();   // leaflet.css
std::string_view PageScript();     // tools/export/page/page.js
std::string_view PageStyle();      // tools/export/page/page.css
std::string_view PageBody();       // tools/export/page/body.html

}  // namespace kestrel
