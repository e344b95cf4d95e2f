#include "screen_model.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "debug_line.h"
#include "media/video_surface.h"
#include "recording_avi_reader.h"
#include "recording_name.h"
#include "viewer_format.h"
#include "win/file_find.h"
#include "win/path.h"

namespace viewer {
namespace {

void put32(std::vector<std::uint8_t>& v, std::uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(std::uint8_t(x >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& v, std::uint16_t x) {
  v.push_back(std::uint8_t(x));
  v.push_back(std::uint8_t(x >> 8));
}
std::uint32_t get32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

bool writeFile(const std::string& nativePath, const std::vector<std::uint8_t>& bytes, int* error) {
  const int fd = ::open(nativePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    *error = errno;
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      *error = errno;
      ::close(fd);
      return false;
    }
    done += std::size_t(n);
  }
  ::close(fd);
  return true;
}

}  // namespace

std::vector<std::uint8_t> topDownDib(const std::vector<std::uint8_t>& pixels, int width, int height) {
  std::vector<std::uint8_t> d;
  d.reserve(40 + pixels.size());
  put32(d, 40);
  put32(d, std::uint32_t(width));
  put32(d, std::uint32_t(-height));  // top row first
  put16(d, 1);
  put16(d, 32);
  put32(d, 0);  // no compression
  put32(d, std::uint32_t(pixels.size()));
  put32(d, 0), put32(d, 0), put32(d, 0), put32(d, 0);
  d.insert(d.end(), pixels.begin(), pixels.end());
  return d;
}

std::vector<std::uint8_t> bmpFileOf(const std::vector<std::uint8_t>& dib) {
  std::vector<std::uint8_t> f;
  if (dib.size() < 40) return f;
  const std::uint32_t headerSize = get32(dib.data()), used = get32(dib.data() + 32);
  const std::uint32_t bits = std::uint32_t(dib[14] | dib[15] << 8), compression = get32(dib.data() + 16);
  std::uint32_t table = used * 4;
  if (bits <= 8 && used == 0) table = (1u << bits) * 4;
  if (compression == 3) table += 12;  // bit-field masks
  f.reserve(14 + dib.size());
  f.push_back('B');
  f.push_back('M');
  put32(f, std::uint32_t(14 + dib.size()));
  put32(f, 0);
  put32(f, 14 + headerSize + table);
  f.insert(f.end(), dib.begin(), dib.end());
  return f;
}

ScreenModel::ScreenModel(ScreenHost& host, int id) : host_(host), id_(id) {}

ScreenModel::~ScreenModel() { FreeComponent(); }

void ScreenModel::setState(int s) {
  state_ = s;
  host_.StateChanged(s);
}

int ScreenModel::SetMediaFile(const std::string& path) {
  if (path.empty()) return 0;
  path_ = path;
  std::string native;
  if (win::toNativePath(path, native) != win::ERROR_SUCCESS ||
      win::getFileAttributes(path) == win::INVALID_FILE_ATTRIBUTES) {
    debugLine("File Not Found : %s", path.c_str());
    path_.clear();
    return 0;
  }
  nativePath_ = native;
  info_ = {};
  info_.coding = RecordingAviReader::videoCodingOf(native);
  kind_ = info_.coding == "H264" ? PlayerKind::Own : PlayerKind::Graph;
  state_ = MODE_IDLE;
  Stop();
  FreeComponent();
  if (InitComponent()) {
    host_.StateChanged(state_);
    return 1;
  }
  debugLine("CQMXScreen::SetMediaFile  InitComponent ERROR");
  path_.clear();
  FreeComponent();
  kind_ = PlayerKind::None;
  return 0;
}

int ScreenModel::InitComponent() {
  ticks_ = 0;
  lastCompletionAt_ = -1;
  muted_ = false;
  savedVolume_ = -10000;
  start_ = startTimeOfPath(path_);
  if (kind_ == PlayerKind::Own) {
    if (!own_.Start(nativePath_, host_.MakeSurface(), [this] { host_.PostPlayerEnded(); })) return 0;
    own_.SetRate(rate_);
    const OwnPlayerStatus st = own_.WaitOpened(5000);
    if (!st.opened) return 0;
    info_.kind = PlayerKind::Own;
    info_.width = st.width, info_.height = st.height, info_.fps = st.fps;
    info_.audio = st.audioTag == 6 || st.audioTag == 7 || st.audioTag == 0x45;
    const double pictures = st.fields ? st.videoChunks / 2.0 : double(st.videoChunks);
    info_.durationMs = st.fps > 0 ? std::int64_t(std::llround(1000.0 * pictures / st.fps)) : 0;
    sliderMax_ = st.entries > 0 ? int(st.entries) - 1 : 0;  // never 0..-1
    sliderPos_ = 0;
    setState(MODE_STOP);
    SetLayout(width_, height_, large_);
    ShowPosition();
    return 1;
  }
  if (!graph_.Build(nativePath_, info_.coding)) return 0;
  graph_.AttachWindow(host_.WindowHandle(), host_.WindowHandle(), host_.GraphEventMessage());
  info_.kind = PlayerKind::Graph;
  info_.width = std::uint32_t(graph_.videoWidth());
  info_.height = std::uint32_t(graph_.videoHeight());
  info_.audio = graph_.hasAudio();
  info_.durationMs = std::int64_t(std::llround(graph_.duration() * 1000));
  RecordingAviReader avi;
  if (avi.open(nativePath_)) info_.fps = avi.info().fps;
  const int seconds = int(graph_.duration());
  sliderMax_ = seconds > 0 ? seconds - 1 : 0;
  sliderPos_ = 0;
  setState(MODE_STOP);
  SetLayout(width_, height_, large_);
  ShowPosition();
  return 1;
}

void ScreenModel::FreeComponent() {
  host_.SetTicking(false);
  graph_.Release();
  own_.Stop();
  ticks_ = 0;
  state_ = MODE_IDLE;
  host_.ShowPosition(0, 0, "");
}

std::int64_t ScreenModel::shownTimeMs() const {
  if (kind_ == PlayerKind::Own) {
    const OwnPlayerStatus st = own_.status();
    return st.picture >= 0 && st.fps > 0 ? std::int64_t(double(st.picture) * 1000.0 / st.fps) : 0;
  }
  if (kind_ == PlayerKind::Graph) return std::int64_t(graph_.CurrentSeconds() * 1000);
  return 0;
}

void ScreenModel::ShowPosition() {
  if (kind_ == PlayerKind::None) return;
  if (kind_ == PlayerKind::Own) {
    sliderPos_ = std::min<int>(int(own_.status().position), sliderMax_);
  } else {
    const int seconds = int(graph_.CurrentSeconds());
    if (seconds <= int(graph_.duration())) sliderPos_ = std::min(seconds, sliderMax_);
  }
  // The time of the picture shown, counted from the recording's start in its name.
  host_.ShowPosition(sliderPos_, sliderMax_, start_ >= 0 ? captionTimeText(start_, shownTimeMs() / 1000) : "");
}

int ScreenModel::Play() {
  if (state_ == MODE_PLAY) return Pause();
  if (kind_ == PlayerKind::Own) {
    setState(MODE_PLAY);
    host_.SetTicking(true);
    own_.SetPaused(false);
    return 1;
  }
  if (kind_ != PlayerKind::Graph || !graph_.built()) return 0;
  if (rate_ > 0) graph_.SetRate(rate_);
  if (!graph_.Run()) return 0;
  setState(MODE_PLAY);
  host_.SetTicking(true);
  return 1;
}

int ScreenModel::Pause() {
  host_.NotifyParent(kNotifyPaused);
  if (kind_ == PlayerKind::Own) {
    host_.SetTicking(false);
    own_.SetPaused(true);
    setState(MODE_PAUSE);
    return 1;
  }
  if (kind_ != PlayerKind::Graph || !graph_.Pause()) return 0;
  host_.SetTicking(false);
  setState(MODE_PAUSE);
  return 1;
}

int ScreenModel::Stop() {
  if (state_ != MODE_PLAY && state_ != MODE_PAUSE) {
    host_.StateChanged(state_);
    return 0;
  }
  const int old = state_;
  state_ = MODE_STOPPING;
  if (!InnerStop()) {
    setState(old);
    return 0;
  }
  host_.StateChanged(state_);
  return 1;
}

int ScreenModel::InnerStop() {
  host_.SetTicking(false);
  host_.NotifyParent(state_);
  if (kind_ == PlayerKind::Own) {
    own_.SetPaused(true);
    own_.Seek(0, false);
  } else if (kind_ == PlayerKind::Graph) {
    if (!graph_.StopGraph()) {
      debugLine("CQMXScreen::InnerStop 멈춤 오류 1");
      return 0;
    }
    graph_.SeekSeconds(0);
    if (!graph_.Pause()) {
      debugLine("CQMXScreen::InnerStop 멈춤 오류 2");
      return 0;
    }
  } else {
    return 0;
  }
  lastCompletionAt_ = -1;
  state_ = MODE_STOP;
  sliderPos_ = 0;
  host_.StateChanged(state_);
  ShowPosition();
  return 1;
}

int ScreenModel::Forward() {
  if (kind_ != PlayerKind::Graph || !graph_.built()) return 0;
  const int old = state_;
  setState(MODE_FORWARD);
  const double target = graph_.CurrentSeconds() + 3;
  if (target < graph_.duration()) {
    graph_.SeekSeconds(target);
    setState(old);
    host_.PostTick();
    return 1;
  }
  setState(old);
  return Stop();
}

int ScreenModel::Rewind() {
  if (kind_ != PlayerKind::Graph || !graph_.built()) return 0;
  const int old = state_;
  setState(MODE_REWIND);
  graph_.SeekSeconds(std::max(0.0, graph_.CurrentSeconds() - 3));
  setState(old);
  host_.PostTick();
  return 1;
}

int ScreenModel::ToLast() {
  if (kind_ != PlayerKind::Graph || !graph_.built()) return 0;
  sliderPos_ = sliderMax_;
  if (!graph_.SeekSeconds(double(sliderMax_)) || !Pause()) {
    debugLine("오류 발생 : CQMXScreen::ToLast\n");
    return 0;
  }
  ShowPosition();
  return 1;
}

int ScreenModel::MoveFrame(double fraction) {
  if (!(fraction >= 0)) fraction = 0;
  if (fraction > 1) fraction = 1;
  if (kind_ == PlayerKind::Own) {
    const int target = int(fraction * sliderMax_) / 30 * 30;
    sliderPos_ = target;
    // While it does not play, the picture found there is shown at once.
    own_.Seek(std::uint32_t(target), state_ != MODE_PLAY);
    return 1;
  }
  if (kind_ != PlayerKind::Graph) return 0;
  if (!graph_.FrameFormatSupported()) {
    debugLine("DSHOW가 Frame단위 검색 기능을 제공하지 않습니다.\nCQMXScreen::MoveFrame");
    return 0;
  }
  sliderPos_ = int(fraction * sliderMax_);
  graph_.SeekSeconds(fraction * double(sliderMax_));
  ShowPosition();
  return 1;
}

int ScreenModel::SetRate(double rate) {
  if (rate < 0) return 0;
  rate_ = rate;
  if (kind_ == PlayerKind::Own) {
    own_.SetRate(rate);  // rate 0 holds the picture
    return 1;
  }
  if (kind_ != PlayerKind::Graph) return 0;
  const bool playing = state_ == MODE_PLAY;
  if (playing) {
    if (rate == 0) return graph_.Pause() ? 1 : 0;
    graph_.Run();
  }
  // Outside 0.7 .. 1.5 the graph plays without sound.
  if (rate <= 0.7 || rate >= 1.5) graph_.RemoveAudio(playing);
  else if (info_.audio) graph_.AddAudio(playing);
  if (muted_) graph_.SetVolume(-10000);
  return graph_.SetRate(rate) ? 1 : 0;
}

void ScreenModel::Close() {
  Stop();
  FreeComponent();
  path_.clear();
  nativePath_.clear();
  kind_ = PlayerKind::None;
  info_ = {};
  sliderMax_ = sliderPos_ = 0;
  host_.StateChanged(state_);
}

int ScreenModel::DoSnapShot(const std::string& folder, std::string* written, std::int64_t* picture) {
  if (state_ == MODE_IDLE || state_ == MODE_STOP) {
    debugLine("CQMXScreen::DoSnapShot  PlayerState is MODE_STOP or MODE_IDLE or MODE_WAIT");
    return 0;
  }
  if (folder.empty()) {
    debugLine("CQMXScreen::DoSnapShot  The target directory is not specified..");
    return 0;
  }
  std::vector<std::uint8_t> dib;
  std::int64_t shownMs = 0, number = -1;
  if (kind_ == PlayerKind::Own) {
    std::vector<std::uint8_t> pixels;
    int w = 0, h = 0;
    // Copied under the player's lock, with the number of that very picture.
    if (!own_.CopyPicture(pixels, &w, &h, &number)) {
      debugLine("CQMXScreen::DoSnapShot   Length is below Zero\n");
      return 0;
    }
    dib = topDownDib(pixels, w, h);
    const double fps = info_.fps > 0 ? info_.fps : 25;
    shownMs = std::int64_t(double(number) * 1000.0 / fps);
  } else {
    std::string error;
    if (!graph_.CurrentImage(dib, &error)) {
      debugLine("CQMXScreen::DoSnapShot   %s\n", error.c_str());
      return 0;
    }
    // The time of the picture taken, as the renderer shows it.
    const double shown = graph_.shownPictureSeconds();
    shownMs = std::int64_t((shown >= 0 ? shown : graph_.CurrentSeconds()) * 1000);
    number = info_.fps > 0 && shown >= 0 ? std::int64_t(std::llround(shown * info_.fps)) : -1;
  }
  const std::string path = snapshotPath(folder, path_, (start_ >= 0 ? start_ : 0) + shownMs / 1000);
  std::string native;
  int error = 0;
  if (path.empty() || win::toNativePath(path, native) != win::ERROR_SUCCESS) {
    debugLine("CQMXScreen::DoSnapShot CreateFile : %s", path.c_str());
    return 0;
  }
  if (!writeFile(native, bmpFileOf(dib), &error)) {
    debugLine("CQMXScreen::DoSnapShot WriteFile : %s", errorText(error).c_str());
    return 0;
  }
  if (written) *written = path;
  if (picture) *picture = number;
  return 1;
}

void ScreenModel::OnTimer() {
  ++ticks_;
  ShowPosition();
}

void ScreenModel::OnGraphEvent() {
  long code = 0;
  long long p1 = 0, p2 = 0;
  while (graph_.TakeEvent(&code, &p1, &p2)) {
    if (code == 0x01 /* EC_COMPLETE */) {
      ShowPosition();
      // A completion short of the end seeks on; one that did not get any further than the
      // last ends the take instead of seeking to the same place forever.
      if (sliderPos_ < sliderMax_ - 3 && sliderPos_ > lastCompletionAt_) {
        lastCompletionAt_ = sliderPos_;
        graph_.SeekSeconds(double(sliderPos_));
      } else if (state_ == MODE_PLAY || state_ == MODE_PAUSE) {
        endProgress_ = progress();
        InnerStop();
      }
    } else if (code == 0x02 /* EC_USERABORT */) {
      Stop();
    }
  }
}

void ScreenModel::OnPlayerEnded() {
  if (kind_ != PlayerKind::Own) return;
  if (!own_.status().ended) return;  // a stale notice of a recording since replaced
  endProgress_ = progress();
  own_.SetPaused(true);
  InnerStop();
}

void ScreenModel::OnSliderMouse(int what, int position) {
  host_.NotifyParent(kNotifyClicked);
  if (kind_ == PlayerKind::None) {
    debugLine("CQMXScreen::OnSliderNotify no recording");
    return;
  }
  const bool playing = state_ == MODE_PLAY;
  if (what == 0 && playing) {
    if (kind_ == PlayerKind::Own) own_.SetPaused(true);
    else graph_.Pause();
  }
  if (what == 1 && playing) {
    if (kind_ == PlayerKind::Own) own_.SetPaused(false);
    else graph_.Run();
  }
  sliderPos_ = std::clamp(position, 0, sliderMax_);
  if (kind_ == PlayerKind::Own) {
    own_.Seek(std::uint32_t(sliderPos_ / 30 * 30), !playing || what == 0);
  } else {
    graph_.SeekSeconds(double(sliderPos_));
    ShowPosition();
  }
}

void ScreenModel::SetLayout(int width, int height, bool large) {
  width_ = width, height_ = height, large_ = large;
  ApplyZoom();
}

void ScreenModel::SetZoomCommand(int command) {
  zoom_.Apply(command, 1, 1);
  ApplyZoom();
}

void ScreenModel::ApplyZoom() {
  const int bar = barHeightOf(large_);
  if (kind_ == PlayerKind::Own) {
    zoom_.Apply(zoom_.command(), width_, height_);  // the own player zooms over the client area
    PlayerGeometry g;
    g.width = width_, g.height = height_, g.large = large_;
    g.zoomed = zoom_.zoomed();
    g.zoom = zoom_.destination();
    own_.SetGeometry(g);
  } else if (kind_ == PlayerKind::Graph && graph_.built()) {
    const int videoHeight = std::max(1, height_ - bar);
    graph_.SetVideoPosition(0, 0, std::max(1, width_), videoHeight);
    zoom_.Apply(zoom_.command(), std::max(1, width_), videoHeight);
    graph_.ResetSource();
    const Box d = zoom_.destination();
    graph_.SetDestination(d.left, d.top, d.width(), d.height());
  } else {
    zoom_.Apply(zoom_.command(), width_, height_);
  }
}

bool ScreenModel::PanTo(int x, int y) {
  if (!zoom_.PanTo(x, y)) return false;
  if (kind_ == PlayerKind::Own) {
    PlayerGeometry g;
    g.width = width_, g.height = height_, g.large = large_;
    g.zoomed = zoom_.zoomed();
    g.zoom = zoom_.destination();
    own_.SetGeometry(g);
  } else if (kind_ == PlayerKind::Graph) {
    const Box d = zoom_.destination();
    graph_.SetDestination(d.left, d.top, d.width(), d.height());
  }
  return true;
}

void ScreenModel::Mute() {
  if (kind_ == PlayerKind::None || muted_) return;
  muted_ = true;
  if (kind_ == PlayerKind::Own) {
    own_.SetMuted(true);
    return;
  }
  savedVolume_ = graph_.Volume();
  graph_.SetVolume(-10000);
}

void ScreenModel::Restore() {
  if (kind_ == PlayerKind::None || !muted_) return;
  muted_ = false;
  if (kind_ == PlayerKind::Own) {
    own_.SetMuted(false);
    return;
  }
  if (savedVolume_ != -10000) graph_.SetVolume(savedVolume_);
  else graph_.SetVolume(0);
}

ScreenProgress ScreenModel::progress() const {
  ScreenProgress p;
  p.rate = rate_;
  if (kind_ == PlayerKind::Own) {
    const OwnPlayerStatus st = own_.status();
    p.picture = st.picture;
    p.positionMs = st.picture >= 0 && st.fps > 0 ? std::int64_t(double(st.picture) * 1000.0 / st.fps) : 0;
    p.decoded = st.decoded, p.shown = st.shown, p.audioMs = st.audioMs;
  } else if (kind_ == PlayerKind::Graph) {
    p.positionMs = std::int64_t(graph_.CurrentSeconds() * 1000);
    const double shown = graph_.shownPictureSeconds();
    p.picture = info_.fps > 0 && shown >= 0 ? std::int64_t(std::llround(shown * info_.fps)) : -1;
    p.decoded = p.shown = graph_.renderedPictures();
    p.audioMs = graph_.soundMs();
  }
  return p;
}

}  // namespace viewer
