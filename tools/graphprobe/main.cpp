// graphprobe: the network source filter in a media graph against a device (or devsim).
#include <dlfcn.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bytes/little_endian.h"
#include "com/creation.h"
#include "counting_audio_renderer.h"
#include "media/class_ids.h"
#include "media/counting_renderer.h"
#include "media/enumerators.h"
#include "media/graph_interfaces.h"
#include "media/stock_filters.h"
#include "media/window_target.h"
#include "netsource/filter/zpt_source_interfaces.h"
#include "probe_options.h"
#include "win/error.h"
#include "win/module_path.h"

using namespace com;
using namespace media;

namespace {

using Clock = std::chrono::steady_clock;

// "creating the decoder failed: Class not registered (0x80040154)": the code in words beside it
// (a code that carries a system error number in the system's words).
int fail(int status, const std::string& what, HRESULT h) {
  const auto code = static_cast<std::uint32_t>(h);
  std::string reason = hresultName(h);
  if ((code & 0xFFFF0000u) == 0x80070000u) reason = win::errorText(static_cast<win::ErrorCode>(code & 0xFFFFu));
  std::fprintf(stderr, "graphprobe: %s failed: %s (0x%08X)\n", what.c_str(), reason.c_str(), unsigned(code));
  return status;
}

// A session that ended on the device's refusal or a broken connection: the exit status the
// README lists and the reason in words.
struct SessionEnd {
  long event;
  int status;
  const char* reason;
};
constexpr SessionEnd kSessionEnds[] = {
    {zpt::EC_ZPT_LOGIN_FAIL_AUTH, 2, "login refused: the device does not take this user and password"},
    {zpt::EC_ZPT_LOGIN_FAIL_OVERMAX, 6, "login refused: the device has no free connection (too many viewers)"},
    {zpt::EC_ZPT_SOCKET_ERROR, 7, "no connection: the device cannot be reached or the connection broke (socket error)"},
    {zpt::EC_ZPT_SERVER_ERROR, 8, "the device did not answer in time (server error)"},
};

const SessionEnd* sessionEndOf(long event) {
  for (const auto& e : kSessionEnds)
    if (e.event == event) return &e;
  return nullptr;
}

ComPtr<IPin> pinNamed(IBaseFilter* f, const char16_t* name) {
  ComPtr<IPin> pin;
  f->FindPin(name, pin.put());
  return pin;
}

ComPtr<IPin> firstInput(IBaseFilter* f) {
  for (auto& p : pinsOf(f))
    if (directionOf(p.get()) == PINDIR_INPUT) return p;
  return {};
}

ComPtr<IPin> firstOutput(IBaseFilter* f) {
  for (auto& p : pinsOf(f))
    if (directionOf(p.get()) == PINDIR_OUTPUT) return p;
  return {};
}

int registerFilter() {
  const std::string path = win::modulePath("ZPTNetSource.ax");
  void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    std::fprintf(stderr, "graphprobe: cannot load %s: %s\n", path.c_str(), dlerror());
    return -1;
  }
  using Fn = HRESULT (*)();
  auto fn = reinterpret_cast<Fn>(dlsym(lib, "DllRegisterServer"));
  if (!fn) {
    std::fprintf(stderr, "graphprobe: %s has no DllRegisterServer\n", path.c_str());
    return -1;
  }
  if (const HRESULT h = fn(); FAILED(h)) return fail(-1, "registering " + path + " (DllRegisterServer)", h);
  return 0;  // the library stays loaded, as class creation keeps it
}

bool writeBmp(const std::string& path, const std::vector<std::uint8_t>& dib) {
  if (dib.size() < BitmapInfoHeader::kSize) return false;
  std::vector<std::uint8_t> head{'B', 'M'};
  bytes::append32(head, std::uint32_t(14 + dib.size()));
  bytes::append32(head, 0);
  bytes::append32(head, 14 + bytes::load32(dib.data()));
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(head.data()), std::streamsize(head.size()));
  out.write(reinterpret_cast<const char*>(dib.data()), std::streamsize(dib.size()));
  return bool(out);
}

void printEvent(long code, LONG_PTR p1, LONG_PTR p2) {
  if (code == zpt::EC_ZPT_WINDOW_POS_CHANGED && p1) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(p1);
    std::printf("event=%ld p1=", code);
    for (int i = 0; i < 21; ++i) std::printf("%02x", b[i]);
    std::printf(" p2=%ld\n", long(p2));
  } else {
    std::printf("event=%ld p1=%ld p2=%ld\n", code, long(p1), long(p2));
  }
  std::fflush(stdout);
}

// The probe's answer as the viewer control hears it: WM_ZPT_SESSION_STATUS posted to the window
// given to Connect. There is no window here; the poster takes that one message for the handle.
constexpr zpt::WindowHandle kProbeWindow = 0x50524F42;
std::atomic<long> probeStatus{0};

void listenForProbeStatus() {
  setWindowPoster([](OAHWND window, unsigned message, std::uintptr_t wParam, std::intptr_t) {
    if (window == kProbeWindow && message == zpt::WM_ZPT_SESSION_STATUS) probeStatus.store(long(wParam));
    return true;
  });
}

// Waits until the probe has learned the device (its model is known), has failed, or time runs out.
bool waitForProbe(zpt::IZPTSourceConfig* config, zpt::IZPTDeviceInfo* info, double seconds) {
  probeStatus.store(0);
  if (FAILED(config->Connect(kProbeWindow))) return false;
  const auto until = Clock::now() + std::chrono::duration<double>(seconds);
  char model[8] = {};
  while (Clock::now() < until) {
    if (SUCCEEDED(info->GetModel(model, sizeof model)) && model[0]) return true;
    const long status = probeStatus.load();
    if (status != 0 && status != zpt::ZPT_SESSION_READY) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  GraphProbeOptions o;
  std::string error;
  bool help = false;
  if (!parseGraphProbeOptions(argc, argv, &o, &error, &help)) {
    std::fputs(help ? graphProbeUsage() : ("graphprobe: " + error + "\n" + graphProbeUsage()).c_str(),
               help ? stdout : stderr);
    return help ? 0 : 2;
  }
  registerStockFilters();
  listenForProbeStatus();
  if (registerFilter() != 0) return 3;

  ComPtr<IBaseFilter> source;
  HRESULT h = createInstance(zpt::CLSID_ZPTNetSource, source);
  if (FAILED(h)) return fail(3, "creating the source filter by class id", h);
  auto config = source.As<zpt::IZPTSourceConfig>();
  auto info = source.As<zpt::IZPTDeviceInfo>();
  config->SetAddress(o.host.c_str(), o.port, nullptr);
  if (FAILED(config->SetAccount(o.user.c_str(), o.password.c_str()))) {
    std::fprintf(stderr, "graphprobe: the account is refused\n");
    return 2;
  }
  config->SelectChannel(o.channel);
  config->SetInternalCodec(o.internalCodec ? TRUE : FALSE);
  const bool probed = waitForProbe(config.get(), info.get(), 10);
  long height = 0, width = 0;
  config->GetResolution(&height, &width);
  char model[8] = {}, camera[40] = {};
  info->GetModel(model, sizeof model);
  config->GetCameraName(camera);
  std::printf("probe=%s model=%s camera=\"%s\" width=%ld height=%ld\n", probed ? "ok" : "failed", model, camera, width,
              height);

  ComPtr<IGraphBuilder> graph;
  if (FAILED(h = createInstance(CLSID_FilterGraph, graph))) return fail(3, "creating the filter graph", h);
  graph->AddFilter(source.get(), u"ZPTNet Source");
  ComPtr<IPin> preview = pinNamed(source.get(), u"Preview");
  ComPtr<IBaseFilter> decoder, renderer;
  ComPtr<CountingRenderer> counter;
  if (!o.internalCodec) {
    if (FAILED(h = createInstance(CLSID_FfdshowVideoDecoder, decoder))) return fail(3, "creating the decoder", h);
    graph->AddFilter(decoder.get(), u"FFDSHOW MPEG-4 Video Decoder");
  }
  if (!o.snapshot.empty()) {
    if (FAILED(h = createInstance(CLSID_VideoMixingRenderer9, renderer))) return fail(3, "creating the renderer", h);
  } else {
    counter = makeObject<CountingRenderer>();
    renderer = ComPtr<IBaseFilter>(counter.get());
  }
  graph->AddFilter(renderer.get(), u"Video Renderer");
  ComPtr<CountingAudioRenderer> audio;
  if (o.audio) {
    audio = makeObject<CountingAudioRenderer>();
    graph->AddFilter(audio.get(), u"Audio Renderer");
  }
  // The connections, made again after a change of the device's format, as the viewer control does.
  auto connectAll = [&]() -> bool {
    if (!o.internalCodec && FAILED(h = graph->ConnectDirect(preview.get(), firstInput(decoder.get()).get(), nullptr)))
      return fail(3, "connecting the decoder", h) == 0;
    ComPtr<IPin> videoOut = o.internalCodec ? preview : firstOutput(decoder.get());
    if (FAILED(h = graph->Connect(videoOut.get(), firstInput(renderer.get()).get())))
      return fail(3, "connecting the renderer", h) == 0;
    if (audio && FAILED(graph->ConnectDirect(pinNamed(source.get(), u"Audio Listen").get(),
                                             firstInput(audio.get()).get(), nullptr)))
      std::fprintf(stderr, "graphprobe: the audio pin does not connect; running without sound\n");
    return true;
  };
  auto disconnectAll = [&] {
    for (IBaseFilter* f : {source.get(), decoder.get(), renderer.get(), static_cast<IBaseFilter*>(audio.get())}) {
      if (!f) continue;
      for (auto& p : pinsOf(f)) graph->Disconnect(p.get());
    }
  };
  if (!connectAll()) return 3;
  auto record = source.As<zpt::IZPTRecordControl>();
  if (!o.record.empty()) {
    record->SetSaveIndex(TRUE);
    record->SetRecordAudio(o.audio ? TRUE : FALSE);
    record->SetRecordMode(TRUE);
    record->SetRecordingFile(o.record.c_str());
    if (FAILED(h = record->StartRecording())) return fail(4, "recording to " + o.record, h);
  }
  int result = 0;

  graph.As<IMediaFilter>()->SetSyncSource(nullptr);
  auto control = graph.As<IMediaControl>();
  auto events = graph.As<IMediaEventEx>();
  if (FAILED(h = control->Run())) return fail(3, "running the graph", h);
  long fpsEvents = 0, delivered = 0;
  bool sessionOver = false;
  const auto until = Clock::now() + std::chrono::duration<double>(o.seconds);
  while (Clock::now() < until) {
    long code = 0;
    LONG_PTR p1 = 0, p2 = 0;
    if (events->GetEvent(&code, &p1, &p2, 50) != S_OK) continue;
    printEvent(code, p1, p2);
    if (code == zpt::EC_ZPT_FPS_CHANGED) ++fpsEvents, delivered += long(p1);
    // The first session end on an error decides the status, even after pictures came.
    const SessionEnd* end = sessionEndOf(code);
    if (end && result == 0) {
      std::fprintf(stderr, "graphprobe: %s port %d: %s\n", o.host.c_str(), o.port, end->reason);
      result = end->status;
    }
    sessionOver = sessionOver || end;
    if (!o.record.empty() && (code == zpt::EC_ZPT_RECORDING_FAILED || code == zpt::EC_ERRORABORT) && result == 0) {
      // p2 carries the system's error number when there is one.
      const std::string reason =
          code == zpt::EC_ERRORABORT ? std::string("the disk is full")
          : p2 != 0 ? win::errorText(static_cast<win::ErrorCode>(p2)) + " (" + std::to_string(long(p2)) + ")"
                    : "reason " + std::to_string(long(p1));
      std::fprintf(stderr, "graphprobe: recording to %s failed: %s\n", o.record.c_str(), reason.c_str());
      result = 4;
    }
    events->FreeEventParams(code, p1, p2);
    // The session has ended on that error and the graph stopped streaming: nothing more comes.
    if (sessionOver && code == EC_STREAM_ERROR_STOPPED) break;
    // The filter's own size or sound-format report ends its session: probe again, rebuild, run.
    if ((code == zpt::EC_VIDEO_SIZE_CHANGED && o.snapshot.empty()) || code == zpt::EC_ZPT_AUDIO_FORMAT_CHANGED) {
      control->Stop();
      disconnectAll();
      waitForProbe(config.get(), info.get(), 10);
      if (!connectAll() || FAILED(control->Run())) break;
      std::printf("rebuilt=1\n");
      std::fflush(stdout);
    }
  }
  if (!o.snapshot.empty()) {
    control->Pause();
    auto basic = graph.As<IBasicVideo>();
    long size = 0;
    std::vector<std::uint8_t> dib;
    if (basic && SUCCEEDED(basic->GetCurrentImage(&size, nullptr)) && size > 0) {
      dib.resize(std::size_t(size));
      basic->GetCurrentImage(&size, reinterpret_cast<long*>(dib.data()));
    }
    if (dib.empty()) {
      std::fprintf(stderr, "graphprobe: no snapshot: the renderer has shown no picture\n");
      if (result == 0) result = 5;
    } else if (!writeBmp(o.snapshot, dib)) {
      std::fprintf(stderr, "graphprobe: no snapshot: cannot write %s: %s\n", o.snapshot.c_str(), std::strerror(errno));
      if (result == 0) result = 5;
    }
  }
  if (!o.record.empty()) record->StopRecording();
  control->Stop();
  const std::uint64_t frames = counter ? counter->frames() : std::uint64_t(delivered);
  const int w = counter ? counter->width() : int(width), hgt = counter ? counter->height() : int(height);
  std::printf("decoded_frames=%llu fps_events=%ld width=%d height=%d audio_samples=%llu\n",
              static_cast<unsigned long long>(frames), fpsEvents, w, hgt,
              static_cast<unsigned long long>(audio ? audio->samples() : 0));
  graph = {};
  if (result != 0) return result;
  return frames > 0 ? 0 : 1;
}
