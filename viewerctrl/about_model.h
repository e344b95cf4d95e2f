#pragma once
// What the About box lists: the version values of the control's module, the source filter's
// module and the decoder library, row by row, without a display.
#include <string>
#include <vector>

namespace zpt {

struct AboutRow {
  std::string label;
  std::string value;
};

inline constexpr const char* kAboutTabs[3] = {"ZPTViewerCtrl.ocx", "ZPTNetSource.ax", "avcodec.dll"};

// The nine rows of a tab (0..2). A module registered by class id that cannot be read shows
// "Read error" in the first eight rows and the registered path in the last; tab 2 gives no rows
// when the decoder library cannot be read.
std::vector<AboutRow> aboutRows(int tab);
// "ZPTViewerCtrl ActiveX Control, Version %s" with the control module's file version.
std::string aboutVersionText();
std::string aboutNotice(int year);

}  // namespace zpt
