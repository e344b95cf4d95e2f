#pragma once
// CCaptionBar: the thin bar across the top of the control with the composed text and the status
// lamps (motion red, signal green, input blue, grey when off).
#include <string>

#include "ui/font.h"
#include "ui/window.h"
#include "viewerctrl/caption_model.h"

namespace zpt {

class CCaptionBar : public ui::Window {
 public:
  explicit CCaptionBar(ui::Window* parent);
  void SetText(const std::string& text);
  void ShowLamps(bool show);
  void SetMotionLamp(int channel, bool on);
  void SetSignalLamp(int channel, bool on);
  void SetInputLamp(int, bool on);
  void SetModel(const std::string& code);
  const std::string& model() const { return model_; }
  bool lampsShown() const { return lamps_; }
  bool motionLamp(int channel) const { return motion_[(channel - 1) & 3]; }
  bool signalLamp(int channel) const { return signal_[(channel - 1) & 3]; }
  bool inputLamp() const { return input_; }

 protected:
  void OnEraseBackground(ui::Painter&) override {}
  void OnPaint(ui::Painter& p) override;
  void OnSize(int width, int height) override;

 private:
  void paintLamps(ui::Painter& p);
  void lampChanged();

  ui::Font font_;
  int fontHeight_ = 0;
  bool lamps_ = false;
  bool motion_[4] = {};
  bool signal_[4] = {};
  bool input_ = false;
  std::string model_ = "K73M";
};

}  // namespace zpt
