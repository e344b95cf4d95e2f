#include "talk_back_control.h"

#include "cam_info.h"
#include "debug/udp_debug_printf.h"
#include "recording_cell.h"

namespace mgr {

TalkBackControl::TalkBackControl(TalkBackSender& sender, RecordingHost& host,
                                 std::function<void(std::function<void()>)> toUiThread)
    : sender_(sender), host_(host), toUiThread_(std::move(toUiThread)) {}

TalkBackControl::~TalkBackControl() {
  Stop();
  connector_.Stop(std::chrono::milliseconds(3000));
}

std::uint32_t TalkBackControl::Toggle(std::uint32_t mask, int view) {
  if (view < 0 || view >= kVisibleViews) return mask;
  mask ^= 1u << view;
  UdpDebugPrintf("m_MultiSendAudioMask : %08X, %2d", mask, view);
  return mask;
}

std::vector<CCamInfo*> TalkBackControl::Targets(CCamInfo* cam, const TalkBackSettings& s) {
  if (s.singleTarget) return cam ? std::vector<CCamInfo*>{cam} : std::vector<CCamInfo*>{};
  std::vector<CCamInfo*> out;
  for (CCamInfo* c : s.cameras) {
    if (c == nullptr || !c->m_enableMic) continue;
    // The camera's first channel must be on a screen: a view index 0..15 shown there (a
    // recorder uses the same numbers with its display flag clear).
    const int view = c->m_viewIndex[0];
    if (view < 0 || view >= kVisibleViews || c->m_displayFlag[0] == 0) continue;
    if (s.viewMask & (1u << view)) out.push_back(c);
  }
  return out;
}

void TalkBackControl::Start(CCamInfo* cam, const TalkBackSettings& s) {
  const bool stop = s.singleTarget ? cam == nullptr : !s.micOn;
  if (stop) {
    Stop();
    return;
  }
  if (running_ || connecting_) return;
  std::vector<Target> targets;
  int inUse = 0;
  for (CCamInfo* c : s.cameras) inUse += c != nullptr;
  for (CCamInfo* c : Targets(cam, s)) {
    int slot = -1;
    for (std::size_t i = 0; i < s.cameras.size(); ++i)
      if (s.cameras[i] == c) slot = static_cast<int>(i);
    targets.push_back({slot, c->GetAddress(), c->GetID(), c->GetPassword(), c->GetPort()});
  }
  Begin(std::move(targets), !s.singleTarget, inUse);
}

void TalkBackControl::Begin(std::vector<Target> targets, bool multi, int camerasInUse) {
  std::uint64_t generation = 0;
  {
    std::lock_guard lock(mutex_);
    generation = ++generation_;
  }
  // A connector still finishing a call that was called off ends at once (its sender is closed).
  connector_.Stop(std::chrono::milliseconds(3000));
  connecting_ = true;
  open_ = true;
  servers_ = static_cast<int>(targets.size());
  auto work = [this, generation, multi, camerasInUse, targets = std::move(targets)](const win::StopToken&) {
    {
      std::lock_guard lock(mutex_);
      if (generation != generation_) return;
      int v[4] = {0, 0, 0, 0};
      sender_.Version(v);
      UdpDebugPrintf("Send Audio Lib ver %d.%d.%d.%d", v[0], v[1], v[2], v[3]);
      sender_.Initialize();
      if (multi) UdpDebugPrintf("SEND_Inititalize %d", camerasInUse);
      for (const Target& t : targets) {
        if (multi)  // never the password
          UdpDebugPrintf("[%d] %s:%d %s", t.slot, t.address.c_str(), t.port, t.id.c_str());
        sender_.Push(t.address.c_str(), t.port, t.id.c_str(), t.password.c_str());
      }
    }
    const int connect = sender_.Connect();
    if (multi) UdpDebugPrintf("SEND_Connect");
    int start = 0;
    {
      std::lock_guard lock(mutex_);
      if (generation != generation_) return;
    }
    if (connect >= 0) start = sender_.Start();
    toUiThread_([this, alive = std::weak_ptr<int>(alive_), generation, connect, start] {
      if (alive.lock()) Finish(generation, connect, start);
    });
  };
  if (!connector_.Start(std::move(work))) Finish(generation, -1, 0);
}

void TalkBackControl::Finish(std::uint64_t generation, int connect, int start) {
  {
    std::lock_guard lock(mutex_);
    if (generation != generation_) return;  // called off meanwhile
  }
  connecting_ = false;
  const char* error = connect < 0 ? "Error on connecting to server."
                      : start < 0 ? "Error on starting the SendAudio."
                                  : nullptr;
  host_.Trace(-1, "talkback", std::string("connect=") + std::to_string(connect) + " start=" + std::to_string(start));
  if (error == nullptr) {
    running_ = true;
    return;
  }
  host_.ShowMessage(error);
  Stop();
}

void TalkBackControl::Stop() {
  {
    std::lock_guard lock(mutex_);
    ++generation_;
  }
  running_ = false;
  connecting_ = false;
  servers_ = 0;
  if (!open_) return;
  open_ = false;
  sender_.Pause();
  sender_.Close();  // also ends a connect under way on the connector
}

}  // namespace mgr
