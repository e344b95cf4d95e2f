// The running-object table: objects registered under a display name for tools to find. Kept
// per process; the table holds a reference to each object until it is revoked.
#pragma once

#include <string>
#include <vector>

#include "com/memory.h"
#include "com/object.h"
#include "com/ptr.h"

namespace com {

inline constexpr HRESULT MK_S_MONIKERALREADYREGISTERED = hr(0x000401E7);
inline constexpr DWORD ROTFLAGS_REGISTRATIONKEEPSALIVE = 1;

// Only item monikers are made here; the display name is the delimiter followed by the item.
struct IMoniker : IUnknown {
  ZPT_INTERFACE("{0000000F-0000-0000-C000-000000000046}");
  [[nodiscard]] virtual HRESULT GetDisplayName(BSTR* name) = 0;
};
[[nodiscard]] HRESULT CreateItemMoniker(LPCOLESTR delimiter, LPCOLESTR item, IMoniker** moniker);

struct IRunningObjectTable : IUnknown {
  ZPT_INTERFACE("{00000010-0000-0000-C000-000000000046}");
  [[nodiscard]] virtual HRESULT Register(DWORD flags, IUnknown* object, IMoniker* name, DWORD* cookie) = 0;
  [[nodiscard]] virtual HRESULT Revoke(DWORD cookie) = 0;
  [[nodiscard]] virtual HRESULT IsRunning(IMoniker* name) = 0;
  [[nodiscard]] virtual HRESULT GetObject(IMoniker* name, IUnknown** object) = 0;
};
[[nodiscard]] HRESULT GetRunningObjectTable(DWORD reserved, IRunningObjectTable** table);

// Display names of everything registered, in the order of registering (for tests and tools).
std::vector<std::string> runningObjectNames();

}  // namespace com
