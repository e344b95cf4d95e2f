// The root interface: reference counting and asking an object for another of its interfaces.
#pragma once

#include "com/guid.h"
#include "com/hresult.h"

// Gives an interface its identifier: `ZPT_INTERFACE("{...}")` inside the struct.
#define ZPT_INTERFACE(text) static constexpr ::com::IID iid = ::com::makeGuid(text)
// An interface that extends another names it so QueryInterface also answers the base's id.
#define ZPT_INTERFACE_BASE(B) using Base = B

namespace com {

struct IUnknown {
  ZPT_INTERFACE("{00000000-0000-0000-C000-000000000046}");
  [[nodiscard]] virtual HRESULT QueryInterface(REFIID iid, void** out) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  virtual ~IUnknown() = default;
};

inline constexpr IID IID_IUnknown = IUnknown::iid;

}  // namespace com
