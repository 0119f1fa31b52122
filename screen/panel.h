// The side panel: rules, command list, statistics, colour legend.
#pragma once

#include <cstdint>

namespace kestrel {

// The top of each command's line on the panel, named by the command's key. A
// click in the line's 9-pixel band does what the key does.
inline constexpr std::int16_t PanelLineF1 = 50;
inline constexpr std::int16_t PanelLineF2 = 60;
inline constexpr std::int16_t PanelLineF3 = 70;
inline constexpr std::int16_t PanelLineF4 = 80;
inline constexpr std::int16_t PanelLineF5 = 90;
inline constexpr std::int16_t PanelLineF6 = 100;
inline constexpr std::int16_t PanelLineF7 = 110;
inline constexpr std::int16_t PanelLineF8 = 120;
inline constexpr std::int16_t PanelLineF9 = 130;
inline constexpr std::int16_t PanelLineF10 = 140;
inline constexpr std::int16_t PanelLineKey1 = 180;
inline constexpr std::int16_t PanelLineKey2 = 190;
inline constexpr std::int16_t PanelLineKey3 = 200;
inline constexpr std::int16_t PanelLineKey4 = 210;
inline constexpr std::int16_t PanelLineKey5 = 220;
inline constexpr std::int16_t PanelLineKey0 = 270;

// Rules, green land fill from (1, 1), every panel text. Leaves the colour at
// ColOther.
void DrawPanel();

// Whether the lines of the free keys F7 and F8 name the extra commands. Set by
// the shell with its extras switch before the first panel is drawn; read by
// DrawPanel.
void SetPanelExtras(bool shown);
bool PanelShowsExtras();

}  // namespace kestrel
