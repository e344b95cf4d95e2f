// mgrgallery: the manager's controls, menus and both recording-options dialogs, for a person to
// look at and for scripted checks under Xvfb (steps, screenshots, printed notices and layout).
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gallery_output.h"
#include "pages.h"
#include "ui/close_signals.h"
#include "ui/display_platform.h"
#include "ui/message_box.h"
#include "ui/system_look.h"

namespace {

void Usage() {
  std::puts(
      "usage: mgrgallery [--page controls|menu|recopt|zptdll] [options]\n"
      "  --page controls        every control of the kit (default)\n"
      "  --page menu            the owner-drawn menu, flat style with side bar and classic style\n"
      "  --page recopt          the recording options dialog on camera 1 of --program-dir's\n"
      "                         NodeInfo.mni (a default camera when there is none); OK saves it\n"
      "      --program-dir DIR  the manager's program folder; --existing, --no-schedule\n"
      "  --page zptdll          libZPTDll.so's dialog, loaded by absolute path\n"
      "      --mode M --view-only --in FILE --out FILE --cams FILE (2588-byte records)\n"
      "  --do STEP              set:ID=TEXT check:ID=0|1 pick:ID=N press:ID key:VK drag:NAME:DX\n"
      "                         (repeatable, run in order)\n"
      "  --answer ok|cancel     close the dialog so\n"
      "  --screenshot FILE.png  save the page's picture\n"
      "  --layout               print 'rect name=N x= y= w= h=' for the named controls\n"
      "  --stay                 stay open; standard input takes 'screenshot FILE', 'sync', 'quit'\n"
      "  --pie-angle DEG        the start angle of the controls page's turnable pie\n"
      "  --now SECONDS          the recopt dialog's clock (seconds since 1970)\n"
      "  --caption-on --mic-on --mute   the main window's switches\n"
      "Prints: notify msg=.. id=.. lparam=.., box caption=\"\" text=\"\", dialog caption=\"\"\n"
      "width=W height=H, result=N, wrote=in|out|none.");
}

bool ParseArgs(int argc, char** argv, gallery::Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
    if (a == "--page") o.page = value();
    else if (a == "--program-dir") o.programDir = value();
    else if (a == "--existing") o.existing = true;
    else if (a == "--no-schedule") o.noSchedule = true;
    else if (a == "--mode") o.mode = static_cast<unsigned>(std::strtoul(value().c_str(), nullptr, 10));
    else if (a == "--view-only") o.viewOnly = true;
    else if (a == "--in") o.inFile = value();
    else if (a == "--out") o.outFile = value();
    else if (a == "--cams") o.camsFile = value();
    else if (a == "--answer") o.answer = value();
    else if (a == "--screenshot") o.screenshot = value();
    else if (a == "--layout") o.layout = true;
    else if (a == "--stay") o.stay = true;
    else if (a == "--pie-angle") o.pieAngle = std::atoi(value().c_str());
    else if (a == "--now") o.now = std::atoll(value().c_str());
    else if (a == "--caption-on") o.captionOn = true;
    else if (a == "--mic-on") o.micOn = true;
    else if (a == "--mute") o.mute = true;
    else if (a == "--do") {
      gallery::Action step;
      if (!gallery::ParseAction(value(), step)) return false;
      o.steps.push_back(step);
    } else {
      std::fprintf(stderr, "mgrgallery: unknown argument '%s'\n", a.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  gallery::Options o;
  for (int i = 1; i < argc; ++i)
    if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      Usage();
      return 0;
    }
  if (!ParseArgs(argc, argv, o)) {
    Usage();
    return 2;
  }
  if (o.programDir.empty()) o.programDir = std::getenv("ZPT_PROGRAM_DIR") ? std::getenv("ZPT_PROGRAM_DIR") : ".";
  if (const int rc = ui::RequireDisplay("mgrgallery")) return rc;
  QApplication app(argc, argv);
  ui::ApplyFixedLook();
  gallery::PrintingPrompter prompter;
  ui::SetPrompter(&prompter);
  int rc = 2;
  if (o.page == "controls") rc = gallery::RunControlsPage(o);
  else if (o.page == "menu") rc = gallery::RunMenuPage(o);
  else if (o.page == "recopt") rc = gallery::RunRecoptPage(o);
  else if (o.page == "zptdll") rc = gallery::RunZptdllPage(o);
  else std::fprintf(stderr, "mgrgallery: unknown page '%s'\n", o.page.c_str());
  ui::SetPrompter(nullptr);
  return rc;
}
