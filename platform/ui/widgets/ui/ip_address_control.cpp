#include "ui/ip_address_control.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStringList>

namespace ui {

IpAddressControl::IpAddressControl(Window* parent, int id) : Control(parent, id, new QLineEdit) {
  // Each field takes at most three digits up to 255; a dot or a full field moves on.
  const QString field = "(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])?";
  edit()->setValidator(new QRegularExpressionValidator(
      QRegularExpression("^" + field + "\\." + field + "\\." + field + "\\." + field + "$"), edit()));
  edit()->setText("...");
  QObject::connect(edit(), &QLineEdit::textEdited, this, [this](const QString&) { NotifyCommand(0x0300); });
}

QLineEdit* IpAddressControl::edit() const { return static_cast<QLineEdit*>(inner()); }

int IpAddressControl::GetAddress(std::array<std::uint8_t, 4>& out) const {
  const QStringList parts = edit()->text().split('.');
  int filled = 0;
  for (int i = 0; i < 4; ++i) {
    const QString p = i < parts.size() ? parts[i] : QString();
    out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(p.isEmpty() ? 0 : std::min(p.toInt(), 255));
    if (!p.isEmpty()) ++filled;
  }
  return filled;
}

void IpAddressControl::SetAddress(const std::array<std::uint8_t, 4>& a) {
  edit()->setText(QString("%1.%2.%3.%4").arg(a[0]).arg(a[1]).arg(a[2]).arg(a[3]));
}

void IpAddressControl::ClearAddress() { edit()->setText("..."); }

bool IpAddressControl::IsBlank() const {
  std::array<std::uint8_t, 4> ignored{};
  return GetAddress(ignored) == 0;
}

}  // namespace ui
