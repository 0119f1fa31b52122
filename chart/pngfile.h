// The chart's PNG files, written here rather than by cairo so that the
// compression is chosen for speed.
#pragma once

#include <cairo.h>

namespace kestrel {

// Writes `surface`, an image surface of CAIRO_FORMAT_RGB24, as an 8-bit RGB
// PNG through `write`; the status is the first failure of `write`, else
// CAIRO_STATUS_SUCCESS.
cairo_status_t WritePngStream(cairo_surface_t* surface, cairo_write_func_t write, void* closure);

}  // namespace kestrel
