// The links the build makes beside each tool build (from applets.def) are exactly the applets
// the code of that build lists (from the same file).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "device/tool/applet_table.h"
#include "device/tool/traits.h"

namespace mqt {
namespace {

TEST(AppletLinks, EachBuildsLinksAreItsApplets) {
  const char* dir = std::getenv("ZPT_PROGRAM_DIR");
  ASSERT_NE(dir, nullptr);
  struct Row {
    ToolBuild build;
    const char* folder;
  };
  for (const Row& row : {Row{ToolBuild::Kirvan, "mqttool-kirvan"}, Row{ToolBuild::Tuva, "mqttool-tuva"},
                         Row{ToolBuild::TuvaFactoryDefault, "mqttool-tuva-fd"},
                         Row{ToolBuild::KirvanFactoryDefault, "mqttool-kirvan-fd"}}) {
    selectToolBuild(row.build);
    const auto names = appletNames();
    const std::set<std::string> listed(names.begin(), names.end());
    std::set<std::string> linked;
    for (const auto& e : std::filesystem::directory_iterator(std::string(dir) + "/../device-tool/" + row.folder))
      linked.insert(e.path().filename().string());
    EXPECT_EQ(linked, listed) << row.folder;
  }
  selectToolBuild(ToolBuild::Kirvan);
}

}  // namespace
}  // namespace mqt
