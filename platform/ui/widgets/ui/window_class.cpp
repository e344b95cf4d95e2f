#include "ui/window_class.h"

#include <QString>

#include <map>

namespace ui {
namespace {

std::map<QString, WindowClass>& classes() {
  static auto* m = new std::map<QString, WindowClass>;
  return *m;
}

QString Key(const std::string& name) { return QString::fromStdString(name).toCaseFolded(); }

}  // namespace

bool RegisterWindowClass(const WindowClass& c) {
  if (c.name.empty() || !c.make) return false;
  return classes().emplace(Key(c.name), c).second;
}

bool IsWindowClassRegistered(const std::string& name) { return classes().count(Key(name)) != 0; }

bool UnregisterWindowClass(const std::string& name) { return classes().erase(Key(name)) != 0; }

Window* CreateWindowOfClass(const std::string& name, Window* parent, int id, const Rect& r) {
  auto it = classes().find(Key(name));
  if (it == classes().end()) return nullptr;
  const WindowClass& c = it->second;
  Window* w = c.make(parent, id);
  if (!w) return nullptr;
  SetWindowCursor(w, c.cursor);
  if (c.background) w->SetBackgroundColor(*c.background);
  w->MoveWindow(r);
  return w;
}

}  // namespace ui
