// The program's scripted driver: actions run on the real window as a person would do them
// (--do ACTION, one after another, each once the window is idle), message boxes answered OK
// and recorded, then --report lines and a --screenshot.
#pragma once

#include <string>
#include <vector>

#include "management/ui/main_dialog.h"
#include "ui/message_box.h"

namespace mqtprogram {

struct ScriptOptions {
  std::vector<std::string> actions;
  std::string user = "root", password = "wasp";
  std::string package, version, ipFile;
  int type = -1;
  bool factory = false;
  bool report = false;
  std::string screenshot;
  int timeoutS = 300;
};

class RecordingPrompter : public ui::Prompter {
 public:
  int Ask(ui::Window*, const std::string& text, const std::string&, unsigned) override {
    boxes.push_back(text);
    return ui::IDOK;
  }
  std::vector<std::string> boxes;
};

// Runs the actions (the Qt loop turns meanwhile); 0 when every action could run.
int RunScript(mqtui::MainDialog& window, const ScriptOptions& o, RecordingPrompter& prompter);
// key=value lines of the window's state.
void PrintReport(const mqtui::MainDialog& window, const RecordingPrompter& prompter);

}  // namespace mqtprogram
