#include "ui/value_controls.h"

#include <QApplication>
#include <QDateEdit>
#include <QProgressBar>
#include <QProxyStyle>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QToolTip>

#include "ui/messaging.h"

namespace ui {

TabControl::TabControl(Window* parent, int id) : Control(parent, id, new QTabBar) {
  auto* bar = static_cast<QTabBar*>(inner());
  bar->setExpanding(false);
  bar->setDrawBase(true);
  QObject::connect(bar, &QTabBar::tabBarClicked, this, [this](int index) {
    if (index < 0) return;
    static_cast<QTabBar*>(inner())->setCurrentIndex(index);
    ShowPage(index);
    NotifyInfo n;
    n.code = TCN_SELCHANGE;
    n.item = index;
    NotifyParent(n);
  });
}

int TabControl::InsertItem(int index, const std::string& text) {
  auto* bar = static_cast<QTabBar*>(inner());
  const int at = bar->insertTab(index, QString::fromStdString(text));
  pages_.insert(pages_.begin() + at, nullptr);
  return at;
}

int TabControl::GetCurSel() const { return static_cast<QTabBar*>(inner())->currentIndex(); }
int TabControl::GetItemCount() const { return static_cast<QTabBar*>(inner())->count(); }

void TabControl::SetCurSel(int index) {
  static_cast<QTabBar*>(inner())->setCurrentIndex(index);
  ShowPage(index);
}

void TabControl::SetPage(int index, Window* page) {
  if (index < 0 || index >= static_cast<int>(pages_.size())) return;
  pages_[index] = page;
  if (page) page->MoveWindow(PageRect());
  ShowPage(GetCurSel());
}

Rect TabControl::PageRect() const {
  const Rect r = WindowRect();
  const int tabs = static_cast<QTabBar*>(inner())->sizeHint().height();
  return {r.left + 2, r.top + tabs + 2, r.right - 2, r.bottom - 2};
}

void TabControl::ShowPage(int index) {
  for (int i = 0; i < static_cast<int>(pages_.size()); ++i)
    if (pages_[i]) pages_[i]->ShowWindow(i == index);
}

DatePicker::DatePicker(Window* parent, int id) : Control(parent, id, new QDateEdit) {
  auto* e = static_cast<QDateEdit*>(inner());
  e->setCalendarPopup(true);
  e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  QObject::connect(e, &QDateEdit::userDateChanged, this, [this] {
    NotifyInfo n;
    n.code = DTN_DATETIMECHANGE;
    NotifyParent(n);
  });
}

void DatePicker::SetDate(int y, int m, int d) {
  QSignalBlocker block(inner());  // only the user's changes notify
  static_cast<QDateEdit*>(inner())->setDate(QDate(y, m, d));
}
void DatePicker::GetDate(int* y, int* m, int* d) const {
  const QDate date = static_cast<QDateEdit*>(inner())->date();
  if (y) *y = date.year();
  if (m) *m = date.month();
  if (d) *d = date.day();
}

SpinBox::SpinBox(Window* parent, int id) : Control(parent, id, new QSpinBox) {
  QObject::connect(static_cast<QSpinBox*>(inner()), QOverload<int>::of(&QSpinBox::valueChanged), this, [this](int v) {
    NotifyInfo n;
    n.code = UDN_DELTAPOS;
    n.item = v;
    NotifyParent(n);
  });
}
void SpinBox::SetRange(int lo, int hi) {
  QSignalBlocker block(inner());  // a range that moves the value is not a user change
  static_cast<QSpinBox*>(inner())->setRange(lo, hi);
}
void SpinBox::SetPos(int pos) {
  QSignalBlocker block(inner());
  static_cast<QSpinBox*>(inner())->setValue(pos);
}
int SpinBox::GetPos() const { return static_cast<QSpinBox*>(inner())->value(); }

Slider::Slider(Window* parent, int id) : Control(parent, id, new QSlider(Qt::Horizontal)) {
  auto* s = static_cast<QSlider*>(inner());
  auto notify = [this](int code, int pos) {
    if (Window* p = ParentWindow())
      SendMessage(p->hwnd(), WM_HSCROLL, MakeWParam(static_cast<std::uint16_t>(code), static_cast<std::uint16_t>(pos)),
                  static_cast<LPARAM>(hwnd()));
  };
  // A drag step reports where the thumb is going (the value follows after the signal).
  QObject::connect(s, &QSlider::sliderMoved, this, [notify](int pos) { notify(TB_THUMBTRACK, pos); });
  QObject::connect(s, &QSlider::sliderReleased, this, [this, notify] { notify(TB_ENDTRACK, GetPos()); });
}
void Slider::SetRange(int lo, int hi) { static_cast<QSlider*>(inner())->setRange(lo, hi); }

void Slider::SetPos(int pos) { static_cast<QSlider*>(inner())->setValue(pos); }
void Slider::SetTicFreq(int frequency) {
  auto* s = static_cast<QSlider*>(inner());
  s->setTickPosition(frequency > 0 ? QSlider::TicksBelow : QSlider::NoTicks);
  s->setTickInterval(frequency > 0 ? frequency : 0);
}
int Slider::GetTicFreq() const {
  const auto* s = static_cast<QSlider*>(inner());
  return s->tickPosition() == QSlider::NoTicks ? 0 : s->tickInterval();
}
int Slider::GetPos() const { return static_cast<QSlider*>(inner())->value(); }

ProgressBar::ProgressBar(Window* parent, int id) : Control(parent, id, new QProgressBar) {
  static_cast<QProgressBar*>(inner())->setTextVisible(false);
}
void ProgressBar::SetRange(int lo, int hi) { static_cast<QProgressBar*>(inner())->setRange(lo, hi); }
void ProgressBar::SetPos(int pos) { static_cast<QProgressBar*>(inner())->setValue(pos); }
int ProgressBar::GetPos() const { return static_cast<QProgressBar*>(inner())->value(); }

namespace {

int& toolTipDelay() {
  static int delay = 700;
  return delay;
}

// Applies the program's tooltip delay through the style hint Qt reads.
class ToolTipStyle final : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* opt, const QWidget* w, QStyleHintReturn* ret) const override {
    if (hint == SH_ToolTip_WakeUpDelay) return toolTipDelay();
    return QProxyStyle::styleHint(hint, opt, w, ret);
  }
};

}  // namespace

void SetToolTip(Window* w, const std::string& text) {
  if (w) w->setToolTip(QString::fromStdString(text));
}

void SetToolTipDelay(int ms) {
  toolTipDelay() = ms;
  if (qApp && !dynamic_cast<ToolTipStyle*>(QApplication::style()))
    QApplication::setStyle(new ToolTipStyle(QApplication::style()->name()));
}

void ShowToolTipAt(Point screen, const std::string& title, const std::string& text, Window* owner) {
  const QString body = title.empty() ? QString::fromStdString(text)
                                     : QStringLiteral("<b>%1</b><br>%2")
                                           .arg(QString::fromStdString(title).toHtmlEscaped(),
                                                QString::fromStdString(text).toHtmlEscaped().replace('\n', "<br>"));
  QToolTip::showText(ToQPoint(screen), body, owner, QRect(), 1 << 30);
}

void HideToolTip() { QToolTip::hideText(); }

}  // namespace ui
