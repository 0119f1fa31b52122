// The chart's font faces, DejaVu Sans and DejaVu Sans Bold, opened from their
// files without fontconfig, whose start-up reads the whole font configuration.
#pragma once

#include <cairo.h>

namespace kestrel {

// The face of `cr`'s chart font, opened at its first use on `cr` and kept
// until `cr` and the fonts drawn with it are gone; null where neither face's
// file is in one of the folders where systems keep them.
cairo_font_face_t* ChartFontFace(cairo_t* cr, bool bold);

}  // namespace kestrel
