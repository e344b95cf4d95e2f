#pragma once
// A main window of fake cells: 16 visible views, 16 hidden recorders, the screen map, the
// reservation file in a temporary program folder with drive X: as a plain folder, and the
// recording control and event handling over them, on the test's clock.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "fake_cells.h"
#include "manager/core/recording_control.h"
#include "manager/core/reservation_book.h"
#include "manager/core/viewer_event_handler.h"
#include "test_folder.h"
#include "win/profile_store.h"

namespace mgr::test {

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    for (int i = 0; i < 16; ++i) {
      visible_[i] = std::make_unique<FakeLiveCell>(i);
      hidden_[i] = std::make_unique<FakeLiveCell>(16 + i);
      cells_.visible[i] = visible_[i].get();
      cells_.hidden[i] = hidden_[i].get();
      cells_.screenMap[i] = static_cast<std::uint8_t>(i);
    }
    options_.driveName = "X:\\";
    options_.muted = false;
    for (int s = 0; s < 7; ++s) events_.warnings[s] = "warning " + std::to_string(s + 1);
  }

  // A camera with its channel c shown on visible view `view` (not yet connected).
  CCamInfo& Camera(const char* address, int port = 1852, int channels = 4) {
    auto cam = std::make_unique<CCamInfo>();
    cam->SetAddress(address);
    cam->SetPort(port);
    cam->SetChannel(channels);
    for (int c = 0; c < 4; ++c) std::snprintf(cam->m_saveDrive[c], 4, "X:\\");
    cams_.push_back(std::move(cam));
    return *cams_.back();
  }
  // Shows channel c of cam on visible view `view`, previewing.
  FakeLiveCell& Show(CCamInfo& cam, int c, int view) {
    cam.m_viewIndex[c] = view;
    cam.m_displayFlag[c] = 1;
    FakeLiveCell& cell = *visible_[view];
    cell.cam_ = &cam;
    cell.channel_ = c + 1;
    cell.state_ = kCellPreview;
    return cell;
  }
  // Records channel c of cam on hidden recorder `index` (0..15).
  FakeLiveCell& Background(CCamInfo& cam, int c, int index) {
    cam.m_viewIndex[c] = index;
    cam.m_displayFlag[c] = 0;
    FakeLiveCell& cell = *hidden_[index];
    cell.cam_ = &cam;
    EXPECT_TRUE(control_.StartRecorderCapture(cell));
    return cell;
  }
  std::vector<CCamInfo*> Cameras() {
    std::vector<CCamInfo*> out;
    for (auto& c : cams_) out.push_back(c.get());
    return out;
  }
  std::string DriveX() const { return dir_.drive(); }

  TestFolder dir_;
  FakeWindow window_;
  RecordingOptions options_;
  EventSettings events_;
  CellTable cells_;
  ReservationTables tables_;
  ReservationBook book_{tables_, dir_.File("QMXResrv.mni")};
  RecordingControl control_{window_, options_, &cells_, &book_};
  ViewerEventHandler handler_{window_, control_, options_, events_, cells_};
  std::array<std::unique_ptr<FakeLiveCell>, 16> visible_, hidden_;
  std::vector<std::unique_ptr<CCamInfo>> cams_;
};

}  // namespace mgr::test
