#include "device/lib/jsonchk.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Character classes.
enum Class : int8_t {
  C_SPACE,
  C_WHITE,
  C_LCURB,
  C_RCURB,
  C_LSQRB,
  C_RSQRB,
  C_COLON,
  C_COMMA,
  C_QUOTE,
  C_BACKS,
  C_SLASH,
  C_PLUS,
  C_MINUS,
  C_POINT,
  C_ZERO,
  C_DIGIT,
  C_LOW_A,
  C_LOW_B,
  C_LOW_C,
  C_LOW_D,
  C_LOW_E,
  C_LOW_F,
  C_LOW_L,
  C_LOW_N,
  C_LOW_R,
  C_LOW_S,
  C_LOW_T,
  C_LOW_U,
  C_ABCDF,
  C_E,
  C_ETC,
  NR_CLASSES
};

// States. FS (a point seen, no fraction digit yet) keeps "1." from passing as a number.
enum State : int8_t {
  GO,
  OK,
  OB,
  KE,
  CO,
  VA,
  AR,
  ST,
  ES,
  U1,
  U2,
  U3,
  U4,
  MI,
  ZE,
  IN,
  FS,
  FR,
  E1,
  E2,
  E3,
  T1,
  T2,
  T3,
  F1,
  F2,
  F3,
  F4,
  N1,
  N2,
  N3,
  NR_STATES
};

// Actions on the mode stack, stored as negative table entries.
enum Action : int8_t {
  REJECT = -1,
  COLON = -2,
  COMMA = -3,
  STRING_END = -4,
  ARRAY_BEGIN = -5,
  OBJECT_BEGIN = -6,
  ARRAY_END = -7,
  OBJECT_END = -8,
  EMPTY_OBJECT_END = -9
};

enum Mode { MODE_ARRAY, MODE_DONE, MODE_KEY, MODE_OBJECT };

constexpr std::array<int8_t, 128> makeClasses() {
  std::array<int8_t, 128> c{};
  for (int i = 0; i < 128; ++i) c[i] = i < 32 ? -1 : C_ETC;  // control characters are refused
  c[' '] = C_SPACE;
  c['\t'] = c['\n'] = c['\r'] = C_WHITE;
  c['{'] = C_LCURB;
  c['}'] = C_RCURB;
  c['['] = C_LSQRB;
  c[']'] = C_RSQRB;
  c[':'] = C_COLON;
  c[','] = C_COMMA;
  c['"'] = C_QUOTE;
  c['\\'] = C_BACKS;
  c['/'] = C_SLASH;
  c['+'] = C_PLUS;
  c['-'] = C_MINUS;
  c['.'] = C_POINT;
  c['0'] = C_ZERO;
  for (int d = '1'; d <= '9'; ++d) c[d] = C_DIGIT;
  c['a'] = C_LOW_A;
  c['b'] = C_LOW_B;
  c['c'] = C_LOW_C;
  c['d'] = C_LOW_D;
  c['e'] = C_LOW_E;
  c['f'] = C_LOW_F;
  c['l'] = C_LOW_L;
  c['n'] = C_LOW_N;
  c['r'] = C_LOW_R;
  c['s'] = C_LOW_S;
  c['t'] = C_LOW_T;
  c['u'] = C_LOW_U;
  for (int h = 'A'; h <= 'F'; ++h) c[h] = C_ABCDF;
  c['E'] = C_E;
  return c;
}

using Table = std::array<std::array<int8_t, NR_CLASSES>, NR_STATES>;

// The transitions, written from the grammar: where a value may start, how each token goes on,
// and where a finished number hands over to the structure around it.
constexpr Table makeTable() {
  Table t{};
  for (auto& row : t)
    for (auto& cell : row) cell = REJECT;
  auto on = [&t](State s, Class c, int next) { t[s][c] = static_cast<int8_t>(next); };
  auto blanks = [&](State s) {
    on(s, C_SPACE, s);
    on(s, C_WHITE, s);
  };
  auto valueStart = [&](State s) {
    blanks(s);
    on(s, C_LCURB, OBJECT_BEGIN);
    on(s, C_LSQRB, ARRAY_BEGIN);
    on(s, C_QUOTE, ST);
    on(s, C_MINUS, MI);
    on(s, C_ZERO, ZE);
    on(s, C_DIGIT, IN);
    on(s, C_LOW_T, T1);
    on(s, C_LOW_F, F1);
    on(s, C_LOW_N, N1);
  };
  auto valueEnd = [&](State s) {  // what may follow a complete value
    on(s, C_SPACE, OK);
    on(s, C_WHITE, OK);
    on(s, C_RCURB, OBJECT_END);
    on(s, C_RSQRB, ARRAY_END);
    on(s, C_COMMA, COMMA);
  };
  auto hex = [&](State s, State next) {
    on(s, C_ZERO, next);
    on(s, C_DIGIT, next);
    on(s, C_ABCDF, next);
    on(s, C_E, next);
    for (Class c : {C_LOW_A, C_LOW_B, C_LOW_C, C_LOW_D, C_LOW_E, C_LOW_F}) on(s, c, next);
  };

  blanks(GO);
  on(GO, C_LCURB, OBJECT_BEGIN);
  on(GO, C_LSQRB, ARRAY_BEGIN);  // a text is an object or array
  blanks(OK);
  on(OK, C_RCURB, OBJECT_END);
  on(OK, C_RSQRB, ARRAY_END);
  on(OK, C_COMMA, COMMA);
  blanks(OB);
  on(OB, C_RCURB, EMPTY_OBJECT_END);
  on(OB, C_QUOTE, ST);
  blanks(KE);
  on(KE, C_QUOTE, ST);
  blanks(CO);
  on(CO, C_COLON, COLON);
  valueStart(VA);
  valueStart(AR);
  on(AR, C_RSQRB, ARRAY_END);

  for (int c = 0; c < NR_CLASSES; ++c) on(ST, static_cast<Class>(c), ST);
  on(ST, C_WHITE, REJECT);  // raw tab, LF, CR inside a string
  on(ST, C_QUOTE, STRING_END);
  on(ST, C_BACKS, ES);
  for (Class c : {C_QUOTE, C_BACKS, C_SLASH, C_LOW_B, C_LOW_F, C_LOW_N, C_LOW_R, C_LOW_T}) on(ES, c, ST);
  on(ES, C_LOW_U, U1);
  hex(U1, U2);
  hex(U2, U3);
  hex(U3, U4);
  hex(U4, ST);

  on(MI, C_ZERO, ZE);
  on(MI, C_DIGIT, IN);
  valueEnd(ZE);
  on(ZE, C_POINT, FS);
  on(ZE, C_LOW_E, E1);
  on(ZE, C_E, E1);
  valueEnd(IN);
  on(IN, C_ZERO, IN);
  on(IN, C_DIGIT, IN);
  on(IN, C_POINT, FS);
  on(IN, C_LOW_E, E1);
  on(IN, C_E, E1);
  on(FS, C_ZERO, FR);
  on(FS, C_DIGIT, FR);
  valueEnd(FR);
  on(FR, C_ZERO, FR);
  on(FR, C_DIGIT, FR);
  on(FR, C_LOW_E, E1);
  on(FR, C_E, E1);
  on(E1, C_PLUS, E2);
  on(E1, C_MINUS, E2);
  on(E1, C_ZERO, E3);
  on(E1, C_DIGIT, E3);
  on(E2, C_ZERO, E3);
  on(E2, C_DIGIT, E3);
  valueEnd(E3);
  on(E3, C_ZERO, E3);
  on(E3, C_DIGIT, E3);

  on(T1, C_LOW_R, T2);
  on(T2, C_LOW_U, T3);
  on(T3, C_LOW_E, OK);
  on(F1, C_LOW_A, F2);
  on(F2, C_LOW_L, F3);
  on(F3, C_LOW_S, F4);
  on(F4, C_LOW_E, OK);
  on(N1, C_LOW_U, N2);
  on(N2, C_LOW_L, N3);
  on(N3, C_LOW_L, OK);
  return t;
}

constexpr std::array<int8_t, 128> kClass = makeClasses();
constexpr Table kTable = makeTable();

bool push(JSONCHK* jc, int mode) {
  if (jc->top + 1 >= jc->depth) return false;
  jc->stack[++jc->top] = mode;
  return true;
}

bool pop(JSONCHK* jc, int mode) {
  if (jc->top < 0 || jc->stack[jc->top] != mode) return false;
  --jc->top;
  return true;
}

// One step; false rejects.
inline bool step(JSONCHK* jc, unsigned char ch) {
  int cls = ch >= 128 ? static_cast<int>(C_ETC) : kClass[ch];
  if (cls < 0) return false;
  int next = kTable[jc->state][cls];
  if (next >= 0) {
    jc->state = next;
    return true;
  }
  switch (next) {
    case EMPTY_OBJECT_END:
      if (!pop(jc, MODE_KEY)) return false;
      jc->state = OK;
      return true;
    case OBJECT_END:
      if (!pop(jc, MODE_OBJECT)) return false;
      jc->state = OK;
      return true;
    case ARRAY_END:
      if (!pop(jc, MODE_ARRAY)) return false;
      jc->state = OK;
      return true;
    case OBJECT_BEGIN:
      if (!push(jc, MODE_KEY)) return false;
      jc->state = OB;
      return true;
    case ARRAY_BEGIN:
      if (!push(jc, MODE_ARRAY)) return false;
      jc->state = AR;
      return true;
    case STRING_END:
      if (jc->top < 0) return false;
      if (jc->stack[jc->top] == MODE_KEY) jc->state = CO;
      else if (jc->stack[jc->top] == MODE_ARRAY || jc->stack[jc->top] == MODE_OBJECT) jc->state = OK;
      else return false;
      return true;
    case COMMA:
      if (jc->top < 0) return false;
      if (jc->stack[jc->top] == MODE_OBJECT) {
        jc->stack[jc->top] = MODE_KEY;
        jc->state = KE;
      } else if (jc->stack[jc->top] == MODE_ARRAY) {
        jc->state = VA;
      } else {
        return false;
      }
      return true;
    case COLON:
      if (jc->top < 0 || jc->stack[jc->top] != MODE_KEY) return false;
      jc->stack[jc->top] = MODE_OBJECT;
      jc->state = VA;
      return true;
    default: return false;
  }
}

bool complete(const JSONCHK* jc) { return jc->state == OK && jc->top == 0 && jc->stack[0] == MODE_DONE; }

}  // namespace

JSONCHK* JSONCHK_New(int depth) {
  if (depth < 1) return nullptr;
  auto* jc = static_cast<JSONCHK*>(std::malloc(sizeof(JSONCHK)));
  if (jc == nullptr) return nullptr;
  jc->stack = static_cast<int*>(std::malloc(sizeof(int) * static_cast<size_t>(depth)));
  if (jc->stack == nullptr) {
    std::free(jc);
    return nullptr;
  }
  jc->state = GO;
  jc->depth = depth;
  jc->top = -1;
  push(jc, MODE_DONE);
  return jc;
}

void JSONCHK_Free(JSONCHK* jc) {
  if (jc == nullptr) return;
  std::free(jc->stack);
  std::free(jc);
}

int JSONCHK_Char(JSONCHK* jc, int ch) {
  if (jc == nullptr) return 0;
  if (ch < 0 || ch > 255 || !step(jc, static_cast<unsigned char>(ch))) {
    JSONCHK_Free(jc);
    return 0;
  }
  return 1;
}

int JSONCHK_Done(JSONCHK* jc) {
  if (jc == nullptr) return 0;
  bool ok = complete(jc);
  JSONCHK_Free(jc);
  return ok;
}

int JSONCHK_CheckLen(const char* text, size_t len, int depth) {
  if (text == nullptr && len > 0) return -1;
  JSONCHK* jc = JSONCHK_New(depth);
  if (jc == nullptr) return -1;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  for (size_t i = 0; i < len; ++i) {
    if (!step(jc, p[i])) {
      JSONCHK_Free(jc);
      return -1;
    }
  }
  return JSONCHK_Done(jc) ? 0 : -ENOENT;
}

int JSONCHK_Check(const char* text, int depth) {
  if (text == nullptr) return -1;
  return JSONCHK_CheckLen(text, std::strlen(text), depth);
}
