#pragma once
// Test support for the dialogs: a main window's dialog host over fake views, a serial port
// that records how it was opened, counting password and discovery tables, and a prompter
// that records the boxes.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "manager/core/dialog_host.h"
#include "ui/message_box.h"

namespace mgr::testing {

class FakeView : public LiveCell {
 public:
  int view = 0, state = 0, width = 352, height = 240, bitrate = 128;
  bool audio = true;
  CCamInfo* cam = nullptr;
  int ViewNumber() const override { return view; }
  int State() const override { return state; }
  CCamInfo* Camera() const override { return cam; }
  int ChannelProperty() const override { return 1; }
  bool SuddenSave() const override { return false; }
  void SetSuddenSave(bool) override {}
  void SetEnableDIOEvent(bool) override {}
  void SetEnableMotionEvent(bool) override {}
  void SetDIOEventPostRecSec(int) override {}
  void SetMotionEventPostRecSec(int) override {}
  void SelectChannel(int) override {}
  bool PreviewCapture(const std::string&) override { return true; }
  bool Capture(const std::string&) override { return true; }
  bool Preview() override { return true; }
  bool Stop() override { return true; }
  void SetListenAudioVolume(int) override {}
  void SetCamera(CCamInfo* c) override { cam = c; }
  int ReconnectReason() const override { return 0; }
  void SetReconnectReason(int) override {}
  void ArmReconnectTimer(bool) override {}
  bool PutAddress(const std::string&, int, const std::string&) override { return true; }
  bool PutAccount(const std::string&, const std::string&) override { return true; }
  void SetEnableInternalCodec(bool) override {}
  void SetEnableSaveIDX(bool) override {}
  void SetEnableAudio(bool on) override { audio = on; }
  void SetCaptionData(int) override {}
  int GetMPEG4BitRate() override { return bitrate; }
  void SetMPEG4BitRate(int v) override { bitrate = v; }
  int FrameWidth() override { return width; }
  int FrameHeight() override { return height; }
  bool IsShown() const override { return true; }
};

class FakeSerial : public SerialBridge {
 public:
  bool open = false, openOk = true, readerOk = true;
  std::vector<SerialPortSettings> opened;
  int closes = 0;
  bool IsOpen() const override { return open; }
  int Open(const SerialPortSettings& s) override {
    opened.push_back(s);
    open = openOk;
    return openOk ? 1 : 0;
  }
  int StartReadThread() override { return readerOk ? 1 : 0; }
  void Close() override {
    ++closes;
    open = false;
  }
};

// The password store's table over one process-wide fake (the table holds plain functions).
struct FakeStore {
  static inline int enabled = 0, lanCard = 1, writeResult = 1, asks = 0, writes = 0;
  static inline bool diskFull = false;
  static inline std::string password = "secret";
  static void Reset() {
    enabled = 0, lanCard = 1, writeResult = 1, asks = 0, writes = 0, diskFull = false;
    password = "secret";
  }
  static SecureFunctions Table() {
    SecureFunctions t;
    t.InitQlvSecure = [](const char*) { return 1; };
    t.IsEnablePasswd = [] { return enabled; };
    t.EnablePasswd = [](int on) {
      if (!diskFull) enabled = on;
      return enabled;
    };
    t.IsAdmin = [](const char* p) {
      ++asks;
      const std::size_t n = std::strlen(p);
      if (n < 4 || n > 12) return 11;
      return password == p ? 1 : 0;
    };
    t.WritePasswd = [](const char* p, const char*) {
      ++writes;
      if (writeResult == 1) password = p;
      return writeResult;
    };
    t.IsLanCard = [] { return lanCard; };
    return t;
  }
};

// The discovery table: records calls, answers as told.
struct FakeDiscovery {
  static inline std::vector<std::string> calls;
  static inline int setResult = -1, searchResult = -1, scanResult = -1;
  static inline std::uint32_t window = 0;
  static void Reset() {
    calls.clear();
    setResult = searchResult = scanResult = -1;
    window = 0;
  }
  static DiscoveryFunctions Table() {
    DiscoveryFunctions t;
    t.topqSetNotifyWindow = [](std::uint32_t w) {
      calls.push_back("set");
      if (setResult == -1) window = w;
      return setResult;
    };
    t.topqReleaseNotifyWindow = [] {
      calls.push_back("release");
      window = 0;
      return -1;
    };
    t.topqSearch = [](int p) {
      calls.push_back("search " + std::to_string(p));
      return searchResult;
    };
    t.topqRemoteScan = [](const char* host, int port) {
      calls.push_back(std::string("scan ") + host + " " + std::to_string(port));
      return scanResult;
    };
    return t;
  }
};

class FakeDialogHost : public DialogHost {
 public:
  FakeDialogHost() : secure(FakeStore::Table()), discovery(FakeDiscovery::Table()) {
    for (int v = 0; v < 32; ++v) views[static_cast<std::size_t>(v)].view = v;
  }
  ManagerSettings settings;
  std::array<FakeView, 32> views;
  int focused = -1;
  bool audio = true, saveOk = true, folderOk = true;
  int keeperStops = 0, keeperStarts = 0, saves = 0, waitCode = 1;
  std::vector<std::string> log;
  std::vector<std::pair<int, std::function<void()>>> later;
  std::vector<int> toggled;
  FakeSerial serial;
  SerialChoice choice;
  SecureFunctions secure;
  DiscoveryFunctions discovery;

  ManagerSettings& Settings() override { return settings; }
  bool SaveSettings() override {
    ++saves;
    return saveOk;
  }
  std::string ProgramFolder() const override { return settings.folder; }
  bool AudioPresent() const override { return audio; }
  LiveCell* ViewCell(int view) override {
    return view >= 0 && view < 32 ? &views[static_cast<std::size_t>(view)] : nullptr;
  }
  int FocusedView() const override { return focused; }
  bool PutCamCtlEx(int view, int channel, int control, int value, int size) override {
    log.push_back("ctl " + std::to_string(view) + " " + std::to_string(channel) + " " + std::to_string(control) + " " +
                  std::to_string(value) + " " + std::to_string(size));
    return true;
  }
  bool PutFrameResolution(int view, int h, int w) override {
    log.push_back("res " + std::to_string(view) + " " + std::to_string(w) + "x" + std::to_string(h));
    return true;
  }
  void ShowBitrate(int, int) override {}
  void ShowResolution(int, int, int) override {}
  int StopSpaceMgr(bool terminate) override {
    ++keeperStops;
    log.push_back(std::string("stop keeper ") + (terminate ? "terminate" : "settings"));
    return 1;
  }
  void StartSpaceMgr() override { ++keeperStarts; }
  bool ChangeSaveFolder(const std::string& name, std::string* why) override {
    log.push_back("folder " + name);
    if (!folderOk && why) *why = "not moved";
    return folderOk;
  }
  SerialBridge& SerialPort() override { return serial; }
  SerialChoice& SerialOptions() override { return choice; }
  void ToggleTalkChannel(int view) override { toggled.push_back(view); }
  int RunPleaseWait() override { return waitCode; }
  void After(int ms, std::function<void()> fn) override { later.emplace_back(ms, std::move(fn)); }
  int ShowBox(const std::string& text, const std::string&, unsigned) override {
    log.push_back("box " + text);
    return 1;
  }
  const SecureFunctions& Secure() const override { return secure; }
  const DiscoveryFunctions& Discovery() const override { return discovery; }
};

// Records every message box and answers OK.
class BoxRecorder : public ui::Prompter {
 public:
  BoxRecorder() { ui::SetPrompter(this); }
  ~BoxRecorder() override { ui::SetPrompter(nullptr); }
  int Ask(ui::Window*, const std::string& text, const std::string& caption, unsigned flags) override {
    boxes.push_back(text);
    captions.push_back(caption);
    icons.push_back(flags & 0xF0);
    if (onBox) onBox(text);
    return 1;
  }
  std::vector<std::string> boxes, captions;
  std::vector<unsigned> icons;
  std::function<void(const std::string&)> onBox;
};

}  // namespace mgr::testing
