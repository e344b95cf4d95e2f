#include "viewerctrl/viewer_classes.h"

#include <string>
#include <vector>

#include "com/guid.h"
#include "viewerctrl/dispatch_members.h"
#include "viewerctrl/registration.h"
#include "viewerctrl/viewer_control.h"
#include "viewerctrl/zpt_viewer_interfaces.h"

namespace zpt {

std::span<const com::ClassEntry> viewerClasses() {
  static const std::vector<com::ClassEntry> table = [] {
    const std::string name = viewerString(1);
    const std::string key = "CLSID\\%CLSID%";
    const std::string progId = kViewerProgId;
    std::vector<com::ClassValue> v = com::inprocServerValues(name, "Apartment");
    for (com::ClassValue c :
         std::vector<com::ClassValue>{{key + "\\ProgID", "", progId},
                                      {key + "\\Control", "", std::string()},
                                      {key + "\\MiscStatus", "", std::string("0")},
                                      {key + "\\MiscStatus\\1", "", std::to_string(kViewerMiscStatus)},
                                      {key + "\\TypeLib", "", com::guidToString(LIBID_ZPTVIEWERCTRLLib)},
                                      {key + "\\Version", "", std::string("1.0")},
                                      {key + "\\ToolboxBitmap32", "", std::string("%MODULE%, 1")},
                                      {progId, "", name},
                                      {progId + "\\CLSID", "", std::string("%CLSID%")}})
      v.push_back(std::move(c));
    return std::vector<com::ClassEntry>{
        {CLSID_ZPTViewerCtrl, name, &CZPTViewerCtrlCtrl::create, std::move(v), {key, progId}}};
  }();
  return table;
}

}  // namespace zpt
