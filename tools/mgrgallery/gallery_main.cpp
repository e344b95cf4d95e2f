#include "gallery_main.h"

#include <QApplication>

#include <cstdio>
#include <ctime>

#include "audio/sound_server.h"
#include "gallery_output.h"
#include "manager/ui/ctrl_messages.h"

namespace gallery {

GalleryMain::GalleryMain(const Switches& s) : switches_(s), audio_(audio::outputDeviceCount() > 0) {
  ui::SetMainWindow(this);
  mgr::SetMainWindowState(this);
  SetText("mgrgallery");
  PrintLine(std::string("audio output=") + (audio_ ? "yes" : "no"));
}

GalleryMain::~GalleryMain() {
  mgr::SetMainWindowState(nullptr);
  ui::SetMainWindow(nullptr);
}

mgr::CCamInfo* GalleryMain::CameraSlot(int slot) const {
  return slot >= 0 && slot < static_cast<int>(cameras_.size()) ? cameras_[slot] : nullptr;
}

int GalleryMain::CurrentWeekdayBit() const {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return 1 << ((tm.tm_wday + 6) % 7);  // Monday bit 0
}

ui::LRESULT GalleryMain::OnMessage(ui::UINT msg, ui::WPARAM wp, ui::LPARAM lp) {
  if (msg >= mgr::WM_CTRL_CLICKED && msg <= mgr::WM_CTRL_HOVER) {
    char value[32];
    std::snprintf(value, sizeof value, "0x%08llx", static_cast<unsigned long long>(lp) & 0xFFFFFFFFull);
    // A control object in lParam prints as "control" (its address means nothing outside).
    const bool object = msg == mgr::WM_CTRL_LBUTTONDOWN || msg == mgr::WM_CTRL_RCLICKED ||
                        (msg == mgr::WM_CTRL_CLICKED && lp != 0 && static_cast<std::uint64_t>(lp) > 0xFFFFFFFFull);
    PrintLine("notify msg=" + MessageName(msg) + " id=" + std::to_string(wp) +
              " lparam=" + (object ? "control" : value));
  }
  return 0;
}

void GalleryMain::OnClose() { QApplication::quit(); }

}  // namespace gallery
