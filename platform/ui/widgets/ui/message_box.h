// Message boxes through a replaceable prompter (tests install their own).
#pragma once

#include <string>

namespace ui {

class Window;

// Flags (the Windows values).
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;

class Prompter {
 public:
  virtual ~Prompter() = default;
  // Returns IDOK, IDCANCEL, IDYES or IDNO.
  virtual int Ask(Window* owner, const std::string& text, const std::string& caption, unsigned flags) = 0;
};

int MessageBox(Window* owner, const std::string& text, const std::string& caption, unsigned flags = MB_OK);
// Null restores the real message box; the prompter stays the caller's.
void SetPrompter(Prompter* prompter);

}  // namespace ui
