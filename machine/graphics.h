// Display services in the BGI model: one indexed 640x480 screen with 16
// colours, a current colour, current position, viewport, fill style and text
// style. Coordinates are relative to the current viewport's top-left corner.
// Every drawing, text or style operation while no display is open writes
// "BGI Error: Graphics not initialized (use InitGraph)" and ends the program
// with status 1. Implemented by machine/graphics_*.cpp over the state they
// share in graphics_state.h.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kestrel {

inline constexpr int ScreenPixelsX = 640;
inline constexpr int ScreenPixelsY = 480;

inline constexpr std::int16_t VGA = 9;    // graphics driver number
inline constexpr std::int16_t VGAHi = 2;  // 640x480, 16 colours
inline constexpr std::int16_t grNotDetected = -2;

// PutImage modes.
inline constexpr std::uint16_t CopyPut = 0;
inline constexpr std::uint16_t XorPut = 1;
inline constexpr std::uint16_t OrPut = 2;
inline constexpr std::uint16_t AndPut = 3;

inline constexpr std::uint16_t SolidFill = 1;
inline constexpr std::uint16_t DefaultFont = 0;  // 8x8 bitmap
inline constexpr std::uint16_t TriplexFont = 1;  // stroked
inline constexpr std::uint16_t HorizDir = 0;

inline constexpr std::uint8_t TextVideoMode = 0x03;      // 80x25 colour text
inline constexpr std::uint8_t GraphicsVideoMode = 0x12;  // 640x480x16

// Opens the screen through the host. On success `driver` stays VGA, the
// viewport is the whole screen with clipping on; on failure `driver` becomes
// grNotDetected and nothing is open.
void InitGraph(std::int16_t& driver, std::int16_t& mode, const std::string& path);
void CloseGraph();
void TextMode(std::int16_t mode);
bool GraphicsOpen();

void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
void ClearViewPort();
void SetColor(std::uint16_t colour);
std::uint16_t GetColor();

// Lines are Bresenham with both end points drawn; clipping only removes
// pixels. Coordinates may lie anywhere in the int range.
void Line(int x1, int y1, int x2, int y2);
void MoveTo(int x, int y);
void LineTo(int x, int y);
// MoveTo the first point and LineTo each of the others, pixel for pixel and
// position for position; x and y have one size.
void DrawPolyline(std::span<const std::int16_t> x, std::span<const std::int16_t> y);
void MoveRel(int dx, int dy);
int GetX();
int GetY();
void Circle(int x, int y, std::uint16_t radius);

void SetFillStyle(std::uint16_t pattern, std::uint16_t colour);
// Border fill, 4-connected, bounded by the viewport when clipping is on and by
// the screen when it is off.
void FloodFill(int x, int y, std::uint16_t border);

void SetTextStyle(std::uint16_t font, std::uint16_t direction, std::uint16_t size);
// Texts are code page 437. The text's top-left corner is at the point.
void OutTextXY(int x, int y, std::string_view text);
// Draws at the current position and advances it by the text's width.
void OutText(std::string_view text);
int TextWidth(std::string_view text);

// Saved image blocks: inclusive corners; a block read with GetImage and put
// back with CopyPut restores the screen exactly; OrPut and AndPut combine the
// colour numbers bit by bit. PutImage ignores clipping: a block starting left
// of or above the screen, or whose last column lies right of column 639, is
// not drawn; a block reaching below row 479 is cut there.
std::uint16_t ImageSize(int x1, int y1, int x2, int y2);
void GetImage(int x1, int y1, int x2, int y2, void* block);
void PutImage(int x, int y, const void* block, std::uint16_t mode);

void PutPixel(int x, int y, std::uint16_t colour);
std::uint16_t GetPixel(int x, int y);
std::uint16_t GetMaxColor();
std::int16_t GetMaxX();
std::int16_t GetMaxY();

// The BIOS current-video-mode byte: TextVideoMode until InitGraph, then
// GraphicsVideoMode until CloseGraph or TextMode.
std::uint8_t CurrentVideoMode();

// For the hosts: the screen as 640x480 palette indices, row by row, and a
// counter that changes whenever a pixel may have changed.
const std::uint8_t* FramePixels();
std::uint32_t FrameVersion();

}  // namespace kestrel
