#include "ui/dialog.h"

#include <QEventLoop>

#include "ui/buttons.h"
#include "ui/choice_controls.h"
#include "ui/keys.h"
#include "ui/report_list.h"
#include "ui/system_look.h"
#include "ui/text_controls.h"
#include "ui/tree_view.h"
#include "ui/value_controls.h"

namespace ui {

Dialog::Dialog(const DialogTemplate& t, Window* parent) : Window(nullptr) {
  // Dialogs are their own top-level windows (the parent is the owner they stay above),
  // except child dialogs, which sit inside their parent.
  if (t.child && parent) setParent(parent);
  else if (parent) setParent(parent, Qt::Dialog);
  else setWindowFlag(Qt::Dialog);
  SetText(t.caption);
  resize(t.width, t.height);
  SetBackgroundColor(GetSysColor(COLOR_BTNFACE));
  Build(t);
}

Dialog::~Dialog() {
  if (loop_) loop_->exit(IDCANCEL);
}

void Dialog::Build(const DialogTemplate& t) {
  Window* lastRadio = nullptr;
  for (const auto& item : t.controls) {
    Window* w = Make(item, lastRadio);
    rects_[item.id] = item.rect;
    if (!w) continue;
    w->MoveWindow(item.rect);
    if (item.style & WS_DISABLED) w->EnableWindow(false);
    if (item.style & WS_HIDDEN) w->ShowWindow(false);
    items_[item.id] = w;
  }
}

Window* Dialog::Make(const ControlSpec& s, Window*& lastRadio) {
  Window* previousRadio = lastRadio;
  lastRadio = nullptr;
  switch (s.kind) {
    case ControlKind::Static: return new StaticText(this, s.id, s.text, s.style);
    case ControlKind::Button: {
      if ((s.style & 0xF) == BS_DEFPUSHBUTTON) defaultButton_ = s.id;
      PushButton* b =
          (s.style & 0xF) == BS_OWNERDRAW ? new BitmapButton(this, s.id, s.text) : new PushButton(this, s.id, s.text);
      b->NotifyPushes((s.style & BS_NOTIFY) != 0);
      return b;
    }
    case ControlKind::CheckBox: return new CheckBox(this, s.id, s.text, s.style);
    case ControlKind::Radio: {
      // A radio continues the group of the radio just before it unless it starts one.
      auto* leader = (s.style & WS_GROUP) ? nullptr : dynamic_cast<RadioButton*>(previousRadio);
      auto* r = new RadioButton(this, s.id, s.text, leader);
      lastRadio = r;
      return r;
    }
    case ControlKind::GroupBox: return new GroupBox(this, s.id, s.text);
    case ControlKind::Edit: return new EditBox(this, s.id, s.text, s.style);
    case ControlKind::ComboBox: return new ComboBox(this, s.id, s.style ? s.style : CBS_DROPDOWNLIST);
    case ControlKind::ListBox: return new ListBox(this, s.id);
    case ControlKind::ReportList: return new ReportList(this, s.id);
    case ControlKind::Tree: return new TreeView(this, s.id);
    case ControlKind::Tab: return new TabControl(this, s.id);
    case ControlKind::DatePicker: return new DatePicker(this, s.id);
    case ControlKind::Spin: return new SpinBox(this, s.id);
    case ControlKind::Slider: return new Slider(this, s.id);
    case ControlKind::Progress: return new ProgressBar(this, s.id);
    case ControlKind::Custom: return nullptr;
  }
  return nullptr;
}

int Dialog::DoModal() {
  if (loop_ || IsDestroyed()) return -1;
  setWindowModality(Qt::ApplicationModal);
  endCode_ = IDCANCEL;
  ended_ = false;
  modalStarting_ = true;
  const bool shown = CreateModeless();
  modalStarting_ = false;
  if (!shown) return -1;
  // An EndDialog during the initialisation (or anything before the loop) ends the run at once.
  if (!ended_) {
    QEventLoop loop;
    loop_ = &loop;
    loop.exec();
    loop_ = nullptr;
  }
  Destroy();
  return endCode_;
}

bool Dialog::CreateModeless() {
  if (initialised_ || IsDestroyed()) return false;
  initialised_ = true;
  Create();
  Send(WM_INITDIALOG);
  if (!ended_ && !IsDestroyed()) show();
  return true;
}

void Dialog::EndDialog(int code) {
  endCode_ = code;
  ended_ = true;
  if (loop_) {
    hide();
    loop_->exit(code);
  } else if (modalStarting_) {
    hide();  // DoModal sees it before its loop and returns the code
  } else {
    Destroy();
  }
}

Window* Dialog::Item(int id) const {
  auto it = items_.find(id);
  return it == items_.end() ? nullptr : it->second;
}

void Dialog::Attach(int id, Window* control) {
  if (!control) return;
  control->setParent(this);
  control->SetId(id);
  if (auto it = rects_.find(id); it != rects_.end()) control->MoveWindow(it->second);
  control->show();
  items_[id] = control;
}

std::string Dialog::GetItemText(int id) const {
  Window* w = Item(id);
  return w ? w->Text() : std::string();
}

void Dialog::SetItemText(int id, const std::string& text) {
  if (Window* w = Item(id)) w->SetText(text);
}

int Dialog::IsChecked(int id) const {
  auto* c = ItemAs<CheckBox>(id);
  return c ? c->GetCheck() : BST_UNCHECKED;
}

void Dialog::SetChecked(int id, int state) {
  if (auto* c = ItemAs<CheckBox>(id)) c->SetCheck(state);
}

void Dialog::EnableItem(int id, bool enable) {
  if (Window* w = Item(id)) w->EnableWindow(enable);
}

LRESULT Dialog::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) return OnInitDialog() ? 1 : 0;
  if (msg == WM_COMMAND && HiWord(wp) == BN_CLICKED) {
    if (LoWord(wp) == IDOK) {
      OnOK();
      return 0;
    }
    if (LoWord(wp) == IDCANCEL) {
      OnCancel();
      return 0;
    }
  }
  return Window::WindowProc(msg, wp, lp);
}

void Dialog::OnKeyDown(unsigned vk) {
  if (vk == VK_RETURN && enterKey_) {
    Send(WM_COMMAND, MakeWParam(static_cast<std::uint16_t>(defaultButton_), BN_CLICKED), 0);
  } else if (vk == VK_ESCAPE && escapeKey_) {
    Send(WM_COMMAND, MakeWParam(IDCANCEL, BN_CLICKED), 0);
  }
}

void Dialog::OnClose() { Send(WM_COMMAND, MakeWParam(IDCANCEL, BN_CLICKED), 0); }

}  // namespace ui
