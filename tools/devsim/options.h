#pragma once
// Command line of the device simulator.
#include <cstdint>
#include <string>

namespace devsim {

enum class Misbehaviour { None, SilentLogin, CloseMidMessage, Oversized, Malformed, Stall };

struct Options {
  std::string bind = "127.0.0.1";
  std::uint16_t port = 1852;
  std::string user = "root";
  std::string password = "wasp";
  std::string model = "K84M";
  std::string platform = "TUVA";
  std::string camera = "DEVSIM";
  int channels = 1;
  bool talkBack = true;
  std::string alias;           // relay mode: logins must carry this alias
  std::string video = "H264";  // H264, H264F (fields), MJPG, DX50, MP4S, none
  int width = 352;
  int height = 240;
  int fps = 15;
  int bitrateKbps = 1000;
  int frameType = 2;           // 1 key pictures only, 2 with 'P' pictures, 3 with 'B' pictures too
  std::string audio = "G726";  // A711, U711, G726, MPCM, IPCM, none
  int audioRate = 8000;
  int audioChannels = 1;
  double motionEvery = 0;  // seconds between motion switches, 0 off
  double inputEvery = 0;
  double serialEvery = 0;
  int maxViewers = 4;
  Misbehaviour misbehave = Misbehaviour::None;
  int misbehaveAfter = 5;  // video frames before misbehaving
  double seconds = 0;      // run time, 0 until a signal
  int resizeAfter = 0;     // per session: halve width and height after this many video frames, 0 never
  long maxFrames = 0;      // per session: stop the media after this many video frames, 0 never
  bool once = false;       // end when the first session ends
  std::string logFile;
  std::string talkbackOut;     // the uploads' sound data; FILE.voice their voice-frame data
  std::string sendTimesFile;   // per video frame: session, frame number, monotonic send time
  int tint = -1;               // 0xRRGGBB: the pictures' chroma is this colour's; -1 the test pattern's
  bool applySettings = false;  // VBIT, VRES and SFPS change the stream as a camera would
};

// Parses argv; on --help prints usage and sets exitCode 0; on an error prints it and sets 2.
// Returns false when the program should end with exitCode.
bool parseOptions(int argc, char** argv, Options& out, int& exitCode);

}  // namespace devsim
