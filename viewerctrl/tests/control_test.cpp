// The control created by class id from libZPTViewerCtrl.so, driven by dispatch id, with the real
// source filter against devsim on loopback; events heard through the connection point.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <QColor>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "com/class_table.h"
#include "com/connection_point.h"
#include "com/creation.h"
#include "com/running_objects.h"
#include "media/class_ids.h"
#include "media/graph_interfaces.h"
#include "media/stock_filters.h"
#include "netsource/filter/zpt_source_interfaces.h"
#include "testing/commands.h"
#include "testing/devsim.h"
#include "testing/temp_dir.h"
#include "ui/message_loop.h"
#include "ui/messaging.h"
#include "ui/report_list.h"
#include "ui/window.h"
#include "viewerctrl/about_dialog.h"
#include "viewerctrl/registration.h"
#include "viewerctrl/viewer_classes.h"
#include "viewerctrl/zpt_viewer_interfaces.h"
#include "win/module_path.h"
#include "win/registry.h"

namespace zpt {
namespace {

using namespace com;
namespace d = viewer_dispid;
namespace ev = viewer_event;
using test::commandOutput;
using test::Devsim;

struct Fired {
  DISPID id;
  std::vector<Variant> args;  // in declared order
};

// A host's event sink: records every event by dispatch id.
class Sink : public Object<IDispatch> {
 public:
  std::vector<Fired> fired;
  HRESULT GetTypeInfoCount(unsigned* n) override { return *n = 0, S_OK; }
  HRESULT GetIDsOfNames(REFIID, const OLECHAR* const*, unsigned, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, std::uint16_t, DISPPARAMS* p, VARIANT*, EXCEPINFO*, unsigned*) override {
    Fired f{id, {}};
    for (unsigned i = p->cArgs; i-- > 0;) {
      f.args.emplace_back();
      // A by-reference argument lives only during the call: keep its value.
      if (p->rgvarg[i].vt & VT_BYREF) EXPECT_EQ(VariantChangeType(&f.args.back(), &p->rgvarg[i], 0, VT_I4), S_OK);
      else EXPECT_EQ(VariantCopy(&f.args.back(), &p->rgvarg[i]), S_OK);
    }
    fired.push_back(std::move(f));
    return S_OK;
  }
  int count(DISPID id) const {
    int n = 0;
    for (auto& f : fired) n += f.id == id;
    return n;
  }
  const Fired* first(DISPID id) const {
    for (auto& f : fired)
      if (f.id == id) return &f;
    return nullptr;
  }
  int indexOf(DISPID id) const {
    for (std::size_t i = 0; i < fired.size(); ++i)
      if (fired[i].id == id) return int(i);
    return -1;
  }
};

std::int32_t asI4(const VARIANT& v) {
  Variant out;
  return SUCCEEDED(VariantChangeType(&out, &v, 0, VT_I4)) ? out.lVal : -99999;
}

void registerLibrary(const char* windowsName) {
  void* lib = dlopen(win::modulePath(windowsName).c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  auto fn = reinterpret_cast<HRESULT (*)()>(dlsym(lib, "DllRegisterServer"));
  ASSERT_NE(fn, nullptr);
  ASSERT_EQ(fn(), S_OK);
}

class ViewerControl : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.ok());
    dir_ = folder_.path();
    setenv("ZPT_REGISTRY_FILE", (dir_ + "/registry").c_str(), 1);
    media::registerStockFilters();
    registerLibrary("ZPTNetSource.ax");
    registerLibrary("ZPTViewerCtrl.ocx");
  }
  void TearDown() override {
    if (window_) (void)window_->DestroyControlWindow();  // a test may have taken it down already
    window_ = {};
    if (point_) (void)point_->Unadvise(cookie_);  // a test may have ended the advice already
    point_ = {};
    control_ = {};
  }
  void createControl() {
    ASSERT_EQ(createInstance(CLSID_ZPTViewerCtrl, control_), S_OK);
    auto container = control_.As<IConnectionPointContainer>();
    ASSERT_TRUE(container);
    ASSERT_EQ(container->FindConnectionPoint(DIID_DZPTViewerCtrlEvents, point_.put()), S_OK);
    sink_ = makeObject<Sink>();
    ASSERT_EQ(point_->Advise(sink_.get(), &cookie_), S_OK);
  }
  void createWindow() {
    window_ = control_.As<IZPTViewerWindow>();
    ASSERT_TRUE(window_);
    std::intptr_t hwnd = 0;
    ASSERT_EQ(window_->CreateControlWindow(0, 0, 0, 352, 240, &hwnd), S_OK);
    ASSERT_NE(hwnd, 0);
  }
  Variant get(DISPID id) {
    Variant v;
    EXPECT_EQ(invokeDispatch(control_.get(), id, DISPATCH_PROPERTYGET, {}, &v), S_OK) << id;
    return v;
  }
  std::string text(DISPID id) { return bstrToUtf8(get(id).bstrVal); }
  std::int32_t number(DISPID id) { return asI4(get(id)); }
  // The text of the control's caption bar, "" without one.
  std::string captionText() {
    std::intptr_t hwnd = 0;
    EXPECT_EQ(window_->GetControlWindow(&hwnd), S_OK);
    ui::Window* w = ui::Window::FromHandle(ui::HWND(hwnd));
    if (!w) return "";
    for (ui::Window* child : w->findChildren<ui::Window*>(Qt::FindDirectChildrenOnly))
      if (!child->IsDestroyed() && child->isVisible() && !child->Text().empty()) return child->Text();
    return "";
  }
  bool hasFilter(const char16_t* name) {
    auto g = graph();
    ComPtr<media::IBaseFilter> f;
    return g && SUCCEEDED(g->FindFilterByName(name, f.put())) && f;
  }
  void openWindow() {
    ASSERT_NO_FATAL_FAILURE(createControl());
    ASSERT_NO_FATAL_FAILURE(createWindow());
  }
  // A control with its window, for a device that did start.
  void openWindowFor(const Devsim& sim) {
    ASSERT_GT(sim.portNumber(), 0);
    ASSERT_NO_FATAL_FAILURE(openWindow());
  }
  void aimAt(std::int32_t port, const char* password = "wasp") {
    ASSERT_TRUE(call(d::PutAddress, {Variant("127.0.0.1"), Variant(port), Variant("")}));
    ASSERT_TRUE(call(d::PutAccount, {Variant("root"), Variant(password)}));
  }
  void startPreview(std::int32_t port) {
    ASSERT_NO_FATAL_FAILURE(aimAt(port));
    ASSERT_TRUE(call(d::Preview));
    ASSERT_TRUE(waitFor(ev::FPSChanged));
  }
  void put(DISPID id, Variant v) { ASSERT_EQ(invokeDispatch(control_.get(), id, DISPATCH_PROPERTYPUT, {v}), S_OK); }
  bool call(DISPID id, std::initializer_list<Variant> args = {}) {
    Variant r;
    EXPECT_EQ(invokeDispatch(control_.get(), id, DISPATCH_METHOD, args, &r), S_OK) << id;
    return r.vt == VT_BOOL && r.boolVal != VARIANT_FALSE;
  }
  bool waitFor(DISPID event, int count = 1, int ms = 15000) {
    return ui::RunMessagesUntil([&] { return sink_->count(event) >= count; }, ms);
  }
  // The running graph, as a graph editor finds it.
  ComPtr<media::IMediaEventSink> graphEvents() { return queryInterface<media::IMediaEventSink>(graph().get()); }
  ComPtr<media::IGraphBuilder> graph() {
    ComPtr<IRunningObjectTable> table;
    EXPECT_EQ(GetRunningObjectTable(0, table.put()), S_OK);
    for (const std::string& name : runningObjectNames()) {
      if (name.find("FilterGraph") == std::string::npos) continue;
      ComPtr<IMoniker> m;
      const std::u16string item = toUtf16(name.substr(1));
      EXPECT_EQ(CreateItemMoniker(u"!", item.c_str(), m.put()), S_OK);
      ComPtr<IUnknown> object;
      if (SUCCEEDED(table->GetObject(m.get(), object.put()))) return queryInterface<media::IGraphBuilder>(object.get());
    }
    return {};
  }

  test::TempDir folder_{"zpt_viewerctrl"};
  std::string dir_;
  ComPtr<IDispatch> control_;
  ComPtr<IConnectionPoint> point_;
  ComPtr<Sink> sink_;
  ComPtr<IZPTViewerWindow> window_;
  DWORD cookie_ = 0;
};

TEST_F(ViewerControl, ANewControlHasTheBuiltInDefaultsAndNeedsAWindowForAMode) {
  createControl();
  EXPECT_EQ(text(d::IPAddress), "192.168.1.11");
  EXPECT_EQ(number(d::Port), 1852);
  EXPECT_EQ(text(d::ID), "plumb");
  EXPECT_EQ(text(d::Password), "plumb");
  EXPECT_EQ(number(d::BkColor), 0x808080);
  EXPECT_NE(number(d::EnableSaveIDX), 0);
  EXPECT_NE(number(d::EnableInternalCodec), 0);
  EXPECT_EQ(number(d::OCXState), 0);
  EXPECT_EQ(get(d::hWnd).intPtrVal, 0);

  // Names resolve case-insensitively to the fixed ids.
  const std::u16string name = u"previewcapture";
  const OLECHAR* names[] = {name.c_str()};
  DISPID id = 0;
  ASSERT_EQ(control_->GetIDsOfNames(GUID_NULL, names, 1, 0, &id), S_OK);
  EXPECT_EQ(id, d::PreviewCapture);

  EXPECT_FALSE(call(d::Capture, {Variant("")}));
  EXPECT_EQ(sink_->fired.size(), 0u);  // an empty name raises nothing
  EXPECT_FALSE(call(d::Preview));
  EXPECT_FALSE(call(d::PreviewCapture, {Variant("/tmp/x.avi")}));
  EXPECT_EQ(sink_->count(ev::ServerError), 2);
  EXPECT_TRUE(
      call(d::SetScreenUserMode, {Variant(std::int32_t(1)), Variant(std::int32_t(2)), Variant(std::int32_t(3)),
                                  Variant(std::int32_t(4)), Variant(std::int32_t(1)), Variant(std::int16_t(0))}));
  // Without the filter the pass-through calls that need it fail; the account is only stored.
  EXPECT_FALSE(call(d::PutServerFPS, {Variant(std::int16_t(10))}));
  EXPECT_FALSE(call(d::PutFrameResolution, {Variant(std::int32_t(480)), Variant(std::int32_t(704))}));
  EXPECT_TRUE(call(d::PutAccount, {Variant("admin"), Variant("secret")}));
  EXPECT_EQ(text(d::ID), "admin");
  EXPECT_EQ(invokeDispatch(control_.get(), d::hWnd, DISPATCH_PROPERTYPUT, {Variant::handle(5)}), DISP_E_MEMBERNOTFOUND);
}

TEST_F(ViewerControl, TheRestrictedAccountComesFromASetting) {
  win::Registry reg;
  ASSERT_EQ(reg.SetString(win::RegRoot::LocalMachine, "Software\\ZPT\\ZPTViewerCtrl", "DefaultID", "viewer"),
            win::RegStatus::Ok);
  createControl();
  EXPECT_EQ(text(d::ID), "viewer");
  EXPECT_EQ(text(d::Password), "plumb");
}

TEST_F(ViewerControl, PreviewAgainstADeviceReportsTheStreamInOrder) {
  Devsim sim({"--video", "H264", "--audio", "none", "--fps", "10", "--camera", "Gate", "--motion-every", "1"});
  ASSERT_NO_FATAL_FAILURE(openWindowFor(sim));
  EXPECT_EQ(text(d::IPAddress), "192.168.1.11");  // the window's creation put the defaults
  ASSERT_NO_FATAL_FAILURE(aimAt(sim.portNumber()));
  put(d::MotionEventPostRecSec, Variant(std::int32_t(5)));
  put(d::EnableMotionEvent, Variant(true));
  put(d::CaptionData, Variant(std::int16_t(0x61)));
  put(d::ViewNum, Variant(std::int16_t(3)));
  ASSERT_TRUE(call(d::Preview));
  EXPECT_EQ(number(d::OCXState), kModePreview);  // waits for the device before building
  ASSERT_TRUE(waitFor(ev::FPSChanged));
  EXPECT_EQ(number(d::OCXState), kModePreview | kStateRunning);
  EXPECT_EQ(text(d::CameraName), "Gate");
  EXPECT_GT(number(d::FrameWidth), 0);
  const std::string caption = captionText();
  EXPECT_EQ(caption.rfind("# 3  /", 0), 0u) << caption;
  EXPECT_EQ(caption.substr(caption.size() - 5), "/Gate") << caption;
  const int size = sink_->indexOf(ev::VideoSizeChanged), login = sink_->indexOf(ev::LoginSuccess),
            fps = sink_->indexOf(ev::FPSChanged);
  ASSERT_GE(size, 0);
  ASSERT_GE(login, 0);
  EXPECT_LT(size, login);
  EXPECT_LT(login, fps);
  EXPECT_GT(asI4(sink_->first(ev::FPSChanged)->args[0]), 0);
  EXPECT_EQ(number(d::MotionEventPostRecSec), 5);
  EXPECT_EQ(number(d::DIOEventPostRecSec), 0);
  EXPECT_FALSE(text(d::CameraModel).empty());
  ASSERT_TRUE(waitFor(ev::MotionStart));
  ASSERT_EQ(sink_->first(ev::MotionStart)->args.size(), 2u);
  // The filter refuses a new address while it streams; the control keeps the old one.
  EXPECT_FALSE(call(d::PutAddress, {Variant("127.0.0.2"), Variant(sim.portNumber()), Variant("")}));
  EXPECT_EQ(text(d::IPAddress), "127.0.0.1");

  EXPECT_TRUE(call(d::Stop));
  EXPECT_EQ(number(d::OCXState), 0);
  EXPECT_EQ(number(d::FPSEvent), 0);
  EXPECT_EQ(text(d::CameraName), "");
  EXPECT_EQ(captionText(), "");  // the bar goes with the graph
}

std::string ffprobeStream(const std::string& file, const char* stream) {
  return commandOutput("ffprobe -v error -count_frames -select_streams " + std::string(stream) +
                       " -show_entries stream=codec_name,nb_read_frames,sample_rate -of default=nw=1 " + file +
                       " 2>&1");
}

TEST_F(ViewerControl, PreviewCaptureRecordsWhatFfprobeReads) {
  Devsim sim({"--video", "H264", "--audio", "G726", "--fps", "15"});
  ASSERT_NO_FATAL_FAILURE(openWindowFor(sim));
  ASSERT_NO_FATAL_FAILURE(aimAt(sim.portNumber()));
  put(d::EnableAudio, Variant(true));
  const std::string file = dir_ + "/take.avi";
  ASSERT_TRUE(call(d::PreviewCapture, {Variant(file)}));
  EXPECT_EQ(number(d::OCXState), kModePreviewCapture | 0x700);
  ASSERT_TRUE(waitFor(ev::FPSChanged, 3));
  EXPECT_EQ(number(d::OCXState), kModePreviewCapture | 0x700 | kStateRunning);
  EXPECT_EQ(text(d::FileName), file);
  EXPECT_TRUE(call(d::Stop));
  const std::string out = ffprobeStream(file, "v:0");
  EXPECT_NE(out.find("codec_name=h264"), std::string::npos) << out;
  const auto at = out.find("nb_read_frames=");
  ASSERT_NE(at, std::string::npos) << out;
  EXPECT_GT(std::atoi(out.c_str() + at + 15), 10) << out;
  // The sound was recorded too, with its rate.
  const std::string sound = ffprobeStream(file, "a:0");
  EXPECT_NE(sound.find("sample_rate=8000"), std::string::npos) << sound;
}

TEST_F(ViewerControl, CaptureWhileCapturingOnlySwitchesTheFile) {
  Devsim sim({"--video", "H264", "--audio", "none", "--fps", "15"});
  ASSERT_NO_FATAL_FAILURE(openWindowFor(sim));
  ASSERT_NO_FATAL_FAILURE(aimAt(sim.portNumber()));
  const std::string first = dir_ + "/first.avi", second = dir_ + "/second.avi";
  ASSERT_TRUE(call(d::Capture, {Variant(first)}));
  ASSERT_TRUE(ui::RunMessagesUntil([&] { return (number(d::OCXState) & kStateRunning) != 0; }, 10000));
  EXPECT_EQ(number(d::OCXState), kModeCapture | kStateRunning);
  EXPECT_EQ(sink_->count(ev::VideoSizeChanged), 1);
  ui::RunMessagesFor(2500);
  ASSERT_TRUE(call(d::Capture, {Variant(second)}));
  EXPECT_EQ(number(d::OCXState), kModeCapture | kStateRunning);
  EXPECT_EQ(text(d::FileName), second);
  ui::RunMessagesFor(2500);
  EXPECT_TRUE(call(d::Stop));
  EXPECT_EQ(sink_->count(ev::StreamStopped), 0);
  for (const std::string& file : {first, second}) {
    const std::string out = ffprobeStream(file, "v:0");
    const auto at = out.find("nb_read_frames=");
    ASSERT_NE(at, std::string::npos) << file << ": " << out;
    EXPECT_GT(std::atoi(out.c_str() + at + 15), 5) << file << ": " << out;
  }
}

TEST_F(ViewerControl, ARecordingIntoAMissingFolderFailsWithItsReason) {
  Devsim sim({"--video", "H264", "--audio", "none", "--fps", "15"});
  ASSERT_NO_FATAL_FAILURE(openWindowFor(sim));
  ASSERT_NO_FATAL_FAILURE(aimAt(sim.portNumber()));
  ASSERT_TRUE(call(d::PreviewCapture, {Variant(dir_ + "/no/such/folder/take.avi")}));
  ASSERT_TRUE(waitFor(ev::RecordingFailed));
  EXPECT_EQ(asI4(sink_->first(ev::RecordingFailed)->args[0]), 3);  // path not found
  // The picture goes on without the recording.
  const int fps = sink_->count(ev::FPSChanged);
  ASSERT_TRUE(waitFor(ev::FPSChanged, fps + 2));
  EXPECT_EQ(sink_->count(ev::StreamStopped), 0);
}

TEST_F(ViewerControl, AFullDiskIsReportedAsDiskFull) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
  const std::string disk = dir_ + "/disk";
  ASSERT_EQ(std::system(("mkdir -p " + disk + " && mount -t tmpfs -o size=256k tmpfs " + disk).c_str()), 0);
  struct Unmount {
    std::string path;
    ~Unmount() { std::system(("umount -l " + path).c_str()); }
  } unmount{disk};
  Devsim sim({"--video", "H264", "--audio", "none", "--fps", "25", "--bitrate", "2000"});
  ASSERT_NO_FATAL_FAILURE(openWindowFor(sim));
  ASSERT_NO_FATAL_FAILURE(aimAt(sim.portNumber()));
  ASSERT_TRUE(call(d::Capture, {Variant(disk + "/take.avi")}));
  ASSERT_TRUE(waitFor(ev::DiskFull, 1, 20000));
  EXPECT_TRUE(call(d::Stop));
}

TEST_F(ViewerControl, PreviewCaptureWhilePreviewingKeepsTheGraphAndPreviewKeepsThePicture) {
  Devsim sim({"--video", "H264", "--audio", "none", "--fps", "15"});
  ASSERT_NO_FATAL_FAILURE(openWindowFor(sim));
  ASSERT_NO_FATAL_FAILURE(startPreview(sim.portNumber()));
  const std::string file = dir_ + "/take.avi";
  ASSERT_TRUE(call(d::PreviewCapture, {Variant(file)}));
  EXPECT_EQ(number(d::OCXState), kModePreviewCapture | kStateRunning);
  const int fpsBefore = sink_->count(ev::FPSChanged);
  ASSERT_TRUE(waitFor(ev::FPSChanged, fpsBefore + 2));  // the picture goes on
  ASSERT_TRUE(call(d::Preview));
  EXPECT_EQ(number(d::OCXState), kModePreview | kStateRunning);
  ASSERT_TRUE(waitFor(ev::FPSChanged, fpsBefore + 3));
  EXPECT_EQ(sink_->count(ev::StreamStopped), 0);
  EXPECT_TRUE(call(d::Stop));
}

TEST_F(ViewerControl, ARefusedLoginEndsWithStreamStopped) {
  Devsim sim({"--video", "H264", "--audio", "none"});
  ASSERT_NO_FATAL_FAILURE(openWindowFor(sim));
  ASSERT_NO_FATAL_FAILURE(aimAt(sim.portNumber(), "wrong"));
  ASSERT_TRUE(call(d::Preview));
  ASSERT_TRUE(waitFor(ev::StreamStopped));
  const Fired* fail = sink_->first(ev::LoginFail);
  ASSERT_NE(fail, nullptr);
  EXPECT_EQ(asI4(fail->args[0]), 2);
  EXPECT_LT(sink_->indexOf(ev::LoginFail), sink_->indexOf(ev::StreamStopped));
  EXPECT_EQ(number(d::OCXState), 0);
}

TEST_F(ViewerControl, NoDeviceAtTheAddressGivesSocketErrorThenStreamStopped) {
  ASSERT_NO_FATAL_FAILURE(openWindow());
  ASSERT_TRUE(call(d::PutAddress, {Variant("127.0.0.1"), Variant(std::int32_t(1)), Variant("")}));
  ASSERT_TRUE(call(d::Preview));
  ASSERT_TRUE(waitFor(ev::StreamStopped));
  EXPECT_GE(sink_->count(ev::SocketError) + sink_->count(ev::ServerError), 1);
  EXPECT_EQ(number(d::OCXState), 0);
}

// Graph events as the filter posts them, put into the running graph by hand.
TEST_F(ViewerControl, GraphEventsBecomeEventsAndProperties) {
  Devsim sim({"--video", "H264", "--audio", "none", "--fps", "10"});
  ASSERT_NO_FATAL_FAILURE(openWindowFor(sim));
  ASSERT_NO_FATAL_FAILURE(startPreview(sim.portNumber()));
  auto sink = graphEvents();
  ASSERT_TRUE(sink);
  EXPECT_EQ(sink->Notify(EC_ZPT_MOTION_START, 5, 2), S_OK);
  EXPECT_EQ(sink->Notify(EC_ZPT_BITRATE_CHANGED, 0x12345, 0), S_OK);
  EXPECT_EQ(sink->Notify(EC_ZPT_NO_SIGNAL, 3, 1), S_OK);
  EXPECT_EQ(sink->Notify(EC_ERRORABORT, 0x1234, 0), S_OK);
  EXPECT_EQ(sink->Notify(EC_ERRORABORT, LONG_PTR(std::int32_t(0x80070070)), 0), S_OK);
  EXPECT_EQ(sink->Notify(EC_ZPT_FRAME_TYPE_CHANGED, 0x10002, 0), S_OK);
  ASSERT_TRUE(waitFor(ev::FrameTypeChanged));
  const Fired* motion = nullptr;
  for (auto& f : sink_->fired)
    if (f.id == ev::MotionStart && asI4(f.args[0]) == 2 && asI4(f.args[1]) == 5) motion = &f;
  EXPECT_NE(motion, nullptr);
  const Fired* bitrate = nullptr;
  const Fired* signal = nullptr;
  for (auto& f : sink_->fired) {
    if (f.id == ev::MPEG4BitRateChanged && asI4(f.args[0]) == 0x2345) bitrate = &f;
    if (f.id == ev::NoSignal && asI4(f.args[0]) == 3) signal = &f;
  }
  ASSERT_NE(bitrate, nullptr);
  EXPECT_EQ(bitrate->args[0].vt, VT_I2);  // narrower than declared; the host converts
  EXPECT_EQ(asI4(bitrate->args[0]), 0x2345);
  ASSERT_NE(signal, nullptr);
  EXPECT_EQ(signal->args[1].vt, VT_BOOL);
  EXPECT_NE(asI4(signal->args[1]), 0);
  EXPECT_EQ(sink_->count(ev::DiskFull), 1);
  EXPECT_EQ(number(d::MPEGFrameType), 2);
  EXPECT_EQ(sink_->count(ev::GetAudioVolume), 0);

  EXPECT_EQ(sink->Notify(EC_STREAM_ERROR_STOPPED, 0, 0), S_OK);
  ASSERT_TRUE(waitFor(ev::StreamStopped));
  EXPECT_EQ(number(d::OCXState), 0);
}

TEST_F(ViewerControl, PassThroughMethodsCheckTheirValuesBeforeTheFilter) {
  ASSERT_NO_FATAL_FAILURE(openWindow());
  struct Row {
    DISPID id;
    std::vector<Variant> args;
    bool want;
  };
  // Without a session the filter refuses camera control; the checks before it still hold.
  const Row rows[] = {
      {d::PutCamCtlStringEx,
       {Variant(std::int16_t(1)), Variant(std::int16_t(1)), Variant("0G"), Variant(std::int16_t(1))},
       false},
      {d::PutCamCtlStringEx,
       {Variant(std::int16_t(1)), Variant(std::int16_t(1)), Variant("0a"), Variant(std::int16_t(4000))},
       false},
      {d::SetScreenMode, {Variant(std::int32_t(0x020506)), Variant(std::int32_t(0x0304))}, false},
      {d::SetScreenMode, {Variant(std::int32_t(9)), Variant(std::int32_t(0))}, false},
      {d::SetScreenUserMode,
       {Variant(std::int32_t(0)), Variant(std::int32_t(0)), Variant(std::int32_t(0)), Variant(std::int32_t(0)),
        Variant(std::int32_t(0)), Variant(std::int16_t(0))},
       true},
      {d::SelectChannel, {Variant(std::int16_t(2))}, true},
      {d::PutFrameResolution, {Variant(std::int32_t(480)), Variant(std::int32_t(704))}, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    Variant result;
    std::vector<Variant> reversed(r.args.rbegin(), r.args.rend());
    DISPPARAMS p;
    p.cArgs = unsigned(reversed.size());
    p.rgvarg = reversed.data();
    unsigned argError = 0;
    ASSERT_EQ(control_->Invoke(r.id, GUID_NULL, 0, DISPATCH_METHOD, &p, &result, nullptr, &argError), S_OK);
    EXPECT_EQ(result.boolVal != VARIANT_FALSE, r.want);
  }
  // A changed address waits for the next mode call; the filter refuses none while idle.
  EXPECT_TRUE(call(d::PutAddress, {Variant("10.0.0.2"), Variant(std::int32_t(8000)), Variant("")}));
  EXPECT_EQ(text(d::IPAddress), "10.0.0.2");
  EXPECT_EQ(number(d::Port), 8000);
}

TEST_F(ViewerControl, SerialBytesFromTheDeviceArriveAsAnEvent) {
  Devsim sim({"--video", "H264", "--audio", "none", "--fps", "10", "--serial-every", "0.5"});
  ASSERT_NO_FATAL_FAILURE(openWindowFor(sim));
  ASSERT_NO_FATAL_FAILURE(startPreview(sim.portNumber()));
  ASSERT_TRUE(waitFor(ev::SerialDataReceived));
  const Fired* serial = sink_->first(ev::SerialDataReceived);
  ASSERT_EQ(serial->args.size(), 4u);
  const std::int32_t type = asI4(serial->args[1]);
  EXPECT_TRUE(type == 232 || type == 485) << type;
  EXPECT_GT(asI4(serial->args[2]), 0);
  EXPECT_LE(asI4(serial->args[2]), 1024);
  EXPECT_EQ(serial->args[3].vt, VT_INT_PTR);
}

// The filter's session thread hands serial data to the control's callback; a control that
// goes away while the data keeps coming must be out of the filter's reach first (ASan tells).
TEST_F(ViewerControl, ControlsDestroyedWhileSerialDataArrivesAreNeverCalledAfterwards) {
  Devsim sim({"--video", "MJPG", "--audio", "none", "--fps", "25", "--serial-every", "0.01"});
  ASSERT_GT(sim.portNumber(), 0);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    ASSERT_NO_FATAL_FAILURE(openWindow());
    ASSERT_NO_FATAL_FAILURE(aimAt(sim.portNumber()));
    ASSERT_TRUE(call(d::Preview));
    ASSERT_TRUE(waitFor(ev::SerialDataReceived, 1, 10000));
    // Gone at once, with the session still streaming: no Stop first.
    EXPECT_EQ(point_->Unadvise(cookie_), S_OK);
    point_ = {};
    window_ = {};
    control_ = {};
    sink_ = {};
  }
}

TEST_F(ViewerControl, ANewPictureSizeInPreviewRebuildsTheGraph) {
  Devsim sim({"--video", "H264", "--audio", "none", "--fps", "15", "--width", "352", "--height", "240",
              "--resize-after", "20"});
  ASSERT_NO_FATAL_FAILURE(openWindowFor(sim));
  ASSERT_NO_FATAL_FAILURE(startPreview(sim.portNumber()));
  ASSERT_TRUE(waitFor(ev::VideoSizeChanged, 2));
  const int resized = int(sink_->fired.size());
  EXPECT_NE(number(d::FrameWidth), 352);
  // The picture goes on at the new size.
  ASSERT_TRUE(ui::RunMessagesUntil(
      [&] {
        for (std::size_t i = std::size_t(resized); i < sink_->fired.size(); ++i)
          if (sink_->fired[i].id == ev::FPSChanged && asI4(sink_->fired[i].args[0]) > 0) return true;
        return false;
      },
      15000));
  EXPECT_EQ(number(d::OCXState), kModePreview | kStateRunning);
  EXPECT_EQ(sink_->count(ev::StreamStopped), 0);
}

// What a person sees: the control's window, grabbed as it is painted, shows the picture under
// the caption bar, where an idle control shows only its background colour.
TEST_F(ViewerControl, TheWindowShowsThePictureUnderTheCaptionBar) {
  Devsim sim({"--video", "H264", "--audio", "none", "--fps", "15", "--width", "352", "--height", "240"});
  ASSERT_NO_FATAL_FAILURE(openWindowFor(sim));
  put(d::BkColor, Variant(std::int32_t(0x0000FF)));  // red
  put(d::CaptionData, Variant(std::int16_t(0x21)));
  std::intptr_t hwnd = 0;
  ASSERT_EQ(window_->GetControlWindow(&hwnd), S_OK);
  ui::Window* w = ui::Window::FromHandle(ui::HWND(hwnd));
  ASSERT_NE(w, nullptr);
  const QImage idle = w->grab().toImage();
  EXPECT_EQ(idle.pixelColor(176, 120), QColor(255, 0, 0));
  ASSERT_NO_FATAL_FAILURE(startPreview(sim.portNumber()));
  ASSERT_TRUE(waitFor(ev::FPSChanged, 2));
  const QImage live = w->grab().toImage();
  int notBackground = 0;
  for (int y = 40; y < 240; y += 10)
    for (int x = 0; x < 352; x += 10) notBackground += live.pixelColor(x, y) != QColor(255, 0, 0);
  EXPECT_GT(notBackground, 500);  // nearly all of the 700 samples
  const int bar = 352 / (352 / 35 + 10);
  const QColor face = live.pixelColor(200, bar / 2);
  for (int x = 150; x < 340; x += 20) EXPECT_EQ(live.pixelColor(x, 1), face) << x;  // one plain bar
  if (const char* keep = std::getenv("VIEWERCTRL_SCREENSHOT")) live.save(QString::fromUtf8(keep));
  // Into full screen and back: TRUE each time the switch is done.
  EXPECT_TRUE(call(d::ToggleFullScreen));
  ui::RunMessagesFor(100);
  EXPECT_TRUE(call(d::ToggleFullScreen));
  EXPECT_TRUE(call(d::Stop));
  EXPECT_FALSE(call(d::ToggleFullScreen));  // no video window any more
}

// Several controls in one host, each against its own device, each hearing only its own stream.
TEST_F(ViewerControl, ControlsInOneHostKeepTheirStreamsApart) {
  struct Cell {
    std::unique_ptr<Devsim> sim;
    ComPtr<IDispatch> control;
    ComPtr<IConnectionPoint> point;
    ComPtr<Sink> sink;
    DWORD cookie = 0;
  };
  std::vector<Cell> cells(4);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    Cell& c = cells[i];
    c.sim = std::make_unique<Devsim>(std::vector<std::string>{"--video", "H264", "--audio", "none", "--fps", "10",
                                                              "--camera", "Cam" + std::to_string(i)});
    ASSERT_GT(c.sim->portNumber(), 0);
    ASSERT_EQ(createInstance(CLSID_ZPTViewerCtrl, c.control), S_OK);
    ASSERT_EQ(c.control.As<IConnectionPointContainer>()->FindConnectionPoint(DIID_DZPTViewerCtrlEvents, c.point.put()),
              S_OK);
    c.sink = makeObject<Sink>();
    ASSERT_EQ(c.point->Advise(c.sink.get(), &c.cookie), S_OK);
    std::intptr_t hwnd = 0;
    ASSERT_EQ(c.control.As<IZPTViewerWindow>()->CreateControlWindow(0, 0, 0, 176, 120, &hwnd), S_OK);
    Variant r;
    EXPECT_EQ(invokeDispatch(c.control.get(), d::PutAddress, DISPATCH_METHOD,
                             {Variant("127.0.0.1"), Variant(c.sim->portNumber()), Variant("")}, &r),
              S_OK);
    EXPECT_EQ(invokeDispatch(c.control.get(), d::PutAccount, DISPATCH_METHOD, {Variant("root"), Variant("wasp")}, &r),
              S_OK);
    EXPECT_EQ(invokeDispatch(c.control.get(), d::Preview, DISPATCH_METHOD, {}, &r), S_OK);
  }
  ASSERT_TRUE(ui::RunMessagesUntil(
      [&] {
        for (auto& c : cells)
          if (c.sink->count(ev::FPSChanged) < 2) return false;
        return true;
      },
      20000));
  for (std::size_t i = 0; i < cells.size(); ++i) {
    Cell& c = cells[i];
    const Fired* name = c.sink->first(ev::CameraName);
    ASSERT_NE(name, nullptr) << i;
    EXPECT_EQ(bstrToUtf8(name->args[0].bstrVal), "Cam" + std::to_string(i));
    EXPECT_EQ(c.sink->count(ev::CameraName), 1) << i;
    EXPECT_EQ(c.control.As<IZPTViewerWindow>()->DestroyControlWindow(), S_OK);
    EXPECT_EQ(c.point->Unadvise(c.cookie), S_OK);
  }
}

TEST_F(ViewerControl, KeysReachTheHostAsStockEvents) {
  ASSERT_NO_FATAL_FAILURE(openWindow());
  std::intptr_t hwnd = 0;
  ASSERT_EQ(window_->GetControlWindow(&hwnd), S_OK);
  ui::SendMessage(ui::HWND(hwnd), ui::WM_KEYDOWN, 'F', 0);
  ui::SendMessage(ui::HWND(hwnd), ui::WM_KEYUP, 'F', 0);
  const Fired* up = sink_->first(ev::KeyUp);
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(asI4(up->args[0]), 'F');
  EXPECT_EQ(sink_->count(ev::KeyDown), 1);
}

TEST_F(ViewerControl, SnapshotsGiveThePictureShown) {
  Devsim sim({"--video", "H264", "--audio", "none", "--fps", "10", "--width", "352", "--height", "240"});
  ASSERT_NO_FATAL_FAILURE(openWindowFor(sim));
  const std::string file = dir_ + "/shot.bmp";
  EXPECT_FALSE(call(d::FileSnapShot, {Variant(file)}));  // nothing shown yet
  ASSERT_NO_FATAL_FAILURE(startPreview(sim.portNumber()));
  ASSERT_TRUE(ui::RunMessagesUntil([&] { return call(d::FileSnapShot, {Variant(file)}); }, 10000));
  const std::string seen = commandOutput("identify -format '%m %w %h' " + file + " 2>&1");
  EXPECT_EQ(seen.rfind("BMP", 0), 0u) << seen;
  EXPECT_NE(seen.find(" 352 240"), std::string::npos) << seen;

  std::int32_t size = 0, none = 0;
  EXPECT_FALSE(call(d::BufSnapShot, {Variant::byRef(&none), Variant::byRef(&size)}));
  ASSERT_GT(size, 40);
  std::vector<std::int32_t> buffer(std::size_t(size) / 4 + 1);
  std::int32_t shortSize = size - 1;
  EXPECT_FALSE(call(d::BufSnapShot, {Variant::byRef(buffer.data()), Variant::byRef(&shortSize)}));
  EXPECT_EQ(shortSize, size);
  std::int32_t fullSize = size;
  EXPECT_TRUE(call(d::BufSnapShot, {Variant::byRef(buffer.data()), Variant::byRef(&fullSize)}));
  EXPECT_EQ(buffer[0], 40);  // the bitmap's own header, no file header
  EXPECT_TRUE(call(d::Stop));
  EXPECT_FALSE(call(d::FileSnapShot, {Variant(dir_ + "/after.bmp")}));
}

TEST_F(ViewerControl, TheDecoderIsTheGraphsUnlessTheFilterDecodes) {
  Devsim sim({"--video", "H264", "--audio", "none", "--fps", "10"});
  ASSERT_NO_FATAL_FAILURE(openWindowFor(sim));
  put(d::EnableInternalCodec, Variant(false));
  ASSERT_NO_FATAL_FAILURE(startPreview(sim.portNumber()));
  EXPECT_TRUE(hasFilter(u"FFDSHOW MPEG-4 Video Decoder"));
  EXPECT_TRUE(hasFilter(u"Video Mixing Renderer 9"));
  EXPECT_TRUE(hasFilter(u"ZPT MPEG4 source Filter"));
  EXPECT_EQ(number(d::EnableInternalCodec), 0);
  EXPECT_TRUE(call(d::Stop));
}

TEST_F(ViewerControl, WithoutADecoderTheFilterDecodesAndTheRendererSearchStartsAtSeven) {
  Devsim sim({"--video", "H264", "--audio", "none", "--fps", "10"});
  auto noFfdshow = ClassOverride::hide(media::CLSID_FfdshowVideoDecoder);
  ASSERT_NO_FATAL_FAILURE(openWindowFor(sim));
  put(d::EnableInternalCodec, Variant(false));
  ASSERT_NO_FATAL_FAILURE(startPreview(sim.portNumber()));
  EXPECT_FALSE(hasFilter(u"FFDSHOW MPEG-4 Video Decoder"));
  EXPECT_TRUE(hasFilter(u"Video Mixing Renderer 7"));
  EXPECT_NE(number(d::EnableInternalCodec), 0);
}

// The sound chain: the ACM wrapper only for codings other than PCM and the two ADPCMs.
class ViewerControlSound : public ViewerControl {
 public:
  void run(const char* audio, std::int32_t outType, bool acm) {
    Devsim sim({"--video", "H264", "--audio", audio, "--fps", "10"});
    ASSERT_NO_FATAL_FAILURE(openWindowFor(sim));
    put(d::EnableAudio, Variant(true));
    put(d::AudioOutType, Variant(outType));
    put(d::ListenAudioVolume, Variant(std::int32_t(-1500)));
    ASSERT_NO_FATAL_FAILURE(startPreview(sim.portNumber()));
    EXPECT_EQ(number(d::OCXState), kModePreview | kStateListenAudio | kStateRunning);
    EXPECT_TRUE(hasFilter(u"DSound Audio Renderer"));
    EXPECT_EQ(hasFilter(u"ACM Wrapper"), acm);
    ASSERT_TRUE(waitFor(ev::LoginSuccess));
    EXPECT_NE(number(d::EnableAudio), 0);  // read back: a sound renderer is in place
    EXPECT_EQ(number(d::ListenAudioVolume), -1500);
  }
};

TEST_F(ViewerControlSound, PcmNeedsNoAcmWrapper) { run("A711", 1, false); }
TEST_F(ViewerControlSound, G726GetsTheAcmWrapper) { run("G726", 4, true); }

TEST_F(ViewerControl, TheAboutBoxListsTheVersionsOfBothModules) {
  AboutDialog about;
  ASSERT_TRUE(about.CreateModeless());
  EXPECT_EQ(about.GetItemText(IDC_ABOUT_VERSION).rfind("ZPTViewerCtrl ActiveX Control, Version ", 0), 0u);
  EXPECT_GT(about.GetItemText(IDC_ABOUT_VERSION).size(), std::string("ZPTViewerCtrl ActiveX Control, Version ").size());
  auto* list = about.ItemAs<ui::ReportList>(IDC_ABOUT_LIST);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetItemCount(), 9);
  EXPECT_EQ(list->GetItemText(0, 0), "Description");
  EXPECT_EQ(list->GetItemText(0, 1), "ZPTViewerCtrl ActiveX Control module");
  EXPECT_EQ(list->GetItemText(1, 1), "ZPTViewerCtrl.ocx");
  EXPECT_EQ(list->GetItemText(8, 0), "File Path");
  EXPECT_NE(list->GetItemText(8, 1).find("libZPTViewerCtrl.so"), std::string::npos);
  EXPECT_EQ(list->GetItemText(4, 0), "Company Name");
  EXPECT_FALSE(list->GetItemText(4, 1).empty());
  EXPECT_EQ(list->GetItemText(7, 0), "Copyright");
  EXPECT_EQ(list->GetItemText(7, 1).rfind("Copyright (C) ", 0), 0u);
  about.showTab(1);
  EXPECT_EQ(list->GetItemText(1, 1), "ZPTNetSource.ax");
  EXPECT_EQ(list->GetItemText(0, 1), "ZPTNet H.264 Source Filter");
  // The system's decoder library carries no version information: the list stays empty.
  about.showTab(2);
  EXPECT_EQ(list->GetItemCount(), 0);
  about.EndDialog(ui::IDOK);
}

// The library's class table is what its registration wrote, makes the control, and names the
// keys its unregistration removes.
TEST_F(ViewerControl, TheClassTableMakesTheControlAndIsWhatRegistrationWrote) {
  const auto table = viewerClasses();
  ASSERT_EQ(table.size(), 1u);
  const com::ClassEntry& e = table[0];
  EXPECT_EQ(e.clsid, CLSID_ZPTViewerCtrl);
  ComPtr<IClassFactory> factory;
  ASSERT_EQ(com::getClassObject(table, e.clsid, IClassFactory::iid, factory.putVoid()), S_OK);
  ComPtr<IDispatch> made;
  EXPECT_EQ(factory->CreateInstance(nullptr, IDispatch::iid, made.putVoid()), S_OK);
  EXPECT_TRUE(made);
  made = {};
  win::Registry reg(dir_ + "/registry");
  std::string module;
  ASSERT_EQ(
      reg.GetString(win::RegRoot::ClassesRoot, "CLSID\\" + guidToString(e.clsid) + "\\InprocServer32", "", module),
      win::RegStatus::Ok);
  for (const com::ClassValue& v : e.values) {
    ASSERT_TRUE(v.text) << v.key;  // the control's values are all text
    std::string got;
    const std::string key = com::expandClassText(v.key, e, module);
    EXPECT_EQ(reg.GetString(win::RegRoot::ClassesRoot, key, v.name, got), win::RegStatus::Ok) << key;
    EXPECT_EQ(got, com::expandClassText(*v.text, e, module)) << key << " " << v.name;
  }
  void* lib = dlopen(win::modulePath("ZPTViewerCtrl.ocx").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr);
  auto unregister = reinterpret_cast<HRESULT (*)()>(dlsym(lib, "DllUnregisterServer"));
  ASSERT_EQ(unregister(), S_OK);
  win::Registry after(dir_ + "/registry");
  for (const std::string& k : e.ownedKeys)
    EXPECT_FALSE(after.KeyExists(win::RegRoot::ClassesRoot, com::expandClassText(k, e, module))) << k;
}

TEST_F(ViewerControl, UnregisteringRemovesTheClassAndAnUnreadableModuleSaysSo) {
  void* lib = dlopen(win::modulePath("ZPTViewerCtrl.ocx").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr);
  auto unregister = reinterpret_cast<HRESULT (*)()>(dlsym(lib, "DllUnregisterServer"));
  ASSERT_EQ(unregister(), S_OK);
  ComPtr<IDispatch> none;
  EXPECT_TRUE(FAILED(createInstance(CLSID_ZPTViewerCtrl, none)));
  // Registered at a path that holds no module: the rows say so and give the path.
  ASSERT_EQ(registerViewerServer(dir_ + "/missing.so"), S_OK);
  AboutDialog about;
  ASSERT_TRUE(about.CreateModeless());
  auto* list = about.ItemAs<ui::ReportList>(IDC_ABOUT_LIST);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetItemCount(), 9);
  EXPECT_EQ(list->GetItemText(0, 1), "Read error");
  EXPECT_EQ(list->GetItemText(7, 1), "Read error");
  EXPECT_EQ(list->GetItemText(8, 1), dir_ + "/missing.so");
  about.EndDialog(ui::IDOK);
}

}  // namespace
}  // namespace zpt
