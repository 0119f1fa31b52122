// The web page: head, Leaflet, the page's style, body and script, and the
// network and geography as JSON in between.
#include "tools/export/html.h"

#include <string_view>

#include "tools/export/pagedata.h"
#include "tools/export/pagefiles.h"
#include "tools/export/pagegeo.h"

namespace kestrel {

namespace {

// Leaflet's style with every url(...) replaced by `none`: the images it names
// (layer switcher, default marker) are used by nothing on the page, and a
// url would be a request.
std::string WithoutUrls(std::string_view css) {
  std::string out;
  std::size_t at = 0;
  for (;;) {
    // Each round copies the text before a reference, writes `none` and goes on behind the
    // parenthesis: "a{background:url(x.png) repeat}" becomes "a{background:none repeat}".
    const std::size_t url = css.find("url(", at);
    if (url == std::string_view::npos) break;
    // The first closing parenthesis is taken as the end of the reference, so an address must not
    // contain one itself.
    const std::size_t close = css.find(')', url);
    if (close == std::string_view::npos) break;
    out.append(css.substr(at, url - at));
    out += "none";
    at = close + 1;
  }
  // This copies what follows the last replaced reference, or the whole style when there was none.
  out.append(css.substr(at));
  return out;
}

// A script without its source-map comment, which names a file beside it.
std::string WithoutSourceMap(std::string_view script) {
  // The search runs from the end, and everything from the last such comment on is cut. That suits
  // a comment that closes the script; code behind it would be lost.
  const std::size_t map = script.rfind("//# sourceMappingURL=");
  return std::string(map == std::string_view::npos ? script : script.substr(0, map));
}

// The policy starts from refusing everything and then allows inline scripts, inline styles and
// data: images, so a script or style moved to a file of its own would not load. The empty data:
// icon keeps browsers from asking for a default one.
constexpr const char* Head =
    "<!DOCTYPE html>\n"
    "<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
    "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
    "script-src 'unsafe-inline'; style-src 'unsafe-inline'; img-src data:\">\n"
    "<link rel=\"icon\" href=\"data:,\">\n";

// Leaflet's notice, which its licence asks every copy to carry.
constexpr const char* LeafletNotice =
    "/* Leaflet, a JavaScript library for interactive maps. https://leafletjs.com\n"
    " * Copyright (c) 2010-2019 Vladimir Agafonkin, (c) 2010-2011 CloudMade. BSD-2-Clause:\n"
    " * Redistribution and use in source and binary forms, with or without modification, are\n"
    " * permitted provided that the following conditions are met: 1. Redistributions of source\n"
    " * code must retain the above copyright notice, this list of conditions and the following\n"
    " * disclaimer. 2. Redistributions in binary form must reproduce the above copyright notice,\n"
    " * this list of conditions and the following disclaimer in the documentation and/or other\n"
    " * materials provided with the distribution. THIS SOFTWARE IS PROVIDED BY THE COPYRIGHT\n"
    " * HOLDERS AND CONTRIBUTORS \"AS IS\" AND ANY EXPRESS OR IMPLIED WARRANTIES, INCLUDING, BUT\n"
    " * NOT LIMITED TO, THE IMPLIED WARRANTIES OF MERCHANTABILITY AND FITNESS FOR A PARTICULAR\n"
    " * PURPOSE ARE DISCLAIMED. IN NO EVENT SHALL THE COPYRIGHT HOLDER OR CONTRIBUTORS BE LIABLE\n"
    " * FOR ANY DIRECT, INDIRECT, INCIDENTAL, SPECIAL, EXEMPLARY, OR CONSEQUENTIAL DAMAGES\n"
    " * (INCLUDING, BUT NOT LIMITED TO, PROCUREMENT OF SUBSTITUTE GOODS OR SERVICES; LOSS OF USE,\n"
    " * DATA, OR PROFITS; OR BUSINESS INTERRUPTION) HOWEVER CAUSED AND ON ANY THEORY OF\n"
    " * LIABILITY, WHETHER IN CONTRACT, STRICT LIABILITY, OR TORT (INCLUDING NEGLIGENCE OR\n"
    " * OTHERWISE) ARISING IN ANY WAY OUT OF THE USE OF THIS SOFTWARE, EVEN IF ADVISED OF THE\n"
    " * POSSIBILITY OF SUCH DAMAGE. */\n";

}  // namespace

std::string JsonForScriptElement(const std::string& json) {
  std::string out;
  // No replacement is shorter than what it replaces, so the input's size is a lower bound for the
  // output's.
  out.reserve(json.size());
  for (std::size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    if (c == '<') {
      out += "\\u003c";
    } else if (c == '>') {
      out += "\\u003e";
    } else if (c == '&') {
      out += "\\u0026";
    } else if (c == '\xE2' && i + 2 < json.size() && json[i + 1] == '\x80' &&
               (json[i + 2] == '\xA8' || json[i + 2] == '\xA9')) {
      // Both characters take three bytes in UTF-8, E2 80 A8 and E2 80 A9; the last byte tells them
      // apart.
      out += json[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
      // Skips the second and third byte; the loop's own step passes the first.
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

std::string NetworkHtml(const Network& net, const std::vector<std::string>& lines,
                        const std::string& name, const std::string& date) {
  // Network and geography are joined into one object before escaping, so a single pass of
  // JsonForScriptElement covers both.
  const std::string data = "{\"network\":" + PageNetworkJson(net, lines, name, date) +
                           ",\n\"geography\":" + PageGeographyJson(net) + "}";
  // The order matters: inline scripts run as the parser reaches them, so the body, the data and
  // Leaflet must stand before the page's own script. Browsers do not run the data element, as its
  // type is no script type. The notice is a comment in JavaScript syntax and so has to stay inside
  // Leaflet's script element.
  return std::string(Head) + "<title>KESTREL</title>\n<style>\n" + WithoutUrls(LeafletStyle()) +
         "\n</style>\n<style>\n" + std::string(PageStyle()) + "</style>\n</head>\n<body>\n" +
         std::string(PageBody()) + "<script type=\"application/json\" id=\"kestrel-data\">\n" +
         JsonForScriptElement(data) + "\n</script>\n<script>\n" + LeafletNotice +
         WithoutSourceMap(LeafletScript()) + "\n</script>\n<script>\n" + std::string(PageScript()) +
         "</script>\n</body>\n</html>\n";
}

}  // namespace kestrel
