#include "ui/buttons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace ui {

PushButton::PushButton(Window* parent, int id, const std::string& text)
    : PushButton(parent, id, text, new QPushButton) {}

PushButton::PushButton(Window* parent, int id, const std::string& text, QAbstractButton* b) : Control(parent, id, b) {
  SetText(text);
  QObject::connect(b, &QAbstractButton::clicked, this, [this] { NotifyCommand(BN_CLICKED); });
}

std::string PushButton::Text() const { return button()->text().toStdString(); }
void PushButton::ApplyText(const std::string& text) { button()->setText(QString::fromStdString(text)); }
void PushButton::Click() { button()->click(); }

CheckBox::CheckBox(Window* parent, int id, const std::string& text) : PushButton(parent, id, text, new QCheckBox) {}

int CheckBox::GetCheck() const { return button()->isChecked() ? BST_CHECKED : BST_UNCHECKED; }
void CheckBox::SetCheck(int state) { button()->setChecked(state == BST_CHECKED); }

RadioButton::RadioButton(Window* parent, int id, const std::string& text, RadioButton* leader)
    : CheckBox(parent, id, text, new QRadioButton) {
  group_ = leader ? leader->group_ : std::make_shared<QButtonGroup>();
  group_->setExclusive(true);
  group_->addButton(button());
}

RadioButton::~RadioButton() = default;

GroupBox::GroupBox(Window* parent, int id, const std::string& text) : Control(parent, id, new QGroupBox) {
  SetText(text);
  lower();
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GroupBox::ApplyText(const std::string& text) {
  static_cast<QGroupBox*>(inner())->setTitle(QString::fromStdString(text));
}

}  // namespace ui
