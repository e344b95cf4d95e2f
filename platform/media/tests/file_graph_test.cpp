#include <gtest/gtest.h>

#include <cstdlib>

#include "bytes/little_endian.h"
#include "com/creation.h"
#include "file_graph.h"
#include "media/class_ids.h"
#include "media/counting_renderer.h"
#include "media/enumerators.h"
#include "media/filter_graph.h"
#include "media/stock_filters.h"
#include "media/video_surface.h"
#include "testing/media_fixture.h"

using namespace zpt::test;

using namespace media;
using com::ComPtr;
using com::S_OK;
using com::SUCCEEDED;

namespace {

using media::test::FileGraph;

TEST(FileGraph, DurationSeekingAndRate) {
  MediaFolder dir;
  auto file = dir.make("seek.avi", "-c:v libx264 -bf 0 -g 10 -pix_fmt yuv420p", "pcm_alaw");
  auto counter = com::makeObject<CountingRenderer>();
  FileGraph g(file, ComPtr<IBaseFilter>(counter.get()));
  auto seeking = g.graph.As<IMediaSeeking>();
  g.graph.As<IMediaFilter>()->SetSyncSource(nullptr);
  LONGLONG duration = 0;
  ASSERT_EQ(seeking->GetDuration(&duration), S_OK);
  EXPECT_NEAR(double(duration), 2.0 * kUnitsPerSecond, 0.1 * kUnitsPerSecond);
  EXPECT_EQ(seeking->IsFormatSupported(&TIME_FORMAT_FRAME), S_OK);

  // From 1 s on: the pictures before it are decoded from the key frame but not shown.
  LONGLONG at = kUnitsPerSecond;
  ASSERT_EQ(seeking->SetPositions(&at, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning), S_OK);
  EXPECT_EQ(g.runToEnd(), EC_COMPLETE);
  EXPECT_EQ(counter->frames(), 25u);
  LONGLONG now = 0;
  seeking->GetCurrentPosition(&now);
  EXPECT_NEAR(double(now), double(duration), 0.1 * kUnitsPerSecond);

  // Back to the start while running, in frames this time.
  GUID frames = TIME_FORMAT_FRAME;
  ASSERT_EQ(seeking->SetTimeFormat(&frames), S_OK);
  g.graph.As<IMediaControl>()->Stop();
  LONGLONG first = 0;
  ASSERT_EQ(seeking->SetPositions(&first, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning), S_OK);
  EXPECT_EQ(g.runToEnd(), EC_COMPLETE);
  EXPECT_EQ(counter->frames(), 75u);

  EXPECT_EQ(seeking->SetRate(0), com::E_INVALIDARG);
  EXPECT_EQ(seeking->SetRate(2.0), S_OK);
  double rate = 0;
  seeking->GetRate(&rate);
  EXPECT_EQ(rate, 2.0);
  g.graph.As<IMediaControl>()->Stop();
}

TEST(FileGraph, VideoWindowForwardsInputToTheDrainAndKeepsTheLastPicture) {
  MediaFolder dir;
  auto file = dir.make("win.avi", "-c:v mpeg4 -q:v 3", "");
  std::vector<std::pair<OAHWND, unsigned>> posts;
  auto oldPoster = setWindowPoster([&](OAHWND w, unsigned m, std::uintptr_t, std::intptr_t) {
    posts.emplace_back(w, m);
    return true;
  });
  HeadlessSurface* surface = nullptr;
  auto oldFactory = setVideoSurfaceFactory([&] {
    auto s = std::make_unique<HeadlessSurface>();
    surface = s.get();
    return s;
  });
  FileGraph g(file);
  auto window = g.graph.As<IVideoWindow>();
  auto basic = g.graph.As<IBasicVideo>();
  ASSERT_TRUE(window && basic && surface);

  long size = 0;
  EXPECT_EQ(basic->GetCurrentImage(&size, nullptr), com::E_UNEXPECTED);  // no picture yet
  EXPECT_EQ(window->put_Owner(1234), S_OK);
  EXPECT_EQ(window->put_WindowStyle(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN), S_OK);
  EXPECT_EQ(window->put_MessageDrain(1234), S_OK);
  EXPECT_EQ(window->put_Visible(OATRUE), S_OK);
  EXPECT_EQ(window->SetWindowPosition(0, 0, 160, 120), S_OK);
  long l, t, w, h;
  window->GetWindowPosition(&l, &t, &w, &h);
  EXPECT_EQ(w, 160);
  EXPECT_EQ(h, 120);
  EXPECT_EQ(window->put_FullScreenMode(OATRUE), S_OK);
  long full = 0;
  window->get_FullScreenMode(&full);
  EXPECT_EQ(full, OATRUE);
  window->put_FullScreenMode(OAFALSE);

  surface->injectInput(0x0201, 1, 0x00100010);  // left button down
  surface->injectInput(0x0100, 'F', 0);         // key down
  surface->injectInput(0x000F, 0, 0);           // paint: the window's own business
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0], std::make_pair(OAHWND(1234), 0x0201u));
  EXPECT_EQ(posts[1], std::make_pair(OAHWND(1234), 0x0100u));

  auto control = g.graph.As<IMediaControl>();
  ASSERT_EQ(control->Pause(), S_OK);
  OAFilterState s;
  ASSERT_EQ(control->GetState(5000, &s), S_OK);
  ASSERT_EQ(basic->GetCurrentImage(&size, nullptr), S_OK);
  EXPECT_EQ(size, 40 + 320 * 240 * 4);
  std::vector<long> image(std::size_t(size) / sizeof(long) + 1);
  long small = size - 1;
  EXPECT_EQ(basic->GetCurrentImage(&small, image.data()), com::E_OUTOFMEMORY);
  ASSERT_EQ(basic->GetCurrentImage(&size, image.data()), S_OK);
  auto* dib = reinterpret_cast<const std::uint8_t*>(image.data());
  BitmapInfoHeader bmi = getBitmapInfoHeader(dib);
  EXPECT_EQ(bytes::load32(dib), 40u);
  EXPECT_EQ(bmi.width, 320);
  EXPECT_EQ(bmi.height, 240);  // bottom-up
  EXPECT_EQ(bmi.bitCount, 32);
  EXPECT_EQ(bmi.compression, BI_RGB);
  EXPECT_EQ(bmi.clrUsed, 0u);
  // The picture went to the window scaled to its size.
  int pw = 0, ph = 0;
  surface->lastPicture(&pw, &ph);
  EXPECT_EQ(pw, 160);
  EXPECT_EQ(ph, 120);
  control->Stop();
  setVideoSurfaceFactory(oldFactory);
  setWindowPoster(oldPoster);
}

TEST(FileGraph, AudioChainThroughTheDecompressorAndVolume) {
  MediaFolder dir;
  auto file = dir.make("sound.avi", "-c:v mjpeg -q:v 5", "pcm_alaw");
  auto counter = com::makeObject<CountingRenderer>();
  FileGraph g(file, ComPtr<IBaseFilter>(counter.get()));
  auto audio = g.graph.As<IBasicAudio>();
  long v = 0;
  EXPECT_EQ(audio->get_Volume(&v), com::E_NOINTERFACE);  // no audio renderer yet

  ComPtr<IBaseFilter> acm, sound;
  EXPECT_EQ(com::createInstance(CLSID_ACMWrapper, acm), com::S_OK);
  EXPECT_EQ(com::createInstance(CLSID_DSoundRender, sound), com::S_OK);
  auto out = freePinOf(g.splitter.get(), PINDIR_OUTPUT, MEDIATYPE_Audio);
  ASSERT_TRUE(out);
  g.graph->AddFilter(sound.get(), u"Default Sound Renderer");
  EXPECT_TRUE(com::FAILED(g.graph->Render(out.get())));  // A-law needs the decompressor
  g.graph->AddFilter(acm.get(), u"ACM Wrapper");
  ASSERT_EQ(g.graph->Render(out.get()), S_OK);
  MediaType mt;
  for (auto& p : pinsOf(sound.get())) p->ConnectionMediaType(&mt);
  ASSERT_TRUE(mt.waveFormat());
  EXPECT_EQ(mt.waveFormat()->formatTag, WAVE_FORMAT_PCM);
  EXPECT_EQ(mt.waveFormat()->bitsPerSample, 16);

  EXPECT_EQ(audio->put_Volume(-10001), com::E_INVALIDARG);
  EXPECT_EQ(audio->put_Volume(-2500), S_OK);
  audio->get_Volume(&v);
  EXPECT_EQ(v, -2500);
  g.graph.As<IMediaFilter>()->SetSyncSource(nullptr);
  EXPECT_EQ(g.runToEnd(), EC_COMPLETE);  // completes only when both renderers are done
  EXPECT_EQ(counter->frames(), 50u);
  g.graph.As<IMediaControl>()->Stop();
}

}  // namespace

namespace {

// Pictures of 1280x720 and up leave the decoder through its handoff thread.
TEST(FileGraph, LargePicturesThroughTheHandoffSurviveSeekingAndStopping) {
  MediaFolder dir;
  auto file = dir.make("large.avi", "-c:v mpeg4 -q:v 8 -g 5", "", 1, "1280x720");
  auto counter = com::makeObject<CountingRenderer>();
  FileGraph g(file, ComPtr<IBaseFilter>(counter.get()));
  g.graph.As<IMediaFilter>()->SetSyncSource(nullptr);
  EXPECT_EQ(g.runToEnd(), EC_COMPLETE);
  EXPECT_EQ(counter->frames(), 25u);
  EXPECT_EQ(counter->width(), 1280);

  auto control = g.graph.As<IMediaControl>();
  auto seeking = g.graph.As<IMediaSeeking>();
  control->Stop();
  ASSERT_EQ(control->Pause(), S_OK);
  LONGLONG zero = 0;
  ASSERT_EQ(seeking->SetPositions(&zero, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning), S_OK);
  OAFilterState s;
  EXPECT_EQ(control->GetState(5000, &s), S_OK);
  long code = 0;
  ASSERT_EQ(control->Run(), S_OK);
  ASSERT_EQ(g.graph.As<IMediaEventEx>()->WaitForCompletion(20000, &code), S_OK);
  EXPECT_EQ(code, EC_COMPLETE);
  EXPECT_EQ(counter->frames(), 50u);
  // Stopping in the middle leaves nothing behind (the sanitizers check).
  control->Stop();
  seeking->SetPositions(&zero, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning);
  control->Run();
  control->Stop();
}

}  // namespace
