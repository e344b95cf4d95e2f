#pragma once
// The control's type information, compiled in: every property and method of _DZPTViewerCtrl
// with its dispatch id and types, and the type library's names and strings.
#include "com/dispatch.h"

namespace zpt {

const com::DispatchTable& viewerDispatchTable();

inline constexpr const char* kViewerTypeLibrary = "ZPTVIEWERCTRLLib";
inline constexpr const char* kViewerTypeLibraryHelp = "ZPTViewerCtrl.hlp";
inline constexpr const char* kViewerTypeLibraryText = "ZPTViewerCtrl ActiveX Control module";
inline constexpr const char* kViewerDispatchText = "Dispatch interface for ZPTViewerCtrl Control";
inline constexpr const char* kViewerEventsText = "Event interface for ZPTViewerCtrl Control";
inline constexpr const char* kViewerClassText = "ZPTViewerCtrl Control";

// The control's string table.
const char* viewerString(int id);  // 1, 2, 200; "" for others

}  // namespace zpt
