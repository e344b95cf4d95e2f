#pragma once
// The scripted driver's command line: QMXViewer [--storage DIR] [--date Y-M-D] then steps run in
// order on the real windows.
#include <string>
#include <vector>

namespace viewer::app {

struct DriverStep {
  enum Kind {
    List,
    Open,
    Speed,
    Play,
    Pause,
    Jump,
    Forward,
    Rewind,
    ToLast,
    Zoom,
    Snapshot,
    Events,
    Key,
    Delete,
    Screenshot,
    DragToScreen,
    DragToTree
  };
  Kind kind;
  int screen = -1;     // -1: the selected screen
  double number = 0;   // seconds, rate, fraction or percent
  std::string text;    // a path, key name or file
  bool toEnd = false;  // Play: stop waiting once no screen plays any more
};

struct DriverOptions {
  std::string storage;  // empty: the settings' storage path
  bool hasDate = false;
  int year = 0, month = 0, day = 0;
  std::vector<DriverStep> steps;
  bool help = false;
};

// False, with the reason, for a command line the driver does not take.
bool parseDriverOptions(int argc, char** argv, DriverOptions* out, std::string* error);
const char* driverUsage();

}  // namespace viewer::app
