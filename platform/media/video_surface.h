// Where the video renderer paints: a child window of the owner given to IVideoWindow. The window
// layer installs a factory that makes real child windows; without one, pictures go to a headless
// surface that only keeps them (tests, programs without a display).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "media/window_target.h"

namespace media {

struct PictureRect {
  int left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const PictureRect&, const PictureRect&) = default;
};

// Writes one picture into a buffer a surface lends it: 32-bit BGRX rows top first, `stride` bytes
// apart, every fourth byte 0xFF. False when nothing usable was written.
class PictureWriter {
 public:
  virtual bool write(std::uint8_t* bgrx, int stride) = 0;

 protected:
  ~PictureWriter() = default;
};

class VideoSurface {
 public:
  virtual ~VideoSurface() = default;
  virtual void setOwner(OAHWND owner) = 0;
  virtual void setStyle(long style) = 0;
  virtual void setVisible(bool visible) = 0;
  virtual void setGeometry(int left, int top, int width, int height) = 0;
  [[nodiscard]] virtual bool setFullScreen(bool on) = 0;
  virtual void raise(bool focus) = 0;
  // A picture of width x height (32-bit BGRX rows top first, `stride` bytes apart) as it was
  // decoded, drawn scaled into `dest` (window coordinates). dest may start left of or above the
  // window and reach past it (a zoomed picture): what falls outside is clipped. The rest of the
  // window is black. Callable from any thread; the picture is copied before this returns.
  virtual void present(const std::uint8_t* bgrx, int width, int height, int stride, const PictureRect& dest) = 0;
  // As present, with the picture written by `writer` straight into the surface's own buffer (no
  // copy of a finished picture). Nothing changes when the writer fails.
  virtual void presentWritten(int width, int height, const PictureRect& dest, PictureWriter& writer);
  // Mouse and key messages of the window (Windows message numbers), for the message drain.
  using InputHandler = std::function<void(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)>;
  virtual void setInputHandler(InputHandler handler) = 0;
};

using VideoSurfaceFactory = std::function<std::unique_ptr<VideoSurface>()>;
// Returns the previous factory; an empty one restores the headless surface.
VideoSurfaceFactory setVideoSurfaceFactory(VideoSurfaceFactory factory);
std::unique_ptr<VideoSurface> createVideoSurface();

class HeadlessSurface : public VideoSurface {
 public:
  void setOwner(OAHWND owner) override { owner_ = owner; }
  void setStyle(long style) override { style_ = style; }
  void setVisible(bool visible) override { visible_ = visible; }
  void setGeometry(int l, int t, int w, int h) override;
  [[nodiscard]] bool setFullScreen(bool on) override;
  void raise(bool) override {}
  void present(const std::uint8_t* bgrx, int width, int height, int stride, const PictureRect& dest) override;
  void presentWritten(int width, int height, const PictureRect& dest, PictureWriter& writer) override;
  void setInputHandler(InputHandler handler) override;
  // As a window would: hand a mouse or key message to whoever listens.
  void injectInput(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);

  int presented() const;
  // The last picture as the window would show it: scaled to its destination's size.
  std::vector<std::uint8_t> lastPicture(int* width, int* height) const;
  // The last picture as it was handed over, and where it went.
  std::vector<std::uint8_t> lastSource(int* width, int* height) const;
  PictureRect lastDestination() const;

 private:
  mutable std::mutex mutex_;
  OAHWND owner_ = 0;
  long style_ = 0;
  bool visible_ = false, fullScreen_ = false;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  int presented_ = 0, picWidth_ = 0, picHeight_ = 0;
  std::vector<std::uint8_t> picture_;  // packed rows of picWidth_ x 4 bytes
  std::vector<std::uint8_t> written_;  // where presentWritten's writer writes, then swapped in
  PictureRect dest_;
  InputHandler input_;
};

}  // namespace media
