#include "pane_layout.h"

#include <cstdio>

namespace recopt {

void FillNumbers(ui::ComboBox* c, int from, int to, int step, const char* format) {
  for (int v = from; v <= to; v += step) {
    char t[32];
    std::snprintf(t, sizeof t, format, v);
    c->AddString(t);
  }
}

}  // namespace recopt
