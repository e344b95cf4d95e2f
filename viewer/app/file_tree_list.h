#pragma once
// The recording tree (control 1005) with its three filter lists: the window side of
// viewer::RecordingBrowser. Every recording item carries its place in the browser's tree, so its
// path is always its own.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "playback_drop_target.h"
#include "ui/choice_controls.h"
#include "ui/tree_view.h"
#include "viewer/core/recording_browser.h"

namespace viewer::app {

// What the tree needs of the main window to delete a recording a screen may hold.
class TreeHost {
 public:
  virtual ~TreeHost() = default;
  virtual int ScreenHolding(const std::string& path) = 0;  // -1 none
  virtual bool ScreenPlaying(int screen) = 0;
  virtual void PauseScreen(int screen) = 0;
  virtual void PlayScreen(int screen) = 0;
  // Stops the screen, selects it, closes it and clears its event bar.
  virtual void ReleaseScreen(int screen) = 0;
  virtual bool ConfirmDelete() = 0;
};

class CFileTreeList : public ui::TreeView {
 public:
  CFileTreeList(ui::Window* parent, int id, TreeHost& host, CPlaybackDropTarget& drops);

  // Places the filter lists in the main window and the drop target (when the tree is placed).
  void Attach(ui::Window* mainWindow);
  int Fill(const std::string& storage, const viewer::CCalendarDate& date);
  // Shows the browser's tree again when it changed.
  void Show();
  std::string GetPath(ui::TreeItem item) const;
  ui::TreeItem FindItem(const std::string& path) const;
  // Pictures 2 and 3 again; the flag (1 opened, 0 left) changes nothing visible.
  void MarkItem(ui::TreeItem item, int flag);
  bool IsRecordingItem(ui::TreeItem item) const;
  // The filter handlers (CBN_SELCHANGE of 32805, 32806, 32807).
  void OnHostFilter();
  void OnChannelFilter();
  void OnTimeFilter();
  // Deletes the selected recording (command 32793 or the Delete key); the deleted path, or "".
  std::string Delete();
  viewer::RecordingBrowser& browser() { return browser_; }
  ui::ComboBox* hostFilter() const { return hosts_; }
  ui::ComboBox* channelFilter() const { return channels_; }
  ui::ComboBox* timeFilter() const { return times_; }
  // The right button's context menu on an item (NM_RCLICK from the tree).
  void ContextMenu(ui::Point client);

 protected:
  void OnKeyDown(unsigned vk) override;
  unsigned OnDragOver(const ui::DragData& d, ui::Point, unsigned) override;
  bool OnDrop(const ui::DragData& d, ui::Point, unsigned) override;

 private:
  void showLists();
  static void fillList(ui::ComboBox* box, const viewer::FilterList& list);

  TreeHost& host_;
  CPlaybackDropTarget& drops_;
  viewer::RecordingBrowser browser_;
  std::vector<viewer::RecordingTree::Ref> refs_;  // item data - 1 indexes this
  std::uint64_t shownGeneration_ = ~std::uint64_t{0};
  ui::ComboBox* hosts_ = nullptr;
  ui::ComboBox* channels_ = nullptr;
  ui::ComboBox* times_ = nullptr;
};

}  // namespace viewer::app
