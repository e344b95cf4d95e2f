#pragma once
// The registry-store entries of the filter and its property page: class ids with their library,
// and the filter's registration data (name, merit, pins) under the source-filter category.
#include <string>

#include "com/hresult.h"

namespace zpt {

inline constexpr const char* kFilterName = "ZPTNet H.264 Source Filter";
inline constexpr const char* kPageName = "ZPTNet H.264 Property Page";
inline constexpr std::uint32_t kFilterMerit = 0x200000;
// The category filters register under (legacy DirectShow filters).
inline constexpr const char* kFilterCategory = "{083863F1-70DE-11D0-BD40-00A0C911CE86}";

com::HRESULT registerServer(const std::string& libraryPath);
com::HRESULT unregisterServer();

}  // namespace zpt
