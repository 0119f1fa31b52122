// The page's files between a start and an end symbol each, so that the page
// needs no file at run time (paths given by tools/export/CMakeLists.txt).
#include "tools/export/pagefiles.h"

// The assembler copies the file's bytes into read-only data, with one symbol at the first byte and
// one just past the last, so their difference is the length. The zero byte after the end symbol is
// not counted. `.previous` returns to the section the compiler was writing, and extern "C" keeps
// the C++ names equal to the assembler's. `path` must be a string literal, as it is joined to the
// literals beside it.
#define KESTREL_EMBED(name, path)      \
  __asm__(                             \
      ".section .rodata\n"             \
      ".global " #name                 \
      "_data\n"                        \
      ".global " #name                 \
      "_end\n"                         \
      ".balign 16\n" #name             \
      "_data:\n"                       \
      ".incbin \"" path "\"\n" #name   \
      "_end:\n"                        \
      ".byte 0\n"                      \
      ".previous\n");                  \
  extern "C" const char name##_data[]; \
  extern "C" const char name##_end[];

KESTREL_EMBED(kestrel_leaflet_js, KESTREL_LEAFLET_JS)
KESTREL_EMBED(kestrel_leaflet_css, KESTREL_LEAFLET_CSS)
KESTREL_EMBED(kestrel_page_js, KESTREL_PAGE_JS)
KESTREL_EMBED(kestrel_page_css, KESTREL_PAGE_CSS)
KESTREL_EMBED(kestrel_page_body, KESTREL_PAGE_BODY)

namespace kestrel {

namespace {

// Takes the length from the two symbols, so a zero byte within a file does not cut it short. The
// view points into static data and stays valid for the whole run.
std::string_view Between(const char* data, const char* end) {
  return {data, static_cast<std::size_t>(end - data)};
}

}  // namespace

std::string_view LeafletScript() {
  return Between(kestrel_leaflet_js_data, kestrel_leaflet_js_end);
}
std::string_view LeafletStyle() {
  return Between(kestrel_leaflet_css_data, kestrel_leaflet_css_end);
}
std::string_view PageScript() {
  return Between(kestrel_page_js_data, kestrel_page_js_end);
}
std::string_view PageStyle() {
  return Between(kestrel_page_css_data, kestrel_page_css_end);
}
std::string_view PageBody() {
  return Between(kestrel_page_body_data, kestrel_page_body_end);
}

}  // namespace kestrel
