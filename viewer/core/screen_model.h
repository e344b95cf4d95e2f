#pragma once
// One playback screen without its window: the play states 0..6, loading a recording into the
// own player ("H264" at offset 188) or a graph (every other coding), and every transport
// operation, the position shown in the bar, zoom and panning, muting and snapshots. The window
// (ScreenHost) shows what the model decides and hands it its timer ticks, graph events, the
// player's end and the slider's mouse.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graph_playback.h"
#include "own_player.h"
#include "screen_zoom.h"

namespace media {
class VideoSurface;
}

namespace viewer {

enum PlayState : int {
  MODE_IDLE = 0,
  MODE_STOP = 1,
  MODE_PLAY = 2,
  MODE_PAUSE = 3,
  MODE_STOPPING = 4,
  MODE_REWIND = 5,
  MODE_FORWARD = 6,
};

// Codes of WM_SCREEN_NOTIFY (the old state on a stop: 2, 3 or 4).
inline constexpr unsigned kWmScreenNotify = 0x0400 + 101;
inline constexpr int kNotifyEnded = 2;  // stopped at the end while playing
inline constexpr int kNotifyPaused = 3;
inline constexpr int kNotifyStopped = 4;
inline constexpr int kNotifyClicked = 7;
inline constexpr int kNotifyDoubleClicked = 8;

enum class PlayerKind { None, Own, Graph };

class ScreenHost {
 public:
  virtual ~ScreenHost() = default;
  // WM_SCREEN_NOTIFY to the parent: code and lParam (the screen object for a stop).
  virtual void NotifyParent(int code) = 0;
  virtual void SetTicking(bool on) = 0;      // timer 0 every 200 ms
  virtual void PostTick() = 0;               // one tick now (after a step)
  virtual void StateChanged(int state) = 0;  // the bar's controls follow the state
  virtual void ShowPosition(int sliderPosition, int sliderMaximum, const std::string& caption) = 0;
  // The own player's surface: a child of the screen over its video area.
  virtual std::shared_ptr<media::VideoSurface> MakeSurface() = 0;
  // The graph's video window owner and where its events go (the screen's handle and message).
  virtual std::uintptr_t WindowHandle() = 0;
  virtual unsigned GraphEventMessage() = 0;
  // From the player thread: post the end to the screen's own thread (it calls OnPlayerEnded).
  virtual void PostPlayerEnded() = 0;
};

struct ScreenProgress {
  std::int64_t positionMs = 0, picture = -1;
  std::uint64_t decoded = 0, shown = 0, audioMs = 0;
  double rate = 1;
};

struct ScreenOpenInfo {
  PlayerKind kind = PlayerKind::None;
  std::string coding;  // the four bytes at 188
  std::uint32_t width = 0, height = 0;
  double fps = 0;
  bool audio = false;
  std::int64_t durationMs = 0;
};

class ScreenModel {
 public:
  ScreenModel(ScreenHost& host, int id);
  ~ScreenModel();
  ScreenModel(const ScreenModel&) = delete;
  ScreenModel& operator=(const ScreenModel&) = delete;

  int id() const { return id_; }
  int state() const { return state_; }
  const std::string& path() const { return path_; }
  PlayerKind kind() const { return kind_; }
  bool hasRecording() const { return path_.size() >= 3; }
  double rate() const { return rate_; }
  std::int64_t startTime() const { return start_; }
  const ScreenOpenInfo& openInfo() const { return info_; }

  // Loads a recording (Windows-form path); 1 on success.
  int SetMediaFile(const std::string& path);
  int Play();
  int Pause();
  int Stop();
  int InnerStop();
  int Forward();
  int Rewind();
  int ToLast();
  int MoveFrame(double fraction);
  int SetRate(double rate);
  void Close();
  // Writes the shown picture as a BMP below folder; 1 on success and the file in *written.
  int DoSnapShot(const std::string& folder, std::string* written = nullptr, std::int64_t* picture = nullptr);

  void OnTimer();
  void OnGraphEvent();
  void OnPlayerEnded();
  // The slider's mouse: 0 press, 1 release, 2 drag; the slider's position.
  void OnSliderMouse(int what, int sliderPosition);

  // The screen's client size and layout (large: one screen fills the area).
  void SetLayout(int width, int height, bool large);
  void SetZoomCommand(int command);
  int zoomCommand() const { return zoom_.command(); }
  const ScreenZoom& zoom() const { return zoom_; }
  void StartPan(int x, int y) { zoom_.StartPan(x, y); }
  bool PanTo(int x, int y);

  // Muting by the wrapper: the volume is saved and silence set; Restore puts it back.
  void Mute();
  void Restore();
  bool muted() const { return muted_; }

  ScreenProgress progress() const;
  // The progress when the recording last reached its end (before it went back to the start).
  const ScreenProgress& endProgress() const { return endProgress_; }
  int sliderMaximum() const { return sliderMax_; }
  int sliderPosition() const { return sliderPos_; }

 private:
  int InitComponent();
  void FreeComponent();
  void ShowPosition();
  void ApplyZoom();
  void setState(int s);
  std::int64_t shownTimeMs() const;

  ScreenHost& host_;
  int id_;
  std::string path_, nativePath_;
  PlayerKind kind_ = PlayerKind::None;
  int state_ = MODE_IDLE;
  double rate_ = 1.0;
  std::int64_t start_ = -1;
  int ticks_ = 0;
  int width_ = 0, height_ = 0;
  bool large_ = false;
  ScreenZoom zoom_;
  int sliderMax_ = 0, sliderPos_ = 0;
  long savedVolume_ = -10000;
  bool muted_ = false;
  int lastCompletionAt_ = -1;
  ScreenProgress endProgress_;
  ScreenOpenInfo info_;
  OwnPlayer own_;
  GraphPlayback graph_;
};

// A BMP file of a packed picture (info header and pixels): the 14-byte file header in front.
std::vector<std::uint8_t> bmpFileOf(const std::vector<std::uint8_t>& dib);
// A packed picture of 32-bit pixels, top row first (height stored negative).
std::vector<std::uint8_t> topDownDib(const std::vector<std::uint8_t>& pixels, int width, int height);

}  // namespace viewer
