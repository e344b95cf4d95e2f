// Runs libZPTSecure.so calls from the command line and prints each result, space-separated:
//   zptsecure_probe init FOLDER | enabled | enable N | admin P | write P C | lancard ...
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "passwordstore/zptsecure.h"

int main(int argc, char **argv) {
  for (int i = 1; i < argc; ++i) {
    const char *cmd = argv[i];
    const bool hasArg = i + 1 < argc, hasTwo = i + 2 < argc;
    int result = -1;
    if (!std::strcmp(cmd, "init") && hasArg) result = InitQlvSecure(argv[++i]);
    else if (!std::strcmp(cmd, "enabled")) result = IsEnablePasswd();
    else if (!std::strcmp(cmd, "enable") && hasArg) result = EnablePasswd(std::atoi(argv[++i]));
    else if (!std::strcmp(cmd, "admin") && hasArg) result = IsAdmin(argv[++i]);
    else if (!std::strcmp(cmd, "write") && hasTwo) result = WritePasswd(argv[i + 1], argv[i + 2]), i += 2;
    else if (!std::strcmp(cmd, "lancard")) result = IsLanCard();
    else {
      std::fprintf(stderr, "zptsecure_probe: bad command %s\n", cmd);
      return 2;
    }
    std::printf(i + 1 < argc ? "%d " : "%d\n", result);
  }
  return 0;
}
