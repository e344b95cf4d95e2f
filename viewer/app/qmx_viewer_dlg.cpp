#include "qmx_viewer_dlg.h"

#include <QShowEvent>

#include <ctime>

#include "ui/control.h"
#include "ui/cursors.h"
#include "ui/drag_drop.h"
#include "ui/keys.h"
#include "ui/messaging.h"
#include "ui/monitors.h"
#include "ui/painter.h"
#include "ui/system_menu.h"
#include "ui/value_controls.h"
#include "viewer/core/debug_line.h"
#include "viewer/core/viewer_format.h"
#include "viewer/core/viewer_texts.h"
#include "viewer_drag_state.h"
#include "viewer_messages.h"

namespace viewer::app {

namespace {
constexpr std::uint32_t kClockTimer = 0;
// The system menu's About entry; every command of its group (16..31) opens the box.
constexpr ui::UINT kAboutCommand = 16;
std::string text(int number) { return viewer::ViewerText(number); }
}  // namespace

CQMXViewerDlg::CQMXViewerDlg(std::string programFolder)
    : folder_(std::move(programFolder)),
      sansFont_(ui::Font::Create("MS Sans Serif", 8, 0, 100)),
      arialFont_(ui::Font::Create("Arial", 16, 5, 600)),
      background_(ui::Bitmap::FromResource(129)) {
  setWindowFlag(Qt::FramelessWindowHint);
  setFont(sansFont_.qfont());
  MoveWindow(0, 0, 1024, 768);
  setFixedSize(1024, 768);
  viewer::setFfdshowValues();
  Create();
}

CQMXViewerDlg::~CQMXViewerDlg() {
  if (keyFilter_) ui::RemoveKeyFilter(keyFilter_);
  if (mouseFilter_) ui::RemoveMouseReleaseFilter(mouseFilter_);
  Destroy();
}

CBitmapStateButton* CQMXViewerDlg::button(int id) const {
  auto it = buttons_.find(id);
  return it == buttons_.end() ? nullptr : it->second;
}

CBitmapStateButton* CQMXViewerDlg::makeButton(int id, int normal, int pressed, int x, int y, const std::string& tip) {
  auto* b = new CBitmapStateButton(this, id);
  b->MoveWindow(x, y, 1, 1);
  b->LoadBitmaps(normal, normal, pressed, normal);
  b->MoveWindow(x, y, b->width(), b->height());
  b->ShowNormal();
  b->ShowWindow(true);
  ui::SetToolTip(b, tip);
  buttons_[id] = b;
  return b;
}

void CQMXViewerDlg::OnCreate() {
  SetText(viewer::LoadViewerString(102));
  if (const std::string about = viewer::LoadViewerString(101); !about.empty())
    ui::AppendSystemMenuItem(this, kAboutCommand, about);
  // Settings, the wrapper and the clock.
  settings_ = viewer::loadViewerSettings(folder_, hwnd());
  storagePath_ = settings_.storagePath();
  wrapper_ = std::make_unique<CScreenWrapper>(this, *this);
  (void)SetTimer(kClockTimer, 500);  // on our own live window: it cannot fail
  layoutControls();
  keyFilter_ = ui::InstallKeyFilter([this](ui::UINT m, unsigned vk, ui::Window* t) { return FilterKey(m, vk, t); });
  mouseFilter_ = ui::InstallMouseReleaseFilter([this](ui::UINT, ui::Window*, ui::Point) {
    FilterRelease();
    return false;
  });
}

void CQMXViewerDlg::layoutControls() {
  struct Spec {
    int id, normal, pressed, x, y, tipString, tipText;
  };
  const Spec specs[] = {{IDC_TOFIRST, 161, 162, 804, 573, 115, viewer::text::kToFirst},
                        {IDC_REWIND, 157, 158, 840, 573, 118, viewer::text::kRewind},
                        {IDC_PLAY, 153, 154, 876, 573, 0, viewer::text::kPlay},
                        {IDC_FORWARD, 149, 150, 923, 573, 117, viewer::text::kFastForward},
                        {IDC_TOLAST, 222, 221, 959, 573, 119, viewer::text::kToLast},
                        {IDC_ABOUT, 178, 177, 942, 18, 106, viewer::text::kAbout},
                        {IDC_MINIMIZE, 180, 179, 960, 18, 105, viewer::text::kMinimize},
                        {IDC_CLOSE, 175, 176, 978, 18, 104, viewer::text::kClose},
                        {IDC_SINGLE, 211, 201, 738, 670, 112, viewer::text::kSingleViewerMode},
                        {IDC_MULTI, 209, 210, 738, 706, 113, viewer::text::kMultiViewerMode},
                        {IDC_CHANNEL1, 212, 202, 842, 666, 107, viewer::text::kChannel1},
                        {IDC_CHANNEL1 + 1, 203, 204, 868, 666, 108, viewer::text::kChannel1 + 1},
                        {IDC_CHANNEL1 + 2, 205, 206, 896, 666, 109, viewer::text::kChannel1 + 2},
                        {IDC_CHANNEL1 + 3, 207, 208, 924, 666, 110, viewer::text::kChannel1 + 3},
                        {IDC_SELECT_ALL, 214, 215, 952, 666, 111, viewer::text::kSelectAll}};
  for (const Spec& s : specs) makeButton(s.id, s.normal, s.pressed, s.x, s.y, text(s.tipText));

  speedBar_ = new CPositionBar(this, IDC_SPEED_BAR);
  speedBar_->MoveWindow(842, 705, 971 - 842, 722 - 705);
  speedBar_->SetRange(0, 25);
  speedBar_->SetTickStep(5);
  speedBar_->SetPos(5);
  speedBar_->ShowWindow(true);
  ui::SetToolTip(speedBar_, viewer::speedToolTip(text(viewer::text::kCurrentSpeed), 1.0));

  auto label = [&](int id, int x, int y, int w, int h, const ui::Font& f) {
    auto* l = new CColorTextStatic(this, id);
    l->MoveWindow(x, y, w, h);
    l->SetBkColor(0x000000);
    l->SetTextColor(0xFFFFFF);
    l->SetTextFont(f);
    l->ShowWindow(true);
    return l;
  };
  speedLabel_ = label(IDC_SPEED_LABEL, 793, 717, 31, 16, arialFont_);
  speedLabel_->SetText("1");
  SelectScreen(0);
  button(IDC_SINGLE)->Enable(true);
  button(IDC_MULTI)->Enable(true);
  Command(IDC_MULTI);  // opens in multi view

  selectedLabel_ = label(IDC_SELECTED_LABEL, 796, 669, 27, 16, arialFont_);
  selectedLabel_->SetText("1");

  tree_ = new CFileTreeList(this, IDC_FILELIST, *this, *this);
  tree_->SetColors(0xFFFFFF, 0x000000);
  tree_->setFont(sansFont_.qfont());
  tree_->SetImageList(ui::Bitmap::FromResource(186), 17, ui::Rgb(0x77, 0x8E, 0x88));

  drives_ = new CDriveSelectCombo(this, IDC_DRIVES);
  drives_->MoveWindow(811, 103, 176, 22);
  drives_->ShowWindow(true);
  drives_->Fill(storagePath_);
  showFreeSpace();

  for (int i = 0; i < 4; ++i) {
    bars_[std::size_t(i)] = new CMotionEvent(this, IDC_EVENT_BAR + i);
    bars_[std::size_t(i)]->MoveWindow(111, 667 + 17 * i, 711 - 111, 683 - 667);
    bars_[std::size_t(i)]->ShowWindow(true);
  }
  clock_ = label(IDC_CLOCK, 810, 80, 180, 16, arialFont_);
  free_ = label(IDC_FREE_SPACE, 810, 127, 168, 12, sansFont_);
  updateClock();
  showFreeSpace();
  RefreshButtons(0);

  calendar_ = new CCalendarCtrl(this, IDC_CALENDAR);
  calendar_->SetBorderStyle(0);
  calendar_->MoveWindow(808, 141, 184, 143);
  calendar_->ShowWindow(true);
  MarkDays();
  DateHandler();
  tree_->Fill(storagePath_, calendar_->date());
  tree_->MoveWindow(805, 285, 190, 267);
  tree_->ShowWindow(true);
  tree_->Attach(this);
  dragState().treeSource = tree_->hwnd();

  logo_ = new CViewerLogo(this, IDC_LOGO);
  logo_->LoadLogo();
  ui::SetToolTipDelay(110);
}

void CQMXViewerDlg::SetStoragePath(const std::string& path) {
  storagePath_ = path;
  drives_->Fill(storagePath_);
  driveIndex_ = drives_->GetCurSel();
  showFreeSpace();
  haveLastDate_ = false;
  MarkDays();
  DateHandler();
}

void CQMXViewerDlg::OnDestroy() {
  (void)KillTimer(kClockTimer);  // on our own window, still live in OnDestroy
  for (int i = 0; i < 4; ++i) wrapper_->screen(i)->model().Close();
  viewer::saveStorageDrive(folder_, storagePath_);
}

void CQMXViewerDlg::OnEraseBackground(ui::Painter& p) {
  if (!background_.IsNull()) p.DrawBitmap(background_, 0, 0);
  else p.FillRect(ClientRect(), 0x202020);
}

void CQMXViewerDlg::OnPaint(ui::Painter& p) {
  if (wrapper_ && wrapper_->model().multiView()) p.Line(391, 76, 391, 335, 0xFFFFFF);
}

void CQMXViewerDlg::showEvent(QShowEvent* e) {
  ui::Window::showEvent(e);
  centre();
}

void CQMXViewerDlg::OnSetFocus() { centre(); }

void CQMXViewerDlg::OnSysCommand(ui::WPARAM command) {
  if (command >= kAboutCommand && command <= kAboutCommand + 15) ShowAbout();
  else ui::Window::OnSysCommand(command);
}

void CQMXViewerDlg::centre() {
  // The monitor of the last probe point, walking the virtual screen as the viewer always did.
  const ui::Rect v = ui::VirtualScreen();
  ui::MonitorInfo found = ui::MonitorFromPoint({v.left, v.top});
  for (int x = v.left; x < v.Width(); x += 640) {
    for (int y = v.top; y < v.Height();) {
      y += 240;
      x += 320;
      found = ui::MonitorFromPoint({x, y});
      y += 480;
    }
  }
  const ui::Rect b = found.bounds;
  move(b.left + (b.Width() - 1024) / 2, b.top + (b.Height() - 768) / 2);
}

void CQMXViewerDlg::updateClock() {
  if (clock_) clock_->SetText(viewer::clockText(std::int64_t(std::time(nullptr))));
}

void CQMXViewerDlg::OnTimer(std::uint32_t id) {
  if (id == kClockTimer) updateClock();
}

void CQMXViewerDlg::showFreeSpace() {
  if (!free_ || !drives_) return;
  free_->SetText(viewer::freeSpaceText(drives_->GetFreeSpace(), text(viewer::text::kFree)));
}

void CQMXViewerDlg::OnCommand(int id, int code, ui::HWND) {
  if (code == ui::CBN_SELCHANGE) {
    if (id == IDC_DRIVES) DriveChanged();
    else if (id == IDC_HOST_FILTER) tree_->OnHostFilter();
    else if (id == IDC_CHANNEL_FILTER) tree_->OnChannelFilter();
    else if (id == IDC_TIME_FILTER) tree_->OnTimeFilter();
    return;
  }
  if (id == ID_MENU_DELETE) tree_->Delete();
}

ui::LRESULT CQMXViewerDlg::OnNotify(int id, const ui::NotifyInfo& n) {
  if (id == IDC_CALENDAR && n.code == viewer::kCalendarSelChange) {
    DateHandler();
  } else if (id == IDC_FILELIST) {
    if (n.code == ui::NM_DBLCLK) {
      OnDblclkFilelist();
    } else if (n.code == ui::TVN_DELETEITEM) {
      const ui::TreeItem first = tree_->GetChildItem(ui::kTreeRoot);
      if (first && !tree_->ItemHasChildren(first)) MarkDays();
    } else if (n.code == ui::TVN_BEGINDRAG) {
      dragState().dragging = true;
      dragState().sourceScreen = ui::kNoWindow;
      tree_->SelectItem(n.handle);
      if (tree_->IsRecordingItem(n.handle)) {
        dragState().treeSource = tree_->hwnd();
        const std::string path = tree_->GetPath(n.handle);
        if (wrapper_->model().screenHolding(path) >= 0) dragState().treeSource = ui::kNoWindow;
        (void)ui::BeginDrag({tree_, 1, n.handle, path}, ui::DROPEFFECT_COPY | ui::DROPEFFECT_MOVE | ui::DROPEFFECT_LINK,
                            [](unsigned) { dragState().dragging = false; });
        viewer::debugLine("CFileTreeList::OnBegindrag");
      }
    } else if (n.code == ui::NM_RCLICK) {
      if (n.handle) tree_->SetDropHighlight(n.handle);
      tree_->ContextMenu(n.point);
      tree_->SetDropHighlight(0);
    }
  }
  return 0;
}

ui::LRESULT CQMXViewerDlg::OnMessage(ui::UINT msg, ui::WPARAM wp, ui::LPARAM lp) {
  switch (msg) {
    case WM_SCREEN_NOTIFY: screenNotify(int(wp), lp); return 0;
    case WM_PLAY_TOGGLE: PlayPause(); return 0;
    case WM_BITMAP_BUTTON_CLICKED: Command(int(wp)); return 0;
    case WM_BITMAP_BUTTON_LEAVE: RefreshButtons(wrapper_->model().selectedState()); return 0;
    case WM_EVENTBAR_JUMP:
      if (lp) EventBarJump(int(wp) - IDC_EVENT_BAR, *reinterpret_cast<const double*>(lp));
      return 0;
    case WM_POSITION_BAR:
      // Asked whenever the bar paints: applying an unchanged speed changes nothing.
      ApplySpeed(wp == 0);
      return 0;
    default: return 0;
  }
}

void CQMXViewerDlg::OnKeyDown(unsigned vk) {
  if (vk == ui::VK_F1 + 1) Snapshot();
}

}  // namespace viewer::app
