// The page as a graph editor's property frame drives it, over a stand-in filter: connection,
// the values shown, what each "set" and camera button calls, dirtiness and references.
#include <gtest/gtest.h>
#include <unistd.h>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "com/memory.h"
#include "fake_source_filter.h"
#include "netsource/filter/property_page.h"
#include "testing/temp_dir.h"
#include "ui/buttons.h"
#include "ui/choice_controls.h"
#include "ui/keys.h"
#include "ui/messaging.h"
#include "ui/value_controls.h"
#include "ui/window_hooks.h"

using namespace zpt;
using namespace zpt::page_id;
using zpt::test::FakeSourceFilter;

namespace {

class CountingSite : public com::Object<com::IPropertyPageSite> {
 public:
  int changes = 0;
  HRESULT OnStatusChange(com::DWORD) override { return ++changes, com::S_OK; }
};

class PageObject : public ::testing::Test {
 public:  // the case tables drive the page through these
  void SetUp() override {
    ASSERT_TRUE(folder_.ok());
    dir_ = folder_.path();
    setenv("ZPT_REGISTRY_FILE", (dir_ + "/registry").c_str(), 1);
    filter_ = com::ComPtr<FakeSourceFilter>::adopt(new FakeSourceFilter);
    ASSERT_EQ(createPropertyPage(com::IPropertyPage::iid, page_.putVoid()), com::S_OK);
    frame_ = new ui::Window();
    frame_->resize(700, 480);
    frame_->show();
  }
  void TearDown() override {
    page_ = {};
    delete frame_.data();
    filter_ = {};
  }
  // Connects the stand-in and opens the page in the frame.
  void open() {
    com::IUnknown* objects[] = {filter_->unknown()};
    ASSERT_EQ(page_->SetObjects(1, objects), com::S_OK);
    const com::RECT r{10, 20, 10 + PropertyPageDialog::width(), 20 + PropertyPageDialog::height()};
    ASSERT_EQ(page_->Activate(com::PageWindow(frame_->hwnd()), &r, com::FALSE), com::S_OK);
    dialog_ = static_cast<PropertyPage*>(page_.get())->dialog();
    ASSERT_NE(dialog_, nullptr);
  }
  // As a person changes a control: the change, then its notification.
  void notify(int id, int code) {
    ui::SendMessage(dialog_->hwnd(), ui::WM_COMMAND, ui::MakeWParam(std::uint16_t(id), std::uint16_t(code)), 0);
  }
  void type(int id, const std::string& text) {
    dialog_->SetItemText(id, text);
    notify(id, ui::EN_CHANGE);
  }
  void pick(int id, int item) {
    dialog_->ItemAs<ui::ComboBox>(id)->SetCurSel(item);
    notify(id, ui::CBN_SELCHANGE);
  }
  void mouse(int id, QEvent::Type type) {
    QWidget* face = dialog_->ItemAs<ui::BitmapButton>(id)->inner();
    const QPoint at(face->width() / 2, face->height() / 2);
    const bool press = type == QEvent::MouseButtonPress;
    QMouseEvent e(type, at, face->mapToGlobal(at), Qt::LeftButton, press ? Qt::LeftButton : Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(face, &e);
  }

  zpt::test::TempDir folder_{"zpt_filter_pageobj"};
  std::string dir_;
  com::ComPtr<FakeSourceFilter> filter_;
  com::ComPtr<com::IPropertyPage> page_;
  QPointer<ui::Window> frame_;
  PropertyPageDialog* dialog_ = nullptr;
};

}  // namespace

TEST_F(PageObject, AnObjectWithoutBothInterfacesIsRefused) {
  struct Case {
    bool config, audio;
  } cases[] = {{false, false}, {true, false}, {false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.config) + std::to_string(c.audio));
    filter_->offerConfig = c.config;
    filter_->offerAudio = c.audio;
    const com::ULONG before = filter_->refCount();
    com::IUnknown* objects[] = {filter_->unknown()};
    EXPECT_EQ(page_->SetObjects(1, objects), com::E_NOINTERFACE);
    EXPECT_EQ(filter_->refCount(), before);  // nothing kept
    const com::RECT r{0, 0, 100, 100};
    EXPECT_EQ(page_->Activate(com::PageWindow(frame_->hwnd()), &r, com::FALSE), com::E_UNEXPECTED);
  }
  EXPECT_EQ(page_->SetObjects(1, nullptr), com::E_POINTER);
}

TEST_F(PageObject, ActivationNeedsObjectsAFrameWindowAndHappensOnce) {
  const com::RECT r{0, 0, 100, 100};
  EXPECT_EQ(page_->Activate(com::PageWindow(frame_->hwnd()), &r, com::FALSE), com::E_UNEXPECTED);
  com::IUnknown* objects[] = {filter_->unknown()};
  ASSERT_EQ(page_->SetObjects(1, objects), com::S_OK);
  EXPECT_EQ(page_->Activate(424242, &r, com::FALSE), com::E_INVALIDARG);
  EXPECT_EQ(page_->Activate(com::PageWindow(frame_->hwnd()), nullptr, com::FALSE), com::E_POINTER);
  EXPECT_EQ(page_->Show(com::SW_SHOW), com::E_UNEXPECTED);
  ASSERT_EQ(page_->Activate(com::PageWindow(frame_->hwnd()), &r, com::FALSE), com::S_OK);
  EXPECT_EQ(page_->Activate(com::PageWindow(frame_->hwnd()), &r, com::FALSE), com::E_UNEXPECTED);
}

TEST_F(PageObject, ShowsTheValuesReadInsideTheFrame) {
  open();
  EXPECT_EQ(dialog_->parentWidget(), frame_.data());
  EXPECT_EQ(dialog_->geometry(), QRect(10, 20, PropertyPageDialog::width(), PropertyPageDialog::height()));
  EXPECT_EQ(dialog_->GetItemText(kUser), "admin");
  EXPECT_EQ(dialog_->GetItemText(kPassword), "secret");
  EXPECT_EQ(dialog_->IsChecked(kGuest), 0);
  EXPECT_EQ(dialog_->GetItemText(kHost), "10.1.2.3");
  EXPECT_EQ(dialog_->GetItemText(kPort), "1999");
  EXPECT_EQ(dialog_->GetItemText(kAlias), "cam7");
  EXPECT_EQ(dialog_->GetItemText(kBitrate), "512");
  EXPECT_EQ(dialog_->IsChecked(kInternal), 1);
  struct Combo {
    int id;
    std::string shown;
  } combos[] = {{kChannel, "2"},       {kResolution, "352 x 288"}, {kCoder, "H.264 (H264)"},
                {kAudioChannels, "1"}, {kRate, "16000"},           {kBits, "16"},
                {kAudioCoder, "G726"}};
  for (const Combo& c : combos) {
    auto* box = dialog_->ItemAs<ui::ComboBox>(c.id);
    ASSERT_NE(box, nullptr) << c.id;
    ASSERT_GE(box->GetCurSel(), 0) << c.id;
    EXPECT_EQ(box->GetLBText(box->GetCurSel()), c.shown) << c.id;
  }
  for (int id :
       {kSetAccount, kSetAddress, kSetChannel, kSetBitrate, kSetResolution, kSetCoder, kSetInternal, kSetAudio})
    EXPECT_FALSE(dialog_->Item(id)->isEnabled()) << id;

  com::PROPPAGEINFO info;
  ASSERT_EQ(page_->GetPageInfo(&info), com::S_OK);
  EXPECT_STREQ(info.pszTitle, "ZPTNet Property page");
  EXPECT_EQ(info.size.cx, PropertyPageDialog::width());
  EXPECT_EQ(info.size.cy, PropertyPageDialog::height());
  com::CoTaskMemFree(info.pszTitle);

  EXPECT_EQ(page_->Show(com::SW_HIDE), com::S_OK);
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_EQ(page_->Show(com::SW_SHOWNORMAL), com::S_OK);
  EXPECT_TRUE(dialog_->isVisible());
  const com::RECT moved{0, 0, 660, 440};
  EXPECT_EQ(page_->Move(&moved), com::S_OK);
  EXPECT_EQ(dialog_->geometry(), QRect(0, 0, 660, 440));
}

TEST_F(PageObject, EachSetButtonCallsItsMethodWithTheGroupsValues) {
  struct Case {
    const char* name;
    std::function<void(PageObject&)> change;
    int button;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {"account",
       [](PageObject& t) { t.type(kUser, "viewer"), t.type(kPassword, "pw"); },
       kSetAccount,
       {"SetAccount(viewer,pw)"}},
      {"address",
       [](PageObject& t) { t.type(kHost, "192.168.0.9"), t.type(kPort, "2000"), t.type(kAlias, ""); },
       kSetAddress,
       {"SetAddress(192.168.0.9,2000,)"}},
      {"channel", [](PageObject& t) { t.pick(kChannel, 3); }, kSetChannel, {"SetChannel(4)"}},
      {"bitrate", [](PageObject& t) { t.type(kBitrate, "768"); }, kSetBitrate, {"SetBitrate(768)"}},
      {"resolution", [](PageObject& t) { t.pick(kResolution, 10); }, kSetResolution, {"SetResolution(720,576)"}},
      {"coder", [](PageObject& t) { t.pick(kCoder, 0); }, kSetCoder, {"SetVideoEncoder(1)"}},
      {"frame type", [](PageObject& t) { t.pick(kFrameType, 2); }, kSetFrameType, {"SetFrameType(3)"}},
      {"gop", [](PageObject& t) { t.type(kGop, "30"); }, kSetGop, {"SetGOP(30)"}},
      {"internal codec",
       [](PageObject& t) {
         t.dialog_->SetChecked(kInternal, 0);
         t.notify(kInternal, ui::BN_CLICKED);
       },
       kSetInternal,
       {"SetInternalCodec(0)"}},
      {"audio",
       [](PageObject& t) { t.pick(kAudioChannels, 1), t.pick(kRate, 6), t.pick(kBits, 1), t.pick(kAudioCoder, 0); },
       kSetAudio,
       {"SetAudioFormat(2,48000,8)", "SetAudioEncoder(1)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    open();
    c.change(*this);
    auto* button = dialog_->ItemAs<ui::PushButton>(c.button);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    button->Click();
    EXPECT_EQ(filter_->calls, c.calls);
    EXPECT_FALSE(button->isEnabled());  // the filter now holds what the group shows
    EXPECT_EQ(page_->IsPageDirty(), com::S_FALSE);
  }
}

TEST_F(PageObject, GetFormatProbesWithThePagesWindow) {
  open();
  dialog_->ItemAs<ui::PushButton>(kGetFormat)->Click();
  EXPECT_EQ(filter_->calls, std::vector<std::string>{"Connect(" + std::to_string(dialog_->hwnd()) + ")"});
}

TEST_F(PageObject, CameraButtonsMoveWhileHeldAndStopOnRelease) {
  struct Case {
    int button, zoomSpeed, panSpeed;
    const char* pressed;  // pan, tilt, zoom
  } cases[] = {
      {kTele, 100, 30, " 0 0 100"},  {kWide, 100, 30, " 0 0 -100"}, {kUp, 100, 30, " 0 30 0"},
      {kDown, 100, 30, " 0 -30 0"},  {kLeft, 100, 30, " -30 0 0"},  {kRight, 100, 30, " 30 0 0"},
      {kRight, 64, 127, " 127 0 0"}, {kWide, 0, 64, " 0 0 0"},
  };
  open();
  auto* zoom = dialog_->ItemAs<ui::Slider>(kZoomSpeed);
  auto* pan = dialog_->ItemAs<ui::Slider>(kPanSpeed);
  ASSERT_TRUE(zoom && pan);
  EXPECT_EQ(zoom->GetPos(), 64);
  EXPECT_EQ(pan->GetPos(), 64);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    filter_->calls.clear();
    zoom->SetPos(c.zoomSpeed);
    pan->SetPos(c.panSpeed);
    auto* b = dialog_->ItemAs<ui::BitmapButton>(c.button);
    ASSERT_NE(b, nullptr);
    const QImage released = b->Picture().image();
    EXPECT_FALSE(released.isNull());
    const std::string moving = std::string("CameraControl(1,0x2002,3:") + c.pressed + ")";
    mouse(c.button, QEvent::MouseButtonPress);
    EXPECT_NE(b->Picture().image(), released);                    // the pressed picture
    EXPECT_EQ(filter_->calls, std::vector<std::string>{moving});  // moving while held
    mouse(c.button, QEvent::MouseButtonRelease);
    EXPECT_EQ(filter_->calls, (std::vector<std::string>{moving, "CameraControl(1,0x2002,3: 0 0 0)"}));
  }
  // The sliders keep to 0..127.
  zoom->SetPos(300);
  pan->SetPos(-4);
  EXPECT_EQ(zoom->GetPos(), 127);
  EXPECT_EQ(pan->GetPos(), 0);
}

TEST_F(PageObject, NeverDirtyNothingToApplyAndTheSiteHearsNothing) {
  auto site = com::ComPtr<CountingSite>::adopt(new CountingSite);
  ASSERT_EQ(page_->SetPageSite(site.get()), com::S_OK);
  EXPECT_EQ(site->refCount(), 2u);
  open();
  EXPECT_EQ(page_->IsPageDirty(), com::S_FALSE);
  type(kBitrate, "100");  // changed but not yet set
  EXPECT_EQ(page_->IsPageDirty(), com::S_FALSE);
  EXPECT_EQ(page_->Apply(), com::S_OK);
  EXPECT_TRUE(filter_->calls.empty());
  EXPECT_EQ(site->changes, 0);
  ASSERT_EQ(page_->SetPageSite(nullptr), com::S_OK);
  EXPECT_EQ(site->refCount(), 1u);
}

TEST_F(PageObject, DeactivateAndDisconnectLetTheFilterGo) {
  const com::ULONG alone = filter_->refCount();
  open();
  const com::ULONG connected = filter_->refCount();
  EXPECT_EQ(connected, alone + 2);  // one for each interface
  QPointer<PropertyPageDialog> window = dialog_;
  ASSERT_EQ(page_->Deactivate(), com::S_OK);
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(static_cast<PropertyPage*>(page_.get())->dialog(), nullptr);
  EXPECT_EQ(filter_->refCount(), connected);  // the window held none of its own
  EXPECT_EQ(page_->Deactivate(), com::S_OK);  // twice is harmless
  ASSERT_EQ(page_->SetObjects(0, nullptr), com::S_OK);
  EXPECT_EQ(filter_->refCount(), alone);

  // Disconnecting while active also closes the window; releasing the page lets go too.
  open();
  window = dialog_;
  ASSERT_EQ(page_->SetObjects(0, nullptr), com::S_OK);
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(filter_->refCount(), alone);
  open();
  page_ = {};
  EXPECT_EQ(filter_->refCount(), alone);
  EXPECT_TRUE(frame_->findChildren<PropertyPageDialog*>().isEmpty());
}

TEST_F(PageObject, AFrameClosedBeforeDeactivateLeavesNothingDangling) {
  open();
  delete frame_.data();
  EXPECT_EQ(static_cast<PropertyPage*>(page_.get())->dialog(), nullptr);
  EXPECT_EQ(page_->Show(com::SW_SHOW), com::E_UNEXPECTED);
  EXPECT_EQ(page_->Deactivate(), com::S_OK);
  EXPECT_EQ(page_->SetObjects(0, nullptr), com::S_OK);
}

TEST_F(PageObject, EnterAndEscapeInsideThePageAreTheFramesButtons) {
  open();
  std::vector<int> frameButtons;
  const ui::HookId hook = ui::HookWindow(
      frame_->hwnd(), [&](ui::HWND, ui::UINT m, ui::WPARAM wp, ui::LPARAM lp, const ui::NextHandler& next) {
        if (m == ui::WM_COMMAND) frameButtons.push_back(ui::LoWord(wp));
        return next(m, wp, lp);
      });
  ui::SendMessage(dialog_->hwnd(), ui::WM_KEYDOWN, ui::VK_RETURN, 0);
  ui::SendMessage(dialog_->hwnd(), ui::WM_KEYDOWN, ui::VK_ESCAPE, 0);
  EXPECT_TRUE(ui::UnhookWindow(frame_->hwnd(), hook));
  EXPECT_EQ(frameButtons, (std::vector<int>{ui::IDOK, ui::IDCANCEL}));
  EXPECT_FALSE(dialog_->IsDestroyed());
  EXPECT_EQ(static_cast<PropertyPage*>(page_.get())->dialog(), dialog_);
}

TEST_F(PageObject, GuestBoxFillsAndLocksTheAccountClearingEmptiesIt) {
  open();
  frame_->activateWindow();
  QApplication::processEvents();
  dialog_->Item(kHost)->setFocus();
  dialog_->SetChecked(kGuest, 1);
  notify(kGuest, ui::BN_CLICKED);
  EXPECT_EQ(dialog_->GetItemText(kUser), "plumb");
  EXPECT_EQ(dialog_->GetItemText(kPassword), "plumb");
  EXPECT_FALSE(dialog_->Item(kUser)->isEnabled());
  EXPECT_FALSE(dialog_->Item(kPassword)->isEnabled());
  EXPECT_TRUE(dialog_->Item(kSetAccount)->isEnabled());

  dialog_->SetChecked(kGuest, 0);
  notify(kGuest, ui::BN_CLICKED);
  EXPECT_EQ(dialog_->GetItemText(kUser), "");
  EXPECT_EQ(dialog_->GetItemText(kPassword), "");
  EXPECT_TRUE(dialog_->Item(kUser)->isEnabled());
  EXPECT_TRUE(dialog_->Item(kPassword)->isEnabled());
  EXPECT_FALSE(dialog_->Item(kSetAccount)->isEnabled());  // an empty user cannot be set
  EXPECT_EQ(QApplication::focusWidget(), dialog_->ItemAs<ui::Control>(kUser)->inner());
  type(kUser, "viewer");
  EXPECT_TRUE(dialog_->Item(kSetAccount)->isEnabled());
  EXPECT_TRUE(filter_->calls.empty());
}

TEST_F(PageObject, ACameraButtonHeldAsThePageClosesStopsTheCamera) {
  open();
  mouse(kLeft, QEvent::MouseButtonPress);
  ASSERT_EQ(filter_->calls, std::vector<std::string>{"CameraControl(1,0x2002,3: -64 0 0)"});
  ASSERT_EQ(page_->Deactivate(), com::S_OK);
  EXPECT_EQ(filter_->calls,
            (std::vector<std::string>{"CameraControl(1,0x2002,3: -64 0 0)", "CameraControl(1,0x2002,3: 0 0 0)"}));
  // Nothing held: closing sends nothing.
  open();
  filter_->calls.clear();
  ASSERT_EQ(page_->SetObjects(0, nullptr), com::S_OK);
  EXPECT_TRUE(filter_->calls.empty());
}
