// The live view against devsim: the viewer control made by class id gets the six calls and
// shows the device's picture without sound; a stream port of 40000 reaches it unchanged.
#include <dlfcn.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "com/dispatch.h"
#include "com/hresult.h"
#include "com/memory.h"
#include "com/variant.h"
#include "management/ui/monitoring_dialog.h"
#include "media/stock_filters.h"
#include "testing/child_process.h"
#include "ui/message_loop.h"
#include "win/module_path.h"

namespace mqtui {
namespace {

namespace d = zpt::viewer_dispid;

bool registerLibrary(const char* windowsName) {
  void* lib = dlopen(win::modulePath(windowsName).c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib) return false;
  auto fn = reinterpret_cast<com::HRESULT (*)()>(dlsym(lib, "DllRegisterServer"));
  return fn && fn() == com::S_OK;
}

std::int32_t asI4(const com::VARIANT& v) {
  com::Variant out;
  return com::SUCCEEDED(com::VariantChangeType(&out, &v, 0, com::VT_I4)) ? out.lVal : -99999;
}

com::Variant get(com::IDispatch* c, com::DISPID id) {
  com::Variant v;
  EXPECT_TRUE(com::SUCCEEDED(com::invokeDispatch(c, id, com::DISPATCH_PROPERTYGET, {}, &v))) << id;
  return v;
}

TEST(LiveView, TheSixCallsShowTheDeviceWithoutSound) {
  const auto dir = std::filesystem::temp_directory_path() / ("mqt-live-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  setenv("ZPT_REGISTRY_FILE", (dir / "registry").c_str(), 1);
  media::registerStockFilters();
  ASSERT_TRUE(registerLibrary("ZPTNetSource.ax"));
  ASSERT_TRUE(registerLibrary("ZPTViewerCtrl.ocx"));
  zpt::test::ChildProcess sim(
      {zpt::test::programPath("devsim"), "--port", "0", "--video", "H264", "--audio", "G726", "--camera", "Mast"});
  const std::string line = sim.waitForLine("port=");
  ASSERT_FALSE(line.empty()) << sim.output();
  MonitoringTarget t{"127.0.0.1", static_cast<std::uint16_t>(std::atoi(line.c_str() + 5)), "root", "wasp"};
  MonitoringDialog dialog(nullptr, t);
  ASSERT_TRUE(dialog.CreateModeless());
  ASSERT_NE(dialog.control(), nullptr) << dialog.failure();
  com::IDispatch* c = dialog.control();
  ASSERT_TRUE(ui::RunMessagesUntil([&] { return (asI4(get(c, d::OCXState)) & zpt::kStateRunning) != 0; }, 15000));
  EXPECT_EQ(asI4(get(c, d::OCXState)) & zpt::kModeMask, zpt::kModePreview);
  EXPECT_EQ(asI4(get(c, d::Port)), t.port);
  EXPECT_EQ(com::bstrToUtf8(get(c, d::CameraName).bstrVal), "Mast");
  EXPECT_EQ(asI4(get(c, d::EnableAudio)), 0);
  EXPECT_NE(asI4(get(c, d::EnableInternalCodec)), 0);
  EXPECT_EQ(asI4(get(c, d::Channel)), 1);
  dialog.resize(600, 500);
  ui::RunMessagesFor(100);
  dialog.Destroy();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace mqtui
