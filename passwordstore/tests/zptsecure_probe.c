/* Runs libZPTSecure.so calls from the command line and prints each result, space-separated:
 *   zptsecure_probe init FOLDER | enabled | enable N | admin P | write P C | lancard | text R ...
 * Written in C: it is also the test that the library's header compiles as C. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "passwordstore/zptsecure.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* cmd = argv[i];
    const int hasArg = i + 1 < argc, hasTwo = i + 2 < argc;
    int result = -1;
    if (!strcmp(cmd, "init") && hasArg) result = InitQlvSecure(argv[++i]);
    else if (!strcmp(cmd, "enabled")) result = IsEnablePasswd();
    else if (!strcmp(cmd, "enable") && hasArg) result = EnablePasswd(atoi(argv[++i]));
    else if (!strcmp(cmd, "admin") && hasArg) result = IsAdmin(argv[++i]);
    else if (!strcmp(cmd, "write") && hasTwo) result = WritePasswd(argv[i + 1], argv[i + 2]), i += 2;
    else if (!strcmp(cmd, "lancard")) result = IsLanCard();
    else if (!strcmp(cmd, "text") && hasArg) {
      ++i;
      printf(i + 1 < argc ? "[%s] " : "[%s]\n", ZptSecureResultText(atoi(argv[i])));
      continue;
    } else {
      fprintf(stderr, "zptsecure_probe: bad command %s\n", cmd);
      return 2;
    }
    printf(i + 1 < argc ? "%d " : "%d\n", result);
  }
  return 0;
}
