// Fill style and border flood fill.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "machine/fill_stretch.h"
#include "machine/graphics.h"
#include "machine/graphics_state.h"

namespace kestrel {

namespace {

constexpr std::uint16_t EmptyFill = 0;

// Sixteen pixels in one vector register.
using Pixels16 = std::uint8_t __attribute__((vector_size(16)));
static_assert(std::endian::native == std::endian::little, "pixel words are read little-endian");

// One bit per byte of `hits` (each 00h or FFh), the first byte lowest.
unsigned HitBits(Pixels16 hits) {
#if defined(__SSE2__)
  __m128i v;
  std::memcpy(&v, &hits, sizeof v);
  return static_cast<unsigned>(_mm_movemask_epi8(v));
#else
  unsigned bits = 0;
  for (int i = 0; i < 16; ++i) bits |= (hits[i] != 0 ? 1u : 0u) << i;
  return bits;
#endif
}

// The lowest set byte of the 16 bytes of `hits`, or 16.
int FirstHit(Pixels16 hits) {
  return std::countr_zero(HitBits(hits) | 0x10000u);
}

bool AnyHit(Pixels16 hits) {
  return HitBits(hits) != 0;
}

Pixels16 Load16(const std::uint8_t* at) {
  Pixels16 pixels;
  std::memcpy(&pixels, at, sizeof pixels);
  return pixels;
}

// Bytes FFh where the pixel is (want_border) or is not the border colour.
template <bool want_border>
Pixels16 Hits(const std::uint8_t* at, Pixels16 borders) {
  if constexpr (want_border) {
    return reinterpret_cast<Pixels16>(Load16(at) == borders);
  } else {
    return reinterpret_cast<Pixels16>(Load16(at) != borders);
  }
}

// The first column in [x, x2] whose pixel is (want_border) or is not the
// border colour, or x2 + 1. The first 16 pixels are looked at alone, as a
// stretch mostly ends within them; long stretches are then passed 64 pixels
// at a time; reads may run past x2 while they stay inside the frame.
template <bool want_border>
[[gnu::always_inline]] inline int NextColumn(const std::uint8_t* row, int x, int x2,
                                             Pixels16 borders) {
  const std::uint8_t* const frame_end = gfx::Frame.data() + gfx::Frame.size();
  if (x + 15 <= x2) {
    const int k = FirstHit(Hits<want_border>(row + x, borders));
    if (k < 16) return x + k;
    x += 16;
  }
  while (x + 63 <= x2) {
    const Pixels16 hits =
        Hits<want_border>(row + x, borders) | Hits<want_border>(row + x + 16, borders) |
        Hits<want_border>(row + x + 32, borders) | Hits<want_border>(row + x + 48, borders);
    if (AnyHit(hits)) break;
    x += 64;
  }
  while (x <= x2 && row + x + 16 <= frame_end) {
    const int k = FirstHit(Hits<want_border>(row + x, borders));
    if (k < 16) return std::min(x + k, x2 + 1);
    x += 16;
  }
  while (x <= x2 && (row[x] == borders[0]) != want_border) ++x;
  return std::min(x, x2 + 1);
}

// The last column in [x1, x] whose pixel is (want_border) or is not the
// border colour, or x1 - 1.
template <bool want_border>
[[gnu::always_inline]] inline int PrevColumn(const std::uint8_t* row, int x, int x1,
                                             Pixels16 borders) {
  while (x - 15 >= x1) {
    const unsigned bits = HitBits(Hits<want_border>(row + x - 15, borders));
    if (bits != 0) return x - 15 + 31 - std::countl_zero(bits);
    x -= 16;
  }
  while (x >= x1 && (row[x] == borders[0]) != want_border) --x;
  return x;
}

// The first column of the open stretch of `row` that ends at the open
// pixel `x`, going no further left than x1.
[[gnu::always_inline]] inline int RunStart(const std::uint8_t* row, int x, int x1,
                                           Pixels16 borders) {
  if (x == x1 || row[x - 1] == borders[0]) return x;
  return PrevColumn<true>(row, x - 1, x1, borders) + 1;
}

// Whether every pixel of row[x1..x2] has the colour `border`, read one by
// one from x1: for a few pixels.
[[gnu::always_inline]] inline bool OnlyBorder(const std::uint8_t* row, int x1, int x2,
                                              std::uint8_t border) {
  while (x1 <= x2 && row[x1] == border) ++x1;
  return x1 > x2;
}

// A stretch of open pixels (any colour but the border's) of one row that
// reaches a closed pixel or the bounds on both sides. The runs found on a row
// form a list in column order through `next`.
struct Run {
  int left, right, y;
  int next;
};
constexpr int NoRun = -1;

}  // namespace

using gfx::Frame;
using gfx::State;

// Pattern 0 paints the background colour 0; every other pattern paints solid.
void SetFillStyle(std::uint16_t pattern, std::uint16_t colour) {
  gfx::RequireGraphics();
  State.fill_pattern = pattern;
  State.fill_colour = colour;
}

// The fill paints the 4-connected region of open pixels (any colour but the
// border's, the fill colour included) around the seed, the region as the
// picture held it when the fill began, also where the fill colour is the
// border's. Every run of the region is found once, painted once, and then
// looked under on the rows above and below, where the runs already found are
// passed over by their row's list; a painted pixel of a found run is read
// only where the pixels beside it decide what is read.
void FloodFill(int x, int y, std::uint16_t border) {
  gfx::RequireGraphics();
  const gfx::PixelRect b = gfx::DrawBounds();
  const std::int64_t sx = std::int64_t{State.viewport.x1} + x;
  const std::int64_t sy = std::int64_t{State.viewport.y1} + y;
  if (sx < b.x1 || sx > b.x2 || sy < b.y1 || sy > b.y2) return;
  const std::uint8_t paint =
      State.fill_pattern == EmptyFill ? 0 : static_cast<std::uint8_t>(State.fill_colour & 0x0F);
  const Pixels16 borders = static_cast<std::uint8_t>(border & 0x0F) - Pixels16{};

  // The runs and the pending ones keep their room from fill to fill, up to a
  // few runs a row, so that a map's fills allocate nothing.
  static std::vector<Run> runs;
  static std::vector<int> pending;
  runs.clear();
  pending.clear();
  runs.reserve(4 * ScreenPixelsY);
  pending.reserve(ScreenPixelsY);
  std::array<int, ScreenPixelsY> first;  // the leftmost run found on each row
  first.fill(NoRun);
  const auto row_at = [](int ry) { return &Frame[static_cast<std::size_t>(ry) * ScreenPixelsX]; };
  // The run through the open pixel (ox, ry), which no run found so far holds,
  // put into row ry's list after `prev` and into the pending runs.
  const auto found = [&](int ox, int ry, int prev) {
    const std::uint8_t* row = row_at(ry);
    const int left = RunStart(row, ox, b.x1, borders);
    const int right = NextColumn<true>(row, ox + 1, b.x2, borders) - 1;
    const int added = static_cast<int>(runs.size());
    int& link = prev == NoRun ? first[static_cast<std::size_t>(ry)]
                              : runs[static_cast<std::size_t>(prev)].next;
    const int after = link;
    link = added;  // before the push, which may move the runs
    runs.push_back({left, right, ry, after});
    pending.push_back(added);
    return added;
  };

  // Finds the runs of row ny under [run_left, run_right] that no run found
  // so far holds.
  const auto look_under = [&](int ny, int run_left, int run_right) {
    if (ny < b.y1 || ny > b.y2) return;
    const std::uint8_t* row = row_at(ny);
    // Mostly the columns hold border pixels alone: then there is nothing to
    // find, whatever runs are found there (a pixel not found yet and open
    // reads open, not being painted).
    int cx = NextColumn<false>(row, run_left, run_right, borders);
    if (cx > run_right) return;
    int prev = NoRun;
    int next = first[static_cast<std::size_t>(ny)];
    while (next != NoRun && runs[static_cast<std::size_t>(next)].right < run_left) {
      prev = next;
      next = runs[static_cast<std::size_t>(next)].next;
    }
    while (cx <= run_right) {
      if (next != NoRun && runs[static_cast<std::size_t>(next)].left <= cx) {
        cx = runs[static_cast<std::size_t>(next)].right + 1;
        prev = next;
        next = runs[static_cast<std::size_t>(next)].next;
        continue;
      }
      const int limit =
          next == NoRun ? run_right
                        : std::min<int>(run_right, runs[static_cast<std::size_t>(next)].left - 1);
      cx = NextColumn<false>(row, cx, limit, borders);
      if (cx > limit) continue;
      prev = found(cx, ny, prev);
      cx = runs[static_cast<std::size_t>(prev)].right + 1;
    }
  };

  // Straight on in the direction `step` (+1 down, -1 up) from the run
  // [left, right] of row ry while the next row holds no found run under this
  // one and one run under it that is not found yet and no other: that run is
  // taken at once, painted, and looked back from only where it reaches past
  // this run's columns. Where the march stops, the next row is looked under.
  // A run found on the next row lies wholly outside this run's columns and
  // ends at a border pixel, so the only pixels of it the march may read are
  // the neighbours of this run's ends, and there the pixel inside, a border
  // pixel, decides alone.
  const auto march = [&](int step, int left, int right, int ry) {
    while (ry + step >= b.y1 && ry + step <= b.y2) {
      const int ny = ry + step;
      // The commonest steps, the land's and the sea's: no run is found on
      // the next row yet, and its run under this one ends within a pixel of
      // this one's ends. A pixel it reaches past this run is the border
      // beside this run, so there is nothing to look back on.
      if (paint != borders[0] && first[static_cast<std::size_t>(ny)] == NoRun) {
        std::uint8_t* next = row_at(ny);
        const std::uint8_t closed = borders[0];
        int near_left = -1, near_right = -1;
        if (next[left] != closed) {
          if (left == b.x1 || next[left - 1] == closed) {
            near_left = left;
          } else if (left - 1 == b.x1 || next[left - 2] == closed) {
            near_left = left - 1;
          }
        } else if (left < right && next[left + 1] != closed) {
          near_left = left + 1;
        }
        if (next[right] != closed) {
          if (right == b.x2 || next[right + 1] == closed) {
            near_right = right;
          } else if (right + 1 == b.x2 || next[right + 2] == closed) {
            near_right = right + 1;
          }
        } else if (right > left && next[right - 1] != closed) {
          near_right = right - 1;
        }
        if (near_left >= 0 && near_right >= 0) {
          if (!gfx::CheckAndPaint(next, near_left, near_right, closed, paint)) break;
          first[static_cast<std::size_t>(ny)] = static_cast<int>(runs.size());
          runs.push_back({near_left, near_right, ny, NoRun});
          left = near_left;
          right = near_right;
          ry = ny;
          continue;
        }
      }
      int prev = NoRun;
      int after = first[static_cast<std::size_t>(ny)];
      while (after != NoRun && runs[static_cast<std::size_t>(after)].right < left) {
        prev = after;
        after = runs[static_cast<std::size_t>(after)].next;
      }
      if (after != NoRun && runs[static_cast<std::size_t>(after)].left <= right) break;
      std::uint8_t* next = row_at(ny);
      int next_left, next_right;
      // With a paint other than the border's, the run through the first
      // open pixel under this one and the last is read to its ends first,
      // then checked and painted in one pass (whose wide writes a read close
      // behind would wait for): a border pixel between the two open pixels
      // means more than one run under this one.
      const bool painted = paint != borders[0];
      if (painted) {
        const int lo =
            next[left] != borders[0] ? left : NextColumn<false>(next, left + 1, right, borders);
        if (lo > right) break;
        const int hi =
            next[right] != borders[0] ? right : PrevColumn<false>(next, right - 1, lo, borders);
        next_left = lo == left ? RunStart(next, left, b.x1, borders) : lo;
        next_right = hi < right || right == b.x2 || next[right + 1] == borders[0]
                         ? hi
                         : NextColumn<true>(next, right + 2, b.x2, borders) - 1;
        if (!gfx::CheckAndPaint(next, next_left, next_right, borders[0], paint)) break;
      } else {
        int open = left;
        if (next[left] == borders[0]) {
          open = NextColumn<false>(next, left + 1, right, borders);
          if (open > right) break;
        }
        // Within this run's columns first, then on past them: runs under
        // runs mostly end within a pixel of each other.
        next_right = NextColumn<true>(next, open, right, borders) - 1;
        if (next_right == right && right < b.x2 && next[right + 1] != borders[0]) {
          next_right = NextColumn<true>(next, right + 2, b.x2, borders) - 1;
        }
        if (next_right < right &&
            NextColumn<false>(next, next_right + 1, right, borders) <= right) {
          break;
        }
        next_left = RunStart(next, open, b.x1, borders);
      }
      ry = ny;
      const int added = static_cast<int>(runs.size());
      (prev == NoRun ? first[static_cast<std::size_t>(ry)]
                     : runs[static_cast<std::size_t>(prev)].next) = added;
      runs.push_back({next_left, next_right, ry, after});
      if (!painted) {
        std::memset(next + next_left, paint, static_cast<std::size_t>(next_right - next_left + 1));
      }
      // Mostly the columns looked back on are the border beside the run
      // behind, a pixel or two, read here one by one.
      const std::uint8_t* back = row_at(ry - step);
      if (next_left < left && !OnlyBorder(back, next_left, left - 1, borders[0])) {
        look_under(ry - step, next_left, left - 1);
      }
      if (next_right > right && !OnlyBorder(back, right + 1, next_right, borders[0])) {
        look_under(ry - step, right + 1, next_right);
      }
      left = next_left;
      right = next_right;
    }
    look_under(ry + step, left, right);
  };

  const int seed_y = static_cast<int>(sy);
  if (row_at(seed_y)[sx] != borders[0]) found(static_cast<int>(sx), seed_y, NoRun);
  while (!pending.empty()) {
    // The fields one by one, as they were stored: a copy of the whole run
    // would wait for the stores to reach the cache.
    const Run& stored = runs[static_cast<std::size_t>(pending.back())];
    const int run_left = stored.left, run_right = stored.right, run_y = stored.y;
    pending.pop_back();
    std::memset(row_at(run_y) + run_left, paint,
                static_cast<std::size_t>(run_right - run_left + 1));
    march(-1, run_left, run_right, run_y);
    march(+1, run_left, run_right, run_y);
  }
  if (runs.capacity() > 4 * ScreenPixelsY) {
    runs = {};
    pending = {};
  }
  gfx::MarkChanged();
}

}  // namespace kestrel
