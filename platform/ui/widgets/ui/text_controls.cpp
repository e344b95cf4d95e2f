#include "ui/text_controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace ui {

StaticText::StaticText(Window* parent, int id, const std::string& text, std::uint32_t style)
    : Control(parent, id, new QLabel) {
  const Qt::Alignment h = (style & 0x3) == SS_CENTER  ? Qt::AlignHCenter
                          : (style & 0x3) == SS_RIGHT ? Qt::AlignRight
                                                      : Qt::AlignLeft;
  label()->setAlignment(h | Qt::AlignTop);
  label()->setWordWrap(true);
  SetText(text);
}

QLabel* StaticText::label() const { return static_cast<QLabel*>(inner()); }
std::string StaticText::Text() const { return label()->text().toStdString(); }
void StaticText::ApplyText(const std::string& text) { label()->setText(QString::fromStdString(text)); }

EditBox::EditBox(Window* parent, int id, const std::string& text, std::uint32_t style)
    : Control(parent, id, new QLineEdit) {
  SetText(text);
  SetPasswordMode(style & ES_PASSWORD);
  SetReadOnly(style & ES_READONLY);
  SetDigitsOnly(style & ES_NUMBER);
  if (style & ES_RIGHT) edit()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QObject::connect(edit(), &QLineEdit::textChanged, this, [this] { NotifyCommand(EN_CHANGE); });
}

QLineEdit* EditBox::edit() const { return static_cast<QLineEdit*>(inner()); }
std::string EditBox::Text() const { return edit()->text().toStdString(); }
void EditBox::ApplyText(const std::string& text) { edit()->setText(QString::fromStdString(text)); }
void EditBox::SetLimitText(int maxChars) { edit()->setMaxLength(maxChars > 0 ? maxChars : 32767); }
void EditBox::SetReadOnly(bool readOnly) { edit()->setReadOnly(readOnly); }
void EditBox::SetPasswordMode(bool masked) { edit()->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal); }

void EditBox::SetSel(int start, int end) {
  const int length = int(edit()->text().size());
  const int to = end < 0 || end > length ? length : end;
  const int from = start < 0 ? 0 : std::min(start, to);
  edit()->setSelection(from, to - from);
}

void EditBox::SetDigitsOnly(bool digitsOnly) {
  if (digitsOnly)
    edit()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit()));
  else edit()->setValidator(nullptr);
}

}  // namespace ui
