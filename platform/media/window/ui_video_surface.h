// A VideoSurface that is a child ui::Window of the owner. Pictures arrive on the streaming
// thread and are only stored there; the window repaints on its own thread after a posted
// message. Window calls (owner, position, visibility) come from the owner's thread. The window
// paints every one of its pixels and, as a child clipping its siblings, leaves alone what
// siblings above it cover: a new picture repaints neither its parents nor those siblings.
#pragma once

#include <QImage>
#include <QPointer>

#include <memory>
#include <mutex>

#include "media/video_surface.h"
#include "ui/window.h"

namespace media {

class UiVideoWindow;

class UiVideoSurface : public VideoSurface {
 public:
  UiVideoSurface();
  ~UiVideoSurface() override;
  void setOwner(OAHWND owner) override;
  void setStyle(long style) override;
  void setVisible(bool visible) override;
  void setGeometry(int left, int top, int width, int height) override;
  [[nodiscard]] bool setFullScreen(bool on) override;
  void raise(bool focus) override;
  void present(const std::uint8_t* bgrx, int width, int height, int stride, const PictureRect& dest) override;
  void presentWritten(int width, int height, const PictureRect& dest, PictureWriter& writer) override;
  void setInputHandler(InputHandler handler) override;

  // The window (for tests); null before an owner was given or once it is gone.
  ui::Window* window() const;

 private:
  friend class UiVideoWindow;
  struct Shared {
    std::mutex mutex;
    QImage picture;
    QRect dest;
    ui::HWND hwnd = ui::kNoWindow;  // the window's handle, for posts from any thread
    InputHandler input;
  };
  UiVideoWindow* ensureWindow();

  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
  // The picture being written; swapped with the shown one when done, so the window's thread
  // never waits for a conversion.
  std::mutex writing_;
  QImage written_;
  QPointer<UiVideoWindow> window_;
  OAHWND owner_ = 0;
  bool visible_ = false;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

}  // namespace media
