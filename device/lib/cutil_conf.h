#pragma once
// The device's settings files: one key=value pair per line under "/etc". Lookups copy the value of
// the first line that carries the key; rewrites replace every line of the key through a temporary
// file that doubles as the writers' lock.
#include <cstddef>

// One key/value pair of a line. `line` is modified in place; key and value point into it.
// Returns 1 when the line carries a pair, 0 for blank, comment ('#') and section ('[') lines.
int CUTIL_ParseConfLine(char* line, char separator, char** key, char** value);

// Lookups: 0 with the value copied (cut to size - 1 characters), -1 when the file cannot be
// opened or no line carries the key (the buffer is then left unchanged).
// The line's key begins with `key` (at most 63 characters).
int CUTIL_GetConfValue(const char* path, const char* key, char* value, size_t size);
// The line's key equals `key` (at most 1023 characters).
int CUTIL_GetConfValueExact(const char* path, const char* key, char* value, size_t size);
// The line's key begins with `key`, lines split at `separator`.
int CUTIL_GetConfValueSep(const char* path, const char* key, char* value, size_t size, char separator);

// Rewrites. The line whose key equals `key` (blanks before the key skipped as the lookup skips
// them) is replaced; without one the pair is appended. Keys and values holding CR or LF, and keys
// holding the separator, are refused with -1.
// 0; -1 when "/etc/temp.conf" is held by a live writer or the file cannot be opened; -ENOENT when
// the temporary file cannot be created; -ESRCH when the final rename fails.
int CUTIL_SetConfValue(const char* path, const char* key, const char* value);
// As above with another separator (temporary file "<path>.tmp"); 0 or -1.
int CUTIL_SetConfValueSep(char separator, const char* path, const char* key, const char* value);
// As CUTIL_SetConfValue through the caller's temporary file; 0 or -1.
int CUTIL_SetFileValue(const char* path, const char* temp_path, const char* key, const char* value);
