// What a playback program needs of the graph: a seek while paused shows the target picture,
// a take whose writer never closed still has a length, sound follows a slower or faster
// segment, and the surface gets each picture at its own size with where it goes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

#include "com/creation.h"
#include "file_graph.h"
#include "media/audio_output.h"
#include "media/class_ids.h"
#include "media/counting_renderer.h"
#include "media/enumerators.h"
#include "media/filter_graph.h"
#include "media/stock/audio_renderer.h"
#include "media/stock/video_renderer.h"
#include "media/stock_filters.h"
#include "media/video_surface.h"
#include "testing/media_fixture.h"

using zpt::test::MediaFolder;

using namespace media;
using com::ComPtr;
using com::S_OK;
using com::SUCCEEDED;

namespace {

// The file graph with the renderer's picture at hand; stopped when the test ends.
struct Playback : media::test::FileGraph {
  using FileGraph::FileGraph;
  ~Playback() { graph.As<IMediaControl>()->Stop(); }
  std::vector<std::uint8_t> image() {
    auto basic = graph.As<IBasicVideo>();
    long size = 0;
    if (basic->GetCurrentImage(&size, nullptr) != S_OK) return {};
    std::vector<long> buf(std::size_t(size) / sizeof(long) + 1);
    if (basic->GetCurrentImage(&size, buf.data()) != S_OK) return {};
    auto* b = reinterpret_cast<const std::uint8_t*>(buf.data());
    return {b + 40, b + size};  // rows bottom-up, 32 bits
  }
};

// ffmpeg's own picture at a time, bottom-up BGRA as the renderer's image.
std::vector<std::uint8_t> ffmpegFrame(const MediaFolder& dir, const std::string& file, int frame, int w, int h) {
  const std::string out = dir.path("frame.raw");
  const std::string cmd = "ffmpeg -nostdin -v error -y -i '" + file + "' -vf 'select=eq(n\\," + std::to_string(frame) +
                          "),vflip' -frames:v 1 -pix_fmt bgra -f rawvideo '" + out + "'";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::ifstream in(out, std::ios::binary);
  std::vector<std::uint8_t> d{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(d.size(), std::size_t(w) * h * 4);
  return d;
}

double psnr(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  if (a.size() != b.size() || a.empty()) return 0;
  double se = 0;
  std::size_t n = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (i % 4 == 3) continue;  // the unused byte
    const double d = double(a[i]) - double(b[i]);
    se += d * d;
    ++n;
  }
  return se == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / (se / double(n)));
}

TEST(Playback, ASeekWhilePausedShowsTheTargetPicture) {
  MediaFolder dir;
  // A key picture each second; frame 62 lies between them, so reaching it decodes preroll.
  auto file = dir.make("jump.avi", "-c:v libx264 -bf 0 -g 25 -pix_fmt yuv420p", "", 4);
  Playback p(file);
  auto control = p.graph.As<IMediaControl>();
  ASSERT_EQ(control->Pause(), S_OK);
  OAFilterState s;
  ASSERT_EQ(control->GetState(5000, &s), S_OK);
  const auto first = p.image();
  ASSERT_FALSE(first.empty());

  auto seeking = p.graph.As<IMediaSeeking>();
  LONGLONG at = 62 * kUnitsPerSecond / 25 + kUnitsPerSecond / 100;
  ASSERT_EQ(seeking->SetPositions(&at, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning), S_OK);
  ASSERT_EQ(control->GetState(5000, &s), S_OK);
  const auto shown = p.image();
  const auto target = ffmpegFrame(dir, file, 62, 320, 240);
  EXPECT_GT(psnr(shown, target), 35) << "the picture at the seek target";
  EXPECT_LT(psnr(first, target), psnr(shown, target) - 5) << "not the picture from before the seek";
}

// The header fields a writer fills in at close zeroed and the index cut off, as a take whose
// writer was killed.
void makeUnclosed(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  std::vector<char> d{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto find = [&](const char* tag, std::size_t start = 0) {
    for (std::size_t i = start; i + 4 <= d.size(); ++i)
      if (std::memcmp(&d[i], tag, 4) == 0) return i;
    return std::string::npos;
  };
  auto zero = [&](std::size_t at) { std::memset(&d[at], 0, 4); };
  const std::size_t idx = d.size() - 4 > 0 ? std::string(d.begin(), d.end()).rfind("idx1") : std::string::npos;
  ASSERT_NE(idx, std::string::npos);
  d.resize(idx);
  zero(4);
  zero(find("avih") + 8 + 16);  // total frames
  for (std::size_t s = find("strh"); s != std::string::npos; s = find("strh", s + 4)) zero(s + 8 + 32);
  zero(find("movi") - 4);
  std::ofstream(to, std::ios::binary).write(d.data(), std::streamsize(d.size()));
}

TEST(Playback, ATakeWhoseWriterNeverClosedHasItsLengthAndPlaysWhole) {
  MediaFolder dir;
  auto whole = dir.make("whole.avi", "-c:v libx264 -bf 0 -g 10 -pix_fmt yuv420p", "", 3);
  const std::string cut = dir.path("cut.avi");
  makeUnclosed(whole, cut);
  int status = 0;
  EXPECT_NE(MediaFolder::run("ffprobe -v error -show_entries format=duration -of csv=p=0 '" + cut + "'", &status),
            "3.000000\n");  // the file itself says nothing about its length
  auto counter = com::makeObject<CountingRenderer>();
  Playback p(cut, ComPtr<IBaseFilter>(counter.get()));
  LONGLONG duration = 0;
  ASSERT_EQ(p.graph.As<IMediaSeeking>()->GetDuration(&duration), S_OK);
  EXPECT_NEAR(double(duration) / kUnitsPerSecond, 3.0, 0.05);
  p.graph.As<IMediaFilter>()->SetSyncSource(nullptr);
  ASSERT_EQ(p.graph.As<IMediaControl>()->Run(), S_OK);
  long code = 0;
  ASSERT_EQ(p.graph.As<IMediaEventEx>()->WaitForCompletion(20000, &code), S_OK);
  EXPECT_EQ(counter->frames(), 75u);
}

// An output that only notes what it was asked.
struct OutputLog {
  std::mutex mutex;
  std::vector<int> rates;
  std::size_t bytes = 0;
};
class LoggingOutput : public AudioOutput {
 public:
  explicit LoggingOutput(std::shared_ptr<OutputLog> log) : log_(std::move(log)) {}
  bool open(int rate, int, int) override {
    std::lock_guard lock(log_->mutex);
    log_->rates.push_back(rate);
    return true;
  }
  bool write(const std::uint8_t*, std::size_t n) override {
    std::lock_guard lock(log_->mutex);
    log_->bytes += n;
    return true;
  }
  void setVolume(long) override {}
  void flush() override {}
  void close() override {}

 private:
  std::shared_ptr<OutputLog> log_;
};

TEST(Playback, SoundPlaysAtTheSegmentsRate) {
  MediaFolder dir;
  auto file = dir.make("tone.avi", "-c:v mjpeg -q:v 9", "pcm_alaw", 2);
  auto log = std::make_shared<OutputLog>();
  auto old = setAudioOutputFactory([log] { return std::make_unique<LoggingOutput>(log); });
  {
    auto counter = com::makeObject<CountingRenderer>();
    Playback p(file, ComPtr<IBaseFilter>(counter.get()));
    ComPtr<IBaseFilter> acm, sound;
    EXPECT_EQ(com::createInstance(CLSID_ACMWrapper, acm), com::S_OK);
    EXPECT_EQ(com::createInstance(CLSID_DSoundRender, sound), com::S_OK);
    p.graph->AddFilter(acm.get(), u"ACM Wrapper");
    p.graph->AddFilter(sound.get(), u"Default Sound Renderer");
    ASSERT_EQ(p.graph->Render(freePinOf(p.splitter.get(), PINDIR_OUTPUT, MEDIATYPE_Audio).get()), S_OK);
    ASSERT_EQ(p.graph.As<IMediaSeeking>()->SetRate(0.8), S_OK);
    ASSERT_EQ(p.graph.As<IMediaControl>()->Run(), S_OK);
    long code = 0;
    ASSERT_EQ(p.graph.As<IMediaEventEx>()->WaitForCompletion(20000, &code), S_OK);
    auto* renderer = dynamic_cast<AudioRenderer*>(sound.get());
    ASSERT_NE(renderer, nullptr);
    EXPECT_NEAR(double(renderer->writtenMs()), 2000, 100);
  }
  setAudioOutputFactory(old);
  std::lock_guard lock(log->mutex);
  ASSERT_FALSE(log->rates.empty());
  EXPECT_EQ(log->rates.front(), 8000);  // as connected
  EXPECT_EQ(log->rates.back(), 6400);   // 0.8 of it while playing at 0.8
  EXPECT_NEAR(double(log->bytes), 2 * 8000 * 2, 8000 * 2 * 0.05);
}

TEST(Playback, TheSurfaceGetsThePictureAtItsOwnSizeAndAZoomedDestination) {
  MediaFolder dir;
  auto file = dir.make("zoom.avi", "-c:v mjpeg -q:v 5", "", 1);
  Playback p(file);
  auto* renderer = dynamic_cast<VideoRenderer*>(p.renderer.get());
  ASSERT_NE(renderer, nullptr);
  auto* surface = dynamic_cast<HeadlessSurface*>(renderer->surface());
  ASSERT_NE(surface, nullptr);
  auto window = p.graph.As<IVideoWindow>();
  window->put_Visible(OATRUE);
  window->SetWindowPosition(0, 0, 160, 120);
  auto basic = p.graph.As<IBasicVideo>();
  ASSERT_EQ(basic->SetDestinationPosition(-80, -60, 320, 240), S_OK);  // 200 %, centred
  EXPECT_EQ(basic->SetDestinationPosition(0, 0, 0, 10), com::E_INVALIDARG);
  auto control = p.graph.As<IMediaControl>();
  ASSERT_EQ(control->Pause(), S_OK);
  OAFilterState s;
  ASSERT_EQ(control->GetState(5000, &s), S_OK);
  int w = 0, h = 0;
  const auto source = surface->lastSource(&w, &h);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 240);
  EXPECT_EQ(surface->lastDestination(), (PictureRect{-80, -60, 320, 240}));
  // The same picture, moved: nothing is converted again for a new place.
  ASSERT_EQ(basic->SetDestinationPosition(-160, -120, 320, 240), S_OK);
  int w2 = 0, h2 = 0;
  EXPECT_EQ(surface->lastSource(&w2, &h2), source);
  EXPECT_EQ(surface->lastDestination().left, -160);
}

}  // namespace
