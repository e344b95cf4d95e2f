// What the graph adds per frame: a push source hands out frames as fast as it can, through a
// transform that copies them (as the decoder copies its planes) into the counting renderer.
#include <benchmark/benchmark.h>

#include <cstring>

#include "com/ptr.h"
#include "media/counting_renderer.h"
#include "media/enumerators.h"
#include "media/filter_graph.h"
#include "media/source_filter.h"
#include "media/transform_filter.h"

using namespace media;
using com::ComPtr;
using com::FAILED;
using com::S_OK;

namespace {

const com::CLSID kBenchSource = com::makeGuid("{6B3E4F10-2A5C-4D7E-9F80-1A2B3C4D5E60}");
const com::CLSID kBenchCopy = com::makeGuid("{6B3E4F10-2A5C-4D7E-9F80-1A2B3C4D5E61}");

MediaType pictureType(int w, int h) {
  MediaType mt;
  mt.majortype = MEDIATYPE_Video;
  mt.subtype = MEDIASUBTYPE_YV12;
  VideoInfo v;
  v.bmi.width = w;
  v.bmi.height = h;
  v.bmi.bitCount = 12;
  v.bmi.compression = com::makeFourcc("YV12");
  v.bmi.sizeImage = imageSize(v.bmi);
  mt.setVideoInfo(v);
  return mt;
}

class Frames : public SourceStream {
 public:
  Frames(BaseFilter* f, MediaType mt, long count) : SourceStream(f, u"Out"), mt_(std::move(mt)), left_(count) {}
  HRESULT CheckMediaType(const MediaType& mt) override { return mt == mt_ ? S_OK : com::S_FALSE; }
  HRESULT GetMediaType(int i, MediaType* mt) override { return i ? com::S_FALSE : (*mt = mt_, S_OK); }
  HRESULT DecideBufferSize(IMemAllocator* a, ALLOCATOR_PROPERTIES*) override {
    ALLOCATOR_PROPERTIES want{4, LONG(mt_.videoInfo()->bmi.sizeImage), 1, 0}, got;
    return a->SetProperties(&want, &got);
  }
  HRESULT FillBuffer(IMediaSample* s) override {
    if (left_-- <= 0) return com::S_FALSE;
    s->SetActualDataLength(s->GetSize());
    return S_OK;
  }

 private:
  MediaType mt_;
  long left_;
};

class Source : public SourceFilter {
 public:
  Source(MediaType mt, long count) : SourceFilter(kBenchSource) {
    streams_.push_back(std::make_unique<Frames>(this, mt, count));
  }
};

class Copy : public TransformFilter {
 public:
  Copy() : TransformFilter(kBenchCopy) {}
  HRESULT CheckInputType(const MediaType&) override { return S_OK; }
  HRESULT CheckTransform(const MediaType& in, const MediaType& out) override { return in == out ? S_OK : com::S_FALSE; }
  HRESULT GetOutputType(int i, MediaType* out) override { return i ? com::S_FALSE : (*out = inputType(), S_OK); }
  HRESULT DecideBufferSize(IMemAllocator* a, ALLOCATOR_PROPERTIES*) override {
    ALLOCATOR_PROPERTIES want{4, LONG(inputType().videoInfo()->bmi.sizeImage), 1, 0}, got;
    return a->SetProperties(&want, &got);
  }
  HRESULT Transform(IMediaSample* in) override {
    ComPtr<IMediaSample> out;
    HRESULT h = getDeliveryBuffer(out.put());
    if (FAILED(h)) return h;
    BYTE *s = nullptr, *d = nullptr;
    in->GetPointer(&s);
    out->GetPointer(&d);
    std::memcpy(d, s, std::size_t(in->GetActualDataLength()));
    out->SetActualDataLength(in->GetActualDataLength());
    return deliver(out.get());
  }
};

constexpr long kFramesPerRun = 2000;  // run.sh divides the time by this

void runGraph(benchmark::State& state, int w, int h) {
  const long frames = kFramesPerRun;
  for (auto _ : state) {
    auto graph = com::makeObject<FilterGraph>();
    auto src = com::makeObject<Source>(pictureType(w, h), frames);
    auto copy = com::makeObject<Copy>();
    auto counter = com::makeObject<CountingRenderer>();
    graph->AddFilter(src.get(), u"src");
    graph->AddFilter(copy.get(), u"copy");
    graph->AddFilter(counter.get(), u"count");
    graph->SetSyncSource(nullptr);
    if (graph->Render(pinsOf(src.get())[0].get()) != S_OK) {
      state.SkipWithError("cannot connect");
      return;
    }
    graph->Run();
    long code;
    graph->WaitForCompletion(60000, &code);
    graph->Stop();
    if (counter->frames() != std::uint64_t(frames)) state.SkipWithError("frames lost");
  }
  state.SetItemsProcessed(state.iterations() * frames);
}

void BM_Delivery_704x480(benchmark::State& s) { runGraph(s, 704, 480); }
void BM_Delivery_1920x1080(benchmark::State& s) { runGraph(s, 1920, 1080); }
BENCHMARK(BM_Delivery_704x480)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Delivery_1920x1080)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
