// Recording through IZPTRecordControl against devsim: record mode set before the graph runs
// (the filter starts the recorder itself when it runs), started before the run, or started while
// the session already streams (a live cell that starts recording). Every take holds the pictures,
// ffprobe reads it, and its sound stream has the device's format; sound is in the take when the
// session streams it (record mode at the session's start asks the device for it).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "com/creation.h"
#include "media/class_ids.h"
#include "media/counting_renderer.h"
#include "media/enumerators.h"
#include "media/graph_interfaces.h"
#include "media/stock_filters.h"
#include "netsource/filter/filter_body.h"
#include "preview_graph.h"
#include "testing/commands.h"
#include "testing/devsim.h"
#include "testing/temp_dir.h"

using namespace com;
using namespace media;
using zpt::test::commandOutput;
using zpt::test::Devsim;
using zpt::test::TempDir;

namespace {

// "codec_type,nb_read_packets,sample_rate" of each stream, one a line.
std::string streamsOf(const std::string& file) {
  return commandOutput(
      "ffprobe -v error -count_packets -show_entries stream=codec_type,nb_read_packets,sample_rate -of csv=p=0 '" +
      file + "'");
}

void pumpEvents(IMediaEventEx* events, int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) {
    long code = 0;
    LONG_PTR p1 = 0, p2 = 0;
    if (events->GetEvent(&code, &p1, &p2, 50) == S_OK)
      (void)events->FreeEventParams(code, p1, p2);  // frees what GetEvent gave
  }
}

enum class Start { ModeBeforeRun, BeforeRun, WhileStreaming };

void startRecording(zpt::IZPTRecordControl* record, const std::string& file, bool start) {
  EXPECT_TRUE(SUCCEEDED(record->SetSaveIndex(TRUE)));
  EXPECT_TRUE(SUCCEEDED(record->SetRecordAudio(TRUE)));
  EXPECT_TRUE(SUCCEEDED(record->SetRecordMode(TRUE)));
  ASSERT_EQ(record->SetRecordingFile(file.c_str()), S_OK);
  if (start) {
    ASSERT_EQ(record->StartRecording(), S_OK);
  }
}

class LiveRecording : public ::testing::TestWithParam<Start> {};

}  // namespace

TEST_P(LiveRecording, TakeHoldsPicturesAndSound) {
  const Start when = GetParam();
  TempDir dir("zpt_liverec");
  ASSERT_TRUE(dir.ok());
  setenv("ZPT_REGISTRY_FILE", dir.file("registry").c_str(), 1);
  const std::string file = dir.file("take.avi");
  Devsim sim({"--video", "MJPG", "--fps", "15", "--audio", "A711"});
  ASSERT_TRUE(sim.started());
  registerStockFilters();
  {
    ComPtr<IBaseFilter> source;
    ASSERT_EQ(zpt::CFilterBody::create(IBaseFilter::iid, reinterpret_cast<void**>(source.put())), S_OK);
    auto config = source.As<zpt::IZPTSourceConfig>();
    auto info = source.As<zpt::IZPTDeviceInfo>();
    auto record = source.As<zpt::IZPTRecordControl>();
    EXPECT_TRUE(SUCCEEDED(config->SetAddress("127.0.0.1", sim.portNumber(), nullptr)));
    EXPECT_TRUE(SUCCEEDED(config->Connect(0)));
    char model[8] = {};
    for (int i = 0; i < 500 && !model[0]; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      EXPECT_TRUE(SUCCEEDED(info->GetModel(model, sizeof model)));
    }
    ASSERT_TRUE(model[0]) << "the probe found no device";
    auto video = makeObject<CountingRenderer>();
    HRESULT connected = E_FAIL;
    auto graph = filtertest::previewGraph(source.get(), video.get(), u"Video", connected);
    ASSERT_TRUE(graph);
    ASSERT_EQ(connected, S_OK);
    auto control = graph.As<IMediaControl>();
    auto events = graph.As<IMediaEventEx>();
    if (when != Start::WhileStreaming) startRecording(record.get(), file, when == Start::BeforeRun);
    EXPECT_TRUE(SUCCEEDED(control->Run()));
    if (when == Start::WhileStreaming) {
      pumpEvents(events.get(), 1500);
      startRecording(record.get(), file, true);
    }
    pumpEvents(events.get(), 2500);
    EXPECT_TRUE(SUCCEEDED(record->StopRecording()));
    EXPECT_TRUE(SUCCEEDED(control->Stop()));
  }
  sim.process().stop();
  const std::string streams = streamsOf(file);
  int videoPackets = 0, audioPackets = 0, rate = 0;  // "N/A" packets read as 0
  char kind[16];
  for (std::size_t at = 0; at < streams.size();) {
    const std::size_t end = streams.find('\n', at);
    const std::string row = streams.substr(at, end - at);
    int a = 0, b = 0;
    if (std::sscanf(row.c_str(), "%15[^,],%d,%d", kind, &a, &b) >= 2) {
      // audio rows read "audio,RATE,PACKETS"; video rows "video,PACKETS"
      if (std::string(kind) == "audio") rate = a, audioPackets = b;
      else videoPackets = a;
    }
    if (end == std::string::npos) break;
    at = end + 1;
  }
  EXPECT_GE(videoPackets, 15) << streams;
  // The session started without sound unless record mode was on at its start.
  if (when != Start::WhileStreaming) {
    EXPECT_GE(audioPackets, 5) << streams;
  }
  EXPECT_EQ(rate, 8000) << streams;
  EXPECT_EQ(access(dir.file("take.idx").c_str(), F_OK), 0);
}

std::string nameOf(const ::testing::TestParamInfo<Start>& i) {
  switch (i.param) {
    case Start::ModeBeforeRun: return "ModeSetBeforeRun";
    case Start::BeforeRun: return "StartedBeforeRun";
    case Start::WhileStreaming: break;
  }
  return "StartedWhileStreaming";
}

INSTANTIATE_TEST_SUITE_P(Filter, LiveRecording,
                         ::testing::Values(Start::ModeBeforeRun, Start::BeforeRun, Start::WhileStreaming), nameOf);
