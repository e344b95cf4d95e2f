#pragma once
// A stand-in for the filter as the property page sees it: fixed values to read, and a log of
// every setter the page calls. Either interface can be withheld.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "com/object.h"
#include "netsource/filter/zpt_source_interfaces.h"

namespace zpt::test {

class FakeSourceFilter : public com::Object<IZPTSourceConfig, IZPTAudioConfig> {
 public:
  bool offerConfig = true, offerAudio = true;
  std::vector<std::string> calls;

  HRESULT QueryInterface(com::REFIID iid, void** out) override {
    if ((iid == IZPTSourceConfig::iid && !offerConfig) || (iid == IZPTAudioConfig::iid && !offerAudio)) {
      if (out) *out = nullptr;
      return com::E_NOINTERFACE;
    }
    return Object::QueryInterface(iid, out);
  }

  HRESULT SetAddress(const char* host, long port, const char* alias) override {
    return log("SetAddress(" + text(host) + "," + std::to_string(port) + "," + text(alias) + ")");
  }
  HRESULT GetAddress(char* host, int hostSize, long* port, char* alias, int aliasSize) override {
    copy(host, hostSize, "10.1.2.3");
    copy(alias, aliasSize, "cam7");
    *port = 1999;
    return com::S_OK;
  }
  HRESULT SelectChannel(long c) override { return log("SelectChannel(" + std::to_string(c) + ")"); }
  HRESULT SetChannel(long v) override { return log("SetChannel(" + std::to_string(v) + ")"); }
  HRESULT GetChannel(long* v) override { return *v = 2, com::S_OK; }
  HRESULT SetAccount(const char* user, const char* password) override {
    return log("SetAccount(" + text(user) + "," + text(password) + ")");
  }
  HRESULT GetAccount(char* user, int userSize, char* password, int passwordSize) override {
    copy(user, userSize, "admin");
    copy(password, passwordSize, "secret");
    return com::S_OK;
  }
  HRESULT SetOSD(long, long, long, long, long, long) override { return com::E_NOTIMPL; }
  HRESULT SetDigitalOutput(BOOL) override { return log("SetDigitalOutput"); }
  HRESULT GetBitrate(std::uint16_t* b) override { return *b = 512, com::S_OK; }
  HRESULT SetBitrate(long b) override { return log("SetBitrate(" + std::to_string(b) + ")"); }
  HRESULT SetResolution(long w, long h) override {
    return log("SetResolution(" + std::to_string(w) + "," + std::to_string(h) + ")");
  }
  HRESULT GetResolution(long* h, long* w) override { return *h = 288, *w = 352, com::S_OK; }
  HRESULT SetVideoEncoder(long c) override { return log("SetVideoEncoder(" + std::to_string(c) + ")"); }
  HRESULT GetVideoEncoder(long* c) override { return *c = 7, com::S_OK; }
  HRESULT SetFrameType(long t) override { return log("SetFrameType(" + std::to_string(t) + ")"); }
  HRESULT SetGOP(long g) override { return log("SetGOP(" + std::to_string(g) + ")"); }
  HRESULT GetCameraName(char* b) override { return copy(b, 33, "fake"), com::S_OK; }
  HRESULT SetFPS(long f) override { return log("SetFPS(" + std::to_string(f) + ")"); }
  HRESULT CameraControl(long channel, long id, const std::uint8_t* v, long count) override {
    char s[96];
    std::snprintf(s, sizeof s, "CameraControl(%ld,0x%lx,%ld:", channel, id, count);
    std::string line = s;
    for (long i = 0; i < count; ++i) line += " " + std::to_string(int(std::int8_t(v[i])));
    return log(line + ")");
  }
  HRESULT SetPostRecordSec(long, long) override { return log("SetPostRecordSec"); }
  HRESULT GetPostRecordSec(long*, long*) override { return com::S_OK; }
  HRESULT SetCaptureFrame(long) override { return log("SetCaptureFrame"); }
  HRESULT GetCaptureFrame(long* m) override { return *m = 1, com::S_OK; }
  HRESULT SetEnableCaptureFrame(BOOL) override { return log("SetEnableCaptureFrame"); }
  HRESULT GetEnableCaptureFrame(BOOL* on) override { return *on = com::FALSE, com::S_OK; }
  HRESULT SetEnableMotionEvent(BOOL) override { return log("SetEnableMotionEvent"); }
  HRESULT GetEnableMotionEvent(BOOL* on) override { return *on = com::FALSE, com::S_OK; }
  HRESULT SetEnableDIOEvent(BOOL) override { return log("SetEnableDIOEvent"); }
  HRESULT GetEnableDIOEvent(BOOL* on) override { return *on = com::FALSE, com::S_OK; }
  HRESULT SetInternalCodec(BOOL on) override { return log("SetInternalCodec(" + std::to_string(on) + ")"); }
  HRESULT GetInternalCodec(BOOL* on) override { return *on = com::TRUE, com::S_OK; }
  HRESULT Connect(WindowHandle w) override { return log("Connect(" + std::to_string(w) + ")"); }

  HRESULT SetAudioEncoder(long c) override { return log("SetAudioEncoder(" + std::to_string(c) + ")"); }
  HRESULT GetAudioEncoder(long* c) override { return *c = 4, com::S_OK; }
  HRESULT GetAudioFormat(long* ch, long* rate, long* bits) override {
    return *ch = 1, *rate = 16000, *bits = 16, com::S_OK;
  }
  HRESULT SetAudioFormat(long ch, long rate, long bits) override {
    return log("SetAudioFormat(" + std::to_string(ch) + "," + std::to_string(rate) + "," + std::to_string(bits) + ")");
  }

 private:
  HRESULT log(std::string s) {
    calls.push_back(std::move(s));
    return com::S_OK;
  }
  static std::string text(const char* s) { return s ? s : "<null>"; }
  static void copy(char* to, int size, const char* from) {
    if (!to || size <= 0) return;
    std::strncpy(to, from, std::size_t(size) - 1);
    to[size - 1] = 0;
  }
};

}  // namespace zpt::test
