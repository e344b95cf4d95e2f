// A real viewer control recording devsim's stream, its view dragged onto a real device tree:
// the recording is closed and renamed, ffprobe reads the final AVI, and its index counts the
// frames ffprobe counts.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "com/creation.h"
#include "com/dispatch.h"
#include "manager/core/cam_info.h"
#include "manager/core/recording_name.h"
#include "manager/ui/screen_drop_target.h"
#include "media/stock_filters.h"
#include "notify_recorder.h"
#include "recording/event_index_format.h"
#include "testing/commands.h"
#include "testing/devsim.h"
#include "ui/message_loop.h"
#include "ui/tree_view.h"
#include "viewerctrl/zpt_viewer_interfaces.h"
#include "win/drive_map.h"
#include "win/module_path.h"

namespace mgr {
namespace {

using namespace com;
namespace d = zpt::viewer_dispid;

std::int32_t AsI4(const VARIANT& v) {
  Variant out;
  return SUCCEEDED(VariantChangeType(&out, &v, 0, VT_I4)) ? out.lVal : -1;
}

// What the drop needs of a live-view cell, over a real viewer control.
class ControlCell : public RecordingCell {
 public:
  ControlCell(ComPtr<IDispatch> control, int view, CCamInfo* cam)
      : control_(std::move(control)), view_(view), cam_(cam) {}
  int ViewNumber() const override { return view_; }
  int State() const override {
    Variant v;
    EXPECT_EQ(invokeDispatch(control_.get(), d::OCXState, DISPATCH_PROPERTYGET, {}, &v), S_OK);
    return AsI4(v) & 0xFF;
  }
  CCamInfo* Camera() const override { return cam_; }
  int ChannelProperty() const override { return 1; }
  bool SuddenSave() const override { return false; }
  void SetSuddenSave(bool) override {}
  void SetEnableDIOEvent(bool) override {}
  void SetEnableMotionEvent(bool) override {}
  void SetDIOEventPostRecSec(int) override {}
  void SetMotionEventPostRecSec(int) override {}
  void SelectChannel(int c) override { Call(d::SelectChannel, {Variant(c)}); }
  bool PreviewCapture(const std::string& file) override { return Call(d::PreviewCapture, {Variant(file.c_str())}); }
  bool Capture(const std::string& file) override { return Call(d::Capture, {Variant(file.c_str())}); }
  bool Preview() override { return Call(d::Preview); }
  bool Stop() override { return Call(d::Stop); }
  void SetListenAudioVolume(int) override {}
  bool Call(DISPID id, std::initializer_list<Variant> args = {}) {
    Variant r;
    return SUCCEEDED(invokeDispatch(control_.get(), id, DISPATCH_METHOD, args, &r)) && r.vt == VT_BOOL &&
           r.boolVal != VARIANT_FALSE;
  }
  bool Running() const {
    Variant v;
    EXPECT_EQ(invokeDispatch(control_.get(), d::OCXState, DISPATCH_PROPERTYGET, {}, &v), S_OK);
    return (AsI4(v) & zpt::kStateRunning) != 0;
  }

 private:
  ComPtr<IDispatch> control_;
  int view_;
  CCamInfo* cam_;
};

class Host : public ViewWallHost {
 public:
  std::string SaveFolder() const override { return "save"; }
  void DetachCamera(RecordingCell&) override {}
  bool PumpMessages() override {
    ui::RunMessagesFor(1);
    return true;
  }
};

void RegisterLibrary(const std::string& path) {
  void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  auto fn = reinterpret_cast<HRESULT (*)()>(dlsym(lib, "DllRegisterServer"));
  ASSERT_NE(fn, nullptr);
  ASSERT_EQ(fn(), S_OK);
}

TEST(LiveDrop, ARecordingViewDroppedOnTheTreeLeavesAFinalRecordingWhoseIndexCountsItsFrames) {
  const std::string bin = win::programFolder();
  char t[] = "/tmp/mgr_live_XXXXXX";
  const std::string tmp = mkdtemp(t);
  setenv("ZPT_REGISTRY_FILE", (tmp + "/registry").c_str(), 1);
  media::registerStockFilters();
  ASSERT_NO_FATAL_FAILURE(RegisterLibrary(bin + "/libZPTNetSource.so"));
  ASSERT_NO_FATAL_FAILURE(RegisterLibrary(bin + "/libZPTViewerCtrl.so"));
  zpt::test::Devsim sim({"--video", "H264", "--audio", "none", "--fps", "15"});
  ASSERT_GT(sim.portNumber(), 0);
  // From here the program folder is the test's, for its Drives.ini.
  std::filesystem::create_directories(tmp + "/prog");
  std::filesystem::create_directories(tmp + "/d");
  std::ofstream(tmp + "/prog/Drives.ini") << "[Folders]\nD=" << tmp << "/d\n";
  setenv("ZPT_PROGRAM_DIR", (tmp + "/prog").c_str(), 1);

  ComPtr<IDispatch> control;
  ASSERT_EQ(createInstance(zpt::CLSID_ZPTViewerCtrl, control), S_OK);
  auto window = control.As<zpt::IZPTViewerWindow>();
  ASSERT_TRUE(window);
  std::intptr_t hwnd = 0;
  ASSERT_EQ(window->CreateControlWindow(0, 0, 0, 352, 240, &hwnd), S_OK);

  CCamInfo cam;
  cam.SetAddress("127.0.0.1");
  cam.SetPort(sim.portNumber());
  cam.SetChannel(1);
  std::strcpy(cam.m_saveDrive[0], "D:\\");
  cam.m_viewIndex[0] = 3;
  cam.m_displayFlag[0] = cam.m_saveFlag[0] = 1;
  ControlCell cell(control, 3, &cam);
  ASSERT_TRUE(cell.Call(d::PutAddress, {Variant("127.0.0.1"), Variant(sim.portNumber()), Variant("")}));
  ASSERT_TRUE(cell.Call(d::PutAccount, {Variant("root"), Variant("wasp")}));
  const std::string base = cam.MakeSavePath(nullptr, "save", 0, kNewRecordingPath);
  ASSERT_TRUE(cell.PreviewCapture(base + ".tmp"));
  ASSERT_TRUE(ui::RunMessagesUntil([&] { return cell.Running(); }, 15000));
  ui::RunMessagesFor(2000);  // a couple of seconds of pictures

  ui::Window main;
  main.MoveWindow(50, 50, 600, 400);
  auto* tree = new ui::TreeView(&main, 1042);
  tree->MoveWindow(0, 0, 150, 400);
  main.show();
  testing::FakeMainState state;
  state.drag = {&cell, true, false};
  Host host;
  CScreenDropTarget target(state, host, [&] { return tree; });
  const std::time_t dropped = std::time(nullptr);
  ASSERT_EQ(target.OnDrop(&main, {40, 200}), 1);
  EXPECT_EQ(cell.State(), 0);

  // The final pair carries the drop's time (a second may pass while it is handled).
  std::string avi, idx;
  for (std::time_t at = dropped; at <= dropped + 2 && avi.empty(); ++at) {
    std::string native;
    if (win::drives()->toNative(RecordingFileName(base, at, ".avi"), native) != win::ERROR_SUCCESS) continue;
    if (std::filesystem::exists(native)) {
      avi = native;
      EXPECT_EQ(win::drives()->toNative(RecordingFileName(base, at, ".idx"), idx), win::ERROR_SUCCESS);
    }
  }
  ASSERT_FALSE(avi.empty()) << "no final recording beside " << base;
  const std::string out = zpt::test::commandOutput(
      "ffprobe -v error -count_frames -select_streams v:0 -show_entries stream=codec_name,nb_read_frames "
      "-of default=nw=1 '" +
      avi + "' 2>&1");
  ASSERT_NE(out.find("codec_name=h264"), std::string::npos) << out;
  const int frames = std::atoi(out.c_str() + out.find("nb_read_frames=") + 15);
  EXPECT_GT(frames, 10) << out;
  std::ifstream in(idx, std::ios::binary);
  std::vector<std::uint8_t> head(recording::kEventIndexHeaderSize);
  ASSERT_TRUE(in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()))) << idx;
  const recording::EventIndexHeader h = recording::readEventIndexHeader(head.data());
  EXPECT_EQ(h.version, recording::kEventIndexVersion);
  EXPECT_EQ(static_cast<int>(h.frameCount), frames);
  window->DestroyControlWindow();
  unsetenv("ZPT_PROGRAM_DIR");
  std::filesystem::remove_all(tmp);
}

}  // namespace
}  // namespace mgr
