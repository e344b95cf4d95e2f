// A fixed table of system colours and metrics, so every screen looks the same on every
// machine (and screenshots are comparable), and the application look that uses them.
#pragma once

#include "ui/color.h"

namespace ui {

// Colour indexes (the Windows numbering).
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;

// Metric indexes (the Windows numbering).
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CXEDGE = 45;
constexpr int SM_CYEDGE = 46;
constexpr int SM_CXMENUCHECK = 71;
constexpr int SM_CYMENUCHECK = 72;
constexpr int SM_CMONITORS = 80;

// Unknown indexes give 0.
COLORREF GetSysColor(int index);
// Screen sizes come from the primary monitor; the rest are fixed.
int GetSystemMetrics(int index);

// Fusion style, the palette from the table and the default font, on the running
// QApplication. Programs and tests call it once after creating the application.
void ApplyFixedLook();

}  // namespace ui
