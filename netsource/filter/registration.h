#pragma once
// The registry-store entries of the filter and its property page: class ids with their library,
// and the filter's registration data (name, merit, pins) under the source-filter category. The
// classes themselves are the library's class table (filter_classes.h).
#include <span>
#include <string>
#include <vector>

#include "com/class_table.h"
#include "com/hresult.h"

namespace zpt {

inline constexpr const char* kFilterName = "ZPTNet H.264 Source Filter";
inline constexpr const char* kPageName = "ZPTNet H.264 Property Page";
inline constexpr std::uint32_t kFilterMerit = 0x200000;
// The category filters register under (legacy DirectShow filters).
inline constexpr const char* kFilterCategory = "{083863F1-70DE-11D0-BD40-00A0C911CE86}";

// The filter's key under its category, and the values there (name, class id, merit, pins).
std::string filterInstanceKey();
std::vector<com::ClassValue> filterDataValues();

// Every class of the table written (one edit: all or nothing), or every class's keys removed.
com::HRESULT registerServer(std::span<const com::ClassEntry> classes, const std::string& libraryPath);
com::HRESULT unregisterServer(std::span<const com::ClassEntry> classes);

}  // namespace zpt
