// Recording and replaying drawings (see graphics_memo.h).
#include "machine/graphics_memo.h"

#include <cmath>
#include <cstring>

#include "machine/graphics_state.h"

namespace kestrel {

namespace {

// The display settings field by field, without the change counter, so that
// equal settings give equal bytes; then the frame.
struct Settings {
  // Every field is a 4-byte integer, so the struct has no padding whose stray bytes could make
  // equal settings fail the memcmp in MatchesNow.
  std::int32_t open, video_mode, clip;
  std::int32_t x1, y1, x2, y2;
  std::int32_t colour, fill_pattern, fill_colour, font, direction, size;
  std::int32_t cp_x, cp_y;
};

Settings SettingsNow() {
  const gfx::GraphState& s = gfx::State;
  // The values are matched to the fields by position, so this order must follow the declaration in
  // Settings.
  return {s.open,           s.video_mode,  s.clip, s.viewport.x1, s.viewport.y1,  s.viewport.x2, s.viewport.y2,
          s.colour,         s.fill_pattern, s.fill_colour,         s.font,        s.direction,   s.size,
          s.cp_x,           s.cp_y};
}

constexpr std::size_t SnapshotBytes = sizeof(Settings) + gfx::FrameBytes;

void TakeSnapshot(std::vector<std::uint8_t>& into) {
  into.resize(SnapshotBytes);
  const Settings s = SettingsNow();
  std::memcpy(into.data(), &s, sizeof s);
  std::memcpy(into.data() + sizeof s, gfx::Frame.data(), gfx::FrameBytes);
}

bool MatchesNow(const std::vector<std::uint8_t>& snapshot) {
  const Settings s = SettingsNow();
  // The size test comes first because a memo that has recorded nothing holds an empty vector; the
  // short settings compare then spares most mismatches the whole frame.
  return snapshot.size() == SnapshotBytes && std::memcmp(snapshot.data(), &s, sizeof s) == 0 &&
         std::memcmp(snapshot.data() + sizeof s, gfx::Frame.data(), gfx::FrameBytes) == 0;
}

void PutBack(const std::vector<std::uint8_t>& snapshot) {
  Settings s;
  std::memcpy(&s, snapshot.data(), sizeof s);
  gfx::GraphState& g = gfx::State;
  g.open = s.open != 0;
  g.video_mode = static_cast<std::uint8_t>(s.video_mode);
  g.clip = s.clip != 0;
  g.viewport = {s.x1, s.y1, s.x2, s.y2};
  g.colour = static_cast<std::uint16_t>(s.colour);
  g.fill_pattern = static_cast<std::uint16_t>(s.fill_pattern);
  g.fill_colour = static_cast<std::uint16_t>(s.fill_colour);
  g.font = static_cast<std::uint16_t>(s.font);
  g.direction = static_cast<std::uint16_t>(s.direction);
  g.size = static_cast<std::uint16_t>(s.size);
  g.cp_x = s.cp_x;
  g.cp_y = s.cp_y;
  std::memcpy(gfx::Frame.data(), snapshot.data() + sizeof s, gfx::FrameBytes);
  // The change counter is not in the snapshot: it moves forward here, so a replay counts as a new
  // frame version.
  gfx::MarkChanged();
}

// Equal values with equal signs: a drawing computes the same from both.
bool SameInputs(const DrawingInputs& a, const DrawingInputs& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // 0.0 == -0.0 holds, so the sign bits are compared too; a NaN equals nothing, itself included,
    // and so forces a fresh drawing.
    if (!(a[i] == b[i]) || std::signbit(a[i]) != std::signbit(b[i])) return false;
  }
  return true;
}

}  // namespace

bool DrawingMemo::RecordedFor(const DrawingInputs& inputs) const {
  return complete_ && SameInputs(inputs, inputs_);
}

// The snapshots keep their storage for the next recording.
void DrawingMemo::Forget() {
  // The flag is what blocks a replay, since a drawing with no inputs would still match the emptied
  // list.
  complete_ = false;
  inputs_.clear();
}

bool DrawingMemo::Replay(const DrawingInputs& inputs) {
  if (!RecordedFor(inputs) || !MatchesNow(start_)) return false;
  PutBack(end_);
  return true;
}

void DrawingMemo::RecordStart(const DrawingInputs& inputs) {
  // Cleared before anything is overwritten, so an exception from here until RecordEnd cannot leave
  // the new start paired with the old end.
  complete_ = false;
  inputs_ = inputs;
  TakeSnapshot(start_);
}

void DrawingMemo::RecordEnd() {
  TakeSnapshot(end_);
  complete_ = true;
}

}  // namespace kestrel
