#pragma once
// The applet table of this build and the multi-call entry: the name the tool is started under
// picks the applet; any other name prints the banner with the build stamp and the applet list.
#include <string>
#include <vector>

namespace mqt {

struct Applet {
  const char* name;
  int (*run)(int argc, char** argv);
};

// The table of the selected build, ended by an entry without a name.
const Applet* appletTable();
std::vector<std::string> appletNames();

// The process entry of every build: always 0 (an applet reports failure by its text).
int toolMain(int argc, char** argv, const char* buildStamp);

}  // namespace mqt
