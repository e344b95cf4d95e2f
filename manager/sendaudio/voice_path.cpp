#include "voice_path.h"

#include <algorithm>
#include <list>
#include <mutex>
#include <vector>

#include "talk_path.h"
#include "voice_batch.h"
#include "wave_in_capture.h"

namespace sendaudio {
namespace {

VoiceCoding CodingOf(const ServerEntry& s) {
  return {s.path.load(), s.device.audioCodec, s.device.audioChannels, s.device.audioBits,
          static_cast<std::uint16_t>(s.device.audioRateCode)};
}

// One capture rate: its device, the devices fed from it, and a batch per coding.
struct RateGroup {
  explicit RateGroup(std::shared_ptr<CaptureSignal> signal) : capture(std::move(signal)) {}
  CWaveInCapture capture;
  std::vector<std::shared_ptr<ServerEntry>> servers;  // under State::mutex
  std::list<VoiceBatch> batches;                      // the voice thread's alone
};

}  // namespace

struct VoicePath::State {
  std::shared_ptr<RunGate> gate;
  std::shared_ptr<CaptureSignal> signal = std::make_shared<CaptureSignal>();
  std::mutex mutex;  // the groups and their device lists
  std::list<RateGroup> groups;
};

namespace {

VoiceBatch& BatchFor(RateGroup& g, const VoiceCoding& coding) {
  for (VoiceBatch& b : g.batches)
    if (b.coding() == coding) return b;
  return g.batches.emplace_back(coding);
}

// One capture buffer: every device is stepped once; each coding that a streaming device takes is
// encoded once, and each full batch goes to every streaming device of that coding.
void Process(RateGroup& g, const std::vector<std::shared_ptr<ServerEntry>>& servers, const std::int16_t* pcm) {
  std::vector<std::pair<VoiceCoding, std::vector<ServerEntry*>>> codings;
  for (const auto& s : servers) {
    QLV_StreamSessionStep(s->session.get());
    if (!s->CanUpload()) continue;
    const VoiceCoding c = CodingOf(*s);
    auto it = std::find_if(codings.begin(), codings.end(), [&](const auto& e) { return e.first == c; });
    if (it == codings.end()) codings.push_back({c, {s.get()}});
    else it->second.push_back(s.get());
  }
  constexpr int kSamples = static_cast<int>(CWaveInCapture::kBufferBytes / 2);
  for (auto& [coding, targets] : codings) {
    VoiceBatch& batch = BatchFor(g, coding);
    batch.Encode(pcm, kSamples, [&](const std::uint8_t* data, std::size_t length) {
      for (ServerEntry* t : targets) {
        if (batch.PlainUploads()) {
          QLV_SendAudio(t->session.get(), data, length);
        } else {
          const char codec[4] = {static_cast<char>(coding.codec), static_cast<char>(coding.codec >> 8),
                                 static_cast<char>(coding.codec >> 16), static_cast<char>(coding.codec >> 24)};
          QLV_SendAudioEx(t->session.get(), codec, coding.channels, coding.bits, coding.rateCode, data, length);
        }
      }
    });
  }
}

void Run(VoicePath::State& s, const win::StopToken& stop) {
  std::uint64_t seen = 0;
  while (!stop.StopRequested()) {
    if (!s.gate->WaitOpen(std::chrono::milliseconds(10))) continue;
    {
      std::unique_lock lock(s.signal->mutex);
      s.signal->filled.wait_for(lock, std::chrono::milliseconds(10), [&] { return s.signal->ticks != seen; });
      seen = s.signal->ticks;
    }
    std::vector<std::pair<RateGroup*, std::vector<std::shared_ptr<ServerEntry>>>> work;
    {
      std::lock_guard lock(s.mutex);
      for (RateGroup& g : s.groups) work.push_back({&g, g.servers});
    }
    for (auto& [group, servers] : work) {
      while (const std::int16_t* pcm = group->capture.Filled()) {
        Process(*group, servers, pcm);
        group->capture.Release();
      }
    }
  }
}

}  // namespace

VoicePath::VoicePath() = default;

VoicePath::~VoicePath() { Stop(); }

bool VoicePath::Start(std::shared_ptr<RunGate> gate) {
  if (state_) return true;
  auto s = std::make_shared<State>();
  s->gate = std::move(gate);
  if (!thread_.Start([s](const win::StopToken& stop) { Run(*s, stop); })) return false;
  state_ = s;
  return true;
}

bool VoicePath::Add(std::shared_ptr<ServerEntry> server) {
  if (!state_) return false;
  const int rate = VoiceRateOf(server->device);
  std::lock_guard lock(state_->mutex);
  for (RateGroup& g : state_->groups) {
    if (g.capture.Rate() != rate) continue;
    g.servers.push_back(std::move(server));
    return true;
  }
  RateGroup& g = state_->groups.emplace_back(state_->signal);
  if (g.capture.Open(rate) != 0) {
    state_->groups.pop_back();
    return false;
  }
  g.servers.push_back(std::move(server));
  return true;
}

void VoicePath::Stop() {
  if (!state_) return;
  if (thread_.Stop(std::chrono::milliseconds(3000))) {
    std::lock_guard lock(state_->mutex);
    for (RateGroup& g : state_->groups) g.capture.Stop();
  }
  state_.reset();
}

}  // namespace sendaudio
