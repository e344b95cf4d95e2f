#pragma once
// CFilterBody: the network source filter. Keeps the connection settings its host sets, probes a
// device on Connect, and while the graph runs drives one stream session on a thread of its own,
// feeding the video pin "Preview", the audio pin "Audio Listen" and the recorder.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "media/source_filter.h"
#include "netsource/filter/filter_settings.h"
#include "netsource/filter/module_references.h"
#include "netsource/filter/pacing_table.h"
#include "netsource/filter/zpt_source_interfaces.h"
#include "netsource/netlib/stream_session.h"
#include "netsource/pipeline/audio_buffer_queue.h"
#include "netsource/pipeline/frame_pool.h"
#include "netsource/pipeline/graph_event_relay.h"
#include "netsource/pipeline/record_feeder.h"
#include "netsource/pipeline/record_video_queue.h"
#include "netsource/pipeline/recorder_thread.h"
#include "netsource/pipeline/video_source.h"
#include "win/worker.h"

namespace zpt {

class VideoPin;
class AudioPin;

class CFilterBody : public media::SourceFilter,
                    public IZPTSourceConfig,
                    public IZPTAudioConfig,
                    public IZPTRecordControl,
                    public IZPTScreenControl,
                    public IZPTDeviceInfo,
                    public IZPTSerialNotify,
                    public ISpecifyPropertyPages {
 public:
  CFilterBody();
  ~CFilterBody() override;
  static HRESULT create(com::REFIID iid, void** out);

  HRESULT QueryInterface(com::REFIID iid, void** out) override { return media::SourceFilter::QueryInterface(iid, out); }
  com::ULONG AddRef() override { return media::SourceFilter::AddRef(); }
  com::ULONG Release() override { return media::SourceFilter::Release(); }

  // IBaseFilter
  HRESULT Stop() override;
  HRESULT Pause() override;
  HRESULT Run(media::REFERENCE_TIME start) override;

  // IZPTSourceConfig
  HRESULT SetAddress(const char* host, long port, const char* relayAlias) override;
  HRESULT GetAddress(char* host, int hostSize, long* port, char* alias, int aliasSize) override;
  HRESULT SelectChannel(long channel) override;
  HRESULT SetChannel(long value) override;
  HRESULT GetChannel(long* value) override;
  HRESULT SetAccount(const char* user, const char* password) override;
  HRESULT GetAccount(char* user, int userSize, char* password, int passwordSize) override;
  HRESULT SetOSD(long, long, long, long, long, long) override { return com::E_NOTIMPL; }
  HRESULT SetDigitalOutput(BOOL on) override;
  HRESULT GetBitrate(std::uint16_t* bitrate) override;
  HRESULT SetBitrate(long bitrate) override;
  HRESULT SetResolution(long width, long height) override;
  HRESULT GetResolution(long* height, long* width) override;
  HRESULT SetVideoEncoder(long code) override;
  HRESULT GetVideoEncoder(long* code) override;
  HRESULT SetFrameType(long type) override;
  HRESULT SetGOP(long interval) override;
  HRESULT GetCameraName(char* buffer) override;
  HRESULT SetFPS(long fps) override;
  HRESULT CameraControl(long channel, long controlId, const std::uint8_t* values, long count) override;
  HRESULT SetPostRecordSec(long inputSeconds, long motionSeconds) override;
  HRESULT GetPostRecordSec(long* inputSeconds, long* motionSeconds) override;
  HRESULT SetCaptureFrame(long mode) override;
  HRESULT GetCaptureFrame(long* mode) override;
  HRESULT SetEnableCaptureFrame(BOOL on) override;
  HRESULT GetEnableCaptureFrame(BOOL* on) override;
  HRESULT SetEnableMotionEvent(BOOL on) override;
  HRESULT GetEnableMotionEvent(BOOL* on) override;
  HRESULT SetEnableDIOEvent(BOOL on) override;
  HRESULT GetEnableDIOEvent(BOOL* on) override;
  HRESULT SetInternalCodec(BOOL on) override;
  HRESULT GetInternalCodec(BOOL* on) override;
  HRESULT Connect(WindowHandle window) override;

  // IZPTAudioConfig
  HRESULT SetAudioEncoder(long code) override;
  HRESULT GetAudioEncoder(long* code) override;
  HRESULT GetAudioFormat(long* channels, long* sampleRate, long* bits) override;
  HRESULT SetAudioFormat(long channels, long sampleRate, long bits) override;

  // IZPTRecordControl
  HRESULT SetSaveIndex(BOOL on) override;
  HRESULT GetSaveIndex(BOOL* on) override;
  HRESULT SetRecordMode(BOOL on) override;
  HRESULT GetRecordMode(BOOL* on) override;
  HRESULT SetRecordingFile(const char* path) override;
  HRESULT GetRecordingFile(char* buffer, int size) override;
  HRESULT SetRecordAudio(BOOL on) override;
  HRESULT GetRecordAudio(BOOL* on) override;
  HRESULT StartRecording() override;
  HRESULT StopRecording() override;

  // IZPTScreenControl
  HRESULT SetScreenMode(long mode, long a, long b, long c, long d) override;
  HRESULT SetScreenUserMode(long p1, long p2, long p3, long p4, long scale, long pip) override;

  // IZPTDeviceInfo
  HRESULT GetScreenLayout(long* p1, long* p2, long* p3, long* p4, long* scale, long* pip) override;
  HRESULT GetModel(char* buffer, int size) override;
  HRESULT GetChannelSignal(long channel, long* state) override;

  // IZPTSerialNotify
  HRESULT SetSerialCallback(IZPTSerialCallback* callback) override;

  // ISpecifyPropertyPages
  HRESULT GetPages(CAUUID* pages) override;

  // For the pins.
  std::shared_ptr<pipeline::VideoSource> videoSource();
  std::shared_ptr<pipeline::AudioPinQueue> audioQueue();
  void setOutputFormat(const pipeline::VideoOutputFormat& format);
  FilterSettings settingsCopy() const;
  DeviceFacts factsCopy() const;
  PacingTable pacing() const;
  // For benchmarks: the pin waits by this table whatever the device's rate chooses (all zero:
  // each picture goes out as soon as it is ready, which leaves the filter's own work).
  void overridePacing(const PacingTable& table);
  std::string debugHost() const;
  int debugPort() const;
  void clearPreviousFrameNumber() { previousFrameNumber_.store(0); }
  VideoPin* videoPin() const { return video_; }
  AudioPin* audioPin() const { return audio_; }

  // Diagnostics.
  std::uint64_t framesReceived() const { return framesReceived_.load(); }

 protected:
  HRESULT queryExtra(com::REFIID iid, void** out) override;

 private:
  ModuleReference moduleReference_;
  friend class SessionRun;
  bool streaming() const;
  // Sends a control command on the streaming session; -1 when there is none.
  int sendControl(netlib::FourCC command, const std::uint8_t* payload, std::size_t length, bool* hadSession = nullptr);
  void probeBody(const std::atomic<bool>& stop);
  void sessionBody(const std::atomic<bool>& stop);
  void postStatus(long code);
  void ensureVideoSource();

  // Threads: COM callers, the probe, the session thread, the two pins' streaming threads, the
  // decoding thread and the recorder. Each field below names what guards it.
  //
  // Lock order (a thread holding one may take only those after it): the base filter's lock_,
  // objectsMutex_, settingsMutex_. recordQueuesMutex_ comes after lock_ (Pause starts the
  // recording), is never taken with objectsMutex_ or settingsMutex_ held, and is held while
  // calling into the feeder (whose mutex comes after it, then the queues').
  // sessionMutex_ and serialMutex_ are leaves of ours: held only while calling into the
  // session's send queue or the host's serial callback. No filter mutex is held while a graph
  // event is posted.

  // Guards settings_, facts_, window_ and pacingOverride_.
  mutable std::mutex settingsMutex_;
  FilterSettings settings_;
  DeviceFacts facts_;
  WindowHandle window_ = 0;
  std::optional<PacingTable> pacingOverride_;
  AccountDefaultsCache guest_;  // set by the constructor, read-only after

  // Made by the constructor and never replaced (the objects guard themselves); the recorder
  // goes with the filter.
  std::shared_ptr<pipeline::FramePool> pool_;
  std::shared_ptr<pipeline::GraphEventRelay> events_;
  std::shared_ptr<pipeline::RecordFeeder> feeder_;
  std::unique_ptr<pipeline::RecorderThread> recorder_;
  // Made on first need and attached to the feeder by a COM caller (StartRecording) or the
  // session thread (a new session in record mode); recordQueuesMutex_ guards both pointers.
  void attachRecordQueues(const FilterSettings& s);
  std::mutex recordQueuesMutex_;
  std::shared_ptr<pipeline::RecordVideoQueue> recordVideo_;
  std::shared_ptr<pipeline::RecordAudioQueue> recordAudio_;
  // Flags read by the session thread and set by COM callers: atomic, no mutex.
  std::atomic<bool> recordMode_{false};
  std::atomic<bool> saveIndex_{false};

  // Guards videoSource_, audioQueue_ and outputFormat_ (the pointers; the objects lock themselves).
  mutable std::mutex objectsMutex_;
  std::shared_ptr<pipeline::VideoSource> videoSource_;
  std::shared_ptr<pipeline::AudioPinQueue> audioQueue_;
  pipeline::VideoOutputFormat outputFormat_;

  // The streaming session, reachable from COM callers for control commands: sessionMutex_
  // guards the pointer and is held while a command goes into the session's send queue.
  mutable std::mutex sessionMutex_;
  netlib::StreamSession* session_ = nullptr;
  std::atomic<bool> loggedIn_{false};

  // Guards serialCallback_; held while the session thread calls it.
  std::mutex serialMutex_;
  IZPTSerialCallback* serialCallback_ = nullptr;

  // Each thread holds a reference to the filter while it runs (win::Worker).
  win::Worker probe_{"zpt-probe"};
  win::Worker sessionThread_{"zpt-session"};
  std::atomic<std::uint32_t> previousFrameNumber_{0};
  std::atomic<std::uint64_t> framesReceived_{0};

  // Made by the constructor; the pins are owned by the base class's stream list.
  VideoPin* video_ = nullptr;
  AudioPin* audio_ = nullptr;
};

}  // namespace zpt
