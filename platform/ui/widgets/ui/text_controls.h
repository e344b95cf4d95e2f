// Static texts and edit fields.
#pragma once

#include <string>

#include "ui/control.h"

class QLabel;
class QLineEdit;

namespace ui {

// Static styles (the Windows values).
constexpr std::uint32_t SS_LEFT = 0x0;
constexpr std::uint32_t SS_CENTER = 0x1;
constexpr std::uint32_t SS_RIGHT = 0x2;
// Edit styles (the Windows values).
constexpr std::uint32_t ES_RIGHT = 0x0002;
constexpr std::uint32_t ES_PASSWORD = 0x0020;
constexpr std::uint32_t ES_READONLY = 0x0800;
constexpr std::uint32_t ES_NUMBER = 0x2000;

class StaticText : public Control {
 public:
  StaticText(Window* parent, int id, const std::string& text, std::uint32_t style = SS_LEFT);
  std::string Text() const override;

 protected:
  void ApplyText(const std::string& text) override;
  QLabel* label() const;
};

// Text changes (typed or set) -> WM_COMMAND EN_CHANGE; losing the focus -> EN_KILLFOCUS. ES_NUMBER takes digits only,
// ES_PASSWORD shows bullets, ES_RIGHT aligns the text right (it scrolls sideways when longer than the box).
class EditBox : public Control {
 public:
  EditBox(Window* parent, int id, const std::string& text = {}, std::uint32_t style = 0);
  std::string Text() const override;
  void SetLimitText(int maxChars);
  void SetReadOnly(bool readOnly);
  void SetPasswordMode(bool masked);
  void SetDigitsOnly(bool digitsOnly);
  void SetSel(int start, int end);  // end -1: to the end of the text

 protected:
  void ApplyText(const std::string& text) override;
  void OnKillFocus() override { NotifyCommand(EN_KILLFOCUS); }
  QLineEdit* edit() const;
};

}  // namespace ui
