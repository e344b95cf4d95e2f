#include "manager/ui/popup_list.h"

#include <cstdlib>

#include "manager/ui/ctrl_messages.h"
#include "manager/ui/popup_list_static.h"

namespace mgr {

int CPopupList::SelectText(const std::string& text) {
  const std::string wanted = text.substr(0, 15);
  int found = 0;
  for (int i = 0; i < GetCount(); ++i)
    if (GetText(i).substr(0, 15) == wanted) {
      found = i;
      break;
    }
  SetCurSel(found);
  return found;
}

int CPopupList::NumericValue(const std::string& text) {
  std::string number = text;
  bool mega = false;
  if (!number.empty() &&
      (number.back() == 'M' || number.back() == 'm' || number.back() == 'K' || number.back() == 'k')) {
    mega = number.back() == 'M' || number.back() == 'm';
    number.pop_back();
  }
  const double v = std::atof(number.c_str());
  return static_cast<int>(mega ? v * 1000 + 0.5 : v);
}

int CPopupList::ResolutionCode(const std::string& text) {
  static const struct {
    const char* name;
    int code;
  } codes[] = {{"1080P", 6}, {"720P", 5}, {"D1", 4}, {"4CIF", 3}, {"VGA", 2}, {"CIF", 1}, {"QVGA", 0}};
  for (const auto& c : codes)
    if (text == c.name) return c.code;
  return 0;
}

void CPopupList::OnLButtonUp(ui::WPARAM, ui::Point) {
  ShowWindow(false);
  const int sel = GetCurSel();
  if (sel < 0) return;
  const std::string chosen = GetText(sel);
  if (label_) label_->SetText(chosen);
  if (kind_ == kNumericList) NotifyMainWindow(WM_CTRL_CLICKED, kNumericListChoice, NumericValue(chosen));
  else if (kind_ == kQualityList) NotifyMainWindow(WM_CTRL_CLICKED, kQualityListChoice, NumericValue(chosen));
  else NotifyMainWindow(WM_CTRL_CLICKED, kResolutionListChoice, ResolutionCode(chosen));
}

}  // namespace mgr
