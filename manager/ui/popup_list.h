#pragma once
// The pop-up list of a list-choice field (bit rates, frame rates, resolutions). Choosing an
// entry hides the list, puts the text into the field and reports the choice to the main window:
// a numeric list as WM_CTRL_CLICKED 11024 with the value, the resolution list as 11025 with its
// code, the quality list as 11026 with its value (no bit rate).
#include <string>

#include "ui/choice_controls.h"

namespace mgr {

class CPopupListStatic;

class CPopupList : public ui::ListBox {
 public:
  enum Kind { kResolutionList = 0, kNumericList = 1, kQualityList = 2 };
  CPopupList(ui::Window* parent, int id) : ui::ListBox(parent, id) {}

  void SetKind(Kind kind) { kind_ = kind; }
  Kind GetKind() const { return kind_; }
  void SetLabel(CPopupListStatic* label) { label_ = label; }
  // Selects the entry whose text is exactly the given one (entry texts of at most 15
  // characters); entry 0 when none is.
  int SelectText(const std::string& text);

  // A numeric entry's value: the number before a "K" or "M" ending, times 1000 for "M"
  // ("1.5M" 1500, "512K" 512, "90" 90); 0 when there is no number.
  static int NumericValue(const std::string& text);
  // "1080P" 6, "720P" 5, "D1" 4, "4CIF" 3, "VGA" 2, "CIF" 1, "QVGA" and anything else 0.
  static int ResolutionCode(const std::string& text);

 protected:
  void OnLButtonUp(ui::WPARAM keys, ui::Point p) override;

 private:
  Kind kind_ = kNumericList;
  CPopupListStatic* label_ = nullptr;
};

}  // namespace mgr
