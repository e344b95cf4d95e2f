#pragma once
// The dialog pages: the manager's real main window (CQMXManagerDlg over the program folder's
// files, its space keeper, viewer controls and handlers) with one of its dialogs open on it,
// worked by scripted steps and printed.
#include <string>
#include <vector>

#include "dialog_actions.h"

namespace gallery {

struct DialogOptions {
  std::string page;    // addserver modifyserver settings savefolder password campanel channelselect
                       // indicator notice ptzpad talkchannel pleasewait
  std::string folder;  // the program folder (its files, libraries and registry)
  int instance = 1;
  int slot = 0;
  int division = 0;  // 0: the saved one
  bool noAudioDevice = false;
  std::string deviceHost;
  int devicePort = 0;
  int modelNumber = -1;
  int views = 1;
  std::vector<DialogAction> steps;
  std::string screenshot;
};

bool IsDialogPage(const std::string& page);
// Exit status: 0 shown (whatever it answered), 3 when the dialog could not be opened.
int RunDialogPage(const DialogOptions& o);

}  // namespace gallery
