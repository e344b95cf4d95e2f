#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "com/creation.h"
#include "fake_filters.h"
#include "media/class_ids.h"
#include "media/enumerators.h"
#include "media/filter_graph.h"
#include "media/stock_filters.h"

using namespace media;
using namespace fakes;
using com::ComPtr;
using com::FAILED;
using com::S_OK;

namespace {

ComPtr<IPin> pinOf(IBaseFilter* f, PIN_DIRECTION dir) {
  for (auto& p : pinsOf(f))
    if (directionOf(p.get()) == dir) return p;
  return {};
}

ComPtr<IBaseFilter> peerFilter(IPin* pin) {
  ComPtr<IPin> peer;
  if (FAILED(pin->ConnectedTo(peer.put()))) return {};
  PIN_INFO info{};
  peer->QueryPinInfo(&info);
  return ComPtr<IBaseFilter>::adopt(info.pFilter);
}

struct Graph {
  ComPtr<FilterGraph> graph = com::makeObject<FilterGraph>();
  IGraphBuilder* builder() { return graph.get(); }
  IMediaControl* control() { return graph.get(); }
  IMediaEventEx* events() { return graph.get(); }
  // Takes events until `code` arrives (true) or a 5 s wait passes.
  bool waitFor(long code, LONG_PTR* p1 = nullptr) {
    for (int i = 0; i < 100; ++i) {
      long c;
      LONG_PTR a, b;
      if (events()->GetEvent(&c, &a, &b, 50) != S_OK) continue;
      if (c == code) {
        if (p1) *p1 = a;
        else events()->FreeEventParams(c, a, b);
        return true;
      }
      events()->FreeEventParams(c, a, b);
    }
    return false;
  }
};

TEST(FilterGraph, NamesAreUniqueAndEnumerationKeepsTheOrderOfAdding) {
  Graph g;
  auto a = com::makeObject<FakeRenderer>(), b = com::makeObject<FakeRenderer>(), c = com::makeObject<FakeRenderer>();
  EXPECT_EQ(g.builder()->AddFilter(a.get(), u"R"), S_OK);
  EXPECT_EQ(g.builder()->AddFilter(b.get(), u"R"), VFW_S_DUPLICATE_NAME);
  EXPECT_EQ(g.builder()->AddFilter(c.get(), u"Q"), S_OK);
  EXPECT_EQ(g.builder()->AddFilter(a.get(), u"again"), VFW_E_DUPLICATE_NAME);
  ComPtr<IEnumFilters> e;
  ASSERT_EQ(g.builder()->EnumFilters(e.put()), S_OK);
  IBaseFilter* got[4] = {};
  ULONG n = 0;
  EXPECT_EQ(e->Next(4, got, &n), com::S_FALSE);
  ASSERT_EQ(n, 3u);
  EXPECT_EQ(got[0], static_cast<IBaseFilter*>(a.get()));
  EXPECT_EQ(got[1], static_cast<IBaseFilter*>(b.get()));
  EXPECT_EQ(got[2], static_cast<IBaseFilter*>(c.get()));
  for (auto* f : got)
    if (f) f->Release();
  ComPtr<IBaseFilter> found;
  ASSERT_EQ(g.builder()->FindFilterByName(u"R 1", found.put()), S_OK);
  EXPECT_EQ(found.get(), static_cast<IBaseFilter*>(b.get()));
  EXPECT_EQ(g.builder()->RemoveFilter(b.get()), S_OK);
  EXPECT_EQ(g.builder()->FindFilterByName(u"R 1", found.put()), VFW_E_NOT_FOUND);
  FILTER_INFO info{};
  b->QueryFilterInfo(&info);
  EXPECT_EQ(info.pGraph, nullptr);
}

TEST(FilterGraph, IntelligentConnectUsesOnlyFiltersAlreadyInTheGraph) {
  Graph g;
  auto src = com::makeObject<FakeSource>(3);
  auto xf = com::makeObject<FakeTransform>();
  auto ren = com::makeObject<FakeRenderer>();
  g.builder()->AddFilter(src.get(), u"src");
  g.builder()->AddFilter(ren.get(), u"ren");
  auto out = pinOf(src.get(), PINDIR_OUTPUT), in = pinOf(ren.get(), PINDIR_INPUT);
  EXPECT_TRUE(com::FAILED(g.builder()->Connect(out.get(), in.get())));
  EXPECT_TRUE(com::FAILED(g.builder()->Render(out.get())));

  g.builder()->AddFilter(xf.get(), u"xf");
  ASSERT_EQ(g.builder()->Connect(out.get(), in.get()), S_OK);
  EXPECT_EQ(peerFilter(out.get()).get(), static_cast<IBaseFilter*>(xf.get()));
  EXPECT_EQ(peerFilter(in.get()).get(), static_cast<IBaseFilter*>(xf.get()));
  EXPECT_EQ(g.builder()->Connect(out.get(), in.get()), VFW_E_ALREADY_CONNECTED);

  // Taken apart, Render finds the same road on its own.
  g.builder()->RemoveFilter(xf.get());
  EXPECT_FALSE(peerFilter(out.get()));
  g.builder()->AddFilter(xf.get(), u"xf");
  ASSERT_EQ(g.builder()->Render(out.get()), S_OK);
  EXPECT_EQ(peerFilter(in.get()).get(), static_cast<IBaseFilter*>(xf.get()));
}

TEST(FilterGraph, RunsToOneCompletionEventAndPostsEachEventToTheWindow) {
  std::mutex m;
  std::vector<std::pair<OAHWND, unsigned>> posts;
  auto old = setWindowPoster([&](OAHWND w, unsigned msg, std::uintptr_t, std::intptr_t) {
    std::lock_guard lock(m);
    posts.emplace_back(w, msg);
    return true;
  });
  Graph g;
  auto src = com::makeObject<FakeSource>(5), src2 = com::makeObject<FakeSource>(2);
  auto r1 = com::makeObject<FakeRenderer>(kCoded), r2 = com::makeObject<FakeRenderer>(kCoded);
  for (auto* f : std::initializer_list<IBaseFilter*>{src.get(), r1.get(), src2.get(), r2.get()})
    g.builder()->AddFilter(f, u"f");
  ASSERT_EQ(
      g.builder()->ConnectDirect(pinOf(src.get(), PINDIR_OUTPUT).get(), pinOf(r1.get(), PINDIR_INPUT).get(), nullptr),
      S_OK);
  ASSERT_EQ(
      g.builder()->ConnectDirect(pinOf(src2.get(), PINDIR_OUTPUT).get(), pinOf(r2.get(), PINDIR_INPUT).get(), nullptr),
      S_OK);
  g.graph->SetSyncSource(nullptr);
  g.events()->SetNotifyWindow(77, 1025, 0);
  ASSERT_EQ(g.control()->Run(), S_OK);
  long code = 0;
  ASSERT_EQ(g.events()->WaitForCompletion(5000, &code), S_OK);
  EXPECT_EQ(code, EC_COMPLETE);
  EXPECT_TRUE(g.waitFor(EC_COMPLETE));
  long c;
  LONG_PTR a, b;
  EXPECT_EQ(g.events()->GetEvent(&c, &a, &b, 0), com::E_ABORT);  // both renderers done: one event only
  EXPECT_EQ(r1->values, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(r2->values, (std::vector<int>{0, 1}));
  {
    std::lock_guard lock(m);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0], std::make_pair(OAHWND(77), 1025u));
  }
  g.control()->Stop();
  g.events()->SetNotifyFlags(AM_MEDIAEVENT_NONOTIFY);
  g.graph->Notify(EC_USER + 5, 1, 2);
  EXPECT_TRUE(g.waitFor(EC_USER + 5));
  {
    std::lock_guard lock(m);
    EXPECT_EQ(posts.size(), 1u);
  }
  setWindowPoster(old);
}

TEST(FilterGraph, PayloadEventsOwnTheirCopyUntilFreed) {
  Graph g;
  std::uint8_t layout[21];
  for (int i = 0; i < 21; ++i) layout[i] = std::uint8_t(i * 3);
  auto src = com::makeObject<FakeSource>(0);
  g.builder()->AddFilter(src.get(), u"src");
  ASSERT_EQ(src->notifyEventWithPayload(EC_USER + 0x12, layout, sizeof layout, 0), S_OK);
  std::memset(layout, 0xEE, sizeof layout);  // the filter's buffer changes at once
  LONG_PTR p1 = 0;
  ASSERT_TRUE(g.waitFor(EC_USER + 0x12, &p1));
  auto* copy = reinterpret_cast<const std::uint8_t*>(p1);
  for (int i = 0; i < 21; ++i) EXPECT_EQ(copy[i], std::uint8_t(i * 3));
  EXPECT_EQ(g.events()->FreeEventParams(EC_USER + 0x12, p1, 0), S_OK);
  EXPECT_EQ(g.events()->FreeEventParams(EC_USER + 0x12, p1, 0), S_OK);  // twice is harmless
}

TEST(FilterGraph, PauseIsIntermediateUntilTheRendererHasAPicture) {
  Graph g;
  auto src = com::makeObject<FakeSource>(3);
  src->gate = false;
  auto ren = com::makeObject<FakeRenderer>(kCoded);
  g.builder()->AddFilter(src.get(), u"src");
  g.builder()->AddFilter(ren.get(), u"ren");
  ASSERT_EQ(g.builder()->Connect(pinOf(src.get(), PINDIR_OUTPUT).get(), pinOf(ren.get(), PINDIR_INPUT).get()), S_OK);
  ASSERT_EQ(g.control()->Pause(), S_OK);
  OAFilterState s = -1;
  EXPECT_EQ(g.control()->GetState(30, &s), VFW_S_STATE_INTERMEDIATE);
  EXPECT_EQ(s, State_Paused);
  src->gate = true;
  EXPECT_EQ(g.control()->GetState(5000, &s), S_OK);
  {
    std::lock_guard lock(ren->mutex);
    EXPECT_EQ(ren->values, std::vector<int>{0});  // shown while paused, the rest held back
  }
  EXPECT_EQ(g.control()->Stop(), S_OK);  // a renderer holding a sample in pause lets go
  EXPECT_EQ(g.control()->GetState(0, &s), S_OK);
  EXPECT_EQ(s, State_Stopped);
  // Connections can only change while stopped.
  g.control()->Pause();
  EXPECT_EQ(g.builder()->Disconnect(pinOf(ren.get(), PINDIR_INPUT).get()), VFW_E_NOT_STOPPED);
  g.control()->Stop();
}

TEST(FilterGraph, WithAClockNoSampleIsShownBeforeItsTime) {
  Graph g;
  auto src = com::makeObject<FakeSource>(4, 200'000);  // 20 ms apart
  auto ren = com::makeObject<FakeRenderer>(kCoded);
  g.builder()->AddFilter(src.get(), u"src");
  g.builder()->AddFilter(ren.get(), u"ren");
  ASSERT_EQ(g.builder()->Connect(pinOf(src.get(), PINDIR_OUTPUT).get(), pinOf(ren.get(), PINDIR_INPUT).get()), S_OK);
  ASSERT_EQ(g.control()->Run(), S_OK);
  ComPtr<IReferenceClock> clock;
  g.graph->GetSyncSource(clock.put());
  EXPECT_TRUE(clock);  // the default clock was chosen at run
  long code;
  ASSERT_EQ(g.events()->WaitForCompletion(5000, &code), S_OK);
  // Completion comes once the last sample has had its time, not when it was handed over.
  REFERENCE_TIME now = 0;
  clock->GetTime(&now);
  EXPECT_GE(now, ren->startTime() + 4 * 200'000);
  std::lock_guard lock(ren->mutex);
  ASSERT_EQ(ren->lateness.size(), 4u);
  for (auto late : ren->lateness) EXPECT_GE(late, 0);
}

TEST(FilterGraph, StopEndsStreamingThreadsMidStream) {
  Graph g;
  auto src = com::makeObject<FakeSource>(1'000'000, 100'000);
  auto xf = com::makeObject<FakeTransform>();
  auto ren = com::makeObject<FakeRenderer>();
  for (auto* f : std::initializer_list<IBaseFilter*>{src.get(), xf.get(), ren.get()}) g.builder()->AddFilter(f, u"f");
  ASSERT_EQ(g.builder()->Render(pinOf(src.get(), PINDIR_OUTPUT).get()), S_OK);
  for (int round = 0; round < 3; ++round) {
    ASSERT_EQ(g.control()->Run(), S_OK);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    ASSERT_EQ(g.control()->Pause(), S_OK);
    ASSERT_EQ(g.control()->Stop(), S_OK);
  }
  std::lock_guard lock(ren->mutex);
  EXPECT_FALSE(ren->values.empty());
  EXPECT_EQ(ren->values[0], 100);
}

TEST(FilterGraph, AFailingFilterEndsPlaybackWithAnErrorEvent) {
  Graph g;
  auto src = com::makeObject<FakeSource>(10);
  auto xf = com::makeObject<FakeTransform>();
  xf->failAt = 3;
  auto ren = com::makeObject<FakeRenderer>();
  for (auto* f : std::initializer_list<IBaseFilter*>{src.get(), xf.get(), ren.get()}) g.builder()->AddFilter(f, u"f");
  ASSERT_EQ(g.builder()->Render(pinOf(src.get(), PINDIR_OUTPUT).get()), S_OK);
  g.graph->SetSyncSource(nullptr);
  ASSERT_EQ(g.control()->Run(), S_OK);
  long code = 0;
  ASSERT_EQ(g.events()->WaitForCompletion(5000, &code), S_OK);
  EXPECT_EQ(code, EC_ERRORABORT);
  LONG_PTR p1 = 0;
  ASSERT_TRUE(g.waitFor(EC_ERRORABORT, &p1));
  EXPECT_EQ(com::HRESULT(p1), com::E_OUTOFMEMORY);
  g.control()->Stop();
  std::lock_guard lock(ren->mutex);
  EXPECT_EQ(ren->values, (std::vector<int>{100, 101, 102}));
}

TEST(StockFilters, RegisteredUnderTheirIdsAndFakesReplaceMissingDecoders) {
  registerStockFilters();
  for (const auto& id : {CLSID_FilterGraph, CLSID_AsyncReader, CLSID_AviSplitter, CLSID_FfdshowVideoDecoder,
                         CLSID_MjpegDec, CLSID_ACMWrapper, CLSID_VideoMixingRenderer9, CLSID_VideoMixingRenderer,
                         CLSID_VideoRenderer, CLSID_DSoundRender, CLSID_AudioRender}) {
    ComPtr<com::IUnknown> obj;
    EXPECT_EQ(com::CoCreateInstance(id, nullptr, com::CLSCTX_INPROC_SERVER, com::IID_IUnknown, obj.putVoid()), S_OK)
        << com::guidToString(id);
  }
  ComPtr<IBaseFilter> f;
  EXPECT_EQ(com::createInstance(CLSID_PicVideoMjpegDecoder, f), com::REGDB_E_CLASSNOTREG);
  EXPECT_EQ(com::createInstance(CLSID_DivxDecoder, f), com::REGDB_E_CLASSNOTREG);
  {
    auto gone = com::ClassOverride::hide(CLSID_FfdshowVideoDecoder);
    auto fake = com::ClassOverride::replace(CLSID_PicVideoMjpegDecoder, com::makeClassFactory<FakeTransform>());
    EXPECT_EQ(com::createInstance(CLSID_FfdshowVideoDecoder, f), com::REGDB_E_CLASSNOTREG);
    ASSERT_EQ(com::createInstance(CLSID_PicVideoMjpegDecoder, f), S_OK);
    com::CLSID id;
    f->GetClassID(&id);
    EXPECT_EQ(id, CLSID_FakeTransform);
  }
  EXPECT_EQ(com::createInstance(CLSID_FfdshowVideoDecoder, f), S_OK);
  com::CLSID id;
  f->GetClassID(&id);
  EXPECT_EQ(id, CLSID_FfdshowVideoDecoder);  // the decoder answers with the id it was made under
}

}  // namespace
