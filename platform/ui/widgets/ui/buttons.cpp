#include "ui/buttons.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <utility>

namespace ui {

PushButton::PushButton(Window* parent, int id, const std::string& text)
    : PushButton(parent, id, text, new QPushButton) {}

PushButton::PushButton(Window* parent, int id, const std::string& text, QAbstractButton* b) : Control(parent, id, b) {
  SetText(text);
  QObject::connect(b, &QAbstractButton::clicked, this, [this] { NotifyCommand(BN_CLICKED); });
  QObject::connect(b, &QAbstractButton::pressed, this, [this] {
    if (notifyPushes_) NotifyCommand(BN_PUSHED);
  });
  QObject::connect(b, &QAbstractButton::released, this, [this] {
    if (notifyPushes_) NotifyCommand(BN_UNPUSHED);
  });
}

std::string PushButton::Text() const { return button()->text().toStdString(); }
void PushButton::ApplyText(const std::string& text) { button()->setText(QString::fromStdString(text)); }
void PushButton::Click() { button()->click(); }

CheckBox::CheckBox(Window* parent, int id, const std::string& text) : PushButton(parent, id, text, new QCheckBox) {}

namespace {
QAbstractButton* CheckButtonFor(std::uint32_t style) {
  if (!(style & BS_PUSHLIKE)) return new QCheckBox;
  auto* b = new QPushButton;
  b->setCheckable(true);
  return b;
}
}  // namespace

CheckBox::CheckBox(Window* parent, int id, const std::string& text, std::uint32_t style)
    : PushButton(parent, id, text, CheckButtonFor(style)), pushLike_((style & BS_PUSHLIKE) != 0) {}

int CheckBox::GetCheck() const { return button()->isChecked() ? BST_CHECKED : BST_UNCHECKED; }
void CheckBox::SetCheck(int state) { button()->setChecked(state == BST_CHECKED); }

RadioButton::RadioButton(Window* parent, int id, const std::string& text, RadioButton* leader)
    : CheckBox(parent, id, text, new QRadioButton) {
  group_ = leader ? leader->group_ : std::make_shared<QButtonGroup>();
  group_->setExclusive(true);
  group_->addButton(button());
}

RadioButton::~RadioButton() = default;

namespace {

// The face of a bitmap button: the picture of its state, centred; the text when there is none.
class BitmapFace : public QAbstractButton {
 public:
  std::function<const Bitmap&()> picture;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const Bitmap& b = picture();
    if (b.IsNull()) {
      p.fillRect(rect(), palette().button());
      p.drawText(rect(), Qt::AlignCenter, text());
      return;
    }
    p.drawImage((width() - b.Width()) / 2, (height() - b.Height()) / 2, b.image());
  }
};

}  // namespace

BitmapButton::BitmapButton(Window* parent, int id, const std::string& text)
    : PushButton(parent, id, text, new BitmapFace) {
  static_cast<BitmapFace*>(button())->picture = [this]() -> const Bitmap& { return Picture(); };
  button()->setFocusPolicy(Qt::TabFocus);
}

void BitmapButton::LoadBitmaps(Bitmap up, Bitmap down, Bitmap disabled) {
  up_ = std::move(up);
  down_ = std::move(down);
  disabled_ = std::move(disabled);
  button()->update();
}

const Bitmap& BitmapButton::Picture() const {
  if (!isEnabled() && !disabled_.IsNull()) return disabled_;
  if (button()->isDown() && !down_.IsNull()) return down_;
  return up_;
}

GroupBox::GroupBox(Window* parent, int id, const std::string& text) : Control(parent, id, new QGroupBox) {
  SetText(text);
  lower();
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GroupBox::ApplyText(const std::string& text) {
  static_cast<QGroupBox*>(inner())->setTitle(QString::fromStdString(text));
}

}  // namespace ui
