#pragma once
// streamprobe's recording options: record through the real feeder, recorder thread and writers
// while probing.
#include <cstdint>
#include <memory>
#include <string>

#include "netsource/netlib/stream_session.h"

namespace streamprobe {

struct RecordOptions {
  std::string file;               // --record FILE
  bool index = false;             // --index: FILE up to its last dot + ".idx"
  bool audio = false;             // --record-audio
  std::string eventMode;          // --event-mode motion|dio
  std::uint32_t postSeconds = 0;  // --post-seconds N
  std::string videoMd5File;       // --video-md5 FILE: MD5 of every video frame received, one a line
};

extern const char kRecordUsage[];

// Handles argv[i] when it is a recording option (i moves past its value). Returns false when
// argv[i] is not one; ok tells whether its value was good.
bool parseRecordOption(int argc, char** argv, int& i, RecordOptions& o, bool& ok);

class ProbeRecorder {
 public:
  explicit ProbeRecorder(const RecordOptions& options);
  ~ProbeRecorder();
  // Starts the recorder for the logged-in session; false with a message when it cannot.
  bool start(const netlib::DeviceInfoBlock& device);
  // One step result of the session: video and audio go to the feeder.
  void onStep(const netlib::StreamSession& session, std::uint32_t word);
  // Stops the recorder and prints recorded_video=N recorded_audio=N; false when it failed.
  bool finish();

  struct State;

 private:
  std::unique_ptr<State> s_;
};

}  // namespace streamprobe
