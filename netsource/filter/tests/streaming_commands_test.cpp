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

#include "testing/child_process.h"
#include "com/creation.h"
#include "netsource/filter/filter_body.h"
#include "media/class_ids.h"
#include "media/counting_renderer.h"
#include "media/enumerators.h"
#include "media/graph_interfaces.h"
#include "media/stock_filters.h"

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

template <class F>
bool waitFor(F done, int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace

TEST(StreamingCommands, CallsBecomeDeviceCommandsAndSerialDataReachesTheCallback) {
    char dir[] = "/tmp/zpt_streaming_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string log = std::string(dir) + "/client.log";
    setenv("ZPT_REGISTRY_FILE", (std::string(dir) + "/registry").c_str(), 1);
    devsim::testing::ChildProcess sim({devsim::testing::programPath("devsim"), "--port", "0", "--video", "MJPG",
                                       "--audio", "none", "--fps", "15", "--serial-every", "0.2", "--log", log});
    const std::string line = sim.waitForLine("port=");
    ASSERT_FALSE(line.empty());
    registerStockFilters();

    ComPtr<IBaseFilter> source;
    ASSERT_EQ(zpt::CFilterBody::create(IBaseFilter::iid, reinterpret_cast<void**>(source.put())), S_OK);
    auto config = source.As<zpt::IZPTSourceConfig>();
    auto audio = source.As<zpt::IZPTAudioConfig>();
    config->SetAddress("127.0.0.1", std::atoi(line.c_str() + 5), nullptr);
    config->SetResolution(352, 240);
    SerialSink serial;
    ASSERT_EQ(source.As<zpt::IZPTSerialNotify>()->SetSerialCallback(&serial), S_OK);
    auto* body = static_cast<zpt::CFilterBody*>(source.get());

    ComPtr<IGraphBuilder> graph;
    ASSERT_EQ(createInstance(CLSID_FilterGraph, graph), S_OK);
    auto counter = makeObject<CountingRenderer>();
    graph->AddFilter(source.get(), u"Source");
    graph->AddFilter(counter.get(), u"Counter");
    ComPtr<IPin> preview;
    source->FindPin(u"Preview", preview.put());
    ComPtr<IPin> input;
    for (auto& p : pinsOf(counter.get()))
        if (directionOf(p.get()) == PINDIR_INPUT) input = p;
    ASSERT_EQ(graph->Connect(preview.get(), input.get()), S_OK);
    graph.As<IMediaFilter>()->SetSyncSource(nullptr);
    auto control = graph.As<IMediaControl>();
    ASSERT_EQ(control->Run(), S_OK);
    ASSERT_TRUE(waitFor([&] { return body->framesReceived() > 2; }, 10000));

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
    EXPECT_TRUE(waitFor([&] {
        std::lock_guard<std::mutex> lock(serial.mutex);
        return serial.types.count(232) && serial.types.count(485);
    }, 5000));
    // Cleared, the callback is never called again although the device keeps sending.
    ASSERT_EQ(source.As<zpt::IZPTSerialNotify>()->SetSerialCallback(nullptr), S_OK);
    const int before = [&] {
        std::lock_guard<std::mutex> lock(serial.mutex);
        return serial.calls;
    }();
    std::this_thread::sleep_for(std::chrono::milliseconds(700));  // the commands go out, serial data comes
    {
        std::lock_guard<std::mutex> lock(serial.mutex);
        EXPECT_EQ(serial.calls, before);
    }
    ASSERT_EQ(control->Stop(), S_OK);
    control = {};
    graph = {};
    source = {};
    sim.terminate();
    sim.wait(10000);

    std::ifstream in(log);
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    EXPECT_NE(text.find("\"command\":\"VRES\",\"payload\":4,\"value\":0"), std::string::npos) << text;
    EXPECT_NE(text.find("\"command\":\"SFPS\",\"payload\":4,\"value\":25"), std::string::npos);
    EXPECT_NE(text.find("\"command\":\"VFRM\",\"payload\":4,\"value\":2"), std::string::npos);
    EXPECT_NE(text.find("\"command\":\"VGRS\",\"payload\":4,\"value\":30"), std::string::npos);
    EXPECT_NE(text.find("\"command\":\"ASET\""), std::string::npos);
    EXPECT_NE(text.find("\"command\":\"PCTL\""), std::string::npos);
    std::system((std::string("rm -rf ") + dir).c_str());
}
