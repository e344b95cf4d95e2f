#include "actions.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "ui/buttons.h"
#include "ui/choice_controls.h"
#include "ui/control.h"
#include "ui/messaging.h"

namespace gallery {

bool ParseAction(const std::string& text, Action& out) {
  const auto colon = text.find(':');
  if (colon == std::string::npos) {
    std::fprintf(stderr, "mgrgallery: step '%s' has no ':'\n", text.c_str());
    return false;
  }
  out.verb = text.substr(0, colon);
  const std::string rest = text.substr(colon + 1);
  const auto sep = rest.find(out.verb == "drag" ? ':' : '=');
  out.target = rest.substr(0, sep);
  out.value = sep == std::string::npos ? std::string() : rest.substr(sep + 1);
  static const char* verbs[] = {"set", "check", "pick", "press", "key", "drag"};
  for (const char* v : verbs)
    if (out.verb == v) return true;
  std::fprintf(stderr, "mgrgallery: unknown step '%s'\n", out.verb.c_str());
  return false;
}

ui::Window* FindById(ui::Window* root, int id) {
  if (!root) return nullptr;
  if (root->id() == id) return root;
  for (QObject* o : root->findChildren<QObject*>())
    if (auto* w = dynamic_cast<ui::Window*>(o); w && w->id() == id) return w;
  return nullptr;
}

namespace {

void Notify(ui::Window* w, int code) {
  if (ui::Window* parent = w->ParentWindow())
    ui::SendMessage(parent->hwnd(), ui::WM_COMMAND,
                    ui::MakeWParam(static_cast<std::uint16_t>(w->id()), static_cast<std::uint16_t>(code)),
                    static_cast<ui::LPARAM>(w->hwnd()));
}

void Drag(ui::Window* w, int dx) {
  const int x = w->width() / 2, y = w->height() / 2;
  w->Send(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, ui::PointToLParam(x, y));
  const int steps = std::max(1, std::abs(dx) / 10);
  for (int i = 1; i <= steps; ++i) w->Send(ui::WM_MOUSEMOVE, ui::MK_LBUTTON, ui::PointToLParam(x + dx * i / steps, y));
  w->Send(ui::WM_LBUTTONUP, 0, ui::PointToLParam(x + dx, y));
}

}  // namespace

bool ApplyAction(const Action& a, ui::Window* root, const NamedControls& named) {
  if (a.verb == "key") {
    QWidget* focus = QApplication::focusWidget();
    ui::Window* target = nullptr;
    for (QWidget* f = focus; f && !target; f = f->parentWidget()) target = dynamic_cast<ui::Window*>(f);
    (target ? target : root)->Send(ui::WM_KEYDOWN, static_cast<ui::WPARAM>(std::atoi(a.target.c_str())), 0);
    return true;
  }
  if (a.verb == "drag") {
    auto it = named.find(a.target);
    if (it == named.end()) return false;
    Drag(it->second, std::atoi(a.value.c_str()));
    return true;
  }
  ui::Window* w = FindById(root, std::atoi(a.target.c_str()));
  if (!w) return false;
  if (a.verb == "set") {
    w->SetText(a.value);
  } else if (a.verb == "check") {
    auto* c = dynamic_cast<ui::CheckBox*>(w);
    if (!c) return false;
    c->SetCheck(std::atoi(a.value.c_str()));
    Notify(w, ui::BN_CLICKED);
  } else if (a.verb == "pick") {
    if (auto* c = dynamic_cast<ui::ComboBox*>(w)) c->SetCurSel(std::atoi(a.value.c_str()));
    else if (auto* l = dynamic_cast<ui::ListBox*>(w)) l->SetCurSel(std::atoi(a.value.c_str()));
    else return false;
    Notify(w, ui::CBN_SELCHANGE);
  } else if (a.verb == "press") {
    if (auto* b = dynamic_cast<ui::PushButton*>(w)) b->Click();
    else Notify(w, ui::BN_CLICKED);
  }
  return true;
}

}  // namespace gallery
