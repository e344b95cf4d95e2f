// ZPTSpaceMgr: started by the manager, ended by its events.
#include <string>
#include <vector>

#include "spacekeeper/space_keeper.h"

int main(int argc, char** argv) {
  return keeper::RunReportingFailure([&] {
    return keeper::RunSpaceKeeper(keeper::InstanceFromArgs(std::vector<std::string>(argv + 1, argv + argc)));
  });
}
