#include "media/video_surface.h"

#include <cstring>
#include <utility>

namespace media {
namespace {
std::mutex g_mutex;
VideoSurfaceFactory& factory() {
  static VideoSurfaceFactory* f = new VideoSurfaceFactory;
  return *f;
}
}  // namespace

VideoSurfaceFactory setVideoSurfaceFactory(VideoSurfaceFactory f) {
  std::lock_guard lock(g_mutex);
  return std::exchange(factory(), std::move(f));
}

std::unique_ptr<VideoSurface> createVideoSurface() {
  VideoSurfaceFactory f;
  {
    std::lock_guard lock(g_mutex);
    f = factory();
  }
  if (f)
    if (auto s = f()) return s;
  return std::make_unique<HeadlessSurface>();
}

void HeadlessSurface::setGeometry(int l, int t, int w, int h) {
  std::lock_guard lock(mutex_);
  left_ = l, top_ = t, width_ = w, height_ = h;
}

bool HeadlessSurface::setFullScreen(bool on) {
  std::lock_guard lock(mutex_);
  fullScreen_ = on;
  return true;
}

void HeadlessSurface::present(const std::uint8_t* bgrx, int width, int height, int stride, const PictureRect& dest) {
  if (width <= 0 || height <= 0 || !bgrx) return;
  std::lock_guard lock(mutex_);
  picture_.resize(std::size_t(width) * std::size_t(height) * 4);
  for (int y = 0; y < height; ++y)
    std::memcpy(picture_.data() + std::size_t(y) * std::size_t(width) * 4, bgrx + std::ptrdiff_t(y) * stride,
                std::size_t(width) * 4);
  picWidth_ = width;
  picHeight_ = height;
  dest_ = dest;
  ++presented_;
}

void VideoSurface::presentWritten(int width, int height, const PictureRect& dest, PictureWriter& writer) {
  if (width <= 0 || height <= 0) return;
  std::vector<std::uint8_t> picture(std::size_t(width) * std::size_t(height) * 4);
  if (writer.write(picture.data(), width * 4)) present(picture.data(), width, height, width * 4, dest);
}

void HeadlessSurface::presentWritten(int width, int height, const PictureRect& dest, PictureWriter& writer) {
  if (width <= 0 || height <= 0) return;
  std::lock_guard lock(mutex_);
  written_.resize(std::size_t(width) * std::size_t(height) * 4);
  if (!writer.write(written_.data(), width * 4)) return;
  picture_.swap(written_);
  picWidth_ = width;
  picHeight_ = height;
  dest_ = dest;
  ++presented_;
}

void HeadlessSurface::setInputHandler(InputHandler handler) {
  std::lock_guard lock(mutex_);
  input_ = std::move(handler);
}

void HeadlessSurface::injectInput(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
  InputHandler h;
  {
    std::lock_guard lock(mutex_);
    h = input_;
  }
  if (h) h(message, wParam, lParam);
}

int HeadlessSurface::presented() const {
  std::lock_guard lock(mutex_);
  return presented_;
}

std::vector<std::uint8_t> HeadlessSurface::lastPicture(int* width, int* height) const {
  std::lock_guard lock(mutex_);
  const int w = dest_.width > 0 && dest_.width <= 8192 ? dest_.width : 0;
  const int h = dest_.height > 0 && dest_.height <= 8192 ? dest_.height : 0;
  *width = picWidth_ ? w : 0;
  *height = picHeight_ ? h : 0;
  std::vector<std::uint8_t> out(std::size_t(*width) * std::size_t(*height) * 4);
  // Nearest source pixel for each shown one.
  for (int y = 0; y < *height; ++y) {
    const int sy = int(std::int64_t(y) * picHeight_ / *height);
    for (int x = 0; x < *width; ++x) {
      const int sx = int(std::int64_t(x) * picWidth_ / *width);
      std::memcpy(&out[(std::size_t(y) * std::size_t(*width) + std::size_t(x)) * 4],
                  &picture_[(std::size_t(sy) * std::size_t(picWidth_) + std::size_t(sx)) * 4], 4);
    }
  }
  return out;
}

std::vector<std::uint8_t> HeadlessSurface::lastSource(int* width, int* height) const {
  std::lock_guard lock(mutex_);
  *width = picWidth_;
  *height = picHeight_;
  return picture_;
}

PictureRect HeadlessSurface::lastDestination() const {
  std::lock_guard lock(mutex_);
  return dest_;
}

}  // namespace media
