// The About box's values against the deliverables' own version notes, and its picture mode.
#include <QApplication>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "manager/app/about_dlg.h"
#include "ui/system_look.h"
#include "win/module_path.h"

namespace mgr {
namespace {

namespace fs = std::filesystem;

class About : public ::testing::Test {
 protected:
  void SetUp() override {
    char d[] = "/tmp/mgr-about-XXXXXX";
    ASSERT_NE(mkdtemp(d), nullptr);
    dir_ = d;
    setenv("ZPT_REGISTRY_FILE", (dir_ + "/registry").c_str(), 1);
    for (const char* name : {"ZPTNetSource.ax", "ZPTViewerCtrl.ocx"}) {
      void* lib = dlopen(win::modulePath(name).c_str(), RTLD_NOW | RTLD_LOCAL);
      ASSERT_NE(lib, nullptr) << dlerror();
      auto fn = reinterpret_cast<std::int32_t (*)()>(dlsym(lib, "DllRegisterServer"));
      ASSERT_NE(fn, nullptr);
      ASSERT_EQ(fn(), 0);
    }
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string dir_;
};

TEST_F(About, EachTabReadsItsModulesVersionNote) {
  CAboutDlg dlg(nullptr, dir_, ui::Rect::FromXYWH(0, 0, 1280, 1024));
  EXPECT_FALSE(dlg.HasPicture());
  struct Row {
    int tab;
    const char* original;
    const char* file;
  };
  for (const Row r : {Row{0, "ZPTViewerCtrl.ocx", "libZPTViewerCtrl.so"},
                      Row{1, "ZPTNetSource.ax", "libZPTNetSource.so"}, Row{2, "TOPQM.dll", "libTOPQM.so"}}) {
    std::array<std::string, 7> v;
    ASSERT_TRUE(dlg.ValuesOfTab(r.tab, v)) << r.tab;
    EXPECT_EQ(v[1], r.original);
    EXPECT_FALSE(v[4].empty());
    EXPECT_EQ(fs::path(v[6]).filename(), r.file);
  }
  std::array<std::string, 7> codec;
  ASSERT_TRUE(dlg.ValuesOfTab(3, codec));
  EXPECT_NE(codec[6].find("libavcodec.so"), std::string::npos);
  std::array<std::string, 7> talk;
  CAboutDlg::sendAudioVersion = [] { return std::array<int, 4>{4, 1, 0, 7}; };
  ASSERT_TRUE(dlg.ValuesOfTab(4, talk));
  CAboutDlg::sendAudioVersion = {};
  EXPECT_EQ(talk[4], "4. 1. 0. 7");
  EXPECT_EQ(talk[1], "ZPTSendAudio");
}

TEST_F(About, APictureInTheProgramFolderMakesTheSmallBoxCentredOnTheMonitor) {
  ASSERT_EQ(std::system(("convert -size 205x140 xc:'#336699' BMP3:" + dir_ + "/about.bmp").c_str()), 0);
  CAboutDlg dlg(nullptr, dir_, ui::Rect::FromXYWH(1280, 0, 1920, 1080));
  ASSERT_TRUE(dlg.HasPicture());
  ASSERT_TRUE(dlg.CreateModeless());
  EXPECT_EQ(dlg.WindowRect(), ui::Rect::FromXYWH(1280 + 960 - 102, 540 - 70, 205, 140));
  dlg.Destroy();
}

}  // namespace
}  // namespace mgr

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  ui::ApplyFixedLook();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
