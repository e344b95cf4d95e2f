// mgrgallery: the manager's controls, menus and both recording-options dialogs, for a person to
// look at and for scripted checks under Xvfb (steps, screenshots, printed notices and layout).
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dialog_pages.h"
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
      "width=W height=H, result=N, wrote=in|out|none.\n"
      "\n"
      "Dialog pages (the manager's main window over a program folder, one dialog open on it):\n"
      "  mgrgallery --folder DIR --page addserver|modifyserver|settings|savefolder|password|campanel|\n"
      "             channelselect|indicator|notice|ptzpad|talkchannel|pleasewait\n"
      "             [--instance 2] [--slot N] [--division N] [--no-audio-device]\n"
      "             [--device HOST:PORT --model-number N --views N] [--do ACTION]... [--screenshot F.png]\n"
      "  ACTION: click:ID type:ID:TEXT key:NAME select:ID:N choose:ID:TEXT press:ID release:ID wait:MS shot:F\n"
      "  Prints control/row/cell/main lines, result= open_dialogs=, elapsed_ms=, view lines, then the\n"
      "  files read anew (camera slot=.., settings ..). Exit 0, 2 options, 3 not opened.");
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

bool ParseDialogArgs(int argc, char** argv, gallery::DialogOptions& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--no-audio-device") {
      o.noAudioDevice = true;
      continue;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "mgrgallery: %s needs a value\n", a.c_str());
      return false;
    }
    const std::string v = argv[++i];
    if (a == "--page") o.page = v;
    else if (a == "--folder") o.folder = v;
    else if (a == "--instance") o.instance = std::atoi(v.c_str()) == 2 ? 2 : 1;
    else if (a == "--slot") o.slot = std::atoi(v.c_str());
    else if (a == "--division") o.division = std::atoi(v.c_str());
    else if (a == "--model-number") o.modelNumber = std::atoi(v.c_str());
    else if (a == "--views") o.views = std::atoi(v.c_str());
    else if (a == "--screenshot") o.screenshot = v;
    else if (a == "--device") {
      const auto colon = v.rfind(':');
      if (colon == std::string::npos) return false;
      o.deviceHost = v.substr(0, colon);
      o.devicePort = std::atoi(v.c_str() + colon + 1);
    } else if (a == "--do") {
      gallery::DialogAction step;
      if (!gallery::ParseDialogAction(v, step)) return false;
      o.steps.push_back(step);
    } else {
      std::fprintf(stderr, "mgrgallery: unknown argument '%s'\n", a.c_str());
      return false;
    }
  }
  return o.slot >= 0 && o.slot < 50 && o.views >= 1 && o.views <= 16 && o.division >= 0 && o.division <= 7;
}

// The value of --page, or "".
std::string PageOf(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (!std::strcmp(argv[i], "--page")) return argv[i + 1];
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  gallery::Options o;
  for (int i = 1; i < argc; ++i)
    if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      Usage();
      return 0;
    }
  if (gallery::IsDialogPage(PageOf(argc, argv))) {
    gallery::DialogOptions d;
    if (!ParseDialogArgs(argc, argv, d)) {
      Usage();
      return 2;
    }
    if (const int rc = ui::RequireDisplay("mgrgallery")) return rc;
    QApplication app(argc, argv);
    ui::ApplyFixedLook();
    gallery::NumberingPrompter prompter;
    ui::SetPrompter(&prompter);
    const int rc = gallery::RunDialogPage(d);
    ui::SetPrompter(nullptr);
    return rc;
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
