// Interface calls while streaming reach devsim as the device commands; serial data reaches the
// registered callback on the session thread.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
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
#include "testing/devsim.h"
#include "testing/temp_dir.h"
#include "testing/wait.h"

using namespace com;
using namespace media;

namespace {

struct SerialSink : zpt::IZPTSerialCallback {
  std::mutex mutex;
  std::set<int> types;
  int calls = 0;
  void OnSerialData(int, int serialType, int length, const std::uint8_t* data) override {
    std::lock_guard<std::mutex> lock(mutex);
    ++calls;
    if (length > 0 && data) types.insert(serialType);
  }
};

std::string textOf(const std::string& path) {
  std::ifstream in(path);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

}  // namespace

TEST(StreamingCommands, CallsBecomeDeviceCommandsAndSerialDataReachesTheCallback) {
  zpt::test::TempDir dir("zpt_streaming");
  ASSERT_TRUE(dir.ok());
  const std::string log = dir.file("client.log");
  setenv("ZPT_REGISTRY_FILE", dir.file("registry").c_str(), 1);
  zpt::test::Devsim sim({"--video", "MJPG", "--audio", "none", "--fps", "15", "--serial-every", "0.2", "--log", log});
  ASSERT_TRUE(sim.started());
  registerStockFilters();

  ComPtr<IBaseFilter> source;
  ASSERT_EQ(zpt::CFilterBody::create(IBaseFilter::iid, reinterpret_cast<void**>(source.put())), S_OK);
  auto config = source.As<zpt::IZPTSourceConfig>();
  auto audio = source.As<zpt::IZPTAudioConfig>();
  EXPECT_TRUE(SUCCEEDED(config->SetAddress("127.0.0.1", sim.portNumber(), nullptr)));
  EXPECT_TRUE(SUCCEEDED(config->SetResolution(352, 240)));
  SerialSink serial;
  ASSERT_EQ(source.As<zpt::IZPTSerialNotify>()->SetSerialCallback(&serial), S_OK);
  auto* body = static_cast<zpt::CFilterBody*>(source.get());

  auto counter = makeObject<CountingRenderer>();
  HRESULT connected = E_FAIL;
  auto graph = filtertest::previewGraph(source.get(), counter.get(), u"Counter", connected);
  ASSERT_TRUE(graph);
  ASSERT_EQ(connected, S_OK);
  auto control = graph.As<IMediaControl>();
  ASSERT_EQ(control->Run(), S_OK);
  ASSERT_TRUE(zpt::test::waitUntil([&] { return body->framesReceived() > 2; }, 10000, 10));

  EXPECT_EQ(config->SetResolution(1280, 960), S_OK);  // "VRES" 0
  EXPECT_EQ(config->SetFPS(25), S_OK);
  EXPECT_EQ(config->SetFrameType(2), S_OK);
  EXPECT_EQ(config->SetGOP(91), E_INVALIDARG);
  EXPECT_EQ(config->SetGOP(30), S_OK);
  EXPECT_EQ(audio->SetAudioFormat(1, 7000, 4), E_INVALIDARG);
  EXPECT_EQ(audio->SetAudioFormat(1, 11025, 4), S_OK);
  const std::uint8_t ptz[3] = {0xC0, 0, 10};
  EXPECT_EQ(config->CameraControl(1, 0x2002, ptz, 3), S_OK);
  EXPECT_EQ(config->SetInternalCodec(FALSE), E_FAIL);  // not while streaming
  EXPECT_TRUE(zpt::test::waitUntil(
      [&] {
        std::lock_guard<std::mutex> lock(serial.mutex);
        return serial.types.count(232) && serial.types.count(485);
      },
      5000, 10));
  // Cleared, the callback is never called again although the device keeps sending.
  ASSERT_EQ(source.As<zpt::IZPTSerialNotify>()->SetSerialCallback(nullptr), S_OK);
  const int before = [&] {
    std::lock_guard<std::mutex> lock(serial.mutex);
    return serial.calls;
  }();
  // The commands reach the device (the last one sent is the camera control) while serial data
  // keeps coming (every 0.2 s).
  EXPECT_TRUE(
      zpt::test::waitUntil([&] { return textOf(log).find("\"command\":\"PCTL\"") != std::string::npos; }, 5000, 10));
  EXPECT_TRUE(zpt::test::staysFalse(
      [&] {
        std::lock_guard<std::mutex> lock(serial.mutex);
        return serial.calls != before;
      },
      700, 10));
  {
    std::lock_guard<std::mutex> lock(serial.mutex);
    EXPECT_EQ(serial.calls, before);
  }
  ASSERT_EQ(control->Stop(), S_OK);
  control = {};
  graph = {};
  source = {};
  sim.process().stop();

  const std::string text = textOf(log);
  EXPECT_NE(text.find("\"command\":\"VRES\",\"payload\":4,\"value\":0"), std::string::npos) << text;
  EXPECT_NE(text.find("\"command\":\"SFPS\",\"payload\":4,\"value\":25"), std::string::npos);
  EXPECT_NE(text.find("\"command\":\"VFRM\",\"payload\":4,\"value\":2"), std::string::npos);
  EXPECT_NE(text.find("\"command\":\"VGRS\",\"payload\":4,\"value\":30"), std::string::npos);
  EXPECT_NE(text.find("\"command\":\"ASET\""), std::string::npos);
  // The camera control as the device reads it: channel, control id and the value bytes.
  EXPECT_NE(text.find("\"command\":\"PCTL\",\"payload\":7,\"value\":537001985,\"channel\":1,\"control\":8194,"
                      "\"hex\":\"C0000A\""),
            std::string::npos)
      << text;
}
