#include "ui/message_box.h"

#include <QMessageBox>

#include "ui/dialog.h"
#include "ui/window.h"

namespace ui {
namespace {

class QtPrompter final : public Prompter {
 public:
  int Ask(Window* owner, const std::string& text, const std::string& caption, unsigned flags) override {
    QMessageBox box(owner);
    box.setText(QString::fromStdString(text));
    box.setWindowTitle(QString::fromStdString(caption));
    switch (flags & 0xF0) {
      case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
      case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
      case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
      case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
      default: break;
    }
    switch (flags & 0xF) {
      case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
      case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
      case MB_YESNOCANCEL: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
      default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    switch (box.exec()) {
      case QMessageBox::Ok: return IDOK;
      case QMessageBox::Yes: return IDYES;
      case QMessageBox::No: return IDNO;
      default: return IDCANCEL;
    }
  }
};

Prompter*& installed() {
  static Prompter* p = nullptr;
  return p;
}

}  // namespace

int MessageBox(Window* owner, const std::string& text, const std::string& caption, unsigned flags) {
  if (Prompter* p = installed()) return p->Ask(owner, text, caption, flags);
  QtPrompter real;
  return real.Ask(owner, text, caption, flags);
}

void SetPrompter(Prompter* prompter) { installed() = prompter; }

}  // namespace ui
