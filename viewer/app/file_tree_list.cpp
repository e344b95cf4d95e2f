#include "file_tree_list.h"

#include "ui/keys.h"
#include "ui/messaging.h"
#include "ui/popup_menu.h"
#include "viewer/core/debug_line.h"
#include "viewer/core/index_parser.h"
#include "viewer/core/viewer_texts.h"
#include "viewer_messages.h"
#include "win/error.h"

namespace viewer::app {

CFileTreeList::CFileTreeList(ui::Window* parent, int id, TreeHost& host, CPlaybackDropTarget& drops)
    : ui::TreeView(parent, id), host_(host), drops_(drops), browser_(viewer::ViewerText(viewer::text::kAll)) {}

unsigned CFileTreeList::OnDragOver(const ui::DragData& d, ui::Point, unsigned) { return drops_.DragOver(this, d); }

bool CFileTreeList::OnDrop(const ui::DragData& d, ui::Point, unsigned) { return drops_.Drop(this, d); }

void CFileTreeList::Attach(ui::Window* main) {
  RegisterDropTarget();
  hosts_ = new ui::ComboBox(main, IDC_HOST_FILTER);
  channels_ = new ui::ComboBox(main, IDC_CHANNEL_FILTER);
  times_ = new ui::ComboBox(main, IDC_TIME_FILTER);
  hosts_->MoveWindow(805, 552, 63, 22);
  channels_->MoveWindow(868, 552, 63, 22);
  times_->MoveWindow(931, 552, 63, 22);
  hosts_->SetDroppedWidth(120);
  times_->SetDroppedWidth(120);
  for (ui::ComboBox* b : {hosts_, channels_, times_}) {
    b->ShowWindow(true);
    fillList(b, browser_.hostList());
  }
  const ui::HWND mainHwnd = main->hwnd();
  browser_.setHooks({// One waiting message of the main window between files; a close stays for the main loop.
                     [mainHwnd] { return ui::PumpMessages(mainHwnd) == 0; },
                     {}});
}

void CFileTreeList::fillList(ui::ComboBox* box, const viewer::FilterList& list) {
  if (!box) return;
  bool same = box->GetCount() == int(list.entries.size());
  for (int i = 0; same && i < box->GetCount(); ++i) same = box->GetLBText(i) == list.entries[std::size_t(i)];
  if (!same) {
    box->ResetContent();
    for (const std::string& e : list.entries) box->AddString(e);
  }
  if (box->GetCurSel() != list.choice) box->SetCurSel(list.choice);
}

void CFileTreeList::showLists() {
  fillList(hosts_, browser_.hostList());
  fillList(channels_, browser_.channelList());
  fillList(times_, browser_.timeList());
}

int CFileTreeList::Fill(const std::string& storage, const viewer::CCalendarDate& date) {
  const int found = browser_.Fill(storage, date);
  Show();
  return found;
}

void CFileTreeList::Show() {
  showLists();
  if (browser_.generation() == shownGeneration_) return;
  shownGeneration_ = browser_.generation();
  DeleteAllItems();
  refs_.clear();
  const auto& hosts = browser_.tree().hosts();
  for (std::size_t h = 0; h < hosts.size(); ++h) {
    const ui::TreeItem host = InsertItem(hosts[h].address, 0, 0);
    for (std::size_t c = 0; c < hosts[h].channels.size(); ++c) {
      const ui::TreeItem channel = InsertItem(hosts[h].channels[c].text, 1, 1, host);
      for (std::size_t r = 0; r < hosts[h].channels[c].recordings.size(); ++r) {
        const ui::TreeItem rec = InsertItem(hosts[h].channels[c].recordings[r].text, 2, 3, channel);
        refs_.push_back({int(h), int(c), int(r)});
        SetItemData(rec, refs_.size());
      }
      Expand(channel, true);
    }
    if (ItemHasChildren(host)) Expand(host, true);
  }
  if (GetSelectedItem()) EnsureVisible(GetSelectedItem());
}

bool CFileTreeList::IsRecordingItem(ui::TreeItem item) const {
  const ui::TreeItem parent = GetParentItem(item);
  return item && parent && GetParentItem(parent) && !GetParentItem(GetParentItem(parent));
}

std::string CFileTreeList::GetPath(ui::TreeItem item) const {
  if (!IsRecordingItem(item)) return {};
  const std::uintptr_t data = GetItemData(item);
  if (data == 0 || data > refs_.size()) return {};
  return browser_.GetPath(refs_[data - 1]);
}

ui::TreeItem CFileTreeList::FindItem(const std::string& path) const {
  const viewer::RecordingTree::Ref want = browser_.FindItem(path);
  if (!want.isRecording()) return 0;
  for (ui::TreeItem host = GetChildItem(ui::kTreeRoot); host; host = GetNextSiblingItem(host))
    for (ui::TreeItem ch = GetChildItem(host); ch; ch = GetNextSiblingItem(ch))
      for (ui::TreeItem rec = GetChildItem(ch); rec; rec = GetNextSiblingItem(rec)) {
        const std::uintptr_t data = GetItemData(rec);
        if (data && data <= refs_.size() && refs_[data - 1] == want) return rec;
      }
  return 0;
}

void CFileTreeList::MarkItem(ui::TreeItem item, int) {
  if (item) SetItemImage(item, 2, 3);
}

void CFileTreeList::OnHostFilter() {
  browser_.SelectHost(hosts_ ? hosts_->GetCurSel() : 0);
  Show();
}

void CFileTreeList::OnChannelFilter() {
  browser_.SelectChannel(channels_ ? channels_->GetCurSel() : 0);
  Show();
}

void CFileTreeList::OnTimeFilter() {
  browser_.SelectTime(times_ ? times_->GetCurSel() : 0);
  Show();
}

std::string CFileTreeList::Delete() {
  const ui::TreeItem item = GetSelectedItem();
  if (!IsRecordingItem(item)) return {};
  const std::uintptr_t data = GetItemData(item);
  if (data == 0 || data > refs_.size()) return {};
  const viewer::RecordingTree::Ref ref = refs_[data - 1];
  const std::string path = browser_.GetPath(ref);
  const int screen = host_.ScreenHolding(path);
  const bool paused = screen >= 0 && host_.ScreenPlaying(screen);
  if (paused) host_.PauseScreen(screen);
  if (!host_.ConfirmDelete()) {
    if (paused) host_.PlayScreen(screen);
    return {};
  }
  // Nothing may hold the file open while it goes.
  if (screen >= 0) host_.ReleaseScreen(screen);
  const viewer::RecordingBrowser::DeleteOutcome out = browser_.DeleteRecording(ref);
  if (!out.deleted) {
    viewer::debugLine("CFileTreeList::Delete %s : error %u", path.c_str(), out.recordingError);
    return {};
  }
  if (out.indexError) viewer::debugLine("CFileTreeList::Delete index : error %u", out.indexError);
  // The item, then each parent left without children, as the tree shows them.
  ui::TreeItem gone = item;
  for (int level = 1; level < out.levelsRemoved; ++level) gone = GetParentItem(gone);
  shownGeneration_ = browser_.generation();
  DeleteItem(gone);
  // The other items' places in the browser's tree moved: show it again, quietly.
  shownGeneration_ = ~std::uint64_t{0};
  Show();
  return path;
}

void CFileTreeList::ContextMenu(ui::Point client) {
  unsigned flags = 0;
  const ui::TreeItem item = HitTest(client, &flags);
  if (!item || !IsRecordingItem(item) || !(flags & ui::TVHT_ONITEM)) return;
  SelectItem(item);
  ui::PopupMenu menu;
  menu.Append(ui::MF_STRING, ID_MENU_DELETE, std::string(viewer::ViewerText(viewer::text::kDelete)) + "(&D)\t Del");
  if (menu.Track(ClientToScreen(client), this, ui::TPM_RETURNCMD) == ID_MENU_DELETE) Delete();
}

void CFileTreeList::OnKeyDown(unsigned vk) {
  if (vk == ui::VK_DELETE) Delete();
}

}  // namespace viewer::app
