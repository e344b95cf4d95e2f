#include "testing/commands.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

namespace zpt::test {

namespace {

int exitStatus(int rc) { return rc != -1 && WIFEXITED(rc) ? WEXITSTATUS(rc) : -1; }

}  // namespace

int run(const std::string& command) { return exitStatus(std::system(command.c_str())); }

std::string commandOutput(const std::string& command, int* status) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (p == nullptr) {
    if (status != nullptr) *status = -1;
    return out;
  }
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  const int rc = ::pclose(p);
  if (status != nullptr) *status = exitStatus(rc);
  return out;
}

bool haveTool(const std::string& name) { return run("command -v " + name + " >/dev/null 2>&1") == 0; }

}  // namespace zpt::test
