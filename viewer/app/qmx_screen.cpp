#include "qmx_screen.h"

#include "media/video_surface.h"
#include "ui/cursors.h"
#include "ui/drag_drop.h"
#include "ui/keys.h"
#include "ui/messaging.h"
#include "ui/painter.h"
#include "ui/popup_menu.h"
#include "viewer/core/viewer_texts.h"
#include "viewer_drag_state.h"
#include "viewer_messages.h"

namespace viewer::app {

namespace {
constexpr std::uint32_t kTickTimer = 0;
constexpr ui::UINT WM_SCREEN_TICK = ui::WM_APP + 0x230;
constexpr int kDragFromScreen = 2;

std::string text(int number) { return viewer::ViewerText(number); }
}  // namespace

CQMXScreen::CQMXScreen(ui::Window* parent, int id, CPlaybackDropTarget& drops)
    : ui::Window(parent, id),
      drops_(drops),
      model_(*this, id),
      caption_(new CColorTextStatic(this, IDC_SCREEN_CAPTION)),
      slider_(new CNotifySliderCtrl(this, IDC_SCREEN_SLIDER)),
      play_(new CBitmapStateButton(this, IDC_SCREEN_PLAY)),
      stop_(new CBitmapStateButton(this, IDC_SCREEN_STOP)),
      largeFont_(ui::Font::Create("Arial", 30, 10, 600)),
      smallFont_(ui::Font::Create("Arial", 16, 5, 600)) {
  caption_->SetBkColor(0x000000);
  caption_->SetTextColor(0xFFFFFF);
  caption_->SetAlignment(ui::DT_CENTER | ui::DT_VCENTER | ui::DT_SINGLELINE);
  slider_->SetTicFreq(1);
  RegisterDropTarget();
  LayoutBar(false, true);
  StateChanged(viewer::MODE_IDLE);
}

CQMXScreen::~CQMXScreen() { Destroy(); }

void CQMXScreen::OnDestroy() {
  model_.Close();
  surface_.reset();
}

void CQMXScreen::LayoutBar(bool large, bool buttons) {
  large_ = large, buttons_ = buttons;
  const int bar = large ? 27 : 18, button = large ? 31 : 22;
  const int w = width(), h = height(), top = h - bar;
  if (buttons) {
    if (large) {
      stop_->LoadBitmaps(236, 237, 237, 238);
      play_->LoadBitmaps(239, 239, 233, 234);
    } else {
      stop_->LoadBitmaps(194, 198, 198, 196);
      play_->LoadBitmaps(192, 192, 199, 197);
    }
    stop_->MoveWindow(w - button, top, button, bar);
    play_->MoveWindow(w - 2 * button, top, button, bar);
  }
  stop_->ShowWindow(buttons);
  play_->ShowWindow(buttons);
  const int captionWidth = (w - (buttons ? (large ? 62 : 44) : 0)) / (large ? 6 : 5);
  caption_->MoveWindow(0, top, captionWidth, bar);
  caption_->SetTextFont(large ? largeFont_ : smallFont_);
  caption_->ShowWindow(buttons);
  const int sliderRight = buttons ? w - 2 * button : w;
  slider_->MoveWindow(captionWidth, top, std::max(1, sliderRight - captionWidth), bar);
  slider_->ShowWindow(buttons);
  placeVideo();
  model_.SetLayout(w, h, large);
}

void CQMXScreen::placeVideo() {
  const int bar = large_ ? 27 : 18;
  if (surface_) surface_->setGeometry(0, 0, width(), std::max(1, height() - bar));
}

void CQMXScreen::OnSize(int, int) { LayoutBar(large_, buttons_); }

void CQMXScreen::OnEraseBackground(ui::Painter& p) {
  // Without a recording the picture area is black.
  p.FillRect({0, 0, width(), height() - (large_ ? 27 : 18)}, 0x000000);
}

void CQMXScreen::NotifyParent(int code) {
  ui::Window* parent = ParentWindow();
  if (!parent) return;
  const ui::LPARAM lp = code == kNotifyClicked ? ui::LPARAM(id()) : ui::LPARAM(hwnd());
  (void)ui::PostMessage(parent->hwnd(), WM_SCREEN_NOTIFY, ui::WPARAM(code), lp);  // a window that is gone hears nothing
}

void CQMXScreen::SetTicking(bool on) {
  if (on) (void)SetTimer(kTickTimer, 200);  // on our own window, or one already going
  else (void)KillTimer(kTickTimer);
}

void CQMXScreen::PostTick() { (void)Post(WM_SCREEN_TICK); }  // a closing screen needs no tick

void CQMXScreen::StateChanged(int state) {
  const bool loaded = state != viewer::MODE_IDLE;
  slider_->EnableWindow(loaded);
  play_->Enable(loaded);
  play_->SetState(state == viewer::MODE_PLAY ? 1 : 0);
  if (!loaded) play_->Enable(false);
  stop_->Enable(state == viewer::MODE_PLAY || state == viewer::MODE_PAUSE);
}

void CQMXScreen::ShowPosition(int position, int maximum, const std::string& caption) {
  slider_->SetRange(0, maximum);
  slider_->SetPos(position);
  caption_->SetText(caption);
}

std::shared_ptr<media::VideoSurface> CQMXScreen::MakeSurface() {
  surface_ = std::shared_ptr<media::VideoSurface>(media::createVideoSurface());
  surface_->setOwner(media::OAHWND(hwnd()));
  // Clicks on the picture reach the screen as clicks on it.
  const ui::HWND self = hwnd();
  surface_->setInputHandler([self](unsigned msg, std::uintptr_t wp, std::intptr_t lp) {
    if ((msg >= ui::WM_MOUSEMOVE && msg <= ui::WM_RBUTTONDBLCLK) || msg == ui::WM_KEYDOWN)
      (void)ui::PostMessage(self, msg, ui::WPARAM(wp), ui::LPARAM(lp));  // a window that is gone hears nothing
  });
  placeVideo();
  surface_->setVisible(true);
  return surface_;
}

unsigned CQMXScreen::GraphEventMessage() { return WM_GRAPH_NOTIFY; }

void CQMXScreen::PostPlayerEnded() {
  (void)ui::PostMessage(hwnd(), WM_PLAYER_ENDED, 0, 0);
}  // a window that is gone hears nothing

void CQMXScreen::OnTimer(std::uint32_t id) {
  if (id == kTickTimer) model_.OnTimer();
}

ui::LRESULT CQMXScreen::OnMessage(ui::UINT msg, ui::WPARAM wp, ui::LPARAM) {
  switch (msg) {
    case WM_SCREEN_TICK: model_.OnTimer(); break;
    case WM_GRAPH_NOTIFY: model_.OnGraphEvent(); break;
    case WM_PLAYER_ENDED: model_.OnPlayerEnded(); break;
    case WM_SLIDER_MOUSE: model_.OnSliderMouse(int(wp), slider_->GetPos()); break;
    case WM_BITMAP_BUTTON_CLICKED:
      if (int(wp) == IDC_SCREEN_PLAY) {
        NotifyParent(kNotifyClicked);
        if (model_.state() == viewer::MODE_PLAY) model_.Pause();
        else model_.Play();
      } else if (int(wp) == IDC_SCREEN_STOP) {
        onCommand(IDC_SCREEN_STOP);
      }
      break;
    default: break;
  }
  return 0;
}

void CQMXScreen::onCommand(int command) {
  ui::Window* parent = ParentWindow();
  switch (command) {
    case IDC_SCREEN_STOP:
      if ((model_.state() == viewer::MODE_PLAY || model_.state() == viewer::MODE_PAUSE) && model_.hasRecording())
        model_.Stop();
      NotifyParent(kNotifyClicked);
      break;
    case ID_MENU_PLAY:
      if (parent) ui::SendMessage(parent->hwnd(), WM_PLAY_TOGGLE, 0, 0);
      break;
    case ID_MENU_CLOSE: model_.Close(); break;
    case ID_MENU_DELETE:
      if (parent) ui::SendMessage(parent->hwnd(), ui::WM_COMMAND, ui::WPARAM(ID_MENU_DELETE), 0);
      break;
    case ID_MENU_SNAPSHOT:
      if (parent)
        (void)ui::PostMessage(parent->hwnd(), ui::WM_KEYDOWN, ui::VK_F1 + 1, 0);  // a window that is gone hears nothing
      break;
    default:
      if (command >= viewer::kZoom100 && command <= viewer::kZoom400) model_.SetZoomCommand(command);
      break;
  }
}

void CQMXScreen::ShowMenu(ui::Point screen) {
  const bool loaded = model_.hasRecording();
  const unsigned grey = loaded ? 0 : ui::MF_GRAYED;
  ui::PopupMenu menu;
  const bool playing = model_.state() == viewer::MODE_PLAY;
  menu.Append(grey | ui::MF_DEFAULT, ID_MENU_PLAY, text(playing ? viewer::text::kPause : viewer::text::kPlay) + "(&P)");
  menu.Append(grey, ID_MENU_CLOSE, text(viewer::text::kClose) + "(&C)");
  menu.Append(grey, ID_MENU_DELETE, text(viewer::text::kDelete) + "(&D)\t Del");
  menu.Append(grey, ID_MENU_SNAPSHOT, text(viewer::text::kSnapShot) + "\t F2");
  auto* zoom = new ui::PopupMenu;
  const char* percents[] = {"100%", "150%", "200%", "300%", "400%"};
  for (int i = 0; i < 5; ++i) {
    const int command = viewer::kZoom100 + i;
    zoom->Append(grey | (model_.zoomCommand() == command ? ui::MF_CHECKED : 0), ui::UINT(command),
                 std::string(percents[i]) + " " + text(viewer::text::kZoom));
  }
  menu.AppendPopup(grey, zoom, text(viewer::text::kZoom));
  if (const ui::UINT chosen = menu.Track(screen, this, ui::TPM_RETURNCMD)) onCommand(int(chosen));
}

void CQMXScreen::OnLButtonDown(ui::WPARAM, ui::Point p) {
  if (ui::Window* parent = ParentWindow())
    ui::SendMessage(parent->hwnd(), WM_SCREEN_NOTIFY, kNotifyClicked, ui::LPARAM(id()));
  pressed_ = true;
  if (!model_.hasRecording()) return;
  if (model_.zoom().zoomed()) {
    model_.StartPan(p.x, p.y);
    panning_ = true;
    ui::SetWindowCursor(this, ui::Cursor::SizeAll);
    SetCapture();
    return;
  }
  if (!dragState().dragging) {
    dragState().dragging = true;
    dragState().sourceScreen = hwnd();
    (void)ui::BeginDrag({this, kDragFromScreen, ui::WPARAM(id()), model_.path()},
                        ui::DROPEFFECT_COPY | ui::DROPEFFECT_MOVE | ui::DROPEFFECT_LINK,
                        [](unsigned) { dragState().dragging = false; });
  }
}

void CQMXScreen::OnMouseMove(ui::WPARAM keys, ui::Point p) {
  if (panning_ && (keys & ui::MK_LBUTTON)) {
    model_.PanTo(p.x, p.y);
    return;
  }
  if (keys & ui::MK_LBUTTON) dragState().dragging = true;
  else if (!ui::IsDragging()) dragState().dragging = false;
}

void CQMXScreen::OnLButtonUp(ui::WPARAM, ui::Point) {
  pressed_ = false;
  if (panning_) {
    panning_ = false;
    ReleaseCapture();
    ui::SetWindowCursor(this, ui::Cursor::Arrow);
    return;
  }
  if (dragState().dragging) {
    dragState().dragging = false;
    dragState().sourceScreen = ui::kNoWindow;
  }
}

void CQMXScreen::OnLButtonDblClk(ui::WPARAM, ui::Point) { NotifyParent(kNotifyDoubleClicked); }

void CQMXScreen::OnRButtonDown(ui::WPARAM, ui::Point p) {
  NotifyParent(kNotifyClicked);
  ShowMenu(ClientToScreen(p));
}

unsigned CQMXScreen::OnDragOver(const ui::DragData& d, ui::Point, unsigned) { return drops_.DragOver(this, d); }

bool CQMXScreen::OnDrop(const ui::DragData& d, ui::Point, unsigned) { return drops_.Drop(this, d); }

}  // namespace viewer::app
