// Sound through the graph to a private PulseAudio null sink, read back from its monitor.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "com/creation.h"
#include "media/class_ids.h"
#include "media/counting_renderer.h"
#include "media/enumerators.h"
#include "media/graph_interfaces.h"
#include "media/stock_filters.h"
#include "testing/media_fixture.h"
#include "testing/pulse_daemon.h"

using zpt::test::MediaFolder;

using namespace media;
using com::ComPtr;

namespace {

// Plays the file's sound (and counts its pictures) in real time; returns what the sink heard.
std::vector<int16_t> playAndRecord(zpt::test::PulseDaemon& pulse, const std::string& file, long volume) {
  registerStockFilters();
  std::string raw = pulse.file("heard.raw");
  zpt::test::Background rec("parec -d zptnull.monitor --raw --format=s16le --rate=8000 --channels=1 '" + raw + "'");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  ComPtr<IGraphBuilder> graph;
  EXPECT_EQ(com::createInstance(CLSID_FilterGraph, graph), com::S_OK);
  ComPtr<IBaseFilter> source, splitter, decoder, acm, sound;
  graph->AddSourceFilter(com::toUtf16(file).c_str(), u"src", source.put());
  EXPECT_EQ(com::createInstance(CLSID_AviSplitter, splitter), com::S_OK);
  EXPECT_EQ(com::createInstance(CLSID_FfdshowVideoDecoder, decoder), com::S_OK);
  EXPECT_EQ(com::createInstance(CLSID_ACMWrapper, acm), com::S_OK);
  EXPECT_EQ(com::createInstance(CLSID_DSoundRender, sound), com::S_OK);
  auto counter = com::makeObject<CountingRenderer>();
  for (auto* f :
       std::initializer_list<IBaseFilter*>{splitter.get(), decoder.get(), counter.get(), acm.get(), sound.get()})
    graph->AddFilter(f, u"f");
  EXPECT_EQ(graph->ConnectDirect(freePinOf(source.get(), PINDIR_OUTPUT).get(),
                                 freePinOf(splitter.get(), PINDIR_INPUT).get(), nullptr),
            com::S_OK);
  EXPECT_EQ(graph->Render(freePinOf(splitter.get(), PINDIR_OUTPUT, MEDIATYPE_Video).get()), com::S_OK);
  EXPECT_EQ(graph->Render(freePinOf(splitter.get(), PINDIR_OUTPUT, MEDIATYPE_Audio).get()), com::S_OK);
  EXPECT_EQ(graph.As<IBasicAudio>()->put_Volume(volume), com::S_OK);
  EXPECT_EQ(graph.As<IMediaControl>()->Run(), com::S_OK);
  long code = 0;
  EXPECT_EQ(graph.As<IMediaEvent>()->WaitForCompletion(10000, &code), com::S_OK);
  graph.As<IMediaControl>()->Stop();
  EXPECT_EQ(counter->frames(), 50u);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  rec.stop();
  return zpt::test::readSamples(raw);
}

TEST(Sound, TheToneIsHeardWholeAndTheVolumeScalesIt) {
  zpt::test::PulseDaemon pulse;
  if (!pulse.ok()) GTEST_SKIP() << "no private sound server: " << pulse.why();
  MediaFolder dir;
  std::string file = dir.make("tone.avi", "-c:v mpeg4 -q:v 5", "pcm_alaw", 2);

  auto loud = playAndRecord(pulse, file, 0);
  auto level = zpt::test::levelOf(loud);
  EXPECT_NEAR(double(level.loudSamples) / 8000, 2.0, 0.3);  // two seconds of tone, none cut off
  EXPECT_NEAR(zpt::test::zeroCrossingsPerSecond(loud, 8000), 880, 60);
  EXPECT_GT(level.rms, 1500);

  auto quiet = playAndRecord(pulse, file, -2000);  // -20 dB: a tenth of the amplitude
  auto quietLevel = zpt::test::levelOf(quiet, 50);
  EXPECT_NEAR(quietLevel.rms / level.rms, 0.1, 0.04);
}

}  // namespace
