#include "manager_report.h"

#include <algorithm>
#include <cstdio>

#include "manager/core/cam_info.h"
#include "qmx_manager_dlg.h"

namespace mgr {

ManagerReport::ManagerReport() : start_(std::chrono::steady_clock::now()) {}

double ManagerReport::Seconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void ManagerReport::Line(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void ManagerReport::Event(int view, const std::string& event, const std::string& detail) {
  char head[64];
  std::snprintf(head, sizeof head, "t=%.3f cell=%d event=", Seconds(), view);
  Line(head + event + (detail.empty() ? "" : " " + detail));
}

double ManagerReport::TickPercentile(double p) const {
  if (lateness_.empty()) return 0;
  std::vector<double> v = lateness_;
  std::sort(v.begin(), v.end());
  const std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(p * double(v.size() - 1) + 0.5));
  return v[i];
}

double ManagerReport::TickMax() const {
  return lateness_.empty() ? 0 : *std::max_element(lateness_.begin(), lateness_.end());
}

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\', out += c;
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out + "\"";
}

void ManagerReport::Cells(CQMXManagerDlg& dlg) {
  for (int view = 0; view < 32; ++view) {
    CLiveViewCell* cell = dlg.Cell(view);
    if (cell == nullptr) continue;
    CCamInfo* cam = cell->Camera();
    const int c = ChannelOfCell(*cell);
    ui::Rect r = cell->isVisible() ? cell->ScreenRect() : ui::Rect{};
    char line[256];
    std::snprintf(
        line, sizeof line, "cell=%d pos=%d state=%d cam=%d ch=%d x=%d y=%d w=%d h=%d fps=%d tree=%d reconnect=%d", view,
        dlg.PositionOf(view), cell->State(), cam ? dlg.SlotOf(cam) : -1, cam && c >= 0 ? c + 1 : 0, r.left, r.top,
        r.Width(), r.Height(), cell->LastFps(), cam && c >= 0 ? dlg.ChannelImage(*cam, c) : 0, cell->ReconnectReason());
    Line(line);
  }
}

}  // namespace mgr
