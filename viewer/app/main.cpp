// QMXViewer: the playback viewer. Without steps it runs as the window program; with the
// driver's steps it works its own windows and prints what happened (see --help).
#include <QApplication>
#include <QScreen>

#include <cstdio>

#include "driver_options.h"
#include "driver_report.h"
#include "instance_knocks.h"
#include "media/stock_filters.h"
#include "media/window/window_support.h"
#include "qmx_viewer_dlg.h"
#include "ui/display_platform.h"
#include "ui/message_box.h"
#include "ui/system_look.h"
#include "viewer/core/debug_line.h"
#include "viewer/core/language_table.h"
#include "viewer/core/viewer_texts.h"
#include "viewer_driver.h"
#include "win/instance_knock.h"
#include "win/module_path.h"
#include "win/named_mutex.h"

namespace {
constexpr const char* kMutexName = "_QMXVIEWER_MUTEX_";
}

int main(int argc, char** argv) {
  viewer::app::DriverOptions options;
  std::string error;
  if (!viewer::app::parseDriverOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "QMXViewer: %s\n%s", error.c_str(), viewer::app::driverUsage());
    return 3;
  }
  if (options.help) {
    std::fputs(viewer::app::driverUsage(), stdout);
    return 0;
  }
  if (const int rc = ui::RequireDisplay("QMXViewer")) return rc;
  QApplication app(argc, argv);
  ui::ApplyFixedLook();
  const std::string folder = win::programFolder();
  viewer::InitLanguageTable(folder);
  viewer::debugLine("QMXViewer start");

  // One viewer per user: a second start knocks on the first, which comes to the front.
  win::NamedMutex mutex;
  bool existed = false;
  if (mutex.create(kMutexName, true, &existed) != win::ERROR_SUCCESS || existed) {
    const bool knocked = win::knockInstance(kMutexName) == win::ERROR_SUCCESS;
    if (!options.steps.empty()) std::printf("knocked=%d\n", knocked ? 1 : 0);
    return 0;
  }
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect g = screen->geometry();
    if (g.width() < 1024 || g.height() < 768) {
      // A driven run has nobody to answer the message: it says so and ends as without a display.
      if (!options.steps.empty()) {
        std::fprintf(stderr, "QMXViewer: %s\n", viewer::ViewerText(viewer::text::kResolutionTooLow));
        return 2;
      }
      ui::MessageBox(nullptr, viewer::ViewerText(viewer::text::kResolutionTooLow), "QMXViewer");
      return 0;
    }
  }
  media::installWindowSupport();
  media::registerStockFilters();

  int rc = 0;
  {
    viewer::app::CQMXViewerDlg window(folder);
    ui::SetMainWindow(&window);
    viewer::app::InstanceKnocks knocks;
    knocks.Listen(kMutexName, &window);
    window.ShowWindow(true);
    if (options.steps.empty() && options.storage.empty() && !options.hasDate) {
      QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
      rc = app.exec();
    } else {
      viewer::app::ViewerDriver driver(window, options);
      driver.start();
      rc = app.exec();
    }
    ui::SetMainWindow(nullptr);
  }
  (void)mutex.release();  // the process ends: the mutex goes with it
  return rc;
}
