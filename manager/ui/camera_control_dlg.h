#pragma once
// CCameraControlDlg (template 115): the strip under the screen wall, a modeless child of the
// main window at (0, 590), 779 x 177, bound to the focused view's camera. Layout buttons,
// caption, microphone and speaker switches, the pan/tilt/zoom/focus hold buttons (movements:
// one stop per start) with their speed sliders, the bit-rate, quality and resolution choosers,
// the digital output and three camera-command choosers with their apply buttons. Its controls
// report to the main window; the main window calls the four ApplyCamCtl operations.
#include <map>
#include <string>

#include "manager/core/camera_panel_commands.h"
#include "manager/ui/main_window_parts.h"
#include "ui/dialog.h"

namespace mgr {

class CCamInfo;
class CHoldButton;
class CPopupListStatic;
class CSliderWnd;

class CCameraControlDlg : public ui::Dialog, public PanelParts {
 public:
  static constexpr int kBitrate = 1060, kQuality = 1074, kResolution = 1066;
  static constexpr int kPanSlider = 1080, kFocusSlider = 1081, kZoomSlider = 1082;
  static constexpr int kCombo1094 = 1094, kCombo1095 = 1095, kCombo1096 = 1096;
  // host: the main window's dialog host (null: the apply buttons do nothing).
  CCameraControlDlg(ui::Window* parent, DialogHost* host);
  ~CCameraControlDlg() override;

  CCamInfo* CamInfo() const { return cam_; }
  // The apply buttons 1097, 1098, 1099 and 1102 on the view focused now.
  void ApplyCamCtl1021();
  void ApplyCamCtl1031();
  void ApplyCamCtl1061();
  void ApplyCamCtl1020();
  // The choosers' faces (the main window's bit-rate and resolution displays).
  void SetChooserText(int chooser, const std::string& text);
  std::string ChooserText(int chooser) const;
  // A speed slider's new step: its buttons' move values and its tooltip.
  void SetSliderSpeed(int slider, int speed);
  void SetFullScreenMode(bool on);
  CHoldButton* HoldButton(int id) const;
  CSliderWnd* Slider(int id) const;
  CPopupListStatic* Chooser(int id) const;
  std::string ToolTipOf(int id) const;

  // PanelParts.
  ui::Window* Window() override { return this; }
  ui::Window* Button(int id) override { return Item(id); }
  void MarkLayoutButton(int id) override;
  int MarkedLayoutButton() const override { return marked_; }
  void SetCamInfo(CCamInfo* cam) override { cam_ = cam; }
  void ShowBitrate(const std::string& text) override { SetChooserText(kBitrate, text); }
  void ShowResolution(const std::string& text) override { SetChooserText(kResolution, text); }
  // The microphone, speaker and output switches: their second picture while on.
  void SetButtonState(int id, bool on) override;

 protected:
  bool OnInitDialog() override;
  void OnEraseBackground(ui::Painter& p) override;
  void OnSysCommand(ui::WPARAM command) override;
  void OnOK() override {}
  void OnCancel() override {}

 private:
  static ui::DialogTemplate Template();
  void MakeControls();
  void Tip(int id, int number, const char* text);
  void Apply(int button);

  DialogHost* host_;
  CCamInfo* cam_ = nullptr;
  bool fullScreen_ = false;
  int marked_ = 0;
  std::map<int, std::string> tips_;
};

}  // namespace mgr
