#pragma once
// The own player of "H264" recordings: one thread per loaded recording reads the chunks in
// index order, decodes the video with the H.264 kit (its deinterlacer weaves field pictures),
// converts each picture to 32-bit pixels with the Part's BT.601 rule and draws it into the
// screen's video surface, and at rate 1.0 plays the sound (G.711 or G.726) through a
// wave-output player.
//
// Pacing: pictures (a frame, or a pair of fields) are due every 1000 / (fps x rate) ms, as the
// graph plays them; sound and field chunks in between take no time of their own. Rate 0 holds
// the picture. Above rate 1 every picture is still decoded, but at 4, 8, 12 and 16 only one
// every 50, 100, 150 and 250 ms is drawn.
//
// Everything the thread uses lives in its session, which the thread shares: a stop whose
// bounded wait runs out never frees anything under it, and each new recording gets a new
// session and thread, joined before it starts.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "box.h"
#include "win/worker.h"

namespace media {
class VideoSurface;
}

namespace viewer {

// The screen's client area as the player draws into it.
struct PlayerGeometry {
  int width = 0, height = 0;  // the screen's client area
  bool large = false;         // one screen filling the area: the bar is 27 high, else 18
  bool zoomed = false;
  Box zoom;  // the zoomed picture's place, when zoomed
  friend bool operator==(const PlayerGeometry&, const PlayerGeometry&) = default;
};

// Where a picture of w x h goes in the video area above the bar (field pictures and repaints of a
// cell start one pixel in); pictures of 1280 x 720 and 1920 x 1080/1088 keep 16:9.
Box pictureDestination(const PlayerGeometry& g, int pictureWidth, int pictureHeight, bool field);
inline int barHeightOf(bool large) { return large ? 27 : 18; }

struct OwnPlayerStatus {
  bool opened = false, failed = false, ended = false, fields = false;
  std::uint32_t entries = 0;   // index entries (the slider runs 0..entries - 1)
  std::uint32_t position = 0;  // the next entry to read
  std::int64_t picture = -1;   // number of the picture last shown (frames; field pairs count once)
  std::uint64_t decoded = 0;   // pictures out of the decoder (each field counts)
  std::uint64_t shown = 0;     // pictures drawn
  std::uint64_t audioMs = 0;   // sound handed to the output
  double fps = 0;
  std::uint32_t width = 0, height = 0;
  std::uint16_t audioTag = 0;
  std::uint32_t videoChunks = 0;  // fields count one each
};

class OwnPlayer {
 public:
  static constexpr std::size_t kPictureBytes = 8355968;  // 1920 x 1088 x 4 + 128

  // Called on the player thread when the recording has ended: post it to the screen's thread.
  using Ended = std::function<void()>;

  OwnPlayer();
  ~OwnPlayer();
  OwnPlayer(const OwnPlayer&) = delete;
  OwnPlayer& operator=(const OwnPlayer&) = delete;

  // Starts a thread for the recording, paused with its first picture shown. A thread still
  // running is stopped first. False when no thread can be made.
  bool Start(const std::string& nativePath, std::shared_ptr<media::VideoSurface> surface, Ended ended);
  // Ends the thread (bounded); its surface is left black.
  void Stop();
  bool running() const;

  void SetPaused(bool paused);
  bool paused() const;
  void SetRate(double rate);
  double rate() const;
  // Goes on from entry `entry` at the next key picture; `show` draws that picture even while paused.
  void Seek(std::uint32_t entry, bool show);
  void SetGeometry(const PlayerGeometry& geometry);
  // Muted: no sound is played (the wrapper mutes the screens it does not listen to).
  void SetMuted(bool muted);

  OwnPlayerStatus status() const;
  // The picture last converted, copied under the player's lock: 32-bit pixels, top row first.
  bool CopyPicture(std::vector<std::uint8_t>& pixels, int* width, int* height, std::int64_t* picture) const;
  // Waits (bounded) until the player has opened the recording and decoded its first picture
  // (or failed); the status then.
  OwnPlayerStatus WaitOpened(int timeoutMs) const;

  struct Session;

 private:
  std::shared_ptr<Session> session_;
  std::unique_ptr<win::Worker> worker_;
};

}  // namespace viewer
