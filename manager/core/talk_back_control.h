#pragma once
// Talk-back as the main window runs it (StartTalkBack, ToggleTalkChannel): which cameras get the
// microphone, single target (the selected camera) or multi target (the cameras of the masked
// views), the connect done away from the user-interface thread and its answer brought back to
// it, the two error boxes, and the running flag.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "win/worker.h"

namespace mgr {

class CCamInfo;
class RecordingHost;

// The sender library's calls (the SEND_ functions); tests give their own.
class TalkBackSender {
 public:
  virtual ~TalkBackSender() = default;
  virtual void Version(int (&numbers)[4]) = 0;
  virtual void Initialize() = 0;
  virtual int Push(const char* address, int port, const char* id, const char* password) = 0;
  virtual int Connect() = 0;
  virtual int Start() = 0;
  virtual int Pause() = 0;
  virtual int Close() = 0;
};

struct TalkBackSettings {
  bool singleTarget = true;            // "SEND_AUDIO_TYPE" 1
  bool micOn = false;                  // the talk-back switch
  std::uint32_t viewMask = 0;          // "MULTI_SEND_AUDIO_CH_MASK": bit v = view v
  std::span<CCamInfo* const> cameras;  // the camera slots (null for a free slot)
};

class TalkBackControl {
 public:
  // toUiThread runs a function on the user-interface thread later (dropped when the window is
  // gone); the connect's answer comes back through it.
  TalkBackControl(TalkBackSender& sender, RecordingHost& host, std::function<void(std::function<void()>)> toUiThread);
  ~TalkBackControl();

  // StartTalkBack: cam null in single-target mode stops; in multi-target mode the camera is not
  // used and the switch decides.
  void Start(CCamInfo* cam, const TalkBackSettings& settings);
  // Pause and close, running cleared (a connect under way is called off).
  void Stop();
  // ToggleTalkChannel: the mask with bit v flipped (v 0..15; others leave it).
  static std::uint32_t Toggle(std::uint32_t mask, int view);

  bool Running() const { return running_; }
  bool Connecting() const { return connecting_; }
  // The devices of the talk-back now running or connecting.
  int Servers() const { return servers_; }

  // The cameras a start would push, in slot order (tests and the report).
  static std::vector<CCamInfo*> Targets(CCamInfo* cam, const TalkBackSettings& settings);

 private:
  struct Target {
    int slot;
    std::string address, id, password;
    int port;
  };
  void Begin(std::vector<Target> targets, bool multi, int camerasInUse);
  void Finish(std::uint64_t generation, int connect, int start);

  TalkBackSender& sender_;
  RecordingHost& host_;
  std::function<void(std::function<void()>)> toUiThread_;
  win::Worker connector_{"talk-connect"};
  std::mutex mutex_;  // the generation, against the connector's first calls
  std::uint64_t generation_ = 0;
  bool running_ = false;
  bool connecting_ = false;
  bool open_ = false;  // the sender was set up and not closed since
  int servers_ = 0;
  // Answers posted to the user-interface thread run only while this object lives.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace mgr
