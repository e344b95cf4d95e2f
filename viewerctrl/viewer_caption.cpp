// The caption bar kept in step with what the control shows.
#include "viewerctrl/caption_bar.h"
#include "viewerctrl/control_window.h"
#include "viewerctrl/viewer_control.h"

namespace zpt {

void CZPTViewerCtrlCtrl::UpdateCaption() {
  if (props_.ocxState == 0) {
    caption_.reset();
    return;
  }
  if (props_.captionData == 0 || !window_) return;
  const int width = window_->ClientRect().Width();
  const int height = captionBarHeight(width);
  if (!caption_) {
    caption_ = std::make_unique<CCaptionBar>(window_.get());  // hidden until placed
    caption_->SetModel(barModel_);
  }
  CaptionInputs in;
  in.captionData = props_.captionData;
  in.viewNum = props_.viewNum;
  in.fps = props_.fpsEvent;
  in.cameraName = props_.cameraName;
  in.width = props_.frameWidth;
  in.height = props_.frameHeight;
  in.cameraModel = props_.cameraModel;
  for (int c = 0; c < 4; ++c) {
    in.motion[c] = motionRegion_[c];
    in.signal[c] = videoSignal_[c];
  }
  in.input = inputWord_;
  const CaptionView v = composeCaption(in);
  caption_->ShowLamps(v.lamps);
  if (v.lamps) {
    for (int c = 1; c <= v.lampChannels; ++c) {
      caption_->SetMotionLamp(c, v.motionLamp[c - 1]);
      caption_->SetSignalLamp(c, v.signalLamp[c - 1]);
    }
    caption_->SetInputLamp(1, v.inputLamp);
  }
  caption_->SetText(v.text);
  caption_->MoveWindow(0, 0, width, height);
  caption_->raise();  // above the video window
  caption_->ShowWindow(true);
}

}  // namespace zpt
