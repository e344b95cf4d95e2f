#pragma once
// The exports of libZPTDll.so for host programs (load it by absolute path and look them up).
#include <cstdint>

#define ZPTDLL_EXPORT __attribute__((visibility("default")))

extern "C" {
// mode 0..4; in/out: the host's records (212 bytes in mode 1, 593 otherwise). 0 for a null
// record, 2 cancelled, 1 after OK (the record written to out in modes 0, 1, 3, back into in in
// modes 2 and 4; nothing with viewOnly or another mode).
ZPTDLL_EXPORT int fnShowSaveDialog(unsigned mode, int viewOnly, void* in, void* out) noexcept;
// The same with the overview list's camera records (2588 bytes each; null ends; at most 50).
ZPTDLL_EXPORT int fnShowSaveDialogEx(unsigned mode, int viewOnly, void* in, void* out, const void* const* cams,
                                     int count) noexcept;
ZPTDLL_EXPORT unsigned long long GetBuildNumber(const char* time, const char* date, int base) noexcept;
ZPTDLL_EXPORT unsigned long long GetDllBuildNumber() noexcept;
ZPTDLL_EXPORT int udp_printf(const char* host, const char* format, ...) noexcept __attribute__((format(printf, 2, 3)));
}

using FnShowSaveDialog = int (*)(unsigned, int, void*, void*);
using FnShowSaveDialogEx = int (*)(unsigned, int, void*, void*, const void* const*, int);
using FnGetBuildNumber = unsigned long long (*)(const char*, const char*, int);
using FnGetDllBuildNumber = unsigned long long (*)();
