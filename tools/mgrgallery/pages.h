#pragma once
// The gallery's pages. Each builds its windows, runs the steps, prints what it was asked to and
// returns the program's exit status.
#include <string>
#include <vector>

#include "actions.h"

namespace gallery {

struct Options {
  std::string page = "controls";
  std::string programDir;
  bool existing = false;
  bool noSchedule = false;
  unsigned mode = 0;
  bool viewOnly = false;
  std::string inFile, outFile, camsFile;
  std::vector<Action> steps;
  std::string answer;  // "ok", "cancel" or "" (stay open)
  std::string screenshot;
  bool layout = false;
  bool stay = false;  // keep the page open for outside input until stdin says "quit" or closes
  int pieAngle = 0;
  long long now = 0;  // the dialogs' clock (seconds since 1970), 0: the system's
  bool captionOn = false, micOn = false, mute = false;
};

int RunControlsPage(const Options& o);
int RunMenuPage(const Options& o);
int RunRecoptPage(const Options& o);
int RunZptdllPage(const Options& o);

// While the page stays open: reads commands from standard input ("screenshot FILE", "quit");
// returns when told to quit, stdin closes or the main window is closed.
int StayOpen(ui::Window* shown);

}  // namespace gallery
