#pragma once
// Where the library's few diagnostic lines go. Without a hook they go to standard error.
namespace netlib {

using DebugLineHook = void (*)(const char* line);

void setDebugLineHook(DebugLineHook hook);
void debugLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace netlib
