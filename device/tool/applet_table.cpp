#include "device/tool/applet_table.h"

#include <cstdio>
#include <cstring>

#include "device/tool/applets.h"
#include "device/tool/traits.h"

namespace mqt {

namespace {
// Both tables from the one list, in its order.
const Applet kPlain[] = {
#define MQT_APPLET(name, function) {#name, function},
#define MQT_APPLET_FD(name, function)
#include "device/tool/applets.def"
#undef MQT_APPLET
#undef MQT_APPLET_FD
    {nullptr, nullptr}};
const Applet kFactoryDefault[] = {
#define MQT_APPLET(name, function) {#name, function},
#define MQT_APPLET_FD(name, function) {#name, function},
#include "device/tool/applets.def"
#undef MQT_APPLET
#undef MQT_APPLET_FD
    {nullptr, nullptr}};
}  // namespace

const Applet* appletTable() { return toolTraits().factoryDefaultApplet ? kFactoryDefault : kPlain; }

std::vector<std::string> appletNames() {
  std::vector<std::string> names;
  for (const Applet* a = appletTable(); a->name != nullptr; ++a) names.emplace_back(a->name);
  return names;
}

int toolMain(int argc, char** argv, const char* buildStamp) {
  if (argc < 1 || argv == nullptr || argv[0] == nullptr) return 0;
  const char* slash = std::strrchr(argv[0], '/');
  if (slash != nullptr) argv[0] = const_cast<char*>(slash + 1);
  for (const Applet* a = appletTable(); a->name != nullptr; ++a) {
    if (std::strcmp(a->name, argv[0]) == 0) {
      a->run(argc, argv);
      std::fflush(stdout);
      return 0;
    }
  }
  std::printf("MQT ver. 1.0.0 (%s) multi-call binary\n", buildStamp);
  std::printf("usage : [function] [arguments]...\n\ncurrently defined functions:\n");
  const char* sep = "";
  for (const Applet* a = appletTable(); a->name != nullptr; ++a) {
    std::printf("%s%s", sep, a->name);
    sep = ", ";
  }
  std::printf("\n");
  return 0;
}

}  // namespace mqt
