#pragma once
// A list-choice field: a coloured label with a drop-down mark and its pop-up list, owned by the
// application's main window and hidden until the owner shows it below the label.
#include <QPointer>

#include "manager/ui/color_label.h"
#include "manager/ui/popup_list.h"

namespace mgr {

class CPopupListStatic : public CColorLabel {
 public:
  static constexpr ui::COLORREF kPressedColour = 0x00FFFF;

  CPopupListStatic(ui::Window* parent, int id);
  ~CPopupListStatic() override;
  // Null once the list's owner has destroyed it.
  CPopupList* List() const { return list_.data(); }
  // Shows the list under the label, with the entry of the label's text selected.
  void ShowList();

 protected:
  void OnPaint(ui::Painter& p) override;
  void OnLButtonDown(ui::WPARAM keys, ui::Point p) override;
  void OnLButtonUp(ui::WPARAM keys, ui::Point p) override;
  void OnLButtonDblClk(ui::WPARAM keys, ui::Point p) override { OnLButtonUp(keys, p); }
  void OnCaptureChanged(ui::Window*) override { SetTextColor(0xFFFFFF); }

 private:
  QPointer<CPopupList> list_;  // the owner may destroy it first
};

}  // namespace mgr
