// The audio pin in a running graph against devsim: a device without sound gets filled silence
// about once a second without any format change or restart, and a "3512" device's ADPCM plays
// exactly as ffmpeg decodes the same blocks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "bytes/little_endian.h"
#include "codec/adpcm_blocks.h"
#include "com/creation.h"
#include "ffmpeg_adpcm.h"
#include "media/base_renderer.h"
#include "media/class_ids.h"
#include "media/counting_renderer.h"
#include "media/enumerators.h"
#include "media/graph_interfaces.h"
#include "media/stock_filters.h"
#include "netsource/filter/filter_body.h"
#include "netsource/netlib/login_request.h"
#include "netsource/netlib/session_result.h"
#include "netsource/netlib/stream_session.h"
#include "testing/devsim.h"
#include "testing/temp_dir.h"

using namespace com;
using namespace media;
using zpt::test::Devsim;
using zpt::test::TempDir;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Keeps every sample's bytes and the agreed format.
class CapturingAudioRenderer : public BaseRenderer {
 public:
  CapturingAudioRenderer() : BaseRenderer(makeGuid("{5B0E8C21-7A4D-4C3B-9E62-1F8D3A7C5E90}")) {}
  HRESULT CheckMediaType(const MediaType& mt) override {
    if (mt.majortype != MEDIATYPE_Audio || mt.subtype != MEDIASUBTYPE_PCM || !mt.waveFormat()) return S_FALSE;
    std::lock_guard<std::mutex> lock(mutex_);
    format_ = *mt.waveFormat();
    return S_OK;
  }
  HRESULT DoRenderSample(IMediaSample* sample) override {
    BYTE* p = nullptr;
    EXPECT_TRUE(SUCCEEDED(sample->GetPointer(&p)));
    const LONG n = sample->GetActualDataLength();
    std::lock_guard<std::mutex> lock(mutex_);
    samples_.emplace_back(p, p + std::max<LONG>(n, 0));
    return S_OK;
  }
  std::vector<Bytes> samples() {
    std::lock_guard<std::mutex> lock(mutex_);
    return samples_;
  }
  WaveFormat format() {
    std::lock_guard<std::mutex> lock(mutex_);
    return format_;
  }

 private:
  std::mutex mutex_;
  std::vector<Bytes> samples_;
  WaveFormat format_;
};

struct SoundRun {
  bool audioConnected = false;
  std::vector<Bytes> samples;
  WaveFormat format;
  std::vector<long> events;
  std::map<std::string, std::string> deviceCounts;
  int port = 0;
};

long countOf(const std::vector<long>& events, long code) { return std::count(events.begin(), events.end(), code); }
bool allZero(const Bytes& b) {
  return std::all_of(b.begin(), b.end(), [](std::uint8_t x) { return x == 0; });
}

// The filter probes devsim, runs in a graph with a video counter and the capturing audio
// renderer for `ms`, and stops; `afterwards` runs while the same devsim still runs.
SoundRun runAgainstDevsim(std::vector<std::string> args, int ms,
                          const std::function<void(const SoundRun&)>& afterwards = nullptr) {
  TempDir dir("zpt_sound");
  SoundRun run;
  if (!dir.ok()) return run;
  setenv("ZPT_REGISTRY_FILE", dir.file("registry").c_str(), 1);
  args.insert(args.begin(), {"--video", "MJPG", "--fps", "15"});
  Devsim sim(args);
  if (!sim.started()) return run;
  run.port = sim.portNumber();
  registerStockFilters();
  {
    ComPtr<IBaseFilter> source;
    if (zpt::CFilterBody::create(IBaseFilter::iid, reinterpret_cast<void**>(source.put())) != S_OK) return run;
    auto config = source.As<zpt::IZPTSourceConfig>();
    auto info = source.As<zpt::IZPTDeviceInfo>();
    EXPECT_TRUE(SUCCEEDED(config->SetAddress("127.0.0.1", run.port, nullptr)));
    EXPECT_TRUE(SUCCEEDED(config->Connect(0)));
    char model[8] = {};
    for (int i = 0; i < 500 && !model[0]; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      EXPECT_TRUE(SUCCEEDED(info->GetModel(model, sizeof model)));
    }
    ComPtr<IGraphBuilder> graph;
    EXPECT_EQ(createInstance(CLSID_FilterGraph, graph), com::S_OK);
    auto video = makeObject<CountingRenderer>();
    auto audio = makeObject<CapturingAudioRenderer>();
    EXPECT_TRUE(SUCCEEDED(graph->AddFilter(source.get(), u"Source")));
    EXPECT_TRUE(SUCCEEDED(graph->AddFilter(video.get(), u"Video")));
    EXPECT_TRUE(SUCCEEDED(graph->AddFilter(audio.get(), u"Audio")));
    ComPtr<IPin> preview, listen;
    source->FindPin(u"Preview", preview.put());
    source->FindPin(u"Audio Listen", listen.put());
    graph->Connect(preview.get(), freePinOf(video.get(), PINDIR_INPUT).get());
    run.audioConnected =
        graph->ConnectDirect(listen.get(), freePinOf(audio.get(), PINDIR_INPUT).get(), nullptr) == S_OK;
    graph.As<IMediaFilter>()->SetSyncSource(nullptr);
    auto control = graph.As<IMediaControl>();
    auto events = graph.As<IMediaEventEx>();
    EXPECT_TRUE(SUCCEEDED(control->Run()));
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
      long code = 0;
      LONG_PTR p1 = 0, p2 = 0;
      if (events->GetEvent(&code, &p1, &p2, 50) != S_OK) continue;
      run.events.push_back(code);
      (void)events->FreeEventParams(code, p1, p2);  // frees what GetEvent gave
    }
    EXPECT_TRUE(SUCCEEDED(control->Stop()));
    run.samples = audio->samples();
    run.format = audio->format();
  }
  if (afterwards) afterwards(run);
  run.deviceCounts = sim.counts();
  return run;
}

// No sound-format change, no error stop, and one streaming login after the probe's (and after
// the logins the test made itself).
void expectOneUninterruptedSession(const SoundRun& run, int ownLogins = 0) {
  EXPECT_EQ(countOf(run.events, zpt::EC_ZPT_AUDIO_FORMAT_CHANGED), 0);
  EXPECT_EQ(countOf(run.events, zpt::EC_STREAM_ERROR_STOPPED), 0);
  EXPECT_EQ(countOf(run.events, zpt::EC_ZPT_LOGIN_SUCCESS), 1);
  ASSERT_TRUE(run.deviceCounts.count("logins"));
  EXPECT_EQ(run.deviceCounts.at("logins"), std::to_string(2 + ownLogins));
}

struct SilentDevice {
  const char* name;
  std::vector<std::string> args;
  int channels;
  std::size_t silenceBytes;  // one filled frame as the pin delivers it
};
void PrintTo(const SilentDevice& d, std::ostream* os) { *os << d.name; }

class SoundlessDevice : public ::testing::TestWithParam<SilentDevice> {};

}  // namespace

TEST_P(SoundlessDevice, GetsZeroSilenceAboutOnceASecondWithoutRestart) {
  const SilentDevice& d = GetParam();
  const SoundRun run = runAgainstDevsim(d.args, 7000);
  ASSERT_TRUE(run.audioConnected);
  EXPECT_EQ(run.format.channels, d.channels);
  EXPECT_EQ(run.format.samplesPerSec, 8000u);
  EXPECT_EQ(run.format.bitsPerSample, 16);
  // Silence from 3 s after the login, then about one a second: 3 or 4 in 7 s, allowing for slow starts.
  ASSERT_GE(run.samples.size(), 2u);
  EXPECT_LE(run.samples.size(), 5u);
  for (const Bytes& s : run.samples) {
    EXPECT_EQ(s.size(), d.silenceBytes);
    EXPECT_TRUE(allZero(s));
  }
  expectOneUninterruptedSession(run);
}

INSTANTIATE_TEST_SUITE_P(
    Filter, SoundlessDevice,
    ::testing::Values(SilentDevice{"G726From3510", {"--model", "3510", "--audio", "none"}, 1, 3824 * 2},
                      SilentDevice{"MsAdpcmFromOthers", {"--audio", "none"}, 2, 3 * 244 * 2 * 2}),
    [](const ::testing::TestParamInfo<SilentDevice>& i) { return std::string(i.param.name); });

TEST(DeviceWhoseSoundStops, GetsSilenceInItsOwnFormatWithoutRestart) {
  // devsim sends one second of tone and pictures, then only answers keep-alives.
  const SoundRun run = runAgainstDevsim({"--model", "3510", "--audio", "A711", "--max-frames", "15"}, 7000);
  ASSERT_TRUE(run.audioConnected);
  EXPECT_EQ(run.format.channels, 1);
  std::size_t firstSilent = run.samples.size();
  for (std::size_t i = 0; i < run.samples.size(); ++i)
    if (allZero(run.samples[i])) {
      firstSilent = i;
      break;
    }
  ASSERT_GT(firstSilent, 0u) << "the tone comes first";
  const std::size_t silent = run.samples.size() - firstSilent;
  EXPECT_GE(silent, 2u);
  EXPECT_LE(silent, 5u);
  for (std::size_t i = firstSilent; i < run.samples.size(); ++i) {
    EXPECT_EQ(run.samples[i].size(), 956u * 2) << i;  // one frame of A-law, played as zeros
    EXPECT_TRUE(allZero(run.samples[i])) << i;
  }
  expectOneUninterruptedSession(run);
}

namespace {

struct AdpcmDevice {
  const char* name;
  const char* coding;
  int channels;
};
void PrintTo(const AdpcmDevice& d, std::ostream* os) { *os << d.name; }

class Model3512Adpcm : public ::testing::TestWithParam<AdpcmDevice> {};

// The first `count` sound payloads a fresh session of devsim sends (every session starts the
// same tone from its beginning).
Bytes firstSoundBlocks(int port, std::size_t count) {
  Bytes blocks;
  auto session = netlib::StreamSession::create("127.0.0.1", std::uint16_t(port), 1, "", "root", "wasp",
                                               netlib::stream_flag::kAudio);
  if (!session) return blocks;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::size_t got = 0;
  while (got < count && std::chrono::steady_clock::now() < until) {
    session->waitSocket(0, 100000);
    const std::uint32_t word = session->step();
    if (netlib::result::errorOf(word)) break;
    if (netlib::result::kindOf(word) != netlib::result::kAudio) continue;
    const auto& r = session->results();
    blocks.insert(blocks.end(), r.payload, r.payload + r.payloadLength);
    ++got;
  }
  session->close();
  return blocks;
}

std::vector<std::int16_t> pcmOf(const std::vector<Bytes>& samples) {
  std::vector<std::int16_t> pcm;
  for (const Bytes& s : samples)
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) pcm.push_back(std::int16_t(bytes::load16(s.data() + i)));
  return pcm;
}

}  // namespace

TEST_P(Model3512Adpcm, PlaysAsFfmpegDecodesTheSameBlocks) {
  const AdpcmDevice& d = GetParam();
  const bool ms = std::string(d.coding) == "MPCM";
  const int perBlock = ms ? codec::msSamplesPerBlock(d.channels) : codec::imaSamplesPerBlock(d.channels);
  const std::size_t blockSamples = std::size_t(perBlock) * std::size_t(d.channels);
  std::vector<std::int16_t> reference;
  const SoundRun run =
      runAgainstDevsim({"--model", "3512", "--audio", d.coding, "--audio-channels", std::to_string(d.channels)}, 2500,
                       [&](const SoundRun& r) {
                         std::size_t bytes = 0;
                         for (const Bytes& b : r.samples) bytes += b.size();
                         const Bytes blocks = firstSoundBlocks(r.port, bytes / 2 / blockSamples + 1);
                         reference = testing_support::ffmpegDecodeAdpcm(blocks, ms, d.channels, perBlock);
                       });
  ASSERT_TRUE(run.audioConnected);
  EXPECT_EQ(run.format.channels, d.channels);
  EXPECT_EQ(run.format.bitsPerSample, 16);
  const std::vector<std::int16_t> played = pcmOf(run.samples);
  ASSERT_GE(played.size(), 10 * blockSamples) << "sound is heard";
  ASSERT_EQ(played.size() % blockSamples, 0u);
  ASSERT_GE(reference.size(), played.size());
  // The filter's session got the same tone from its start: every block, in order.
  EXPECT_TRUE(std::equal(played.begin(), played.end(), reference.begin()));
  expectOneUninterruptedSession(run, 1);
}

INSTANTIATE_TEST_SUITE_P(Filter, Model3512Adpcm,
                         ::testing::Values(AdpcmDevice{"ImaMono", "IPCM", 1}, AdpcmDevice{"ImaStereo", "IPCM", 2},
                                           AdpcmDevice{"MsMono", "MPCM", 1}, AdpcmDevice{"MsStereo", "MPCM", 2}),
                         [](const ::testing::TestParamInfo<AdpcmDevice>& i) { return std::string(i.param.name); });
