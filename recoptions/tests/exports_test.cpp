// libZPTDll.so loaded by its absolute path as a host loads it: exactly its five exports, the
// build number, null records, where OK writes by mode, cancel, view-only, the host's texts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "recoptions/save_records.h"
#include "recoptions/zptdll.h"
#include "ui/dialog.h"
#include "ui/message_box.h"

namespace recopt {
namespace {

class Boxes : public ui::Prompter {
 public:
  int Ask(ui::Window*, const std::string& text, const std::string& caption, unsigned flags) override {
    shown.push_back(caption + ": " + text + (flags & ui::MB_ICONERROR ? " (stop)" : ""));
    return ui::IDOK;
  }
  std::vector<std::string> shown;
};

class ExportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    handle = dlopen(ZPTDLL_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    show = reinterpret_cast<FnShowSaveDialog>(dlsym(handle, "fnShowSaveDialog"));
    showEx = reinterpret_cast<FnShowSaveDialogEx>(dlsym(handle, "fnShowSaveDialogEx"));
    ASSERT_TRUE(show && showEx);
    char t[] = "/tmp/zptdll_host_XXXXXX";
    dir = mkdtemp(t);
    std::filesystem::create_directories(dir + "/d");
    std::ofstream(dir + "/Drives.ini") << "[Folders]\nC=" << dir << "/d\n";
    setenv("ZPT_PROGRAM_DIR", dir.c_str(), 1);
    ui::SetPrompter(&boxes);
  }
  void TearDown() override {
    ui::SetPrompter(nullptr);
    unsetenv("ZPT_PROGRAM_DIR");
    std::filesystem::remove_all(dir);
    if (handle) dlclose(handle);
  }
  // Answers the library's dialog once it shows: `button` (IDOK / IDCANCEL), noting its caption.
  void AnswerWith(int button) {
    QTimer::singleShot(0, [this, button] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = dynamic_cast<ui::Dialog*>(w); d && d->id() == 6000 && d->isVisible()) {
          caption = d->windowTitle().toStdString();
          okText = d->GetItemText(ui::IDOK);
          d->Send(ui::WM_COMMAND, ui::MakeWParam(static_cast<std::uint16_t>(button), ui::BN_CLICKED), 0);
          return;
        }
      ADD_FAILURE() << "no dialog shown";
    });
  }
  static std::vector<std::uint8_t> Record(std::size_t size) {
    std::vector<std::uint8_t> r(size, 0);
    SaveOptionRecord o;
    o.cameraName = "Yard";
    o.driveRoot = "C:\\";
    o.fps = 12;
    o.eventFlags = 0xFF;
    WriteOptionRecord(o, r.data());
    if (size == kScheduleRecordBytes) {
      r[388] = 1;
      r[387] = 0x01;
      r[212] = 8;   // Monday 08:00
      r[268] = 10;  // .. 10:00
    }
    return r;
  }
  void* handle = nullptr;
  FnShowSaveDialog show = nullptr;
  FnShowSaveDialogEx showEx = nullptr;
  std::string dir, caption, okText;
  Boxes boxes;
};

TEST_F(ExportsTest, ExactlyFiveFunctionsAndTheBuildNumber) {
  FILE* p = popen("nm -D --defined-only '" ZPTDLL_PATH "'", "r");
  ASSERT_NE(p, nullptr);
  std::set<std::string> exported;
  char type[8], name[256];
  unsigned long long address;
  while (std::fscanf(p, "%llx %7s %255s", &address, type, name) == 3)
    if (std::strchr("TtWwDdBbRrVi", type[0]) && std::isupper(static_cast<unsigned char>(type[0])))
      exported.insert(name);
  pclose(p);
  EXPECT_EQ(exported, (std::set<std::string>{"fnShowSaveDialog", "fnShowSaveDialogEx", "GetBuildNumber",
                                             "GetDllBuildNumber", "udp_printf"}));
  auto dll = reinterpret_cast<FnGetDllBuildNumber>(dlsym(handle, "GetDllBuildNumber"));
  auto build = reinterpret_cast<FnGetBuildNumber>(dlsym(handle, "GetBuildNumber"));
  ASSERT_TRUE(dll && build);
  EXPECT_EQ(dll() >> 32, 232908u);
  EXPECT_EQ(dll() & 0xFFFFFFFFu, 1810670u);
  EXPECT_EQ(build("15:58:41", "Jan  7 2005", 232908), dll());
}

TEST_F(ExportsTest, NullRecordsAreRefusedWithABox) {
  std::vector<std::uint8_t> r = Record(kScheduleRecordBytes);
  EXPECT_EQ(show(0, 0, nullptr, r.data()), 0);
  EXPECT_EQ(show(0, 0, r.data(), nullptr), 0);
  EXPECT_EQ(boxes.shown, (std::vector<std::string>{"ERROR: ERROR : NULL Pointer ERROR (stop)",
                                                   "ERROR: ERROR : NULL Pointer ERROR (stop)"}));
}

TEST_F(ExportsTest, WhereOkWritesByMode) {
  struct Case {
    unsigned mode;
    int viewOnly;
    int button;
    int result;
    bool toIn, toOut;
  } cases[] = {
      {0, 0, ui::IDOK, 1, false, true},  {1, 0, ui::IDOK, 1, false, true},  {2, 0, ui::IDOK, 1, true, false},
      {3, 0, ui::IDOK, 1, false, true},  {4, 0, ui::IDOK, 1, true, false},  {2, 0, ui::IDCANCEL, 2, false, false},
      {2, 1, ui::IDOK, 1, false, false}, {7, 0, ui::IDOK, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.viewOnly) + "/" + std::to_string(c.button));
    const std::size_t size = c.mode == 1 ? kOptionRecordBytes : kScheduleRecordBytes;
    std::vector<std::uint8_t> in = Record(size), out(size, 0xEE);
    const std::vector<std::uint8_t> inBefore = in, outBefore = out;
    AnswerWith(c.button);
    EXPECT_EQ(show(c.mode, c.viewOnly, in.data(), out.data()), c.result);
    if (c.toOut) {
      EXPECT_NE(out, outBefore);
      EXPECT_EQ(ReadOptionRecord(out.data()).cameraName, "Yard");
      EXPECT_EQ(in, inBefore);
    } else if (c.toIn) {
      EXPECT_EQ(out, outBefore);
      EXPECT_EQ(in[204], 1);  // the schedule modes mark manual saving
    } else {
      EXPECT_EQ(in, inBefore);
      EXPECT_EQ(out, outBefore);
    }
  }
}

TEST_F(ExportsTest, TheHostsLanguageFileNamesTheDialog) {
  std::ofstream(dir + "/QMXManager.ini") << "[EnableMultiLang]\nMultiLang=1\n";
  std::ofstream(dir + "/QMXLanguage.ini") << "[Language]\n501=Jawohl\n506=Aufnahme\n";
  std::vector<std::uint8_t> in = Record(kScheduleRecordBytes), out(kScheduleRecordBytes, 0);
  AnswerWith(ui::IDCANCEL);
  EXPECT_EQ(show(0, 0, in.data(), out.data()), 2);
  EXPECT_EQ(caption, "Aufnahme");
  EXPECT_EQ(okText, "Jawohl");
}

}  // namespace
}  // namespace recopt
