// xfactorydefault (factory-default build), and the two applets that only answer 0.
#include <cstdio>
#include <cstring>

#include "device/platform/path_root.h"
#include "device/tool/applets.h"
#include "device/tool/settings_keeper.h"

namespace mqt {

int init_upgrade_main(int, char**) { return 0; }
int xbootenv_main(int, char**) { return 0; }

int xfactorydefault_main(int argc, char** argv) {
  if (argc != 2) {
    std::printf("'%s' usage : \n", argv[0]);
    std::printf("        <replace filename> \n");
    return 0;
  }
  FILE* list = std::fopen(devplat::devicePath(argv[1]).c_str(), "re");
  if (list == nullptr) return 0;
  char line[256];
  while (std::fgets(line, sizeof line, list) != nullptr) {
    if (line[0] == '[' || line[0] == '#') continue;
    char from[256], to[256];
    // The two names are copied in code: nothing from the list reaches a shell.
    if (std::sscanf(line, "%255s %255s", from, to) != 2) continue;
    if (copyKeepingAttributes(from, to) != 0) std::printf("copy %s -> %s failed\n", from, to);
  }
  std::fclose(list);
  return 0;
}

}  // namespace mqt
