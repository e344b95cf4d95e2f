#include "graph_player.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

#include "bytes/little_endian.h"
#include "com/creation.h"
#include "media/audio_output.h"
#include "media/class_ids.h"
#include "media/counting_renderer.h"
#include "media/enumerators.h"
#include "media/graph_interfaces.h"
#include "media/stock_filters.h"
#include "win/error.h"

using namespace com;
using namespace media;

namespace {

// "opening /x.avi failed: The system cannot find the file specified. (0x80070002)": a code that
// carries a system error number is said in the system's words, the code beside it.
std::string hrText(const char* what, HRESULT h) {
  const auto code = static_cast<std::uint32_t>(h);
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(code));
  std::string reason = hresultName(h);
  if ((code & 0xFFFF0000u) == 0x80070000u) reason = win::errorText(static_cast<win::ErrorCode>(code & 0xFFFFu));
  if (reason == hex) return std::string(what) + " failed (" + hex + ")";
  return std::string(what) + " failed: " + reason + " (" + hex + ")";
}

bool writeBmp(const std::string& path, const std::vector<std::uint8_t>& dib) {
  if (dib.size() < BitmapInfoHeader::kSize) return false;
  std::vector<std::uint8_t> head{'B', 'M'};
  bytes::append32(head, std::uint32_t(14 + dib.size()));
  bytes::append32(head, 0);
  bytes::append32(head, 14 + bytes::load32(dib.data()));  // pixels right after the info header: no colour table
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(head.data()), std::streamsize(head.size()));
  out.write(reinterpret_cast<const char*>(dib.data()), std::streamsize(dib.size()));
  return bool(out);
}

void addAudio(IGraphBuilder* graph, IBaseFilter* splitter, PlayResult* result) {
  ComPtr<IPin> out = freePinOf(splitter, PINDIR_OUTPUT, MEDIATYPE_Audio);
  if (!out) return;
  ComPtr<IBaseFilter> acm, renderer;
  if (FAILED(createInstance(CLSID_ACMWrapper, acm)) || FAILED(createInstance(CLSID_DSoundRender, renderer))) return;
  graph->AddFilter(acm.get(), u"ACM Wrapper");
  graph->AddFilter(renderer.get(), u"Default Sound Renderer");
  if (SUCCEEDED(graph->Render(out.get()))) {
    result->audio = true;
    return;
  }
  graph->RemoveFilter(acm.get());
  graph->RemoveFilter(renderer.get());
}

// The audio renderer's sound into a file instead of the sound device.
class PcmFileOutput : public AudioOutput {
 public:
  explicit PcmFileOutput(std::string path) : path_(std::move(path)) {}
  bool open(int, int, int) override {
    out_.open(path_, std::ios::binary | std::ios::trunc);
    return bool(out_);
  }
  bool write(const std::uint8_t* data, std::size_t size) override {
    out_.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return bool(out_);
  }
  void setVolume(long) override {}
  void flush() override {}
  void close() override { out_.close(); }

 private:
  std::string path_;
  std::ofstream out_;
};

// The video window as the owner's child, filling its client area as the owner is resized.
HRESULT showIn(VideoHost* host, IGraphBuilder* graph) {
  auto basic = ComPtr<IGraphBuilder>(graph).As<IBasicVideo>();
  auto window = ComPtr<IGraphBuilder>(graph).As<IVideoWindow>();
  if (!basic || !window) return E_NOINTERFACE;
  long width = 0, height = 0;
  basic->get_VideoWidth(&width);
  basic->get_VideoHeight(&height);
  const auto owner =
      OAHWND(host->open(width, height, [window](int w, int h) { window->SetWindowPosition(0, 0, w, h); }));
  HRESULT h = window->put_Owner(owner);
  if (SUCCEEDED(h)) h = window->put_WindowStyle(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
  if (SUCCEEDED(h)) h = window->SetWindowPosition(0, 0, width, height);
  if (SUCCEEDED(h)) h = window->put_Visible(OATRUE);
  return h;
}

int play(const PlayOptions& o, VideoHost* host, PlayResult* result, std::string* error) {
  if (!o.pcm.empty()) {
    const std::string path = o.pcm;
    setAudioOutputFactory([path] { return std::make_unique<PcmFileOutput>(path); });
  }
  registerStockFilters();
  ComPtr<IGraphBuilder> graph;
  HRESULT h = createInstance(CLSID_FilterGraph, graph);
  if (FAILED(h)) return *error = hrText("creating the graph", h), 1;

  ComPtr<IBaseFilter> source, splitter, decoder, renderer;
  h = graph->AddSourceFilter(toUtf16(o.file).c_str(), u"File Source(Async) filter", source.put());
  if (FAILED(h)) return *error = hrText(("opening " + o.file).c_str(), h), 1;
  if (FAILED(h = createInstance(CLSID_AviSplitter, splitter))) return *error = hrText("creating the splitter", h), 1;
  graph->AddFilter(splitter.get(), u"AVI Splitter");
  h = graph->ConnectDirect(freePinOf(source.get(), PINDIR_OUTPUT).get(), freePinOf(splitter.get(), PINDIR_INPUT).get(),
                           nullptr);
  if (FAILED(h))
    return *error = o.file + " is not an AVI file the splitter can read (" + hrText("reading it", h) + ")", 1;

  ComPtr<IPin> video = freePinOf(splitter.get(), PINDIR_OUTPUT, MEDIATYPE_Video);
  if (!video) return *error = "the file has no video stream", 1;
  if (FAILED(h = createInstance(CLSID_FfdshowVideoDecoder, decoder)))
    return *error = hrText("creating the decoder", h), 1;
  graph->AddFilter(decoder.get(), u"FFDSHOW MPEG-4 Video Decoder");
  if (FAILED(h = graph->Connect(video.get(), freePinOf(decoder.get(), PINDIR_INPUT).get())))
    return *error = hrText("connecting the decoder (unsupported coding?)", h), 1;

  ComPtr<CountingRenderer> counter;
  if (o.nullRenderer) {
    counter = makeObject<CountingRenderer>();
    renderer = ComPtr<IBaseFilter>(counter.get());
  } else if (FAILED(h = createInstance(CLSID_VideoMixingRenderer9, renderer))) {
    return *error = hrText("creating the renderer", h), 1;
  }
  graph->AddFilter(renderer.get(), o.nullRenderer ? u"Null Renderer" : u"Video Mixing Renderer 9");
  h = graph->Connect(freePinOf(decoder.get(), PINDIR_OUTPUT).get(), freePinOf(renderer.get(), PINDIR_INPUT).get());
  if (FAILED(h)) return *error = hrText("connecting the renderer", h), 1;
  addAudio(graph.get(), splitter.get(), result);
  if (host && FAILED(h = showIn(host, graph.get()))) return *error = hrText("showing the video window", h), 1;

  auto control = graph.As<IMediaControl>();
  auto events = graph.As<IMediaEventEx>();
  if (o.nullRenderer) graph.As<IMediaFilter>()->SetSyncSource(nullptr);  // as fast as it goes
  if (o.rate != 1.0 && FAILED(h = graph.As<IMediaSeeking>()->SetRate(o.rate)))
    return *error = hrText("setting the rate", h), 1;
  if (FAILED(h = control->Run())) return *error = hrText("running the graph", h), 1;

  auto startedAt = std::chrono::steady_clock::now();
  bool done = false, failed = false;
  while (!done) {
    long code = 0;
    LONG_PTR p1 = 0, p2 = 0;
    if (events->GetEvent(&code, &p1, &p2, host ? 0 : 100) == S_OK) {
      if (code == EC_COMPLETE) done = true;
      if (code == EC_ERRORABORT || code == EC_USERABORT || code == EC_STREAM_ERROR_STOPPED) done = failed = true;
      events->FreeEventParams(code, p1, p2);
    }
    if (host && !host->wait(10)) done = true;  // the window was closed
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt).count();
    if (o.seconds > 0 && elapsed >= o.seconds) done = true;
  }
  if (!o.snapshot.empty()) {
    control->Pause();  // the last picture stays while we ask for it
    auto basic = graph.As<IBasicVideo>();
    long size = 0;
    if (!basic || FAILED(h = basic->GetCurrentImage(&size, nullptr))) return *error = hrText("GetCurrentImage", h), 1;
    std::vector<std::uint8_t> dib(static_cast<std::size_t>(size));
    if (FAILED(h = basic->GetCurrentImage(&size, reinterpret_cast<long*>(dib.data()))))
      return *error = hrText("GetCurrentImage", h), 1;
    if (!writeBmp(o.snapshot, dib)) return *error = "cannot write " + o.snapshot, 1;
  }
  control->Stop();

  MediaType mt;
  for (auto& p : pinsOf(renderer.get()))
    if (directionOf(p.get()) == PINDIR_INPUT) p->ConnectionMediaType(&mt);
  if (auto v = mt.videoInfo()) {
    result->width = v->bmi.width;
    result->height = std::labs(v->bmi.height);
  }
  if (counter) {
    result->frames = counter->frames();
  } else {
    auto* r = dynamic_cast<BaseRenderer*>(renderer.get());
    result->frames = r ? r->renderedCount() : 0;
  }
  if (failed) return *error = "playback stopped on a stream error", 1;
  return 0;
}

}  // namespace

int playFile(const PlayOptions& o, VideoHost* host, PlayResult* result, std::string* error) {
  if (o.nullRenderer) host = nullptr;
  const int rc = play(o, host, result, error);
  if (host) host->close();  // the graph is gone: no picture comes any more
  return rc;
}
