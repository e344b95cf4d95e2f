// Tests of windows run headless on Qt's offscreen platform with the fixed look; linked by every
// module whose tests draw (the zpt_ui_offscreen_test_main object library).
#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

#include "ui/system_look.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  ui::ApplyFixedLook();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
