// The file format of the built-in geography (earth/data/earth.bin, written by
// scripts/make_earth.py), read by ParseEarth.
//
// The file begins with ASCII text: the line "KESTREL-EARTH 1", lines naming
// the source, its version and licence, and an empty line. Numbers follow as
// unsigned LEB128 varints of zigzag-coded signed values (v >= 0: 2v, else
// -2v-1). Coordinates are in steps of 1/10000 degree. Then:
//   scale count
//   for each scale, finest first:
//     covered box: lon min, lon max, lat min, lat max (steps)
//     land rings:   count, then each ring's point count and its points
//     border lines: count, then each line's point count and its points
// Points are lon, lat pairs, each given as its difference from the previous
// point of the same line (the first from 0, 0).
#pragma once

#include <string_view>

namespace kestrel {

inline constexpr std::string_view EarthFileMagic = "KESTREL-EARTH 1\n";
inline constexpr double EarthFileStep = 1e-4;  // degrees

}  // namespace kestrel
