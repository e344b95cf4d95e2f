#include "mp3_path.h"

#include <algorithm>
#include <vector>

#include "audio/capture_stream.h"
#include "codec/mp3_encoder.h"

namespace sendaudio {

struct Mp3Path::State {
  audio::CaptureStream capture;
  codec::Mp3Encoder encoder;
  Roster roster;
  std::shared_ptr<RunGate> gate;
  std::vector<std::uint8_t> mp3;
  std::vector<std::int16_t> pcm;
};

namespace {

constexpr std::size_t kMaxUpload = 5084;

// One round: every whole block the capture holds is encoded; a batch of 512 bytes or more goes
// to every MP3 device that streams.
void Round(Mp3Path::State& s) {
  if (s.capture.waitReady(10) == 0) return;
  const std::size_t got = s.capture.read(reinterpret_cast<std::uint8_t*>(s.pcm.data()), s.pcm.size() * 2);
  const int samples = static_cast<int>(got / 2);
  constexpr int kChunk = static_cast<int>(Mp3Path::kNotifyBytes / 2);
  for (int at = 0; at < samples; at += kChunk) {
    if (s.encoder.encode(s.pcm.data() + at, std::min(kChunk, samples - at), s.mp3) < 0) break;
  }
  if (s.mp3.size() < Mp3Path::kSendThreshold) return;
  for (const auto& server : s.roster.Copy()) {
    QLV_StreamSessionStep(server->session.get());
    if (server->CanUpload()) SendInPieces(server->session.get(), s.mp3.data(), s.mp3.size());
  }
  s.mp3.clear();
}

}  // namespace

void SendInPieces(QLVStreamSession* session, const std::uint8_t* data, std::size_t length) {
  for (std::size_t at = 0; at < length; at += kMaxUpload)
    QLV_SendAudio(session, data + at, std::min(kMaxUpload, length - at));
}

Mp3Path::Mp3Path() = default;

Mp3Path::~Mp3Path() { Stop(); }

int Mp3Path::Start(std::shared_ptr<RunGate> gate) {
  if (state_) return 0;
  auto s = std::make_shared<State>();
  s->gate = std::move(gate);
  s->pcm.resize(kNotifyBytes / 2 * kNotifyBlocks);
  if (s->capture.start({kRate, 1, 16}, kNotifyBytes, kNotifyBlocks) != audio::kOk) return -2;
  if (!s->encoder.open({1, kRate})) return -2;
  if (!thread_.Start([s](const win::StopToken& stop) {
        while (!stop.StopRequested()) {
          if (s->gate->WaitOpen(std::chrono::milliseconds(10))) Round(*s);
        }
      }))
    return -2;
  state_ = s;
  return 0;
}

void Mp3Path::Add(std::shared_ptr<ServerEntry> server) {
  if (state_) state_->roster.Add(std::move(server));
}

void Mp3Path::Stop() {
  if (!state_) return;
  // A thread that does not end in time keeps the state; the capture and encoder go with it.
  if (thread_.Stop(std::chrono::milliseconds(3000))) {
    (void)state_->capture.stop();  // fails only when not capturing: nothing to stop
    state_->encoder.close();
  }
  state_.reset();
}

}  // namespace sendaudio
