#pragma once
// The main window's drive gauge: a coloured static with a drop-down mark and a label with the
// free space. Pressing it lights both in yellow; its click opens the drive list.
#include <memory>

#include "manager/ui/color_static.h"

namespace mgr {

class CDiskGauge : public CColorStatic {
 public:
  static constexpr int kLabelId = 0xFFFF;
  static constexpr ui::COLORREF kPressedColour = 0x00FFFF;

  CDiskGauge(ui::Window* parent, int id);
  // The right-aligned label (client right - 60 .. right - 5, top .. 35), black on white text.
  void CreateLabel();
  CColorStatic* Label() const { return label_; }
  // " %.0fMB\n Free" below 1024 MB, else "  %.2fGB\n Free".
  void SetFreeSpace(double freeMegabytes);
  static std::string FreeSpaceText(double freeMegabytes);

 protected:
  void OnPaint(ui::Painter& p) override;
  void OnLButtonDown(ui::WPARAM keys, ui::Point p) override;
  void OnLButtonUp(ui::WPARAM keys, ui::Point p) override;
  void OnCaptureChanged(ui::Window*) override { Lit(false); }

 private:
  void Lit(bool on);
  CColorStatic* label_ = nullptr;
};

}  // namespace mgr
