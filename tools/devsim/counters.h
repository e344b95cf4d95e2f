#pragma once
// What the simulator sent and received, summed over all sessions; printed at exit.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>

namespace devsim {

struct Counters {
  std::atomic<std::uint64_t> videoFrames{0};
  std::atomic<std::uint64_t> audioFrames{0};
  std::atomic<std::uint64_t> events{0};
  std::atomic<std::uint64_t> serial{0};
  std::atomic<std::uint64_t> keepAlives{0};
  std::atomic<std::uint64_t> uploads{0};
  std::atomic<std::uint64_t> uploadBytes{0};
  std::atomic<std::uint64_t> logins{0};
  std::atomic<std::uint64_t> refused{0};
  std::atomic<int> viewers{0};
  // Device state rather than a count: the picture size was halved (--resize-after); later
  // logins keep the new size, as a camera keeps a changed resolution.
  std::atomic<bool> resized{false};
  // --apply-settings: what the clients set (0: the options' own), and the camera controls heard.
  std::atomic<int> bitrate{0}, width{0}, height{0}, fps{0};
  std::atomic<std::uint64_t> cameraControls{0};

  // The exit line; with --apply-settings it also tells what the clients set (given the
  // options' own values for what no one set).
  void print(std::FILE* out, std::uint64_t talkbackFrames, std::uint64_t talkbackBadFrames, const std::string& device,
             bool applied = false, int ownBitrate = 0, int ownWidth = 0, int ownHeight = 0) const {
    if (applied) {
      std::fprintf(out, "pctl=%llu bitrate=%d width=%d height=%d ",
                   static_cast<unsigned long long>(cameraControls.load()), bitrate ? bitrate.load() : ownBitrate,
                   width ? width.load() : ownWidth, height ? height.load() : ownHeight);
    }
    std::fprintf(out,
                 "video_frames=%llu audio_frames=%llu events=%llu serial=%llu keepalives=%llu "
                 "uploads=%llu upload_bytes=%llu logins=%llu refused=%llu talkback_frames=%llu "
                 "talkback_bad_frames=%llu %s\n",
                 static_cast<unsigned long long>(videoFrames.load()),
                 static_cast<unsigned long long>(audioFrames.load()), static_cast<unsigned long long>(events.load()),
                 static_cast<unsigned long long>(serial.load()), static_cast<unsigned long long>(keepAlives.load()),
                 static_cast<unsigned long long>(uploads.load()), static_cast<unsigned long long>(uploadBytes.load()),
                 static_cast<unsigned long long>(logins.load()), static_cast<unsigned long long>(refused.load()),
                 static_cast<unsigned long long>(talkbackFrames), static_cast<unsigned long long>(talkbackBadFrames),
                 device.c_str());
    std::fflush(out);
  }
};

}  // namespace devsim
