// The programs' debug-line routine. It looks up udp_printf in the outside
// debug library "gProbe.dll" (libgProbe.so in the program folder) at run
// time; without that library it silently does nothing.
#pragma once

#include <cstdarg>

// Sends one line (at most 1023 characters) to "127.0.0.1". -1 when the
// library or its entry is missing, else what udp_printf returns (0 sent, -1 failure).
int UdpDebugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The same to a given host (the playback viewer takes its debug host from its settings).
int UdpDebugPrintfTo(const char* host, const char* format, ...) __attribute__((format(printf, 2, 3)));
int UdpDebugVPrintfTo(const char* host, const char* format, va_list args);
