#include "own_player.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include "audio_chunk_decoder.h"
#include "codec/h264_kit.h"
#include "g726_decoder.h"
#include "media/video_surface.h"
#include "netsource/pipeline/picture_conversion.h"
#include "netsource/pipeline/video_output_format.h"
#include "recording_avi_reader.h"
#include "wave_out_player.h"

namespace viewer {

using Clock = std::chrono::steady_clock;

Box pictureDestination(const PlayerGeometry& g, int w, int h, bool field) {
  if (g.zoomed) return g.zoom;
  const int bar = barHeightOf(g.large);
  Box area;
  if (g.height < 518) {
    const int o = field ? 1 : 0;
    area = Box::xywh(o, o, g.width - 2, g.height - bar - 2);
  } else {
    area = Box::xywh(0, 0, g.width, g.height - bar);
  }
  const bool wide = (w == 1280 && h == 720) || (w == 1920 && (h == 1080 || h == 1088));
  if (wide) {
    const int hh = area.width() / 16 * 9;
    const int top = area.top + (area.height() - hh) / 2;
    area = Box::xywh(area.left, top, area.width(), hh);
  }
  return area;
}

struct OwnPlayer::Session {
  std::string path;
  std::shared_ptr<media::VideoSurface> surface;
  Ended ended;

  std::atomic<bool> paused{true};
  std::atomic<double> rate{1.0};
  std::atomic<std::int64_t> seek{-1};
  std::atomic<bool> seekShow{false};
  std::atomic<bool> muted{false};

  std::mutex geometryMutex;
  PlayerGeometry geometry;
  std::atomic<std::uint32_t> geometryGeneration{0};

  // The player's lock: the converted picture and what belongs to it.
  mutable std::mutex pictureMutex;
  std::vector<std::uint8_t> picture;
  int pictureWidth = 0, pictureHeight = 0;
  std::int64_t pictureNumber = -1;
  bool pictureIsField = false;

  mutable std::mutex statusMutex;
  mutable std::condition_variable statusChanged;
  OwnPlayerStatus status;
  std::atomic<std::uint32_t> position{0};

  // Woken whenever a control changes, so a waiting player acts on it at once.
  std::mutex wakeMutex;
  std::condition_variable wake;
  std::uint64_t pokes = 0;

  void poke() {
    {
      std::lock_guard lock(wakeMutex);
      ++pokes;
    }
    wake.notify_all();
  }
  // Sleeps up to `wait` or until the next poke after `seen`.
  void nap(std::chrono::milliseconds wait, std::uint64_t& seen) {
    std::unique_lock lock(wakeMutex);
    wake.wait_for(lock, wait, [&] { return pokes != seen; });
    seen = pokes;
  }

  PlayerGeometry geometryNow() {
    std::lock_guard lock(geometryMutex);
    return geometry;
  }
  template <class F>
  void updateStatus(F&& f) {
    {
      std::lock_guard lock(statusMutex);
      f(status);
    }
    statusChanged.notify_all();
  }
};

namespace {

enum class Sound { None, Alaw, Ulaw, G726 };

Sound soundOf(std::uint16_t tag) {
  switch (tag) {
    case 6: return Sound::Alaw;
    case 7: return Sound::Ulaw;
    case 0x45: return Sound::G726;  // the only tag that is G.726; other codings stay silent
    default: return Sound::None;
  }
}

std::uint32_t macroblocks(std::uint32_t pixels, std::uint32_t fallback) {
  if (pixels == 0 || pixels > 4096) return fallback;
  return (pixels + 15) / 16;
}

// The thread's own state for one recording.
class PlayerRun {
 public:
  PlayerRun(OwnPlayer::Session& s, const win::StopToken& token) : s_(s), token_(token) {}
  ~PlayerRun();
  void run();

 private:
  bool open();
  void handleControls();
  bool holding() const;
  void playSound(const AviChunkEntry& e);
  void stopSound();
  void drainSound();
  void playHeldSound();
  void playVideo(const AviChunkEntry& e);
  void onPicture(const Hi264Picture& pic, const AviChunkEntry& e);
  bool weave(const Hi264Picture& pic);
  void waitDue();
  void resetPacing() { paced_ = 0, base_ = Clock::now(); }
  bool drawNow();
  void present(bool field);
  void blank();
  void reachedEnd();

  OwnPlayer::Session& s_;
  const win::StopToken& token_;
  std::uint64_t seenPokes_ = 0;
  // Waits up to `wait` for a control to change; true when the player is asked to stop.
  bool nap(std::chrono::milliseconds wait) {
    s_.nap(wait, seenPokes_);
    return token_.StopRequested();
  }
  RecordingAviReader avi_;
  std::vector<AviChunkEntry> entries_;
  RecordingAviInfo info_;
  Hi264DecHandle decoder_ = nullptr;
  HiDeinterlaceHandle deinterlacer_ = nullptr;
  std::uint32_t fieldWidth_ = 0, fieldHeight_ = 0;
  std::vector<std::uint8_t> woven_[3];
  std::vector<std::uint8_t> chunk_;
  Sound sound_ = Sound::None;
  G726Decoder g726_;
  std::unique_ptr<CWaveOutPlayer> wave_;
  std::uint64_t soundBytes_ = 0;

  std::uint32_t position_ = 0;
  // Sound read while a picture is shown ahead of play (the decoder gives its first picture a
  // few chunks in): played first when playing starts, so the take's first sound is heard.
  std::vector<std::uint32_t> heldSound_;
  static constexpr std::size_t kHeldSoundMost = 64;
  bool seeking_ = false, showOnce_ = true, endedTold_ = false;
  double lastRate_ = 1.0;
  std::uint32_t drawnGeometry_ = ~0u;
  Clock::time_point base_ = Clock::now(), lastDraw_{};
  std::int64_t paced_ = 0;
  std::uint64_t decoded_ = 0, shown_ = 0;
};

PlayerRun::~PlayerRun() {
  stopSound();
  if (decoder_) Hi264DecDestroy(decoder_);
  if (deinterlacer_) HI_ReleaseDeinterlace(deinterlacer_);
}

bool PlayerRun::open() {
  if (!avi_.open(s_.path)) return false;
  info_ = avi_.info();
  entries_ = avi_.entries();
  const Hi264DecAttr attr{0, 0, macroblocks(info_.width, 120), macroblocks(info_.height, 68), 16, 0, nullptr};
  decoder_ = Hi264DecCreate(&attr);
  if (!decoder_) return false;
  sound_ = soundOf(info_.audioTag);
  g726_.reset();
  chunk_.reserve(RecordingAviReader::kMaxChunk);
  {
    std::lock_guard lock(s_.pictureMutex);
    s_.picture.assign(OwnPlayer::kPictureBytes, 0);
  }
  s_.updateStatus([&](OwnPlayerStatus& st) {
    st.opened = true;
    st.entries = std::uint32_t(entries_.size());
    st.fps = info_.fps;
    st.width = info_.width;
    st.height = info_.height;
    st.audioTag = info_.audioTag;
    st.videoChunks = info_.videoChunks;
  });
  return true;
}

bool PlayerRun::holding() const { return (s_.paused.load() || s_.rate.load() <= 0) && !showOnce_; }

void PlayerRun::handleControls() {
  const std::int64_t target = s_.seek.exchange(-1);
  if (target >= 0) {
    position_ = std::uint32_t(std::min<std::int64_t>(target, std::int64_t(entries_.size())));
    s_.position = position_;
    seeking_ = true;
    showOnce_ = s_.seekShow.load();
    heldSound_.clear();
    endedTold_ = false;
    stopSound();
    g726_.reset();  // the sound after a jump does not follow the sound before it
    resetPacing();
    s_.updateStatus([](OwnPlayerStatus& st) { st.ended = false; });
  }
  const double rate = s_.rate.load();
  if (rate != lastRate_) {
    lastRate_ = rate;
    resetPacing();
    if (rate != 1.0) {
      stopSound();
      heldSound_.clear();
    }
  }
}

void PlayerRun::run() {
  if (!open()) {
    s_.updateStatus([](OwnPlayerStatus& st) { st.failed = true; });
    blank();
    return;
  }
  while (!token_.StopRequested()) {
    handleControls();
    if (holding()) {
      stopSound();
      resetPacing();
      if (s_.geometryGeneration.load() != drawnGeometry_) present(false);
      nap(std::chrono::milliseconds(20));
      continue;
    }
    if (position_ >= entries_.size()) {
      reachedEnd();
      nap(std::chrono::milliseconds(20));
      continue;
    }
    if (!showOnce_ && !heldSound_.empty()) playHeldSound();
    const AviChunkEntry& e = entries_[position_++];
    s_.position = position_;
    if (e.kind == AviChunkKind::Audio) {
      const bool heard = !seeking_ && s_.rate.load() == 1.0 && sound_ != Sound::None;
      if (s_.muted.load()) stopSound();
      else if (heard && !showOnce_) playSound(e);
      else if (heard && heldSound_.size() < kHeldSoundMost) heldSound_.push_back(position_ - 1);
    } else if (e.kind == AviChunkKind::Video) {
      playVideo(e);
    }
  }
  blank();
}

void PlayerRun::reachedEnd() {
  showOnce_ = false;
  if (endedTold_) return;
  endedTold_ = true;
  drainSound();
  stopSound();
  s_.paused = true;
  s_.updateStatus([](OwnPlayerStatus& st) { st.ended = true; });
  if (s_.ended) s_.ended();
}

void PlayerRun::playSound(const AviChunkEntry& e) {
  if (!avi_.read(e, chunk_)) return;
  if (!wave_) {
    wave_ = std::make_unique<CWaveOutPlayer>();
    wave_->SetFormat(info_.sampleRate ? info_.sampleRate : 8000, 16, info_.channels ? info_.channels : 1);
  }
  std::uint8_t* slot = nullptr;
  std::uint32_t* length = nullptr;
  if (wave_->GetSlot(&slot, &length) != 0) return;  // the device still holds it: this chunk is dropped
  const AudioCoding coding = sound_ == Sound::Alaw   ? AudioCoding::Alaw
                             : sound_ == Sound::Ulaw ? AudioCoding::Ulaw
                                                     : AudioCoding::G726;
  const int n = decodeAudioChunk(coding, g726_, chunk_.data(), chunk_.size(), slot, CWaveOutPlayer::kSlotBytes);
  if (n <= 0) return;
  *length = std::uint32_t(n);
  wave_->Commit();
  soundBytes_ += std::uint32_t(n);
  const std::uint64_t perSecond = std::uint64_t(wave_->format().sampleRate) * wave_->format().channels * 2;
  if (perSecond) s_.updateStatus([&](OwnPlayerStatus& st) { st.audioMs = soundBytes_ * 1000 / perSecond; });
}

void PlayerRun::playHeldSound() {
  const std::vector<std::uint32_t> held = std::move(heldSound_);
  heldSound_.clear();
  if (s_.muted.load() || s_.rate.load() != 1.0) return;
  for (const std::uint32_t k : held) playSound(entries_[k]);
}

void PlayerRun::drainSound() {
  if (wave_) wave_->Drain(3000);
}

void PlayerRun::stopSound() {
  if (!wave_) return;
  wave_->Stop();
  wave_.reset();
}

void PlayerRun::playVideo(const AviChunkEntry& e) {
  if (!avi_.read(e, chunk_)) return;  // a chunk the file does not hold whole is skipped
  if (seeking_) {
    const bool key = e.key || (!info_.fromIndex && isKeyPicture(chunk_.data(), chunk_.size()));
    if (!key) return;
    seeking_ = false;
  }
  Hi264Picture pic{};
  // A picture may come out, and the kit may want to be asked again: at most a few times.
  for (int ask = 0; ask < 8; ++ask) {
    const int32_t rc = ask == 0 ? Hi264DecFrame(decoder_, chunk_.data(), std::uint32_t(chunk_.size()), 0, 0, &pic, 0)
                                : Hi264DecFrame(decoder_, nullptr, 0, 0, 0, &pic, 0);
    if (rc == HI264_PICTURE) {
      onPicture(pic, e);
      continue;
    }
    if (rc == HI264_NEED_MORE || rc == HI264_NO_PICTURE || rc == HI264_ERR_ARGUMENT) break;
  }
}

bool PlayerRun::weave(const Hi264Picture& pic) {
  if (!deinterlacer_ || pic.width != fieldWidth_ || pic.height != fieldHeight_) {
    // A new size: the deinterlacer and its planes are made again for it.
    if (deinterlacer_) HI_ReleaseDeinterlace(deinterlacer_);
    deinterlacer_ = nullptr;
    if (HI_InitDeinterlace(&deinterlacer_, pic.width, pic.height, pic.width, pic.width / 2) != 0) return false;
    fieldWidth_ = pic.width, fieldHeight_ = pic.height;
    woven_[0].assign(std::size_t(pic.width) * pic.height * 2, 0);
    woven_[1].assign(std::size_t(pic.width / 2) * pic.height, 0);
    woven_[2].assign(std::size_t(pic.width / 2) * pic.height, 0);
  }
  return HI_Deinterlace(deinterlacer_, &pic, woven_[0].data(), woven_[1].data(), woven_[2].data()) == 1;
}

void PlayerRun::onPicture(const Hi264Picture& pic, const AviChunkEntry& e) {
  ++decoded_;
  const bool field = pic.fieldIndicator != HI264_FRAME;
  pipeline::YuvPlanes planes;
  if (field) {
    if (!weave(pic)) {
      s_.updateStatus([&](OwnPlayerStatus& st) {
        st.decoded = decoded_;
        st.fields = true;
      });
      return;  // the first field of a pair
    }
    planes = {woven_[0].data(), woven_[1].data(), woven_[2].data(), pic.width,
              pic.width / 2,    pic.width,        pic.height * 2};
  } else {
    planes = {pic.y, pic.u, pic.v, pic.yStride, pic.uvStride, pic.width, pic.height};
  }
  const std::int64_t number = field ? e.picture / 2 : e.picture;
  {
    std::lock_guard lock(s_.pictureMutex);
    // A picture that does not fit the buffer is not drawn.
    if (pipeline::convertPicture(planes, pipeline::outfmt::kRGB32, s_.picture.data(), s_.picture.size()) == 0) return;
    s_.pictureWidth = int(planes.width);
    s_.pictureHeight = int(planes.height);
    s_.pictureNumber = number;
    s_.pictureIsField = field;
  }
  const bool once = showOnce_;
  if (!once) waitDue();
  if (once || drawNow()) {
    present(field);
    ++shown_;
  }
  showOnce_ = false;
  s_.updateStatus([&](OwnPlayerStatus& st) {
    st.decoded = decoded_;
    st.shown = shown_;
    st.picture = number;
    st.fields = field;
  });
}

void PlayerRun::waitDue() {
  const double rate = s_.rate.load();
  const double fps = info_.fps > 0 ? info_.fps : 25;
  if (rate <= 0) return;
  const auto interval = std::chrono::duration<double, std::milli>(1000.0 / (fps * rate));
  ++paced_;
  auto due = base_ + std::chrono::duration_cast<Clock::duration>(interval * double(paced_));
  const auto now = Clock::now();
  if (now > due + std::chrono::milliseconds(500)) {  // far behind (a slow machine): start counting again
    resetPacing();
    return;
  }
  while (Clock::now() < due) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now());
    if (nap(std::min(left + std::chrono::milliseconds(1), std::chrono::milliseconds(20)))) return;
    if (s_.seek.load() >= 0 || s_.paused.load() || s_.rate.load() != rate) return;
  }
}

bool PlayerRun::drawNow() {
  const double rate = s_.rate.load();
  int gap = 0;
  if (rate == 4) gap = 50;
  else if (rate == 8) gap = 100;
  else if (rate == 12) gap = 150;
  else if (rate == 16) gap = 250;
  const auto now = Clock::now();
  if (gap && now - lastDraw_ < std::chrono::milliseconds(gap)) return false;
  lastDraw_ = now;
  return true;
}

void PlayerRun::present(bool field) {
  if (!s_.surface) return;
  const std::uint32_t generation = s_.geometryGeneration.load();
  const PlayerGeometry g = s_.geometryNow();
  std::lock_guard lock(s_.pictureMutex);
  drawnGeometry_ = generation;
  if (s_.pictureWidth <= 0 || s_.pictureHeight <= 0) return;
  const Box d = pictureDestination(g, s_.pictureWidth, s_.pictureHeight, field || s_.pictureIsField);
  s_.surface->present(s_.picture.data(), s_.pictureWidth, s_.pictureHeight, s_.pictureWidth * 4,
                      media::PictureRect{d.left, d.top, d.width(), d.height()});
}

void PlayerRun::blank() {
  if (!s_.surface) return;
  const std::uint8_t black[4] = {0, 0, 0, 0};
  const PlayerGeometry g = s_.geometryNow();
  s_.surface->present(black, 1, 1, 4, media::PictureRect{0, 0, std::max(1, g.width), std::max(1, g.height)});
  std::lock_guard lock(s_.pictureMutex);
  std::fill(s_.picture.begin(), s_.picture.end(), 0);
}

}  // namespace

OwnPlayer::OwnPlayer() = default;

OwnPlayer::~OwnPlayer() { Stop(); }

bool OwnPlayer::Start(const std::string& nativePath, std::shared_ptr<media::VideoSurface> surface, Ended ended) {
  Stop();
  auto s = std::make_shared<Session>();
  s->path = nativePath;
  s->surface = std::move(surface);
  s->ended = std::move(ended);
  {
    std::lock_guard lock(s->geometryMutex);
    if (session_) s->geometry = session_->geometryNow();
  }
  auto worker = std::make_unique<win::Worker>("own player");
  const bool started = worker->Start([s](const win::StopToken& token) {
    PlayerRun run(*s, token);
    run.run();
  });
  if (!started) return false;
  session_ = s;
  worker_ = std::move(worker);
  return true;
}

void OwnPlayer::Stop() {
  if (!worker_) return;
  worker_->RequestStop();
  if (session_) session_->poke();  // out of its wait at once
  worker_->Stop(std::chrono::seconds(3));
  worker_.reset();
}

bool OwnPlayer::running() const { return worker_ && worker_->Running(); }

void OwnPlayer::SetPaused(bool paused) {
  if (!session_) return;
  session_->paused = paused;
  session_->poke();
}
bool OwnPlayer::paused() const { return !session_ || session_->paused.load(); }
void OwnPlayer::SetMuted(bool muted) {
  if (!session_) return;
  session_->muted = muted;
  session_->poke();
}
void OwnPlayer::SetRate(double rate) {
  if (!session_) return;
  session_->rate = rate;
  session_->poke();
}
double OwnPlayer::rate() const { return session_ ? session_->rate.load() : 1.0; }

void OwnPlayer::Seek(std::uint32_t entry, bool show) {
  if (!session_) return;
  session_->seekShow = show;
  session_->seek = std::int64_t(entry);
  session_->poke();
}

void OwnPlayer::SetGeometry(const PlayerGeometry& geometry) {
  if (!session_) return;
  {
    std::lock_guard lock(session_->geometryMutex);
    if (session_->geometry == geometry) return;
    session_->geometry = geometry;
  }
  ++session_->geometryGeneration;
  session_->poke();
}

OwnPlayerStatus OwnPlayer::status() const {
  if (!session_) return {};
  std::lock_guard lock(session_->statusMutex);
  OwnPlayerStatus st = session_->status;
  st.position = session_->position.load();
  return st;
}

OwnPlayerStatus OwnPlayer::WaitOpened(int timeoutMs) const {
  if (!session_) return {};
  std::unique_lock lock(session_->statusMutex);
  session_->statusChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
    const OwnPlayerStatus& st = session_->status;
    return st.failed || (st.opened && (st.decoded > 0 || st.ended));
  });
  OwnPlayerStatus st = session_->status;
  st.position = session_->position.load();
  return st;
}

bool OwnPlayer::CopyPicture(std::vector<std::uint8_t>& pixels, int* width, int* height, std::int64_t* picture) const {
  if (!session_) return false;
  std::lock_guard lock(session_->pictureMutex);
  if (session_->pictureWidth <= 0 || session_->pictureNumber < 0) return false;
  const std::size_t bytes = std::size_t(session_->pictureWidth) * std::size_t(session_->pictureHeight) * 4;
  pixels.assign(session_->picture.begin(), session_->picture.begin() + std::ptrdiff_t(bytes));
  *width = session_->pictureWidth;
  *height = session_->pictureHeight;
  *picture = session_->pictureNumber;
  return true;
}

}  // namespace viewer
