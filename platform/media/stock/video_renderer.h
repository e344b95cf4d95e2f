// The video renderer (served under the three renderer ids): converts each picture with libswscale,
// paints it scaled into its surface, and keeps the last picture for GetCurrentImage.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "media/base_renderer.h"
#include "media/graph_interfaces.h"
#include "media/stock/picture_converter.h"
#include "media/video_surface.h"

namespace media {

class VideoRenderer : public BaseRenderer, public IVideoWindow, public IBasicVideo {
 public:
  explicit VideoRenderer(const com::CLSID& clsid);
  ~VideoRenderer() override;
  HRESULT QueryInterface(REFIID iid, void** out) override { return BaseRenderer::QueryInterface(iid, out); }
  ULONG AddRef() override { return BaseRenderer::AddRef(); }
  ULONG Release() override { return BaseRenderer::Release(); }

  HRESULT CheckMediaType(const MediaType& mt) override;
  HRESULT SetMediaType(const MediaType& mt) override;
  HRESULT DoRenderSample(IMediaSample* sample) override;

  HRESULT put_Owner(OAHWND owner) override;
  HRESULT get_Owner(OAHWND* owner) override;
  HRESULT put_WindowStyle(long style) override;
  HRESULT get_WindowStyle(long* style) override;
  HRESULT put_Visible(long visible) override;
  HRESULT get_Visible(long* visible) override;
  HRESULT SetWindowPosition(long left, long top, long width, long height) override;
  HRESULT GetWindowPosition(long* left, long* top, long* width, long* height) override;
  HRESULT put_MessageDrain(OAHWND drain) override;
  HRESULT get_MessageDrain(OAHWND* drain) override;
  HRESULT put_FullScreenMode(long mode) override;
  HRESULT get_FullScreenMode(long* mode) override;
  HRESULT SetWindowForeground(long focus) override;

  HRESULT get_VideoWidth(long* width) override;
  HRESULT get_VideoHeight(long* height) override;
  HRESULT SetSourcePosition(long left, long top, long width, long height) override;
  HRESULT SetDefaultSourcePosition() override;
  HRESULT SetDestinationPosition(long left, long top, long width, long height) override;
  HRESULT GetDestinationPosition(long* left, long* top, long* width, long* height) override;
  HRESULT GetCurrentImage(long* size, long* image) override;

  VideoSurface* surface() { return surface_.get(); }
  // The media time of the picture last shown (what GetCurrentImage gives); -1 before one.
  REFERENCE_TIME lastPictureTime();

 protected:
  HRESULT queryExtra(REFIID iid, void** out) override;

 private:
  void paintLocked();

  std::mutex mutex_;
  std::unique_ptr<VideoSurface> surface_;
  PictureLayout layout_;
  std::vector<std::uint8_t> last_;
  std::uint32_t lastLength_ = 0;
  REFERENCE_TIME lastTime_ = -1;
  PictureConverter paintConverter_{PictureConverter::Scaling::Fast}, imageConverter_;
  OAHWND owner_ = 0, drain_ = 0;
  long style_ = WS_CHILD | WS_CLIPSIBLINGS;
  bool visible_ = false, fullScreen_ = false;
  long left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool destSet_ = false;
  long destLeft_ = 0, destTop_ = 0, destWidth_ = 0, destHeight_ = 0;
};

}  // namespace media
