#pragma once
// Streaming syntax check of JSON text (RFC 4627: the text is an object or an array) with bounded
// nesting: a pushdown automaton over character classes.
#include <cstddef>

struct JSONCHK {
  int state;   // 0 = start
  int depth;   // capacity of the mode stack
  int top;     // -1 = empty
  int* stack;  // modes: 0 array, 1 done, 2 key, 3 object
};

// A checker whose stack holds at most depth modes (the outermost "done" counts); nullptr when
// depth is below 1 or memory is short.
JSONCHK* JSONCHK_New(int depth);
// Non-zero when the character is accepted; 0 when it is rejected, and the checker is then freed.
int JSONCHK_Char(JSONCHK* jc, int ch);
// Non-zero when the text fed so far is complete; frees the checker either way.
int JSONCHK_Done(JSONCHK* jc);
void JSONCHK_Free(JSONCHK* jc);

// 0 when the text is complete JSON, -1 when a character is rejected, -ENOENT when every character
// was accepted but the text ends early (or is only white space).
int JSONCHK_Check(const char* text, int depth);
// The same over exactly len bytes (a NUL inside is a rejected control character).
int JSONCHK_CheckLen(const char* text, size_t len, int depth);
