// The audio renderer (served under the DirectSound and the wave-out renderer ids): PCM in, played
// through an AudioOutput at the clock's pace; offers a reference clock and IBasicAudio.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "media/audio_output.h"
#include "media/base_renderer.h"
#include "media/graph_interfaces.h"

namespace media {

class AudioRenderer : public BaseRenderer, public IBasicAudio, public IReferenceClock {
 public:
  explicit AudioRenderer(const com::CLSID& clsid);
  [[nodiscard]] HRESULT QueryInterface(REFIID iid, void** out) override {
    return BaseRenderer::QueryInterface(iid, out);
  }
  ULONG AddRef() override { return BaseRenderer::AddRef(); }
  ULONG Release() override { return BaseRenderer::Release(); }

  [[nodiscard]] HRESULT CheckMediaType(const MediaType& mt) override;
  [[nodiscard]] HRESULT SetMediaType(const MediaType& mt) override;
  [[nodiscard]] HRESULT DoRenderSample(IMediaSample* sample) override;
  void OnStopStreaming() override;
  void OnDisconnected() override;
  void OnEndOfStream() override;

  [[nodiscard]] HRESULT put_Volume(long volume) override;
  [[nodiscard]] HRESULT get_Volume(long* volume) override;
  [[nodiscard]] HRESULT put_Balance(long balance) override;
  [[nodiscard]] HRESULT get_Balance(long* balance) override;
  [[nodiscard]] HRESULT GetTime(REFERENCE_TIME* time) override;
  // Media time of the sound handed to the output so far, in milliseconds.
  std::uint64_t writtenMs() const;

 protected:
  [[nodiscard]] HRESULT queryExtra(REFIID iid, void** out) override;

 private:
  void followSegmentRate();

  mutable std::mutex mutex_;
  std::unique_ptr<AudioOutput> output_;
  std::atomic<bool> open_{false};  // changes only while stopped
  int rate_ = 0, channels_ = 0, bits_ = 0;
  int openAt_ = 0;  // the output's rate: the stream's, times the segment's rate
  std::atomic<std::uint64_t> written_{0};
  long volume_ = 0, balance_ = 0;
};

}  // namespace media
