// Run/stop cycles of a whole graph against devsim: no leak, no fault, the session ends each time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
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
#include "testing/devsim.h"
#include "testing/temp_dir.h"

using namespace com;
using namespace media;

namespace {

int cycles() {
  const char* n = std::getenv("ZPT_FILTER_CYCLES");
  return n ? std::atoi(n) : 100;
}

}  // namespace

TEST(RunStopCycles, GraphAgainstDevsim) {
  zpt::test::TempDir dir("zpt_cycles");
  ASSERT_TRUE(dir.ok());
  setenv("ZPT_REGISTRY_FILE", dir.file("registry").c_str(), 1);
  zpt::test::Devsim sim({"--video", "H264", "--audio", "A711", "--fps", "30", "--max-viewers", "64"});
  ASSERT_TRUE(sim.started());
  const int port = sim.portNumber();
  registerStockFilters();

  ComPtr<IBaseFilter> source;
  ASSERT_EQ(zpt::CFilterBody::create(IBaseFilter::iid, reinterpret_cast<void**>(source.put())), S_OK);
  auto config = source.As<zpt::IZPTSourceConfig>();
  EXPECT_TRUE(SUCCEEDED(config->SetAddress("127.0.0.1", port, nullptr)));
  EXPECT_TRUE(SUCCEEDED(config->SetResolution(352, 240)));
  EXPECT_TRUE(SUCCEEDED(config->SetInternalCodec(TRUE)));
  auto* body = static_cast<zpt::CFilterBody*>(source.get());

  auto counter = makeObject<CountingRenderer>();
  HRESULT connected = E_FAIL;
  auto graph = filtertest::previewGraph(source.get(), counter.get(), u"Counter", connected);
  ASSERT_TRUE(graph);
  ASSERT_EQ(connected, S_OK);
  auto control = graph.As<IMediaControl>();

  const int n = cycles();
  for (int i = 0; i < n; ++i) {
    ASSERT_EQ(control->Run(), S_OK);
    // Every few cycles wait for pictures, so the decoder and pin are really in use when stopped.
    if (i % 10 == 0) {
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      const auto before = counter->frames();
      while (counter->frames() == before && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      EXPECT_GT(counter->frames(), before) << "cycle " << i;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(i % 7));
    }
    ASSERT_EQ(control->Stop(), S_OK);
  }
  EXPECT_GT(body->framesReceived(), 0u);
  control = {};
  graph = {};
  source = {};
  sim.process().stop();
}
