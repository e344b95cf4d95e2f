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
  [[nodiscard]] HRESULT QueryInterface(REFIID iid, void** out) override {
    return BaseRenderer::QueryInterface(iid, out);
  }
  ULONG AddRef() override { return BaseRenderer::AddRef(); }
  ULONG Release() override { return BaseRenderer::Release(); }

  [[nodiscard]] HRESULT CheckMediaType(const MediaType& mt) override;
  [[nodiscard]] HRESULT SetMediaType(const MediaType& mt) override;
  [[nodiscard]] HRESULT DoRenderSample(IMediaSample* sample) override;

  [[nodiscard]] HRESULT put_Owner(OAHWND owner) override;
  [[nodiscard]] HRESULT get_Owner(OAHWND* owner) override;
  [[nodiscard]] HRESULT put_WindowStyle(long style) override;
  [[nodiscard]] HRESULT get_WindowStyle(long* style) override;
  [[nodiscard]] HRESULT put_Visible(long visible) override;
  [[nodiscard]] HRESULT get_Visible(long* visible) override;
  [[nodiscard]] HRESULT SetWindowPosition(long left, long top, long width, long height) override;
  [[nodiscard]] HRESULT GetWindowPosition(long* left, long* top, long* width, long* height) override;
  [[nodiscard]] HRESULT put_MessageDrain(OAHWND drain) override;
  [[nodiscard]] HRESULT get_MessageDrain(OAHWND* drain) override;
  [[nodiscard]] HRESULT put_FullScreenMode(long mode) override;
  [[nodiscard]] HRESULT get_FullScreenMode(long* mode) override;
  [[nodiscard]] HRESULT SetWindowForeground(long focus) override;

  [[nodiscard]] HRESULT get_VideoWidth(long* width) override;
  [[nodiscard]] HRESULT get_VideoHeight(long* height) override;
  [[nodiscard]] HRESULT SetSourcePosition(long left, long top, long width, long height) override;
  [[nodiscard]] HRESULT SetDefaultSourcePosition() override;
  [[nodiscard]] HRESULT SetDestinationPosition(long left, long top, long width, long height) override;
  [[nodiscard]] HRESULT GetDestinationPosition(long* left, long* top, long* width, long* height) override;
  [[nodiscard]] HRESULT GetCurrentImage(long* size, long* image) override;

  VideoSurface* surface() { return surface_.get(); }
  // The media time of the picture last shown (what GetCurrentImage gives); -1 before one.
  REFERENCE_TIME lastPictureTime();

 protected:
  [[nodiscard]] HRESULT queryExtra(REFIID iid, void** out) override;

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
