#pragma once
// The playback viewer's main window (CQMXViewerDlg, 1024 x 768): calendar, drive selector and
// recording tree, four screens with their event bars, the transport and screen buttons, the
// speed bar and the clock. It turns button presses and notices into operations on the screens
// and joins the tree and the screens by double-click and by drag and drop.
#include <array>
#include <map>
#include <memory>
#include <string>

#include "bitmap_state_button.h"
#include "calendar_ctrl.h"
#include "color_text_static.h"
#include "drive_select_combo.h"
#include "file_tree_list.h"
#include "motion_event.h"
#include "position_bar_window.h"
#include "screen_wrapper.h"
#include "ui/bitmap.h"
#include "ui/font.h"
#include "ui/key_filter.h"
#include "ui/mouse_filter.h"
#include "ui/window.h"
#include "viewer/core/viewer_settings.h"
#include "viewer_logo.h"

namespace viewer::app {

class CQMXViewerDlg : public ui::Window, public TreeHost, public CPlaybackDropTarget {
 public:
  explicit CQMXViewerDlg(std::string programFolder);
  ~CQMXViewerDlg() override;

  // The driver's and the tests' handles on the window.
  CScreenWrapper& wrapper() { return *wrapper_; }
  CFileTreeList& tree() { return *tree_; }
  CCalendarCtrl& calendar() { return *calendar_; }
  CMotionEvent& eventBar(int i) { return *bars_[std::size_t(i)]; }
  CPositionBar& speedBar() { return *speedBar_; }
  CBitmapStateButton* button(int id) const;
  CColorTextStatic& speedLabel() { return *speedLabel_; }
  CColorTextStatic& selectedLabel() { return *selectedLabel_; }
  const std::string& storagePath() const { return storagePath_; }
  // A new storage path (the driver's --storage); the drive list, tree and marks follow.
  void SetStoragePath(const std::string& path);
  bool windowDragMode() const { return windowDragMode_; }
  int keyCounter() const { return keyCounter_; }
  double speed() const;

  // The operations of the main window, as its buttons and notices run them.
  void Command(int id);
  void SelectScreen(int b);
  void PlayPause();
  // The speed bar's position as the label, the tooltip and, when toScreens, every screen's rate.
  void ApplySpeed(bool toScreens = true);
  void EventBarJump(int bar, double fraction);
  void OnDblclkFilelist();
  void DateHandler();
  void DriveChanged();
  void MarkDays();
  void Snapshot();
  void RefreshButtons(int state);
  // Opens a recording in screen i as the tree's double-click does in single view; loads the
  // event bar and marks the tree item. 1 on success.
  int OpenInScreen(int i, const std::string& path);
  void ShowAbout();

  // TreeHost
  int ScreenHolding(const std::string& path) override;
  bool ScreenPlaying(int screen) override;
  void PauseScreen(int screen) override;
  void PlayScreen(int screen) override;
  void ReleaseScreen(int screen) override;
  bool ConfirmDelete() override;
  // CPlaybackDropTarget (the screens' and the tree's)
  unsigned DragOver(ui::Window* target, const ui::DragData& data) override;
  bool Drop(ui::Window* target, const ui::DragData& data) override;

  // Seen before each key and button release of the application (its message pre-translation).
  bool FilterKey(ui::UINT msg, unsigned vk, ui::Window* target);
  void FilterRelease();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnEraseBackground(ui::Painter& p) override;
  void OnPaint(ui::Painter& p) override;
  void OnTimer(std::uint32_t id) override;
  void OnCommand(int id, int code, ui::HWND from) override;
  ui::LRESULT OnNotify(int id, const ui::NotifyInfo& n) override;
  ui::LRESULT OnMessage(ui::UINT msg, ui::WPARAM wp, ui::LPARAM lp) override;
  void OnKeyDown(unsigned vk) override;
  void OnSysCommand(ui::WPARAM command) override;
  void OnSetFocus() override;
  void OnMouseMove(ui::WPARAM keys, ui::Point p) override;
  void OnLButtonDown(ui::WPARAM keys, ui::Point p) override;
  void showEvent(QShowEvent* e) override;

 private:
  void layoutControls();
  CBitmapStateButton* makeButton(int id, int normal, int pressed, int x, int y, const std::string& tip);
  void updateClock();
  void showFreeSpace();
  void screenNotify(int code, ui::LPARAM lp);
  void endOfTake(int screen);
  void centre();
  void enableTransport(bool on);
  int screenIndexOfId(int id) const;

  std::string folder_;
  viewer::ViewerSettings settings_;
  std::string storagePath_;
  ui::Font sansFont_, arialFont_;
  ui::Bitmap background_;
  std::unique_ptr<CScreenWrapper> wrapper_;
  std::array<CMotionEvent*, 4> bars_{};
  std::map<int, CBitmapStateButton*> buttons_;
  CPositionBar* speedBar_ = nullptr;
  CColorTextStatic *speedLabel_ = nullptr, *selectedLabel_ = nullptr, *clock_ = nullptr, *free_ = nullptr;
  CViewerLogo* logo_ = nullptr;
  CDriveSelectCombo* drives_ = nullptr;
  CCalendarCtrl* calendar_ = nullptr;
  CFileTreeList* tree_ = nullptr;
  bool haveLastDate_ = false;
  int lastYear_ = 0, lastMonth_ = 0, lastDay_ = 0;
  int driveIndex_ = -1;
  bool firstPlayAll_ = false;
  int keyCounter_ = 0;
  bool windowDragMode_ = false;
  ui::KeyFilterId keyFilter_ = 0;
  ui::MouseFilterId mouseFilter_ = 0;
};

}  // namespace viewer::app
