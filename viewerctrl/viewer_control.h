#pragma once
// ZPTViewerCtrl: one channel of one device shown live with sound, recorded, and reported as
// events. The whole public surface is IDispatch by dispatch id plus the event connection point;
// IZPTViewerWindow gives it its window. Everything runs on the host's window thread; the
// filter reaches the control only through posted window messages.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "com/connection_point.h"
#include "com/ptr.h"
#include "media/graph_interfaces.h"
#include "netsource/filter/zpt_source_interfaces.h"
#include "viewerctrl/desktop_power.h"
#include "viewerctrl/serial_queue.h"
#include "viewerctrl/viewer_defaults.h"
#include "viewerctrl/viewer_properties.h"
#include "viewerctrl/zpt_viewer_interfaces.h"

namespace zpt {

class ControlWindow;
class CCaptionBar;

// Controls alive in this process (the library may unload at 0).
int liveViewerControls();

class CZPTViewerCtrlCtrl : public com::Object<DZPTViewerCtrl, com::IConnectionPointContainer, IZPTViewerWindow> {
 public:
  static com::HRESULT create(com::REFIID iid, void** out);
  CZPTViewerCtrlCtrl();
  ~CZPTViewerCtrlCtrl() override;

  // IDispatch
  com::HRESULT GetTypeInfoCount(unsigned* count) override;
  com::HRESULT GetIDsOfNames(com::REFIID iid, const com::OLECHAR* const* names, unsigned count, com::LCID lcid,
                             com::DISPID* ids) override;
  com::HRESULT Invoke(com::DISPID id, com::REFIID iid, com::LCID lcid, std::uint16_t flags, com::DISPPARAMS* params,
                      com::VARIANT* result, com::EXCEPINFO* exception, unsigned* argError) override;
  // IConnectionPointContainer
  com::HRESULT FindConnectionPoint(com::REFIID iid, com::IConnectionPoint** point) override;
  // IZPTViewerWindow
  com::HRESULT CreateControlWindow(std::intptr_t parent, int x, int y, int width, int height,
                                   std::intptr_t* window) override;
  com::HRESULT DestroyControlWindow() override;
  com::HRESULT GetControlWindow(std::intptr_t* window) override;

  // Methods (also reached by dispatch id).
  bool Capture(const std::string& file);
  bool Stop();
  bool Preview();
  bool PreviewCapture(const std::string& file);
  com::HRESULT ToggleFullScreen();
  bool PutFrameResolution(long height, long width);
  bool PutAccount(const std::string& id, const std::string& password);
  bool PutAddress(const std::string& address, long port, const std::string& relayAlias);
  bool PutOSD(long textId, long x, long y, std::uint32_t colour, long textLength, const std::string& text);
  bool PutCamCtlEx(long channel, long controlId, std::int32_t value, long size);
  bool PutCamCtlStringEx(long channel, long controlId, const char* hexText, long size);
  bool PutServerFPS(long fps);
  bool SetScreenMode(long modeWord, long optionWord);
  bool SelectChannel(long channel);
  bool FileSnapShot(const std::string& file);
  // The host's buffer (its first element by reference) and its size in bytes; a null buffer or a
  // short size learns the size needed.
  bool BufSnapShot(std::int32_t* buffer, std::int32_t* size);

  // The window's messages.
  std::intptr_t onWindowMessage(unsigned msg, std::uintptr_t wp, std::intptr_t lp);
  com::HRESULT OnGraphNotify();
  void onSessionStatus(long code);
  void onSerialDataMessage();
  void onResize();
  void onKeyDown(unsigned key, unsigned shift);
  void onKeyUp(unsigned key, unsigned shift);
  void onMouse(com::DISPID event, unsigned button, unsigned shift, int x, int y);

  const ViewerProperties& properties() const { return props_; }
  bool connectPending() const { return connectPending_; }
  std::int32_t motionRegion(int channel) const { return motionRegion_[std::size_t(channel - 1) & 3]; }
  std::int32_t videoSignal(int channel) const { return videoSignal_[std::size_t(channel - 1) & 3]; }
  std::int32_t inputWord() const { return inputWord_; }
  SerialDataQueue& serialQueue() { return serialQueue_; }
  CCaptionBar* captionBar() const { return caption_.get(); }
  IZPTSerialCallback* serialCallback() { return &serialCallback_; }

 private:
  class SerialCallback : public IZPTSerialCallback {
   public:
    explicit SerialCallback(CZPTViewerCtrlCtrl* owner) : owner_(owner) {}
    void OnSerialData(int channel, int serialType, int length, const std::uint8_t* data) override;
    std::atomic<std::intptr_t> target{0};  // the control's window, read on the filter's thread

   private:
    CZPTViewerCtrlCtrl* owner_;
  };

  com::HRESULT handle(const com::DispatchMember& m, std::uint16_t flags, std::vector<com::Variant>& args,
                      com::VARIANT* result);
  com::HRESULT getProperty(com::DISPID id, com::VARIANT* result);
  com::HRESULT putProperty(com::DISPID id, const com::Variant& value);
  void onPropertyChanged(com::DISPID id);
  void fire(com::DISPID id, std::initializer_list<com::Variant> args = {});

  bool GetCurrentPicture(std::uint8_t* buffer, std::int32_t* size);

  bool EnterRecordingMode(const std::string& file, bool keepGraph, long state);

  // Graph work.
  bool createGraphAndSource();
  void readBackFromFilter();
  bool BuildGraph();
  bool RunGraph();
  bool TeardownGraph();
  void detachSerialCallback();
  bool ConnectSource();
  bool IsFilterInGraph(media::IBaseFilter* filter);
  com::HRESULT ConnectFilterPins(media::IBaseFilter* upstream, media::IBaseFilter* downstream);
  com::HRESULT ConnectAudioPin(media::IBaseFilter* source, media::IBaseFilter* renderer);
  void RegisterGraphInRot();
  void revokeRot();
  bool buildVideoChain();
  bool buildSoundChain();
  bool chooseDecoder();
  void setUpVideoWindow();
  void removeAndRelease(com::ComPtr<media::IBaseFilter>& filter);
  template <class I>
  com::ComPtr<I> sourceAs() const {
    return source_ ? source_.As<I>() : com::ComPtr<I>();
  }
  void loginReadBack();
  void handleGraphEvent(long code, media::LONG_PTR p1, media::LONG_PTR p2, bool* stopPump);
  void redrawCaption() { UpdateCaption(); }
  void UpdateCaption();
  std::intptr_t windowHandle() const;

  std::unique_ptr<DesktopPowerHold> power_;
  ViewerProperties props_;
  ViewerAccountDefaults restricted_;  // the built-in restricted login, from its setting
  com::ComPtr<com::ConnectionPoint> events_;
  std::unique_ptr<ControlWindow> window_;
  std::unique_ptr<CCaptionBar> caption_;
  std::string barModel_ = "K73M";  // the caption bar's model code
  com::ComPtr<media::IGraphBuilder> graph_;
  com::ComPtr<media::IBaseFilter> source_;
  com::ComPtr<IZPTSourceConfig> config_;
  com::ComPtr<IZPTAudioConfig> audioConfig_;
  com::ComPtr<media::IBaseFilter> decoder_, videoRenderer_, acmWrapper_, audioRenderer_;
  bool connectPending_ = true;
  bool fullScreen_ = false;
  std::int32_t motionRegion_[4] = {};
  std::int32_t videoSignal_[4] = {};
  std::int32_t inputWord_ = 0;
  SerialDataQueue serialQueue_;
  SerialCallback serialCallback_{this};
  long selectedChannel_ = 1;
  com::DWORD rotCookie_ = 0;
};

}  // namespace zpt
