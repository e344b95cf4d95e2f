#pragma once
// One of the main window's 32 viewer cells: the viewer control in a window of the main
// window's, its camera and channel, its reconnect reason and 4 s retry timer, the idle
// picture, the drag of a playing cell, the double-click layout toggle, and the drop of a
// device-tree channel (CCellDropTarget).
#include <memory>
#include <string>
#include <vector>

#include "manager/core/recording_cell.h"
#include "manager/ui/dib.h"
#include "ui/drag_drop.h"
#include "ui/window.h"
#include "ui/window_hooks.h"
#include "zpt_viewer_ctrl.h"

namespace mgr {

class CLiveViewCell;
class ViewerEventSink;

// Drags this program makes.
constexpr int kDragView = 1;     // a cell's view (value: the view number)
constexpr int kDragChannel = 2;  // a device-tree channel (value: the tree item)

class CellOwner {
 public:
  virtual ~CellOwner() = default;
  virtual void OnCellEvent(CLiveViewCell& cell, com::DISPID id, const std::vector<com::Variant>& args) = 0;
  virtual void OnCellReconnect(int view) = 0;
  virtual void OnCellDoubleClick(CLiveViewCell& cell) = 0;
  virtual void OnCellDragStart(CLiveViewCell& cell) = 0;
  virtual bool OnCellDrop(CLiveViewCell& cell, const ui::DragData& data) = 0;
};

// The drop target of a cell: a device-tree channel answers copy.
class CCellDropTarget {
 public:
  static unsigned DragOver(const ui::DragData&) { return ui::DROPEFFECT_COPY; }
};

class CLiveViewCell : public ui::Window, public CZPTViewerCtrl, public LiveCell {
 public:
  // view: 0..15 a visible screen (id 2000 + view), 16..31 a hidden recorder (2016 + index).
  CLiveViewCell(ui::Window* parent, int view, CellOwner& owner);
  ~CLiveViewCell() override;

  // Creates the viewer control in the cell and hears its events; false when it cannot be made.
  bool CreateViewer();
  // Unadvises and takes the control down (shutdown, before the camera records go).
  void ReleaseViewer();
  // "ocx.bmp" and "ocx1.bmp" of the program folder; 1 when both loaded.
  int LoadIdlePictures(const std::string& folder);
  int GetViewNumber() const { return view_; }
  int LastFps() const { return fps_; }
  void SetLastFps(int fps) { fps_ = fps; }
  ui::Window* ViewerWindow() const;

  // RecordingCell / LiveCell.
  int ViewNumber() const override { return view_; }
  int State() const override { return static_cast<int>(GetOCXState() & 0xFF); }
  int StateWord() const override { return static_cast<int>(GetOCXState()); }
  CCamInfo* Camera() const override { return cam_; }
  int ChannelProperty() const override;
  bool SuddenSave() const override { return m_bSuddenSave; }
  void SetSuddenSave(bool on) override { m_bSuddenSave = on; }
  void SetEnableDIOEvent(bool on) override { CZPTViewerCtrl::SetEnableDIOEvent(on); }
  void SetEnableMotionEvent(bool on) override { CZPTViewerCtrl::SetEnableMotionEvent(on); }
  void SetDIOEventPostRecSec(int s) override { CZPTViewerCtrl::SetDIOEventPostRecSec(s); }
  void SetMotionEventPostRecSec(int s) override { CZPTViewerCtrl::SetMotionEventPostRecSec(s); }
  void SelectChannel(int c) override { CZPTViewerCtrl::SelectChannel(static_cast<std::int16_t>(c)); }
  bool PreviewCapture(const std::string& name) override;
  bool Capture(const std::string& name) override;
  bool Preview() override;
  // Stops the control and so releases the cell's channel.
  bool Stop() override;
  void SetListenAudioVolume(int v) override { CZPTViewerCtrl::SetListenAudioVolume(v); }
  void SetCamera(CCamInfo* cam) override { cam_ = cam; }
  int ReconnectReason() const override { return reason_; }
  void SetReconnectReason(int kind) override { reason_ = kind; }
  void ArmReconnectTimer(bool on) override;
  bool PutAddress(const std::string& a, int port, const std::string& alias) override {
    return CZPTViewerCtrl::PutAddress(a, port, alias);
  }
  bool PutAccount(const std::string& id, const std::string& pw) override { return CZPTViewerCtrl::PutAccount(id, pw); }
  void SetEnableInternalCodec(bool on) override { CZPTViewerCtrl::SetEnableInternalCodec(on); }
  void SetEnableSaveIDX(bool on) override { CZPTViewerCtrl::SetEnableSaveIDX(on); }
  void SetEnableAudio(bool on) override { CZPTViewerCtrl::SetEnableAudio(on); }
  void SetCaptionData(int flags) override { CZPTViewerCtrl::SetCaptionData(static_cast<std::int16_t>(flags)); }
  int GetMPEG4BitRate() override { return CZPTViewerCtrl::GetMPEG4BitRate(); }
  void SetMPEG4BitRate(int v) override { CZPTViewerCtrl::SetMPEG4BitRate(static_cast<std::int16_t>(v)); }
  int FrameWidth() override { return GetFrameWidth(); }
  int FrameHeight() override { return GetFrameHeight(); }
  bool IsShown() const override { return isVisible(); }

  bool m_bSuddenSave = false;

 protected:
  void OnPaint(ui::Painter& p) override;
  void OnEraseBackground(ui::Painter&) override {}
  void OnSize(int w, int h) override;
  void OnTimer(std::uint32_t id) override;
  void OnDestroy() override;
  void OnLButtonDown(ui::WPARAM keys, ui::Point p) override;
  void OnLButtonUp(ui::WPARAM keys, ui::Point p) override;
  void OnRButtonUp(ui::WPARAM keys, ui::Point p) override;
  void OnMouseMove(ui::WPARAM keys, ui::Point p) override;
  void OnLButtonDblClk(ui::WPARAM keys, ui::Point p) override;
  unsigned OnDragOver(const ui::DragData& d, ui::Point, unsigned) override { return CCellDropTarget::DragOver(d); }
  bool OnDrop(const ui::DragData& d, ui::Point, unsigned) override { return owner_.OnCellDrop(*this, d); }

 private:
  // The control's window shows while it plays; an idle cell shows its picture.
  void ShowViewer();
  void MouseEvent(com::DISPID id, ui::WPARAM keys, ui::Point p, int button);
  bool StartDrag(ui::WPARAM keys);

  int view_;
  CellOwner& owner_;
  CCamInfo* cam_ = nullptr;
  int reason_ = 0;
  int fps_ = 0;
  std::unique_ptr<CDib> large_, small_;
  com::ComPtr<ViewerEventSink> sink_;
  ui::HookId hook_ = 0;
};

}  // namespace mgr
