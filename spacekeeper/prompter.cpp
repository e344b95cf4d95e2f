#include "spacekeeper/prompter.h"

#include <cstdio>

namespace keeper {
namespace {
Prompter& Current() {
  static Prompter p;
  return p;
}
}  // namespace

void ShowMessageBox(const std::string& caption, const std::string& text) {
  if (Current()) {
    Current()(caption, text);
    return;
  }
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

void SetPrompter(Prompter prompter) { Current() = std::move(prompter); }

}  // namespace keeper
