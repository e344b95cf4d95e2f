#include "dialog_actions.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>

#include "gallery_output.h"
#include "ui/control.h"

namespace gallery {
namespace {

// The control with the id: in the dialog first, then in the other top-level windows.
ui::Window* Find(ui::Window* dialog, int id) {
  auto search = [id](QWidget* root) -> ui::Window* {
    if (auto* w = dynamic_cast<ui::Window*>(root); w && w->id() == id && !w->IsDestroyed()) return w;
    for (QObject* o : root->findChildren<QObject*>())
      if (auto* w = dynamic_cast<ui::Window*>(o); w && w->id() == id && !w->IsDestroyed()) return w;
    return nullptr;
  };
  if (dialog)
    if (ui::Window* w = search(dialog)) return w;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top != dialog && top->isVisible())
      if (ui::Window* w = search(top)) return w;
  return nullptr;
}

// The widget a user's input reaches: a control's hosted widget, or the window itself.
QWidget* InputWidget(ui::Window* w) {
  if (auto* c = dynamic_cast<ui::Control*>(w)) return c->inner();
  return w;
}

QPoint Middle(QWidget* w) { return QPoint(w->width() / 2, w->height() / 2); }

// Clicks entry n of an item view (a list, a combo's pop-up list, a report list).
bool ClickEntry(QAbstractItemView* view, int n) {
  const QModelIndex index = view->model()->index(n, 0);
  if (!index.isValid()) return false;
  view->scrollTo(index);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
  return true;
}

bool SelectEntry(QWidget* w, int n) {
  if (auto* combo = qobject_cast<QComboBox*>(w)) {
    if (n < 0 || n >= combo->count()) return false;
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    if (view) ClickEntry(view, n);
    QApplication::processEvents();
    if (combo->view() && combo->view()->isVisible()) combo->hidePopup();
    // A pop-up that took no click (its opening still animating): the keys a user would press.
    if (combo->currentIndex() != n) {
      combo->setFocus();
      QTest::keyClick(combo, Qt::Key_Home);
      for (int i = 0; i < n; ++i) QTest::keyClick(combo, Qt::Key_Down);
    }
    return combo->currentIndex() == n;
  }
  if (auto* view = qobject_cast<QAbstractItemView*>(w)) return ClickEntry(view, n);
  if (auto* tabs = qobject_cast<QTabBar*>(w)) {
    if (n < 0 || n >= tabs->count()) return false;
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(n).center());
    return true;
  }
  return false;
}

int EntryOfText(QWidget* w, const std::string& text) {
  const QString t = QString::fromStdString(text);
  if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->findText(t);
  if (auto* list = qobject_cast<QListWidget*>(w)) {
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->text() == t) return i;
  }
  return -1;
}

bool Fail(const DialogAction& a, const char* why) {
  PrintLine("step failed: " + a.verb + ":" + a.target + " " + why);
  return false;
}

}  // namespace

int KeyOfName(const std::string& name, int* modifiers) {
  *modifiers = 0;
  std::string key = name;
  for (const auto& [prefix, mod] : {std::pair{"Alt+", int(Qt::AltModifier)},
                                    {"Ctrl+", int(Qt::ControlModifier)},
                                    {"Shift+", int(Qt::ShiftModifier)}})
    if (key.rfind(prefix, 0) == 0) {
      *modifiers |= mod;
      key = key.substr(std::string(prefix).size());
    }
  static const struct {
    const char* name;
    int key;
  } kKeys[] = {{"Return", Qt::Key_Return},     {"Enter", Qt::Key_Return},
               {"Escape", Qt::Key_Escape},     {"Tab", Qt::Key_Tab},
               {"Space", Qt::Key_Space},       {"Left", Qt::Key_Left},
               {"Right", Qt::Key_Right},       {"Up", Qt::Key_Up},
               {"Down", Qt::Key_Down},         {"Home", Qt::Key_Home},
               {"End", Qt::Key_End},           {"PageUp", Qt::Key_PageUp},
               {"PageDown", Qt::Key_PageDown}, {"Backspace", Qt::Key_Backspace},
               {"Delete", Qt::Key_Delete}};
  for (const auto& k : kKeys)
    if (key == k.name) return k.key;
  if (key.size() >= 2 && key[0] == 'F') {
    const int n = std::atoi(key.c_str() + 1);
    if (n >= 1 && n <= 12) return Qt::Key_F1 + n - 1;
  }
  if (key.size() == 1) return QChar(key[0]).toUpper().unicode();
  return 0;
}

bool ParseDialogAction(const std::string& text, DialogAction& out) {
  const auto colon = text.find(':');
  out.verb = text.substr(0, colon);
  const std::string rest = colon == std::string::npos ? std::string() : text.substr(colon + 1);
  const bool twoParts = out.verb == "type" || out.verb == "select" || out.verb == "choose";
  const auto sep = twoParts ? rest.find(':') : std::string::npos;
  out.target = rest.substr(0, sep);
  out.value = sep == std::string::npos ? std::string() : rest.substr(sep + 1);
  static const char* kVerbs[] = {"click", "type", "key", "select", "choose", "press", "release", "wait", "shot"};
  for (const char* v : kVerbs)
    if (out.verb == v && !out.target.empty() && (!twoParts || sep != std::string::npos)) return true;
  std::fprintf(stderr,
               "mgrgallery: step '%s' is not one of click:ID type:ID:TEXT key:NAME select:ID:N "
               "choose:ID:TEXT press:ID release:ID wait:MS shot:FILE\n",
               text.c_str());
  return false;
}

bool ApplyDialogAction(const DialogAction& a, ui::Window* dialog) {
  if (a.verb == "wait") {
    QTest::qWait(std::atoi(a.target.c_str()));
    return true;
  }
  if (a.verb == "shot") {
    if (!dialog || !SaveScreenshot(dialog, a.target)) return Fail(a, "(no picture)");
    return true;
  }
  if (a.verb == "key") {
    int modifiers = 0;
    const int key = KeyOfName(a.target, &modifiers);
    if (key == 0) return Fail(a, "(no such key)");
    QWidget* target = QApplication::focusWidget();
    if (!target) target = dialog;
    if (!target) return Fail(a, "(nothing has the focus)");
    QTest::keyClick(target, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
    return true;
  }
  ui::Window* w = Find(dialog, std::atoi(a.target.c_str()));
  if (!w) return Fail(a, "(no such control)");
  QWidget* input = InputWidget(w);
  if (a.verb == "click") {
    QTest::mouseClick(input, Qt::LeftButton, {}, Middle(input));
  } else if (a.verb == "press") {
    QTest::mousePress(input, Qt::LeftButton, {}, Middle(input));
  } else if (a.verb == "release") {
    QTest::mouseRelease(input, Qt::LeftButton, {}, Middle(input));
  } else if (a.verb == "type") {
    auto* edit = qobject_cast<QLineEdit*>(input);
    if (!edit) return Fail(a, "(not an edit)");
    QTest::mouseClick(edit, Qt::LeftButton, {}, Middle(edit));
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, QString::fromStdString(a.value));
  } else if (a.verb == "select") {
    QWidget* view = input;
    if (auto* tree = qobject_cast<QTreeWidget*>(input)) view = tree;
    if (!SelectEntry(view, std::atoi(a.value.c_str()))) return Fail(a, "(no such entry)");
  } else if (a.verb == "choose") {
    const int n = EntryOfText(input, a.value);
    if (n >= 0) return SelectEntry(input, n) || Fail(a, "(no such entry)");
    // A list-choice field: its list opens below it, then the entry is clicked.
    QTest::mouseClick(input, Qt::LeftButton, {}, Middle(input));
    QApplication::processEvents();
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (!top->isVisible()) continue;
      for (QListWidget* list : top->findChildren<QListWidget*>()) {
        if (!list->isVisible()) continue;
        const int entry = EntryOfText(list, a.value);
        if (entry >= 0 && ClickEntry(list, entry)) return true;
      }
    }
    return Fail(a, "(no entry of that text)");
  }
  return true;
}

}  // namespace gallery
