// ZPTSpaceMgr: started by the manager, ended by its events.
#include <exception>
#include <string>
#include <vector>

#include "spacekeeper/space_keeper.h"

int main(int argc, char** argv) {
  try {
    return keeper::RunSpaceKeeper(keeper::InstanceFromArgs(std::vector<std::string>(argv + 1, argv + argc)));
  } catch (...) {
    return 0;  // ends quietly, as the manager expects
  }
}
