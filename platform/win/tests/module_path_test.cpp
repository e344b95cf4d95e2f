#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "child_support.h"
#include "win/module_path.h"

namespace {

using namespace win;

class ProgramDirGuard {
 public:
  ProgramDirGuard() {
    if (const char* v = std::getenv("ZPT_PROGRAM_DIR")) old_ = v, had_ = true;
  }
  ~ProgramDirGuard() {
    if (had_) setenv("ZPT_PROGRAM_DIR", old_.c_str(), 1);
    else unsetenv("ZPT_PROGRAM_DIR");
  }

 private:
  std::string old_;
  bool had_ = false;
};

TEST(ModuleName, WindowsFileNamesMapToLinuxNames) {
  struct Case {
    const char* windows;
    const char* linux;
  } cases[] = {
      {"ZPTSpaceMgr.exe", "ZPTSpaceMgr"},
      {"QMXViewer2.EXE", "QMXViewer2"},
      {"gProbe.dll", "libgProbe.so"},
      {"TOPQM.DLL", "libTOPQM.so"},
      {"ZPTNetSource.ax", "libZPTNetSource.so"},
      {"ZPTViewerCtrl.ocx", "libZPTViewerCtrl.so"},
      {"QMXManager.ini", "QMXManager.ini"},
      {"sub\\ZPTSecure.dll", "sub\\libZPTSecure.so"},
      {".dll", ".dll"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(linuxModuleName(c.windows), c.linux) << c.windows;
}

TEST(ModulePath, ProgramFolderIsTheExecutablesUnlessOverridden) {
  ProgramDirGuard guard;
  char exe[PATH_MAX] = {};
  ASSERT_GT(readlink("/proc/self/exe", exe, sizeof exe - 1), 0);
  EXPECT_EQ(moduleFileName(), exe);

  unsetenv("ZPT_PROGRAM_DIR");
  std::string folder = std::string(exe).substr(0, std::string(exe).rfind('/'));
  EXPECT_EQ(programFolder(), folder);

  setenv("ZPT_PROGRAM_DIR", "/opt/zpt/bin/", 1);
  EXPECT_EQ(programFolder(), "/opt/zpt/bin");
  EXPECT_EQ(modulePath("gProbe.dll"), "/opt/zpt/bin/libgProbe.so");
  EXPECT_EQ(modulePath("ZPTSpaceMgr.exe"), "/opt/zpt/bin/ZPTSpaceMgr");
}

TEST(ModulePath, ALibraryFindsItsOwnFile) {
  ProgramDirGuard guard;
  std::string lib = std::string(ZPT_TEST_BIN_DIR) + "/libwin_probe_module.so";
  Module m;
  ASSERT_EQ(m.load(lib), ERROR_SUCCESS);
  auto probe = reinterpret_cast<const char* (*)()>(m.symbol("probe_module_file"));
  ASSERT_NE(probe, nullptr);
  char real[PATH_MAX];
  ASSERT_NE(realpath(lib.c_str(), real), nullptr);
  EXPECT_EQ(std::string(probe()), real);
  EXPECT_EQ(m.symbol("no_such_symbol"), nullptr);

  setenv("ZPT_PROGRAM_DIR", ZPT_TEST_BIN_DIR, 1);
  Module byName;
  EXPECT_EQ(byName.loadFromProgramFolder("win_probe_module.dll"), ERROR_SUCCESS);
  EXPECT_EQ(byName.loadFromProgramFolder("missing.dll"), ERROR_MOD_NOT_FOUND);
  EXPECT_FALSE(byName.loaded());
  EXPECT_EQ(byName.load("libwin_probe_module.so"), ERROR_INVALID_PARAMETER);  // no search path
}

}  // namespace
