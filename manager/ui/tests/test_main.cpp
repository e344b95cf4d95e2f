// The manager's drawing tests run on Qt's offscreen platform with the fixed look.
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
