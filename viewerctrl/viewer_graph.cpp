// The graph: the source filter, a decoder unless the filter decodes itself, the first video
// renderer that connects, the sound chain, running and taking it all apart again.
#include <unistd.h>

#include <cstdio>

#include "com/creation.h"
#include "com/running_objects.h"
#include "debug/udp_debug_printf.h"
#include "media/class_ids.h"
#include "media/enumerators.h"
#include "viewerctrl/caption_bar.h"
#include "viewerctrl/control_window.h"
#include "viewerctrl/viewer_control.h"

namespace zpt {

using namespace com;
using namespace media;

namespace {

struct NamedClass {
  const CLSID* clsid;
  const char16_t* name;
};
const NamedClass kFfdshow{&CLSID_FfdshowVideoDecoder, u"FFDSHOW MPEG-4 Video Decoder"};
const NamedClass kPicVideo{&CLSID_PicVideoMjpegDecoder, u"PICVideo MJPEG Video Decompressor"};
const NamedClass kMsMjpeg{&CLSID_MjpegDec, u"MS MJPEG Decompressor"};
const NamedClass kMsMpeg4{&CLSID_MsMpeg4Decoder, u"Microsoft MPEG4 Video Decoder"};
const NamedClass kDivx{&CLSID_DivxDecoder, u"DIVX Deux Video Decoder"};
const NamedClass kRenderers[] = {{&CLSID_VideoMixingRenderer9, u"Video Mixing Renderer 9"},
                                 {&CLSID_VideoMixingRenderer, u"Video Mixing Renderer 7"},
                                 {&CLSID_VideoRenderer, u"Legacy Video Renderer"}};
constexpr const char16_t* kSourceName = u"ZPT MPEG4 source Filter";

ComPtr<IBaseFilter> make(const NamedClass& c) {
  ComPtr<IBaseFilter> f;
  if (FAILED(createInstance(*c.clsid, f))) return {};
  return f;
}

bool connected(IPin* pin) {
  ComPtr<IPin> other;
  return SUCCEEDED(pin->ConnectedTo(other.put())) && other;
}

}  // namespace

bool CZPTViewerCtrlCtrl::createGraphAndSource() {
  if (!graph_ && FAILED(createInstance(CLSID_FilterGraph, graph_))) return false;
  if (!source_ && FAILED(createInstance(CLSID_ZPTNetSource, source_))) return false;
  auto serial = source_.As<IZPTSerialNotify>();
  if (!serial || FAILED(serial->SetSerialCallback(&serialCallback_))) return false;
  config_ = source_.As<IZPTSourceConfig>();
  audioConfig_ = source_.As<IZPTAudioConfig>();
  if (!config_ || !audioConfig_) return false;
  readBackFromFilter();
  PutAccount(restricted_.id, restricted_.password);
  PutAddress("192.168.1.11", 1852, "");
  if (props_.ocxState != 0) {
    setUpVideoWindow();
    if (auto events = graph_.As<IMediaEventEx>())
      (void)events->SetNotifyWindow(windowHandle(), WM_GRAPHNOTIFY, 0);  // the graph's own: cannot fail
    redrawCaption();
    if (!(props_.ocxState & kStateRunning)) RunGraph();
  }
  return true;
}

void CZPTViewerCtrlCtrl::readBackFromFilter() {
  long v = 0;
  if (SUCCEEDED(audioConfig_->GetAudioEncoder(&v))) props_.audioOutType = std::int32_t(v);
  if (SUCCEEDED(config_->GetChannel(&v))) props_.channel = std::int32_t(v);
  if (SUCCEEDED(config_->GetCaptureFrame(&v))) props_.captureFrame = std::int32_t(v);
  std::uint16_t bitrate = 0;
  if (SUCCEEDED(config_->GetBitrate(&bitrate))) props_.mpeg4BitRate = std::int16_t(bitrate);
  if (SUCCEEDED(config_->GetVideoEncoder(&v))) props_.outputType = std::int16_t(v);
  BOOL b = FALSE;
  if (SUCCEEDED(config_->GetEnableDIOEvent(&b))) props_.enableDIOEvent = b & 0xFF;
  if (SUCCEEDED(config_->GetEnableMotionEvent(&b))) props_.enableMotionEvent = b & 0xFF;
  if (SUCCEEDED(config_->GetEnableCaptureFrame(&b))) props_.enableCaptureFrame = b & 0xFF;
  if (SUCCEEDED(config_->GetInternalCodec(&b))) props_.enableInternalCodec = b & 0xFF;
}

bool CZPTViewerCtrlCtrl::IsFilterInGraph(IBaseFilter* filter) {
  if (!graph_ || !filter) return false;
  CLSID mine{};
  if (FAILED(filter->GetClassID(&mine))) return false;
  ComPtr<IEnumFilters> all;
  if (FAILED(graph_->EnumFilters(all.put()))) return false;
  IBaseFilter* f = nullptr;
  while (all->Next(1, &f, nullptr) == S_OK) {
    CLSID other{};
    const bool same = SUCCEEDED(f->GetClassID(&other)) && other == mine;
    f->Release();
    if (same) return true;
  }
  return false;
}

HRESULT CZPTViewerCtrlCtrl::ConnectFilterPins(IBaseFilter* upstream, IBaseFilter* downstream) {
  if (!upstream || !downstream) return E_POINTER;
  // One attempt in all: the first free output to the first free input.
  for (auto& out : pinsOf(upstream)) {
    if (directionOf(out.get()) != PINDIR_OUTPUT || connected(out.get())) continue;
    for (auto& in : pinsOf(downstream)) {
      if (directionOf(in.get()) != PINDIR_INPUT || connected(in.get())) continue;
      return graph_->Connect(out.get(), in.get());
    }
  }
  return E_FAIL;
}

HRESULT CZPTViewerCtrlCtrl::ConnectAudioPin(IBaseFilter* source, IBaseFilter* renderer) {
  if (!source || !renderer) return E_FAIL;
  auto pins = pinsOf(source);
  if (pins.size() < 2) return E_FAIL;
  IPin* listen = pins[1].get();
  if (directionOf(listen) == PINDIR_OUTPUT && connected(listen)) return S_OK;
  for (auto& in : pinsOf(renderer)) {
    if (directionOf(in.get()) != PINDIR_INPUT) continue;
    if (SUCCEEDED(graph_->Connect(listen, in.get()))) return S_OK;
  }
  return E_FAIL;
}

void CZPTViewerCtrlCtrl::removeAndRelease(ComPtr<IBaseFilter>& filter) {
  if (filter && graph_) (void)graph_->RemoveFilter(filter.get());  // one not in the graph is gone already
  filter = {};
}

bool CZPTViewerCtrlCtrl::chooseDecoder() {
  // ffdshow first, then the fallbacks the coding allows.
  std::vector<NamedClass> order{kFfdshow};
  switch (props_.outputType) {
    case 1: order.push_back(kPicVideo), order.push_back(kMsMjpeg); break;
    case 2: order.push_back(kMsMpeg4), order.push_back(kDivx); break;
    case 3: order.push_back(kDivx); break;
    case 4:
    case 5:
    case 6:
    case 7: break;  // ffdshow only; without it the filter decodes
    default: return false;
  }
  for (const NamedClass& c : order) {
    ComPtr<IBaseFilter> f = make(c);
    if (!f) continue;
    if (FAILED(graph_->AddFilter(f.get(), c.name))) continue;
    if (FAILED(ConnectFilterPins(source_.get(), f.get()))) {
      (void)graph_->RemoveFilter(f.get());  // just added: it goes
      continue;
    }
    decoder_ = f;
    return true;
  }
  return true;  // no decoder: the filter decodes itself
}

bool CZPTViewerCtrlCtrl::buildVideoChain() {
  if (videoRenderer_) return true;
  if (!props_.enableInternalCodec && !decoder_) {
    if (!chooseDecoder()) return false;
    if (!decoder_) {
      // No decoder could be made or connected: the filter decodes.
      props_.enableInternalCodec = 1;
      ConnectSource();
    }
  }
  IBaseFilter* upstream = decoder_ ? decoder_.get() : source_.get();
  for (std::size_t i = props_.enableInternalCodec ? 1 : 0; i < std::size(kRenderers); ++i) {
    ComPtr<IBaseFilter> r = make(kRenderers[i]);
    if (!r || FAILED(graph_->AddFilter(r.get(), kRenderers[i].name))) continue;
    if (FAILED(ConnectFilterPins(upstream, r.get()))) {
      (void)graph_->RemoveFilter(r.get());  // just added: it goes
      continue;
    }
    videoRenderer_ = r;
    return true;
  }
  return false;
}

bool CZPTViewerCtrlCtrl::buildSoundChain() {
  const bool needsWrapper = !(props_.audioOutType >= 1 && props_.audioOutType <= 3);
  if (needsWrapper && !acmWrapper_) {
    ComPtr<IBaseFilter> acm;
    if (FAILED(createInstance(CLSID_ACMWrapper, acm)) || FAILED(graph_->AddFilter(acm.get(), u"ACM Wrapper"))) {
      removeAndRelease(audioRenderer_);
      return false;
    }
    acmWrapper_ = acm;
  }
  if (!audioRenderer_) {
    ComPtr<IBaseFilter> r = make({&CLSID_DSoundRender, u"DSound Audio Renderer"});
    const char16_t* name = u"DSound Audio Renderer";
    if (!r) r = make({&CLSID_AudioRender, u"Audio Renderer"}), name = u"Audio Renderer";
    if (!r || FAILED(graph_->AddFilter(r.get(), name))) {
      removeAndRelease(acmWrapper_);
      return false;
    }
    audioRenderer_ = r;
  }
  if (FAILED(ConnectAudioPin(source_.get(), audioRenderer_.get()))) {
    removeAndRelease(acmWrapper_);
    removeAndRelease(audioRenderer_);
    return false;
  }
  return true;
}

void CZPTViewerCtrlCtrl::setUpVideoWindow() {
  auto video = graph_ ? graph_.As<IVideoWindow>() : ComPtr<IVideoWindow>();
  if (!video || !window_) return;
  // A renderer that refuses the window shows the picture in its own; the control goes on.
  const HRESULT results[] = {
      video->put_Owner(windowHandle()), video->put_WindowStyle(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN),
      video->put_MessageDrain(windowHandle()), video->put_Visible(OATRUE),
      video->SetWindowPosition(0, 0, window_->ClientRect().Width(), window_->ClientRect().Height())};
  for (const HRESULT h : results)
    if (FAILED(h)) UdpDebugPrintf("ZPTViewerCtrl: the video window refused its setting (0x%08x)", unsigned(h));
}

bool CZPTViewerCtrlCtrl::BuildGraph() {
  auto fail = [this] {
    TeardownGraph();
    return false;
  };
  if (!graph_ || !source_) return fail();
  if (!IsFilterInGraph(source_.get()) && FAILED(graph_->AddFilter(source_.get(), kSourceName))) return fail();
  if ((props_.ocxState & kModePreview) && !buildVideoChain()) return fail();
  if ((props_.ocxState & kStateListenAudio) && !buildSoundChain()) return fail();
  if (props_.ocxState & kModeCapture) {
    auto record = sourceAs<IZPTRecordControl>();
    if (!record) return fail();
    BOOL mode = FALSE;
    (void)record->GetRecordMode(&mode);            // fails only for a null pointer
    if (!mode) (void)record->SetRecordMode(TRUE);  // cannot fail
    // The filter starts recording when it runs; a file it refuses is no recording.
    if (FAILED(record->SetRecordAudio(props_.enableAudio ? TRUE : FALSE)) ||
        FAILED(record->SetRecordingFile(props_.fileName.c_str())))
      return fail();
  }
  revokeRot();
  RegisterGraphInRot();
  if (window_ && (props_.ocxState & kModePreview)) setUpVideoWindow();
  if (window_)
    if (auto events = graph_.As<IMediaEventEx>())
      (void)events->SetNotifyWindow(windowHandle(), WM_GRAPHNOTIFY, 0);  // the graph's own: cannot fail
  if (!RunGraph()) return fail();
  if ((props_.ocxState & kStateListenAudio) && audioRenderer_)
    if (auto basic = audioRenderer_.As<IBasicAudio>())
      if (const HRESULT h = basic->put_Volume(props_.listenAudioVolume); FAILED(h))
        UdpDebugPrintf("ZPTViewerCtrl: the sound renderer refused the volume (0x%08x)", unsigned(h));
  return true;
}

bool CZPTViewerCtrlCtrl::RunGraph() {
  if (!window_ || !graph_) return false;
  auto control = graph_.As<IMediaControl>();
  if (!control) return false;
  OAFilterState state = State_Stopped;
  (void)control->GetState(100, &state);  // a state still changing reads as not running: it is run
  if (state != State_Running) {
    if (props_.ocxState == 0) return false;
    char name[40] = {};
    if (config_ && SUCCEEDED(config_->GetCameraName(name))) props_.cameraName = name;
    ComPtr<IEnumFilters> all;
    ComPtr<IReferenceClock> clock;
    if (SUCCEEDED(graph_->EnumFilters(all.put()))) {
      IBaseFilter* f = nullptr;
      while (!clock && all->Next(1, &f, nullptr) == S_OK) {
        clock = queryInterface<IReferenceClock>(f);
        f->Release();
      }
    }
    if (auto mf = graph_.As<IMediaFilter>()) (void)mf->SetSyncSource(clock.get());  // stopped: it takes the clock
    if (FAILED(control->Run())) return false;
  }
  props_.ocxState |= kStateRunning;
  return true;
}

// The filter may outlive this control (a session thread whose stop timed out keeps it): it
// must never call the control's serial callback again.
void CZPTViewerCtrlCtrl::detachSerialCallback() {
  if (!source_) return;
  if (auto serial = source_.As<IZPTSerialNotify>()) (void)serial->SetSerialCallback(nullptr);  // clearing cannot fail
}

bool CZPTViewerCtrlCtrl::TeardownGraph() {
  detachSerialCallback();
  if (!graph_) return false;
  caption_.reset();
  for (auto& w : motionRegion_) w = 0;
  for (auto& w : videoSignal_) w = 0;
  inputWord_ = 0;
  props_.fpsEvent = 0;
  if (auto events = graph_.As<IMediaEventEx>()) {
    long code = 0;
    LONG_PTR p1 = 0, p2 = 0;
    while (events->GetEvent(&code, &p1, &p2, 0) == S_OK) (void)events->FreeEventParams(code, p1, p2);
    (void)events->SetNotifyWindow(0, 0, 0);  // the graph's own: cannot fail
  }
  // Stopping ends every stream whatever a filter answers; the filters are taken out below.
  if (auto control = graph_.As<IMediaControl>()) (void)control->Stop();
  bool complete = true;
  if (auto record = sourceAs<IZPTRecordControl>()) {
    (void)record->SetRecordMode(FALSE);  // cannot fail
  } else {
    complete = false;
  }
  if (complete) {
    if (auto video = graph_.As<IVideoWindow>(); video && videoRenderer_) {
      // Out of sight before the renderer goes; one that refuses goes all the same.
      (void)video->SetWindowPosition(-100, -10, 0, 0);
      (void)video->SetWindowForeground(OAFALSE);
      (void)video->put_Visible(OAFALSE);
    }
    revokeRot();
    removeAndRelease(acmWrapper_);
    removeAndRelease(audioRenderer_);
    removeAndRelease(decoder_);
    removeAndRelease(videoRenderer_);
    if (source_) (void)graph_->RemoveFilter(source_.get());  // one not in the graph is out already
  }
  // Whatever was skipped, the control no longer streams.
  props_.cameraName.clear();
  props_.ocxState = 0;
  fullScreen_ = false;
  return complete;
}

bool CZPTViewerCtrlCtrl::ConnectSource() {
  if (!source_ && FAILED(createInstance(CLSID_ZPTNetSource, source_))) return false;
  if (auto serial = source_.As<IZPTSerialNotify>()) (void)serial->SetSerialCallback(&serialCallback_);  // cannot fail
  else UdpDebugPrintf("fail QueryInterface pSerialCallback");
  if (!audioConfig_) audioConfig_ = source_.As<IZPTAudioConfig>();
  if (!config_) config_ = source_.As<IZPTSourceConfig>();
  if (!config_) return false;
  const ViewerProperties& p = props_;
  // The filter keeps its own value for a setting it refuses (its range checks); each is logged.
  const HRESULT results[] = {config_->SetChannel(p.channel),
                             config_->SetCaptureFrame(p.captureFrame),
                             config_->SetBitrate(p.mpeg4BitRate),
                             config_->SetVideoEncoder(p.outputType & 0xFF),
                             config_->SetEnableDIOEvent(p.enableDIOEvent & 0xFF),
                             config_->SetEnableMotionEvent(p.enableMotionEvent & 0xFF),
                             config_->SetEnableCaptureFrame(p.enableCaptureFrame & 0xFF),
                             config_->SetInternalCodec(p.enableInternalCodec & 0xFF),
                             config_->SetAccount(p.id.c_str(), p.password.c_str()),
                             config_->SetAddress(p.ipAddress.c_str(), p.port, p.relayAlias.c_str())};
  for (std::size_t i = 0; i < std::size(results); ++i)
    if (FAILED(results[i]))
      UdpDebugPrintf("ZPTViewerCtrl: the filter refused setting %u (0x%08x)", unsigned(i), unsigned(results[i]));
  props_.cameraModel.clear();
  return true;
}

void CZPTViewerCtrlCtrl::RegisterGraphInRot() {
  ComPtr<IRunningObjectTable> table;
  if (!graph_ || FAILED(GetRunningObjectTable(0, table.put()))) return;
  char item[64];
  std::snprintf(item, sizeof item, "FilterGraph %08x pid %08x",
                unsigned(reinterpret_cast<std::uintptr_t>(graph_.get())), unsigned(getpid()));
  const std::u16string wide = toUtf16(item);
  ComPtr<IMoniker> name;
  if (FAILED(CreateItemMoniker(u"!", wide.c_str(), name.put()))) return;
  // Only debugging tools look the graph up there: a refusal leaves no entry and no cookie.
  if (FAILED(table->Register(0, graph_.get(), name.get(), &rotCookie_))) rotCookie_ = 0;
}

void CZPTViewerCtrlCtrl::revokeRot() {
  if (!rotCookie_) return;
  ComPtr<IRunningObjectTable> table;
  if (SUCCEEDED(GetRunningObjectTable(0, table.put()))) (void)table->Revoke(rotCookie_);  // gone already is gone
  rotCookie_ = 0;
}

}  // namespace zpt
