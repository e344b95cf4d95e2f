// The interface and class ids the test server offers.
#pragma once

#include "com/unknown.h"

struct ITestCounter : com::IUnknown {
  ZPT_INTERFACE("{5D4C1E0A-7B1F-4E52-9C33-1A2B3C4D5E01}");
  virtual int Next() = 0;
};

inline constexpr com::CLSID CLSID_TestCounter = com::makeGuid("{5D4C1E0A-7B1F-4E52-9C33-1A2B3C4D5E02}");
