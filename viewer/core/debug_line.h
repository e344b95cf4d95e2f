#pragma once
// The viewer's debug lines: the programs' routine, sent to the debug host of the viewer's
// settings (127.0.0.1 until the settings name one).
#include <string>

namespace viewer {

void setDebugHost(const std::string& host);
void debugLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The system's error text for errno-style code `error`, for the lines above.
std::string errorText(int error);

}  // namespace viewer
