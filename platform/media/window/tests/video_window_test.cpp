// The video renderer in a real ui::Window child under Qt's offscreen platform.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "com/creation.h"
#include "media/class_ids.h"
#include "media/enumerators.h"
#include "media/graph_interfaces.h"
#include "media/stock_filters.h"
#include "media/window/ui_video_surface.h"
#include "media/window/window_support.h"
#include "testing/temp_dir.h"
#include "ui/messaging.h"
#include "ui/painter.h"
#include "ui/window.h"

using namespace media;
using com::ComPtr;

namespace {

class Owner : public ui::Window {
 public:
  int clicks = 0, graphEvents = 0;

 protected:
  void OnLButtonDown(ui::WPARAM, ui::Point) override { ++clicks; }
  ui::LRESULT OnMessage(ui::UINT msg, ui::WPARAM, ui::LPARAM) override {
    if (msg == 1025) ++graphEvents;
    return 0;
  }
};

void pump(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(VideoWindow, PaintsIntoAChildOfTheOwnerAndForwardsClicks) {
  zpt::test::TempDir folder("zpt-vw");
  ASSERT_TRUE(folder.ok());
  const std::string dir = folder.path();
  std::string file = dir + "/red.avi";
  ASSERT_EQ(std::system(("ffmpeg -nostdin -v error -y -f lavfi -i color=c=red:size=160x120:rate=25 -t 1 "
                         "-c:v mjpeg '" +
                         file + "'")
                            .c_str()),
            0);
  installWindowSupport();
  registerStockFilters();
  Owner owner;
  owner.MoveWindow(0, 0, 400, 300);
  owner.ShowWindow(true);

  ComPtr<IGraphBuilder> graph;
  ASSERT_EQ(com::createInstance(CLSID_FilterGraph, graph), com::S_OK);
  ComPtr<IBaseFilter> source, splitter, decoder, renderer;
  ASSERT_EQ(graph->AddSourceFilter(com::toUtf16(file).c_str(), u"src", source.put()), com::S_OK);
  EXPECT_EQ(com::createInstance(CLSID_AviSplitter, splitter), com::S_OK);
  EXPECT_EQ(com::createInstance(CLSID_MjpegDec, decoder), com::S_OK);
  EXPECT_EQ(com::createInstance(CLSID_VideoRenderer, renderer), com::S_OK);
  graph->AddFilter(splitter.get(), u"AVI Splitter");
  graph->AddFilter(decoder.get(), u"MS MJPEG Decompressor");
  graph->AddFilter(renderer.get(), u"Legacy Video Renderer");
  ASSERT_EQ(graph->ConnectDirect(freePinOf(source.get(), PINDIR_OUTPUT).get(),
                                 freePinOf(splitter.get(), PINDIR_INPUT).get(), nullptr),
            com::S_OK);
  ASSERT_EQ(graph->Connect(freePinOf(splitter.get(), PINDIR_OUTPUT, MEDIATYPE_Video).get(),
                           freePinOf(renderer.get(), PINDIR_INPUT).get()),
            com::S_OK);

  auto window = graph.As<IVideoWindow>();
  window->put_Owner(OAHWND(owner.hwnd()));
  window->put_WindowStyle(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
  window->put_MessageDrain(OAHWND(owner.hwnd()));
  window->put_Visible(OATRUE);
  window->SetWindowPosition(10, 20, 320, 240);
  graph.As<IMediaEventEx>()->SetNotifyWindow(OAHWND(owner.hwnd()), 1025, 0);

  auto control = graph.As<IMediaControl>();
  ASSERT_EQ(control->Run(), com::S_OK);
  long code = 0;
  for (int i = 0; i < 100 && graph.As<IMediaEvent>()->WaitForCompletion(0, &code) != com::S_OK; ++i) pump(50);
  pump(100);
  EXPECT_GT(owner.graphEvents, 0);  // EC_COMPLETE reached the owner as message 1025

  auto* child = dynamic_cast<ui::Window*>(owner.childAt(50, 50));
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->geometry(), QRect(10, 20, 320, 240));
  QImage shot = child->grab().toImage();
  QColor centre = shot.pixelColor(shot.width() / 2, shot.height() / 2);
  EXPECT_GT(centre.red(), 200);
  EXPECT_LT(centre.green(), 60);
  EXPECT_LT(centre.blue(), 60);

  // A click in the picture reaches the owner through the message drain.
  EXPECT_TRUE(ui::PostMessage(child->hwnd(), ui::WM_LBUTTONDOWN, 1, 0x00100010));
  pump(100);
  EXPECT_EQ(owner.clicks, 1);
  control->Stop();
  std::filesystem::remove_all(dir);
}

TEST(VideoWindow, APictureFromAnyThreadIsScaledIntoItsDestinationAndClipped) {
  installWindowSupport();
  Owner owner;
  owner.MoveWindow(0, 0, 200, 200);
  owner.ShowWindow(true);
  UiVideoSurface surface;
  surface.setOwner(OAHWND(owner.hwnd()));
  surface.setGeometry(0, 0, 100, 100);
  surface.setVisible(true);
  // Two pixels: red on the left, blue on the right.
  const std::uint8_t picture[8] = {0, 0, 255, 0, 255, 0, 0, 0};
  auto shot = [&](PictureRect dest) {
    std::thread t([&] { surface.present(picture, 2, 1, 8, dest); });
    t.join();
    pump(100);
    return surface.window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  auto rgb = [](const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFFu; };
  // 200 % and moved left by its whole extra width: only the blue half shows. The unused byte
  // of each pixel is 0, as decoders leave it.
  QImage a = shot({-100, 0, 200, 100});
  EXPECT_EQ(rgb(a, 5, 50), 0x0000FFu);
  EXPECT_EQ(rgb(a, 95, 95), 0x0000FFu);
  // Up and left by half: the lower right quarter (blue) at the top left, black elsewhere.
  QImage b = shot({-50, -50, 100, 100});
  EXPECT_EQ(rgb(b, 10, 10), 0x0000FFu);
  EXPECT_EQ(rgb(b, 75, 10), 0x000000u);
  EXPECT_EQ(rgb(b, 10, 75), 0x000000u);
}

// Counts its paints; fills its whole rectangle, as a caption bar does.
class Painted : public ui::Window {
 public:
  using ui::Window::Window;
  int paints = 0;

 protected:
  void OnPaint(ui::Painter& p) override {
    ++paints;
    p.qt().fillRect(rect(), Qt::green);
  }
};

// A picture writer giving every pixel one colour.
class Fill final : public PictureWriter {
 public:
  Fill(int w, int h, std::uint32_t colour) : w_(w), h_(h), colour_(colour) {}
  bool write(std::uint8_t* bgrx, int stride) override {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) reinterpret_cast<std::uint32_t*>(bgrx + std::ptrdiff_t(y) * stride)[x] = colour_;
    return true;
  }

 private:
  int w_, h_;
  std::uint32_t colour_;
};

TEST(VideoWindow, NewPicturesRepaintNeitherTheOwnerNorASiblingAboveThePicture) {
  installWindowSupport();
  Painted owner(nullptr);
  owner.MoveWindow(0, 0, 200, 200);
  owner.ShowWindow(true);
  UiVideoSurface surface;
  surface.setOwner(OAHWND(owner.hwnd()));
  surface.setGeometry(0, 0, 200, 200);
  surface.setVisible(true);
  Painted caption(&owner);  // made after the video window: above it
  caption.MoveWindow(0, 0, 200, 30);
  caption.ShowWindow(true);
  pump(100);
  auto present = [&](std::uint32_t colour) {
    Fill fill(200, 200, colour);
    std::thread t([&] { surface.presentWritten(200, 200, {0, 0, 200, 200}, fill); });
    t.join();
    pump(60);
  };
  present(0xFFFF0000u);
  const int ownerPaints = owner.paints, captionPaints = caption.paints;
  for (std::uint32_t c : {0xFF0000FFu, 0xFFFF0000u, 0xFF0000FFu}) present(c);
  EXPECT_EQ(owner.paints, ownerPaints);
  EXPECT_EQ(caption.paints, captionPaints);
  // What the owner shows: the caption where it lies, the last picture below it.
  QImage shot = owner.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shot.pixel(100, 10) & 0xFFFFFFu, 0x00FF00u);
  EXPECT_EQ(shot.pixel(100, 100) & 0xFFFFFFu, 0x0000FFu);
  EXPECT_EQ(shot.pixel(5, 195) & 0xFFFFFFu, 0x0000FFu);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
