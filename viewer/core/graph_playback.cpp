#include "graph_playback.h"

#include <unistd.h>

#include <cstdio>

#include "com/creation.h"
#include "com/running_objects.h"
#include "debug_line.h"
#include "media/base_renderer.h"
#include "media/class_ids.h"
#include "media/enumerators.h"
#include "media/stock/audio_renderer.h"
#include "media/stock/video_renderer.h"
#include "media/stock_filters.h"
#include "media/window_target.h"

namespace viewer {

using namespace com;
using namespace media;

namespace {

struct DecoderChoice {
  const char* coding;
  CLSID first;
  const char16_t* firstName;
  CLSID second;
  const char16_t* secondName;
};

// Used when ffdshow's decoder cannot be made.
const DecoderChoice kDecoders[] = {
    {"DX50", CLSID_DivxDecoder, u"DIVX Duex Video Decoder", GUID_NULL, nullptr},
    {"MP4S", CLSID_MsMpeg4Decoder, u"MPEG4 Video Decoder", CLSID_DivxDecoder, u"DIVX Deux Video Decoder"},
    {"MPG1", CLSID_InterVideoDecoder, u"InterVideo Video Decoder", CLSID_CMpegVideoCodec, u"MS MPEG Video Decoder"},
    {"MPG2", CLSID_InterVideoDecoder, u"InterVideo Video Decoder", CLSID_CMpegVideoCodec, u"MS MPEG Video Decoder"},
    {"MJPG", CLSID_PicVideoMjpegDecoder, u"PICVideo MJPEG Decompressor", CLSID_MjpegDec, u"MS MJPEG Decompressor"},
};

std::vector<ComPtr<IPin>> freePins(IBaseFilter* f, PIN_DIRECTION dir) {
  std::vector<ComPtr<IPin>> out;
  for (auto& p : pinsOf(f)) {
    ComPtr<IPin> peer;
    if (directionOf(p.get()) == dir && FAILED(p->ConnectedTo(peer.put()))) out.push_back(p);
  }
  return out;
}

}  // namespace

bool GraphPlayback::connect(IBaseFilter* up, IBaseFilter* down, int most) {
  int made = 0;
  for (auto& out : freePins(up, PINDIR_OUTPUT)) {
    if (made >= most) break;
    for (auto& in : freePins(down, PINDIR_INPUT)) {
      if (SUCCEEDED(graph_->Connect(out.get(), in.get()))) {
        ++made;
        break;
      }
    }
  }
  return made > 0;
}

bool GraphPlayback::Build(const std::string& nativePath, const std::string& coding) {
  Release();
  registerStockFilters();
  if (FAILED(createInstance(CLSID_FilterGraph, graph_))) return false;
  {
    ComPtr<IRunningObjectTable> table;
    char item[64];
    std::snprintf(item, sizeof item, "FilterGraph %08x pid %08x",
                  unsigned(reinterpret_cast<std::uintptr_t>(graph_.get())), unsigned(::getpid()));
    ComPtr<IMoniker> name;
    if (SUCCEEDED(GetRunningObjectTable(0, table.put())) &&
        SUCCEEDED(CreateItemMoniker(u"!", toUtf16(item).c_str(), name.put()))) {
      DWORD cookie = 0;
      if (SUCCEEDED(table->Register(0, graph_.get(), name.get(), &cookie))) rotCookie_ = cookie;
    }
  }
  if (FAILED(graph_->AddSourceFilter(toUtf16(nativePath).c_str(), u"File Source(Async) filter", source_.put()))) {
    Release();
    return false;
  }
  if (FAILED(createInstance(CLSID_AviSplitter, splitter_)) ||
      FAILED(graph_->AddFilter(splitter_.get(), u"AVI Splitter")) || !connect(source_.get(), splitter_.get(), 1)) {
    Release();
    return false;
  }
  // The decoder: ffdshow's, else the coding's own choices.
  if (SUCCEEDED(createInstance(CLSID_FfdshowVideoDecoder, decoder_))) {
    graph_->AddFilter(decoder_.get(), u"FFDSHOW MPEG-4 Video Decoder");
  } else {
    for (const DecoderChoice& d : kDecoders) {
      if (coding != d.coding) continue;
      if (SUCCEEDED(createInstance(d.first, decoder_))) {
        graph_->AddFilter(decoder_.get(), d.firstName);
      } else if (d.secondName && SUCCEEDED(createInstance(d.second, decoder_))) {
        graph_->AddFilter(decoder_.get(), d.secondName);
      }
    }
  }
  if (!decoder_ || !connect(splitter_.get(), decoder_.get(), 1)) {
    Release();
    return false;
  }
  const std::pair<CLSID, const char16_t*> renderers[] = {{CLSID_VideoMixingRenderer9, u"Video Mixing Renderer 9"},
                                                         {CLSID_VideoMixingRenderer, u"Video Mixing Renderer 7"},
                                                         {CLSID_VideoRenderer, u"Legacy Video Renderer"}};
  for (const auto& [id, name] : renderers) {
    ComPtr<IBaseFilter> r;
    if (FAILED(createInstance(id, r))) continue;
    if (SUCCEEDED(graph_->AddFilter(r.get(), name)) && connect(decoder_.get(), r.get(), 1)) {
      renderer_ = r;
      break;
    }
    graph_->RemoveFilter(r.get());
  }
  if (!renderer_) {
    Release();
    return false;
  }
  audioInGraph_ = buildAudio();
  control_ = graph_.As<IMediaControl>();
  events_ = graph_.As<IMediaEventEx>();
  seeking_ = graph_.As<IMediaSeeking>();
  position_ = graph_.As<IMediaPosition>();
  window_ = graph_.As<IVideoWindow>();
  basic_ = graph_.As<IBasicVideo>();
  if (!control_ || !window_) {
    Release();
    return false;
  }
  if (position_) position_->get_Duration(&duration_);
  long w = 0, h = 0;
  if (basic_ && SUCCEEDED(basic_->get_VideoWidth(&w)) && SUCCEEDED(basic_->get_VideoHeight(&h)))
    videoWidth_ = w, videoHeight_ = h;
  return true;
}

bool GraphPlayback::buildAudio() {
  ComPtr<IPin> out;
  for (auto& p : freePins(splitter_.get(), PINDIR_OUTPUT))
    for (auto& t : typesOf(p.get()))
      if (t.majortype == MEDIATYPE_Audio) out = p;
  if (!out) return false;
  const bool made =
      SUCCEEDED(createInstance(CLSID_DSoundRender, sound_)) && SUCCEEDED(createInstance(CLSID_ACMWrapper, acm_));
  debugLine("Now Creating Audio Renderer ==>  %s", made ? "OK" : "FAILED");
  if (made && SUCCEEDED(graph_->AddFilter(sound_.get(), u"Default Sound Renderer")) &&
      SUCCEEDED(graph_->AddFilter(acm_.get(), u"ACM Wrapper")) && connect(splitter_.get(), acm_.get(), 2) &&
      connect(acm_.get(), sound_.get(), 1)) {
    debugLine("Now Connecting Audio Filters ==>  OK");
    return true;
  }
  debugLine("Now Connecting Audio Filters ==>  FAILED");
  dropAudio();
  return false;
}

void GraphPlayback::dropAudio() {
  if (acm_) graph_->RemoveFilter(acm_.get());
  if (sound_) graph_->RemoveFilter(sound_.get());
  acm_.reset();
  sound_.reset();
  audioInGraph_ = false;
}

void GraphPlayback::Release() {
  if (control_) control_->Stop();
  if (window_) {
    window_->put_Visible(OAFALSE);
    window_->put_Owner(0);
  }
  if (events_) events_->SetNotifyWindow(0, 0, 0);
  control_.reset();
  events_.reset();
  seeking_.reset();
  position_.reset();
  window_.reset();
  basic_.reset();
  if (graph_) {
    for (IBaseFilter* f : {sound_.get(), acm_.get(), renderer_.get(), decoder_.get(), splitter_.get(), source_.get()})
      if (f) graph_->RemoveFilter(f);
  }
  sound_.reset();
  acm_.reset();
  renderer_.reset();
  decoder_.reset();
  splitter_.reset();
  source_.reset();
  if (rotCookie_) {
    ComPtr<IRunningObjectTable> table;
    if (SUCCEEDED(GetRunningObjectTable(0, table.put()))) table->Revoke(rotCookie_);
    rotCookie_ = 0;
  }
  graph_.reset();
  audioInGraph_ = false;
  duration_ = 0;
  videoWidth_ = videoHeight_ = 0;
}

bool GraphPlayback::Run() { return control_ && SUCCEEDED(control_->Run()); }
bool GraphPlayback::Pause() { return control_ && SUCCEEDED(control_->Pause()); }
bool GraphPlayback::StopGraph() { return control_ && SUCCEEDED(control_->Stop()); }

bool GraphPlayback::SeekSeconds(double seconds) {
  if (!position_) return false;
  const HRESULT h = position_->put_CurrentPosition(seconds);
  if (FAILED(h)) debugLine("put_CurrentPosition returned : %d(0x%.8x)", int(h), unsigned(h));
  return SUCCEEDED(h);
}

double GraphPlayback::CurrentSeconds() const {
  double s = 0;
  if (position_) position_->get_CurrentPosition(&s);
  return s;
}

bool GraphPlayback::SetRate(double rate) { return seeking_ && SUCCEEDED(seeking_->SetRate(rate)); }

bool GraphPlayback::FrameFormatSupported() const {
  return seeking_ && seeking_->IsFormatSupported(&TIME_FORMAT_FRAME) == S_OK;
}

void GraphPlayback::RemoveAudio(bool wasRunning) {
  if (!audioInGraph_ || !control_) return;
  const double at = CurrentSeconds();
  control_->Stop();
  dropAudio();
  SeekSeconds(at);
  if (wasRunning) control_->Run();
}

bool GraphPlayback::AddAudio(bool wasRunning) {
  if (audioInGraph_ || !control_) return audioInGraph_;
  const double at = CurrentSeconds();
  control_->Stop();
  if (SUCCEEDED(createInstance(CLSID_ACMWrapper, acm_)) && SUCCEEDED(createInstance(CLSID_DSoundRender, sound_))) {
    graph_->AddFilter(acm_.get(), u"ACM Wrapper");
    graph_->AddFilter(sound_.get(), u"Sound Render");
    for (auto& p : freePins(splitter_.get(), PINDIR_OUTPUT)) {
      if (SUCCEEDED(graph_->Render(p.get()))) audioInGraph_ = true;
      break;
    }
  }
  if (!audioInGraph_) dropAudio();
  SeekSeconds(at);
  if (wasRunning) control_->Run();
  return audioInGraph_;
}

long GraphPlayback::Volume() const {
  long v = 0;
  if (auto a = graph_ ? graph_.As<IBasicAudio>() : ComPtr<IBasicAudio>()) a->get_Volume(&v);
  return v;
}

void GraphPlayback::SetVolume(long v) {
  if (auto a = graph_ ? graph_.As<IBasicAudio>() : ComPtr<IBasicAudio>()) a->put_Volume(v);
}

void GraphPlayback::AttachWindow(std::uintptr_t owner, std::uintptr_t notify, unsigned message) {
  if (!window_) return;
  window_->put_Owner(OAHWND(owner));
  window_->put_WindowStyle(WS_CHILD | WS_CLIPSIBLINGS);
  window_->put_MessageDrain(OAHWND(owner));
  window_->put_Visible(OATRUE);
  if (events_) events_->SetNotifyWindow(OAHWND(notify), long(message), 0);
}

void GraphPlayback::SetVideoPosition(long l, long t, long w, long h) {
  if (window_) window_->SetWindowPosition(l, t, w, h);
}

void GraphPlayback::SetDestination(long l, long t, long w, long h) {
  if (basic_) basic_->SetDestinationPosition(l, t, w, h);
}

void GraphPlayback::ResetSource() {
  if (basic_) basic_->SetDefaultSourcePosition();
}

void GraphPlayback::HideWindow() {
  if (window_) window_->put_Visible(OAFALSE);
}

bool GraphPlayback::CurrentImage(std::vector<std::uint8_t>& dib, std::string* error) const {
  if (!basic_) {
    if (error) *error = "FAILED to Get the BasicVideo Filter";
    return false;
  }
  long size = 0;
  if (FAILED(basic_->GetCurrentImage(&size, nullptr)) || size <= 0) {
    if (error) *error = "FAILED to Get the image size";
    return false;
  }
  std::vector<long> buf(std::size_t(size) / sizeof(long) + 1);
  if (FAILED(basic_->GetCurrentImage(&size, buf.data()))) {
    if (error) *error = "ERROR Getting the Image";
    return false;
  }
  const auto* p = reinterpret_cast<const std::uint8_t*>(buf.data());
  dib.assign(p, p + size);
  return true;
}

bool GraphPlayback::TakeEvent(long* code, long long* p1, long long* p2) {
  if (!events_) return false;
  LONG_PTR a = 0, b = 0;
  if (events_->GetEvent(code, &a, &b, 0) != S_OK) return false;
  *p1 = a, *p2 = b;
  events_->FreeEventParams(*code, a, b);
  return true;
}

std::uint64_t GraphPlayback::renderedPictures() const {
  auto* r = dynamic_cast<BaseRenderer*>(renderer_.get());
  return r ? r->renderedCount() : 0;
}

double GraphPlayback::shownPictureSeconds() const {
  auto* r = dynamic_cast<VideoRenderer*>(renderer_.get());
  const REFERENCE_TIME t = r ? r->lastPictureTime() : -1;
  return t < 0 ? -1 : double(t) / double(kUnitsPerSecond);
}

std::uint64_t GraphPlayback::soundMs() const {
  auto* r = dynamic_cast<AudioRenderer*>(sound_.get());
  return r ? r->writtenMs() : 0;
}

}  // namespace viewer
