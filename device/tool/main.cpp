// Entry point of one build; MQT_TOOL_BUILD and MQT_BUILD_STAMP come from the build.
#include <csignal>

#include "device/platform/sandbox_devices.h"
#include "device/tool/applet_table.h"
#include "device/tool/build_info.h"
#include "device/tool/traits.h"

int main(int argc, char** argv) {
  mqt::selectToolBuild(mqt::ToolBuild::MQT_TOOL_BUILD);
  mqt::setBuildStamp(MQT_BUILD_STAMP);
  devplat::installSandboxDevices();
  return mqt::toolMain(argc, argv, MQT_BUILD_STAMP);
}
