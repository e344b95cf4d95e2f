#pragma once
// The four screens of the main window and their selection frame (CScreenWrapper): the windows
// of viewer::ScreenWrapperModel, placed and shown as the model says.
#include <array>
#include <memory>

#include "color_text_static.h"
#include "qmx_screen.h"
#include "viewer/core/screen_wrapper_model.h"

namespace viewer::app {

class CScreenWrapper {
 public:
  CScreenWrapper(ui::Window* parent, CPlaybackDropTarget& drops);

  viewer::ScreenWrapperModel& model() { return *model_; }
  CQMXScreen* screen(int i) const { return screens_[std::size_t(i)]; }
  int indexOf(ui::HWND screenWindow) const;  // -1 for none
  void MultiView();
  bool SingleView(int k);
  bool Select(int index);
  void DrawSelection(bool hide = false);

 private:
  void apply();

  std::array<CQMXScreen*, 4> screens_{};
  std::array<std::array<CColorTextStatic*, 4>, 4> lines_{};
  std::array<CColorTextStatic*, 4> spare_{};
  std::unique_ptr<viewer::ScreenWrapperModel> model_;
};

}  // namespace viewer::app
