#include "media/stock/video_renderer.h"

#include <cstring>

namespace media {

using namespace com;

namespace {
constexpr unsigned WM_MOUSEFIRST = 0x0200, WM_MOUSELAST = 0x020E, WM_KEYFIRST = 0x0100, WM_KEYLAST = 0x0109;
}

VideoRenderer::VideoRenderer(const CLSID& clsid) : BaseRenderer(clsid), surface_(createVideoSurface()) {
  surface_->setStyle(style_);
  // The drain gets the window's mouse and keys, so the owner can act on clicks in the picture.
  surface_->setInputHandler([this](unsigned msg, std::uintptr_t wp, std::intptr_t lp) {
    bool input = (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || (msg >= WM_KEYFIRST && msg <= WM_KEYLAST);
    OAHWND drain;
    {
      std::lock_guard lock(mutex_);
      drain = drain_;
    }
    if (input && drain) (void)postToWindow(drain, msg, wp, lp);  // a drain window that is gone hears nothing
  });
}

VideoRenderer::~VideoRenderer() { surface_->setInputHandler(nullptr); }

HRESULT VideoRenderer::queryExtra(REFIID iid, void** out) {
  if (iid == IVideoWindow::iid) *out = static_cast<IVideoWindow*>(this);
  else if (iid == IBasicVideo::iid) *out = static_cast<IBasicVideo*>(this);
  else return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

HRESULT VideoRenderer::CheckMediaType(const MediaType& mt) {
  PictureLayout l;
  return layoutOf(mt, &l) ? S_OK : S_FALSE;
}

HRESULT VideoRenderer::SetMediaType(const MediaType& mt) {
  PictureLayout l;
  if (!layoutOf(mt, &l)) return VFW_E_TYPE_NOT_ACCEPTED;
  std::lock_guard lock(mutex_);
  bool sizeChanged = l.width != layout_.width || l.height != layout_.height;
  // A new size in the middle of the stream is news for the owner, as the renderer reports it.
  if (sizeChanged && state() != State_Stopped) (void)notifyEvent(EC_VIDEO_SIZE_CHANGED, l.width + (l.height << 16), 0);
  layout_ = l;
  lastLength_ = 0;
  if (width_ == 0 || height_ == 0) width_ = l.width, height_ = l.height;
  if (sizeChanged && layout_.width) {
    if (!destSet_) destWidth_ = width_, destHeight_ = height_;
  }
  return S_OK;
}

HRESULT VideoRenderer::DoRenderSample(IMediaSample* sample) {
  if (sample->IsPreroll() == S_OK) return S_OK;
  BYTE* data = nullptr;
  sample->GetPointer(&data);
  LONG length = sample->GetActualDataLength();
  std::lock_guard lock(mutex_);
  if (length < 0 || std::uint32_t(length) < layout_.size) return S_OK;  // short picture: keep the previous one
  last_.assign(data, data + layout_.size);
  lastLength_ = layout_.size;
  REFERENCE_TIME start = 0, end = 0;
  lastTime_ = SUCCEEDED(sample->GetTime(&start, &end)) ? input().segmentStart() + start : -1;
  paintLocked();
  return S_OK;
}

namespace {
// Converts the kept picture straight into the surface's buffer.
class ConvertInto final : public PictureWriter {
 public:
  ConvertInto(PictureConverter& c, const PictureLayout& l, const std::vector<std::uint8_t>& picture,
              std::uint32_t length, int width, int height)
      : c_(c), l_(l), picture_(picture), length_(length), width_(width), height_(height) {}
  bool write(std::uint8_t* bgrx, int stride) override {
    return c_.convert(l_, picture_.data(), length_, width_, height_, bgrx, stride, false);
  }

 private:
  PictureConverter& c_;
  const PictureLayout& l_;
  const std::vector<std::uint8_t>& picture_;
  std::uint32_t length_;
  int width_, height_;
};
}  // namespace

void VideoRenderer::paintLocked() {
  if (!visible_ || !lastLength_) return;
  long w = destSet_ ? destWidth_ : width_, h = destSet_ ? destHeight_ : height_;
  if (w <= 0 || h <= 0) return;
  // A smaller destination gets the picture converted straight to its size (one scale, in the
  // converter); otherwise the picture goes at its own size and the surface scales it into the
  // destination and clips. Either way the converter writes into the surface's own buffer.
  const bool shrink = w <= layout_.width && h <= layout_.height;
  const int pw = shrink ? int(w) : layout_.width, ph = shrink ? int(h) : layout_.height;
  ConvertInto writer(paintConverter_, layout_, last_, lastLength_, pw, ph);
  surface_->presentWritten(
      pw, ph, PictureRect{destSet_ ? int(destLeft_) : 0, destSet_ ? int(destTop_) : 0, int(w), int(h)}, writer);
}

HRESULT VideoRenderer::put_Owner(OAHWND owner) {
  std::lock_guard lock(mutex_);
  owner_ = owner;
  surface_->setOwner(owner);
  return S_OK;
}
HRESULT VideoRenderer::get_Owner(OAHWND* owner) {
  if (!owner) return E_POINTER;
  std::lock_guard lock(mutex_);
  *owner = owner_;
  return S_OK;
}
HRESULT VideoRenderer::put_WindowStyle(long style) {
  std::lock_guard lock(mutex_);
  style_ = style;
  surface_->setStyle(style);
  if (style & WS_VISIBLE) visible_ = true, surface_->setVisible(true);
  return S_OK;
}
HRESULT VideoRenderer::get_WindowStyle(long* style) {
  if (!style) return E_POINTER;
  std::lock_guard lock(mutex_);
  *style = style_ | (visible_ ? WS_VISIBLE : 0);
  return S_OK;
}
HRESULT VideoRenderer::put_Visible(long visible) {
  std::lock_guard lock(mutex_);
  visible_ = visible != OAFALSE;
  surface_->setVisible(visible_);
  paintLocked();
  return S_OK;
}
HRESULT VideoRenderer::get_Visible(long* visible) {
  if (!visible) return E_POINTER;
  std::lock_guard lock(mutex_);
  *visible = visible_ ? OATRUE : OAFALSE;
  return S_OK;
}
HRESULT VideoRenderer::SetWindowPosition(long left, long top, long width, long height) {
  if (width < 0 || height < 0) return E_INVALIDARG;
  std::lock_guard lock(mutex_);
  left_ = left, top_ = top, width_ = width, height_ = height;
  surface_->setGeometry(int(left), int(top), int(width), int(height));
  paintLocked();
  return S_OK;
}
HRESULT VideoRenderer::GetWindowPosition(long* left, long* top, long* width, long* height) {
  if (!left || !top || !width || !height) return E_POINTER;
  std::lock_guard lock(mutex_);
  *left = left_, *top = top_, *width = width_, *height = height_;
  return S_OK;
}
HRESULT VideoRenderer::put_MessageDrain(OAHWND drain) {
  std::lock_guard lock(mutex_);
  drain_ = drain;
  return S_OK;
}
HRESULT VideoRenderer::get_MessageDrain(OAHWND* drain) {
  if (!drain) return E_POINTER;
  std::lock_guard lock(mutex_);
  *drain = drain_;
  return S_OK;
}
HRESULT VideoRenderer::put_FullScreenMode(long mode) {
  std::lock_guard lock(mutex_);
  bool on = mode != OAFALSE;
  if (!surface_->setFullScreen(on)) return E_FAIL;
  fullScreen_ = on;
  return S_OK;
}
HRESULT VideoRenderer::get_FullScreenMode(long* mode) {
  if (!mode) return E_POINTER;
  std::lock_guard lock(mutex_);
  *mode = fullScreen_ ? OATRUE : OAFALSE;
  return S_OK;
}
HRESULT VideoRenderer::SetWindowForeground(long focus) {
  std::lock_guard lock(mutex_);
  surface_->raise(focus != OAFALSE);
  return S_OK;
}

HRESULT VideoRenderer::get_VideoWidth(long* width) {
  if (!width) return E_POINTER;
  std::lock_guard lock(mutex_);
  if (!input().isConnected()) return VFW_E_NOT_CONNECTED;
  *width = layout_.width;
  return S_OK;
}
HRESULT VideoRenderer::get_VideoHeight(long* height) {
  if (!height) return E_POINTER;
  std::lock_guard lock(mutex_);
  if (!input().isConnected()) return VFW_E_NOT_CONNECTED;
  *height = layout_.height;
  return S_OK;
}
HRESULT VideoRenderer::SetSourcePosition(long, long, long width, long height) {
  return width > 0 && height > 0 ? S_OK : E_INVALIDARG;  // the whole picture is always shown
}
HRESULT VideoRenderer::SetDefaultSourcePosition() { return S_OK; }
HRESULT VideoRenderer::SetDestinationPosition(long left, long top, long width, long height) {
  // A zoomed picture may start left of or above the window; it stays within reason.
  if (width <= 0 || height <= 0 || width > 32768 || height > 32768 || left < -32768 || top < -32768)
    return E_INVALIDARG;
  std::lock_guard lock(mutex_);
  destSet_ = true;
  destLeft_ = left, destTop_ = top, destWidth_ = width, destHeight_ = height;
  paintLocked();
  return S_OK;
}
HRESULT VideoRenderer::GetDestinationPosition(long* left, long* top, long* width, long* height) {
  if (!left || !top || !width || !height) return E_POINTER;
  std::lock_guard lock(mutex_);
  *left = destSet_ ? destLeft_ : 0;
  *top = destSet_ ? destTop_ : 0;
  *width = destSet_ ? destWidth_ : width_;
  *height = destSet_ ? destHeight_ : height_;
  return S_OK;
}

REFERENCE_TIME VideoRenderer::lastPictureTime() {
  std::lock_guard lock(mutex_);
  return lastLength_ ? lastTime_ : -1;
}

HRESULT VideoRenderer::GetCurrentImage(long* size, long* image) {
  if (!size) return E_POINTER;
  std::lock_guard lock(mutex_);
  if (!lastLength_) return E_UNEXPECTED;
  std::size_t pixels = std::size_t(layout_.width) * std::size_t(layout_.height) * 4;
  std::size_t need = BitmapInfoHeader::kSize + pixels;
  if (!image) {
    *size = long(need);
    return S_OK;
  }
  if (*size < 0 || std::size_t(*size) < need) return E_OUTOFMEMORY;
  BitmapInfoHeader b;
  b.width = layout_.width;
  b.height = layout_.height;  // positive: rows bottom-up
  b.bitCount = 32;
  b.compression = BI_RGB;
  b.sizeImage = std::uint32_t(pixels);
  std::vector<std::uint8_t> head;
  putBitmapInfoHeader(head, b);
  auto* out = reinterpret_cast<std::uint8_t*>(image);
  std::memcpy(out, head.data(), head.size());
  if (!imageConverter_.convert(layout_, last_.data(), lastLength_, layout_.width, layout_.height,
                               out + BitmapInfoHeader::kSize, layout_.width * 4, true))
    return E_FAIL;
  *size = long(need);
  return S_OK;
}

}  // namespace media
