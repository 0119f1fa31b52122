// A drawing remembered by the screen and display settings it started from
// and those it left. A drawing that depends on nothing but the screen, the
// settings and some values of its own leaves the same result whenever it
// starts from the same three, so the memo can put that result back instead
// of drawing again.
#pragma once

#include <cstdint>
#include <vector>

namespace kestrel {

// The values besides the screen and the settings that a drawing depends on.
using DrawingInputs = std::vector<long double>;

class DrawingMemo {
 public:
  // `draw` run as if afresh: when a drawing was recorded here with equal
  // `inputs` from the very screen and settings there are now, they are put
  // back as it left them; otherwise `draw` runs and is recorded. A drawing
  // that ends by leaving (an exception) leaves nothing recorded.
  template <typename Draw>
  void Run(const DrawingInputs& inputs, Draw draw) {
    if (Replay(inputs)) return;
    RecordStart(inputs);
    draw();
    RecordEnd();
  }

  // True when a drawing is recorded for these inputs, whatever its start.
  bool RecordedFor(const DrawingInputs& inputs) const;
  void Forget();

 private:
  bool Replay(const DrawingInputs& inputs);
  void RecordStart(const DrawingInputs& inputs);
  void RecordEnd();

  bool complete_ = false;
  DrawingInputs inputs_;
  std::vector<std::uint8_t> start_, end_;  // settings and frame, as bytes
};

}  // namespace kestrel
