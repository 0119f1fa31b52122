// The mouse cursor: the driver's own, or a software arrow drawn through the
// display services when no driver answers.
#pragma once

#include <array>
#include <cstdint>

namespace kestrel {

struct CursorShape {
  std::array<std::uint16_t, 16> ScreenMask;  // 1 keeps the pixel, 0 clears it
  std::array<std::uint16_t, 16> CursorMask;  // 1 ORs CursorColour in
  std::int16_t HotX, HotY;
};

inline constexpr int CursorShapeCount = 19;
// 1-based; entry 0 is never used. Constant; read by the software cursor.
extern const std::array<CursorShape, CursorShapeCount + 1> CursorShapes;

struct CursorRecord {
  std::int16_t ShowCount = -1;
  bool CursorShown = false;
  std::uint16_t ShapeNumber = 1;
  std::uint16_t CursorColour = 0xFFFF;
  std::uint16_t ImageBytes = 0;
  void* BackgroundImage = nullptr;
  void* ScreenMaskImage = nullptr;
  void* CursorMaskImage = nullptr;
  std::int16_t DrawnX = 0, DrawnY = 0;
};

// Written by ShowMouse, HideMouse and the cursor's reset and image handling
// (part of every MouseReset); read by the same and by MouseExit, which hides a
// shown cursor at program end.
extern CursorRecord CursorState;

void ShowMouse();
void HideMouse();

// Hidden, not shown, the arrow: part of every mouse reset.
void ResetCursor();
// Forgets the three software images without releasing them: program start.
void MarkCursorImagesAbsent();
// Puts the saved block back where the software cursor was last drawn (while
// the display is open) and releases the three images, so that the next draw
// builds them again. Nothing when they are absent.
void ReleaseCursorImages();

}  // namespace kestrel
