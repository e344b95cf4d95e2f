// CDBViewer ("DB Viewer"): the counting lines of an IP-assignment file, as written.
#pragma once

#include <string>

#include "ui/dialog.h"

namespace mqtui {

class DbViewerDialog : public ui::Dialog {
 public:
  DbViewerDialog(ui::Window* parent, std::string fileName);

 protected:
  bool OnInitDialog() override;

 private:
  std::string fileName_;
};

}  // namespace mqtui
