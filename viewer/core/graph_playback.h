#pragma once
// The graph path of a playback screen, for every coding but "H264": file source, AVI splitter,
// a video decoder (ffdshow's, else the one the coding names), the first video renderer that
// connects (VMR 9, VMR 7, legacy) and the sound chain (ACM wrapper and DirectSound renderer)
// when it connects; with the interfaces a screen works the graph through.
#include <cstdint>
#include <string>
#include <vector>

#include "com/ptr.h"
#include "media/filter_interfaces.h"
#include "media/graph_interfaces.h"

namespace viewer {

class GraphPlayback {
 public:
  GraphPlayback() = default;
  ~GraphPlayback() { Release(); }
  GraphPlayback(const GraphPlayback&) = delete;
  GraphPlayback& operator=(const GraphPlayback&) = delete;

  // Builds the graph for a recording (native path) of the given coding (the four bytes at 188).
  bool Build(const std::string& nativePath, const std::string& coding);
  // Stops and takes the graph apart (FreeComponent's graph part).
  void Release();
  bool built() const { return bool(control_); }
  bool hasAudio() const { return audioInGraph_; }

  double duration() const { return duration_; }  // seconds
  bool Run();
  bool Pause();
  bool StopGraph();
  bool SeekSeconds(double seconds);  // put_CurrentPosition
  double CurrentSeconds() const;
  bool SetRate(double rate);
  bool FrameFormatSupported() const;

  // Sound out of the graph and back in, keeping the place and running state.
  void RemoveAudio(bool wasRunning);
  bool AddAudio(bool wasRunning);
  long Volume() const;
  void SetVolume(long hundredthsDb);

  // The video window: owner, message drain, graph events as `message` to `notify`.
  void AttachWindow(std::uintptr_t owner, std::uintptr_t notify, unsigned message);
  void SetVideoPosition(long left, long top, long width, long height);
  void SetDestination(long left, long top, long width, long height);
  void ResetSource();
  void HideWindow();
  long videoWidth() const { return videoWidth_; }
  long videoHeight() const { return videoHeight_; }

  // The shown picture: an info header and its pixels (GetCurrentImage).
  bool CurrentImage(std::vector<std::uint8_t>& dib, std::string* error) const;
  // One queued graph event; false when none waits.
  bool TakeEvent(long* code, long long* p1, long long* p2);

  std::uint64_t renderedPictures() const;
  // The media time of the picture shown, in seconds; -1 before one.
  double shownPictureSeconds() const;
  std::uint64_t soundMs() const;

 private:
  bool connect(media::IBaseFilter* up, media::IBaseFilter* down, int most);
  bool buildAudio();
  void dropAudio();

  com::ComPtr<media::IGraphBuilder> graph_;
  com::ComPtr<media::IMediaControl> control_;
  com::ComPtr<media::IMediaSeeking> seeking_;
  com::ComPtr<media::IMediaPosition> position_;
  com::ComPtr<media::IMediaEventEx> events_;
  com::ComPtr<media::IVideoWindow> window_;
  com::ComPtr<media::IBasicVideo> basic_;
  com::ComPtr<media::IBaseFilter> source_, splitter_, decoder_, renderer_, acm_, sound_;
  bool audioInGraph_ = false;
  double duration_ = 0;
  long videoWidth_ = 0, videoHeight_ = 0;
  std::uint32_t rotCookie_ = 0;
};

}  // namespace viewer
