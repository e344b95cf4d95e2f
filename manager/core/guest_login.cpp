#include "manager/core/guest_login.h"

#include "viewerctrl/viewer_defaults.h"

namespace mgr {

std::string GuestLoginId() { return zpt::loadViewerAccountDefaults().id; }

}  // namespace mgr
