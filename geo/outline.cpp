// The built-in outline of coasts and land borders: 17 polylines, latitude
// first, each separated from the next by a pen-up marker; and the same
// polylines in double, for drawing.
#include "geo/outline.h"

namespace kestrel {

namespace {

// Holds the map outline as one table of points and pen-up markers, and derives from it a flat form
// in doubles that has no markers. PolylinesOf walks the table once, copying the points into one
// run and noting where each polyline begins, so that a polyline becomes a range of point numbers.
// The table is the single source: a changed point reaches the double form by itself, while an
// added or removed entry also needs OutlineEntries to stay the number of the closing entry.
constexpr long double M = PenUpMarker;

}  // namespace

// Every value goes through Real, so each point sits on the 40-bit grid whose
// rounding decides the pixel of the many exact-half projections.
// clang-format off
const std::array<OutlinePoint, OutlineEntries + 1> Outline = {{
    {0.0L, 0.0L},  // 0: unused
    {M, M},  // 1: polyline 1, entries 2-75
    {54.0L, 11.0L}, {53.4L, 10.6L}, {53.0L, 11.6L}, {52.8L, 10.7L}, {52.2L, 11.0L},
    {52.0L, 10.6L}, {51.6L, 10.6L}, {51.4L, 10.0L}, {51.0L, 10.2L}, {50.6L, 10.0L},
    {50.3L, 10.7L}, {50.4L, 12.0L}, {50.0L, 12.3L}, {49.7L, 12.4L}, {49.3L, 13.0L},
    {49.0L, 13.4L}, {48.7L, 13.8L}, {48.6L, 13.4L}, {48.2L, 12.8L}, {48.0L, 12.8L},
    {47.7L, 12.9L}, {47.6L, 12.5L}, {47.6L, 12.0L}, {47.4L, 11.0L}, {47.6L, 10.4L},
    {47.5L, 10.0L}, {47.6L, 9.7L}, {47.7L, 9.0L}, {47.8L, 8.5L}, {47.6L, 8.0L}, {47.6L, 7.6L},
    {48.0L, 7.6L}, {48.6L, 7.7L}, {49.0L, 8.3L}, {49.2L, 7.0L}, {49.5L, 6.3L}, {49.8L, 6.5L},
    {50.0L, 6.2L}, {50.3L, 6.4L}, {50.7L, 6.0L}, {51.0L, 5.9L}, {51.3L, 6.2L}, {51.8L, 5.9L},
    {51.8L, 6.7L}, {52.0L, 6.8L}, {52.3L, 7.0L}, {52.5L, 6.6L}, {53.0L, 7.2L}, {53.3L, 7.0L},
    {53.6L, 7.2L}, {53.7L, 8.0L}, {53.5L, 8.5L}, {53.8L, 8.7L}, {54.0L, 9.0L}, {54.4L, 8.9L},
    {54.8L, 8.6L}, {54.7L, 10.0L}, {54.0L, 11.0L}, {54.2L, 12.0L}, {54.4L, 13.0L},
    {54.2L, 13.8L}, {53.9L, 14.2L}, {53.3L, 14.4L}, {52.8L, 14.1L}, {52.6L, 14.6L},
    {52.0L, 14.7L}, {51.5L, 14.7L}, {51.2L, 15.0L}, {50.8L, 14.7L}, {51.0L, 14.2L},
    {50.8L, 14.0L}, {50.5L, 13.0L}, {50.2L, 12.3L}, {50.4L, 12.0L},
    {M, M},  // 76: polyline 2, entries 77-79
    {53.9L, 14.2L}, {54.2L, 16.0L}, {54.3L, 18.0L},
    {M, M},  // 80: polyline 3, entries 81-100
    {53.3L, 7.0L}, {53.4L, 6.8L}, {53.4L, 6.0L}, {53.3L, 5.4L}, {52.8L, 5.4L}, {52.6L, 5.6L},
    {52.4L, 5.0L}, {52.6L, 5.0L}, {52.7L, 5.2L}, {52.9L, 5.0L}, {52.9L, 4.7L}, {52.5L, 4.5L},
    {52.0L, 4.0L}, {51.4L, 3.3L}, {51.3L, 3.8L}, {51.5L, 4.5L}, {51.5L, 5.0L}, {51.3L, 5.5L},
    {50.8L, 5.7L}, {50.7L, 6.0L},
    {M, M},  // 101: polyline 4, entries 102-113
    {51.4L, 3.3L}, {51.3L, 3.0L}, {51.1L, 2.6L}, {50.7L, 2.9L}, {50.7L, 3.2L}, {50.4L, 4.0L},
    {50.0L, 4.2L}, {50.2L, 4.8L}, {49.8L, 4.8L}, {49.5L, 5.5L}, {49.5L, 5.9L}, {49.5L, 6.3L},
    {M, M},  // 114: polyline 5, entries 115-178
    {51.1L, 2.6L}, {51.0L, 2.0L}, {50.8L, 1.6L}, {50.3L, 1.6L}, {49.9L, 1.1L}, {49.6L, 0.2L},
    {49.5L, 0.3L}, {49.3L, -0.3L}, {49.4L, -1.0L}, {49.7L, -1.3L}, {49.75L, -2.0L},
    {49.0L, -1.6L}, {48.6L, -1.5L}, {48.7L, -2.0L}, {48.6L, -2.7L}, {48.8L, -3.1L},
    {48.7L, -4.0L}, {48.5L, -4.6L}, {48.3L, -4.7L}, {48.2L, -4.3L}, {48.0L, -4.7L},
    {47.8L, -4.4L}, {47.9L, -4.0L}, {47.6L, -3.2L}, {47.5L, -2.5L}, {47.0L, -2.0L},
    {46.8L, -2.2L}, {46.5L, -1.7L}, {46.3L, -1.2L}, {45.7L, -1.3L}, {44.6L, -1.4L},
    {44.0L, -1.4L}, {43.4L, -1.7L}, {43.3L, -1.4L}, {43.0L, -1.4L}, {43.0L, -1.0L},
    {42.8L, -0.55L}, {42.7L, 0.0L}, {42.7L, 0.7L}, {42.85L, 0.75L}, {42.6L, 1.4L},
    {42.55L, 1.7L}, {42.5L, 1.65L}, {42.45L, 1.4L}, {42.6L, 1.4L}, {42.55L, 1.7L},
    {42.4L, 2.0L}, {42.3L, 2.5L}, {42.4L, 3.2L}, {43.0L, 3.05L}, {43.55L, 4.0L},
    {43.35L, 4.55L}, {43.4L, 5.0L}, {43.2L, 5.3L}, {43.2L, 6.0L}, {43.25L, 6.6L}, {43.6L, 7.0L},
    {43.7L, 7.5L}, {43.8L, 8.0L}, {44.4L, 8.5L}, {44.45L, 8.7L}, {44.1L, 10.0L}, {43.0L, 10.5L},
    {42.0L, 12.0L},
    {M, M},  // 179: polyline 6, entries 180-186
    {43.4L, -1.7L}, {43.3L, -2.2L}, {43.4L, -2.7L}, {43.3L, -3.0L}, {43.4L, -3.6L},
    {43.4L, -4.5L}, {43.45L, -5.0L},
    {M, M},  // 187: polyline 7, entries 188-191
    {49.5L, 5.9L}, {49.9L, 5.7L}, {50.2L, 6.0L}, {50.3L, 6.4L},
    {M, M},  // 192: polyline 8, entries 193-216
    {47.6L, 7.6L}, {47.5L, 7.0L}, {47.0L, 6.6L}, {46.8L, 6.4L}, {46.6L, 6.1L}, {46.3L, 6.2L},
    {46.2L, 6.0L}, {46.3L, 6.3L}, {46.4L, 6.3L}, {46.5L, 6.5L}, {46.4L, 6.4L}, {46.0L, 7.0L},
    {45.7L, 6.8L}, {45.5L, 7.0L}, {45.4L, 7.2L}, {45.2L, 7.0L}, {45.2L, 6.6L}, {44.9L, 6.7L},
    {44.8L, 7.0L}, {44.4L, 6.8L}, {44.3L, 7.0L}, {44.2L, 7.6L}, {44.1L, 7.65L}, {43.7L, 7.5L},
    {M, M},  // 217: polyline 9, entries 218-221
    {47.6L, 9.7L}, {47.1L, 9.5L}, {46.8L, 10.2L}, {46.8L, 10.45L},
    {M, M},  // 222: polyline 10, entries 223-225
    {48.7L, 13.8L}, {48.6L, 14.7L}, {49.0L, 15.0L},
    {M, M},  // 226: polyline 11, entries 227-244
    {42.0L, 15.0L}, {42.5L, 14.3L}, {43.6L, 13.55L}, {44.0L, 12.6L}, {44.45L, 12.3L},
    {45.0L, 12.5L}, {45.3L, 12.3L}, {45.5L, 12.35L}, {45.6L, 13.0L}, {45.8L, 13.6L},
    {45.7L, 13.7L}, {45.6L, 13.5L}, {45.0L, 13.8L}, {44.8L, 14.0L}, {45.0L, 14.2L},
    {45.4L, 14.3L}, {45.0L, 14.9L}, {44.6L, 15.0L},
    {M, M},  // 245: polyline 12, entries 246-248
    {42.4L, 3.2L}, {42.3L, 3.3L}, {42.0L, 3.25L},
    {M, M},  // 249: polyline 13, entries 250-275
    {46.0L, 7.0L}, {45.8L, 7.2L}, {45.9L, 7.9L}, {46.3L, 8.1L}, {46.5L, 8.4L}, {46.2L, 8.5L},
    {46.1L, 8.8L}, {45.8L, 8.9L}, {45.9L, 9.1L}, {46.2L, 9.2L}, {46.5L, 9.3L}, {46.5L, 9.4L},
    {46.3L, 9.6L}, {46.2L, 10.1L}, {46.6L, 10.1L}, {46.5L, 10.4L}, {46.8L, 10.45L},
    {46.7L, 11.0L}, {46.85L, 11.1L}, {47.0L, 11.8L}, {47.2L, 12.3L}, {46.7L, 12.4L},
    {46.6L, 13.0L}, {46.5L, 13.7L}, {46.4L, 14.5L}, {46.6L, 15.0L},
    {M, M},  // 276: polyline 14, entries 277-280
    {46.5L, 13.7L}, {46.3L, 13.35L}, {46.2L, 13.6L}, {45.7L, 13.7L},
    {M, M},  // 281: polyline 15, entries 282-303
    {50.2L, -5.0L}, {50.3L, -4.7L}, {50.3L, -4.2L}, {50.2L, -3.7L}, {50.6L, -3.45L},
    {50.55L, -2.5L}, {50.55L, -2.0L}, {50.8L, -1.0L}, {50.8L, 0.0L}, {51.0L, 1.0L},
    {51.4L, 1.4L}, {51.5L, 0.5L}, {52.0L, 1.4L}, {52.6L, 1.8L}, {52.9L, 1.4L}, {52.9L, 0.5L},
    {52.8L, 0.4L}, {52.85L, 0.0L}, {53.2L, 0.3L}, {53.7L, 0.0L}, {54.5L, -0.6L}, {55.0L, -1.4L},
    {M, M},  // 304: polyline 16, entries 305-312
    {50.6L, -5.0L}, {51.2L, -4.0L}, {51.15L, -3.0L}, {51.7L, -2.6L}, {51.6L, -3.0L},
    {51.7L, -4.0L}, {51.8L, -4.5L}, {51.7L, -5.0L},
    {M, M},  // 313: polyline 17, entries 314-329
    {52.0L, -5.0L}, {52.3L, -4.3L}, {52.5L, -4.0L}, {52.9L, -4.05L}, {52.7L, -4.7L},
    {53.1L, -4.3L}, {53.3L, -4.6L}, {53.4L, -4.3L}, {53.3L, -4.0L}, {53.4L, -3.0L},
    {53.9L, -3.0L}, {54.2L, -2.8L}, {54.1L, -3.2L}, {54.5L, -3.6L}, {54.8L, -3.3L},
    {55.0L, -3.0L},
    {M, M},  // 330: end of the table, never read
}};
// clang-format on

namespace {

// Works with two running numbers: i steps through the table's entries, and points counts those
// copied so far. A marker only records the current count, and any other entry is copied and raises
// it. For the table above this gives 17 polylines and 312 points, with First beginning 0, 74, 77,
// 97. Lat, Lon and First have OutlineEntries elements each, more than the entries visited, so no
// index can run past them.
OutlinePolylines PolylinesOf(const std::array<OutlinePoint, OutlineEntries + 1>& outline) {
  // The braces set everything to zero, which PolylineCount needs because it has no initializer of
  // its own and is counted up from here. Elements beyond the last point stay 0 and belong to no
  // polyline.
  OutlinePolylines p{};
  // Both the number of points stored and the index the next one will take.
  int points = 0;
  // The last entry only closes the table.
  for (int i = 1; i < OutlineEntries; ++i) {
    const OutlinePoint& o = outline[static_cast<std::size_t>(i)];
    // An exact comparison works because 9999 is a whole number that a 40-bit significand holds
    // without rounding, and no latitude comes near it. Only Lat is tested, so a marker's Lon has
    // no effect.
    if (o.Lat == PenUpMarker) {
      // The next point stored will be the first of this polyline, so the count so far is its
      // start: the marker at entry 76 comes after 74 points and sets First[1] to 74. Two markers
      // in a row would give equal starts, an empty polyline.
      p.First[static_cast<std::size_t>(p.PolylineCount++)] = points;
      continue;
    }
    // The value kept is the one already rounded to Real, not the double nearest to the decimal in
    // the table: for 53.4 the two differ. Drawing from the doubles therefore starts from the same
    // numbers as drawing from Outline.
    p.Lat[static_cast<std::size_t>(points)] = static_cast<double>(static_cast<long double>(o.Lat));
    p.Lon[static_cast<std::size_t>(points)] = static_cast<double>(static_cast<long double>(o.Lon));
    // Reached for points alone, so this number falls one further behind i at each marker: entry 2
    // becomes point 0, entry 77 point 74 and entry 329 point 311.
    ++points;
  }
  // Closes the last polyline, so that its end is found like the others', from the next element of
  // First: polyline 16 runs from First[16] = 296 to First[17] - 1 = 311. PolylineCount is not
  // raised, since no polyline starts here.
  p.First[static_cast<std::size_t>(p.PolylineCount)] = points;
  return p;
}

}  // namespace

// After Outline in this file, so made from it once it holds its values.
const OutlinePolylines OutlineInDoubles = PolylinesOf(Outline);

}  // namespace kestrel
