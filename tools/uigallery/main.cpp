// uigallery: shows every control kind of the ui layer, a painter test card and an
// owner-drawn menu in one window.
#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <string>

#include "gallery_dialog.h"
#include "ui/display_platform.h"
#include "ui/system_look.h"

namespace {

void Usage() {
  std::puts(
      "usage: uigallery [--screenshot FILE.png]\n"
      "  Opens the gallery window (right-click it for the owner-drawn menu).\n"
      "  --screenshot FILE.png  render the window to FILE.png and exit\n"
      "  --help                 this text");
}

}  // namespace

int main(int argc, char** argv) {
  std::string screenshot;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      Usage();
      return 0;
    }
    if (!std::strcmp(argv[i], "--screenshot") && i + 1 < argc) {
      screenshot = argv[++i];
    } else {
      std::fprintf(stderr, "uigallery: unknown argument '%s'\n", argv[i]);
      Usage();
      return 2;
    }
  }
  if (const int rc = ui::RequireDisplay("uigallery")) return rc;
  QApplication app(argc, argv);
  ui::ApplyFixedLook();
  gallery::GalleryDialog dialog;
  dialog.CreateModeless();
  if (!screenshot.empty()) {
    // Let the window settle (layout, first paint), then render it.
    int rc = 1;
    QTimer::singleShot(200, [&] {
      const QImage img = dialog.grab().toImage();
      rc = img.save(QString::fromStdString(screenshot), "PNG") ? 0 : 1;
      if (rc) std::fprintf(stderr, "uigallery: cannot write %s\n", screenshot.c_str());
      app.quit();
    });
    app.exec();
    return rc;
  }
  QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (dialog.IsDestroyed()) app.quit();
  });
  poll.start(100);
  return app.exec();
}
