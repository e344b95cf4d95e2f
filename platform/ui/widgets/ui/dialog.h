// Dialogs built from a C++ description of their controls (id, kind, rectangle in
// pixels, text, style), modal with an end code or modeless, controls looked up by id.
// Enter presses the default button (or IDOK) and Escape sends IDCANCEL, each
// switchable; the close box sends IDCANCEL.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/control.h"

class QEventLoop;

namespace ui {

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Common style bits (the Windows values); kind-specific ones are in the control headers.
constexpr std::uint32_t WS_GROUP = 0x00020000;
constexpr std::uint32_t WS_DISABLED = 0x08000000;
constexpr std::uint32_t WS_HIDDEN = 0x40000000;  // our own: created hidden
constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x0001;

enum class ControlKind {
  Static,
  Button,
  CheckBox,
  Radio,
  GroupBox,
  Edit,
  ComboBox,
  ListBox,
  ReportList,
  Tree,
  Tab,
  DatePicker,
  Spin,
  Slider,
  Progress,
  Custom,  // a placeholder rectangle; the dialog's code attaches its own window there
};

struct ControlSpec {
  int id = 0;
  ControlKind kind = ControlKind::Static;
  Rect rect;
  std::string text;
  std::uint32_t style = 0;
};

struct DialogTemplate {
  std::string caption;
  int width = 0;
  int height = 0;
  std::vector<ControlSpec> controls;
  // A child dialog lives inside its parent (a tab page) instead of its own window.
  bool child = false;
};

class Dialog : public Window {
 public:
  explicit Dialog(const DialogTemplate& t, Window* parent = nullptr);
  ~Dialog() override;

  // Runs the dialog modally: WM_INITDIALOG, shown, until EndDialog; then destroyed.
  int DoModal();
  // Shows the dialog without waiting (WM_INITDIALOG first). False when already shown.
  bool CreateModeless();
  // Ends a modal run with the code (a modeless dialog is destroyed). Called before the modal
  // loop runs (during WM_INITDIALOG), DoModal returns the code without running it.
  void EndDialog(int code);
  bool IsModalRunning() const { return loop_ != nullptr; }

  Window* Item(int id) const;
  template <class T>
  T* ItemAs(int id) const {
    return dynamic_cast<T*>(Item(id));
  }
  // Places an owner-made window in the rectangle of a Custom placeholder (or any id).
  void Attach(int id, Window* control);
  std::string GetItemText(int id) const;
  void SetItemText(int id, const std::string& text);
  int IsChecked(int id) const;
  void SetChecked(int id, int state);
  void EnableItem(int id, bool enable);

  void SetEnterKeyEnabled(bool on) { enterKey_ = on; }
  void SetEscapeKeyEnabled(bool on) { escapeKey_ = on; }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;
  virtual bool OnInitDialog() { return true; }
  virtual void OnOK() { EndDialog(IDOK); }
  virtual void OnCancel() { EndDialog(IDCANCEL); }
  void OnKeyDown(unsigned vk) override;
  void OnClose() override;

 private:
  void Build(const DialogTemplate& t);
  Window* Make(const ControlSpec& item, Window*& lastRadio);

  std::map<int, Window*> items_;
  std::map<int, Rect> rects_;
  int defaultButton_ = IDOK;
  bool enterKey_ = true;
  bool escapeKey_ = true;
  bool initialised_ = false;
  int endCode_ = 0;
  bool ended_ = false;
  bool modalStarting_ = false;
  QEventLoop* loop_ = nullptr;
};

}  // namespace ui
