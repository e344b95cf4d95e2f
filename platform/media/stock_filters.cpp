#include "media/stock_filters.h"

#include <mutex>

#include "com/creation.h"
#include "media/class_ids.h"
#include "media/filter_graph.h"
#include "media/stock/audio_decompressor.h"
#include "media/stock/audio_renderer.h"
#include "media/stock/avi_splitter.h"
#include "media/stock/file_source.h"
#include "media/stock/video_decoder.h"
#include "media/stock/video_renderer.h"
#include "media/system_clock.h"
#ifdef ZPT_MEDIA_WAVE_OUT
#include "media/sound/wave_out_output.h"
#endif

namespace media {

namespace {
template <class C, class... Args>
void add(const com::CLSID& clsid, Args... args) {
  com::registerBuiltinClass(clsid, com::makeClassFactory([=](com::REFIID iid, void** out) {
                              C* obj = new (std::nothrow) C(args...);
                              if (!obj) return com::E_OUTOFMEMORY;
                              com::HRESULT h = obj->QueryInterface(iid, out);
                              obj->Release();
                              return h;
                            }));
}
}  // namespace

void registerStockFilters() {
  static std::once_flag once;
  std::call_once(once, [] {
    add<FilterGraph>(CLSID_FilterGraph);
    add<SystemClock>(CLSID_SystemClock);
    add<FileSource>(CLSID_AsyncReader);
    add<AviSplitter>(CLSID_AviSplitter);
    add<VideoDecoder>(CLSID_FfdshowVideoDecoder, CLSID_FfdshowVideoDecoder);
    add<VideoDecoder>(CLSID_MjpegDec, CLSID_MjpegDec);
    add<AudioDecompressor>(CLSID_ACMWrapper);
    for (const auto& id : {CLSID_VideoMixingRenderer9, CLSID_VideoMixingRenderer, CLSID_VideoRenderer})
      add<VideoRenderer>(id, id);
    for (const auto& id : {CLSID_DSoundRender, CLSID_AudioRender}) add<AudioRenderer>(id, id);
#ifdef ZPT_MEDIA_WAVE_OUT
    // The sound device, unless the program (or a test) chose an output of its own.
    AudioOutputFactory mine = setAudioOutputFactory(nullptr);
    setAudioOutputFactory(mine ? mine : AudioOutputFactory(&createWaveOutOutput));
#endif
  });
}

}  // namespace media
