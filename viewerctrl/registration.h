#pragma once
// Self-registration of libZPTViewerCtrl.so in the registry store: the type library, then the
// control class with its programmatic identifier, threading model and status bits.
#include <string>

#include "com/hresult.h"

namespace zpt {

inline constexpr com::HRESULT SELFREG_E_TYPELIB = com::hr(0x80040200);
inline constexpr com::HRESULT SELFREG_E_CLASS = com::hr(0x80040201);
inline constexpr unsigned kViewerMiscStatus = 0x20191;

com::HRESULT registerViewerServer(const std::string& libraryPath);
com::HRESULT unregisterViewerServer();

}  // namespace zpt
