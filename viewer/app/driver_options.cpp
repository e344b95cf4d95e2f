#include "driver_options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace viewer::app {

namespace {

bool number(const std::string& s, double* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  *out = std::strtod(s.c_str(), &end);
  return end && *end == 0;
}

bool screenNumber(const std::string& s, int* out) {
  if (s.size() != 1 || s[0] < '0' || s[0] > '3') return false;
  *out = s[0] - '0';
  return true;
}

// "N:rest" with N 0..3; without "N:", screen -1 and all of it as rest (when allowed).
bool screenPrefix(const std::string& arg, bool needed, int* screen, std::string* rest) {
  if (arg.size() >= 2 && arg[1] == ':' && arg[0] >= '0' && arg[0] <= '3') {
    *screen = arg[0] - '0';
    *rest = arg.substr(2);
    return true;
  }
  if (needed) return false;
  *screen = -1;
  *rest = arg;
  return true;
}

}  // namespace

const char* driverUsage() {
  return "usage: QMXViewer [--storage DIR] [--date Y-M-D] [steps...]\n"
         "steps, run in order on the windows:\n"
         "  --list                 the tree, the marked days and the date\n"
         "  --open [N:]PATH        open a recording in screen N (0..3; default the selected one)\n"
         "  --speed R              the speed bar at R (0, 0.2 .. 1, 4, 8, 12, 16)\n"
         "  --play S               play every screen holding a recording for S seconds\n"
         "  --play-to-end S        play them until each has stopped (its take ended), at most S seconds\n"
         "  --pause                pause the playing screens\n"
         "  --jump N:F             screen N to the fraction F of its recording (as its event bar)\n"
         "  --forward N, --rewind N, --to-last N\n"
         "  --zoom N:P             zoom screen N to P percent (100, 150, 200, 300, 400)\n"
         "  --snapshot N           the picture of screen N as a BMP (F2)\n"
         "  --events N             the event spans of screen N's bar\n"
         "  --key NAME             a calendar key: PageUp PageDown Left Right Up Down Ctrl+PageUp Ctrl+PageDown\n"
         "  --delete PATH          delete a recording from the tree (answering yes)\n"
         "  --drag N:PATH          drag the recording's tree item onto screen N and drop it\n"
         "  --drag-back N          drag screen N's recording onto the tree and drop it\n"
         "  --screenshot F.png     the main window as a picture\n"
         "exit status: 0 done, 2 an open failed (or no display), 3 bad options\n";
}

bool parseDriverOptions(int argc, char** argv, DriverOptions* out, std::string* error) {
  auto value = [&](int& i, const char* name, std::string* v) {
    if (i + 1 >= argc) {
      *error = std::string(name) + " needs a value";
      return false;
    }
    *v = argv[++i];
    return true;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    std::string v;
    DriverStep s{DriverStep::List, -1, 0, {}};
    if (a == "--help" || a == "-h") {
      out->help = true;
      continue;
    }
    if (a == "--storage") {
      if (!value(i, "--storage", &out->storage)) return false;
      continue;
    }
    if (a == "--date") {
      if (!value(i, "--date", &v)) return false;
      if (std::sscanf(v.c_str(), "%d-%d-%d", &out->year, &out->month, &out->day) != 3) {
        *error = "--date wants Y-M-D";
        return false;
      }
      out->hasDate = true;
      continue;
    }
    if (a == "--list") s.kind = DriverStep::List;
    else if (a == "--pause") s.kind = DriverStep::Pause;
    else if (a == "--open" || a == "--delete" || a == "--screenshot" || a == "--key" || a == "--drag") {
      if (!value(i, a.c_str(), &v)) return false;
      s.kind = a == "--open"     ? DriverStep::Open
               : a == "--delete" ? DriverStep::Delete
               : a == "--key"    ? DriverStep::Key
               : a == "--drag"   ? DriverStep::DragToScreen
                                 : DriverStep::Screenshot;
      if (s.kind == DriverStep::Open) screenPrefix(v, false, &s.screen, &s.text);
      else if (s.kind != DriverStep::DragToScreen) s.text = v;
      else if (!screenPrefix(v, true, &s.screen, &s.text)) s.text.clear();
      if (s.text.empty()) {
        *error = a + " needs a value";
        return false;
      }
    } else if (a == "--speed" || a == "--play" || a == "--play-to-end") {
      if (!value(i, a.c_str(), &v)) return false;
      s.kind = a == "--speed" ? DriverStep::Speed : DriverStep::Play;
      s.toEnd = a == "--play-to-end";
      if (!number(v, &s.number) || s.number < 0) {
        *error = a + " wants a number";
        return false;
      }
    } else if (a == "--jump" || a == "--zoom") {
      if (!value(i, a.c_str(), &v)) return false;
      s.kind = a == "--jump" ? DriverStep::Jump : DriverStep::Zoom;
      std::string rest;
      if (!screenPrefix(v, true, &s.screen, &rest) || !number(rest, &s.number)) {
        *error = a + " wants N:VALUE";
        return false;
      }
    } else if (a == "--forward" || a == "--rewind" || a == "--to-last" || a == "--snapshot" || a == "--events" ||
               a == "--drag-back") {
      if (!value(i, a.c_str(), &v)) return false;
      s.kind = a == "--forward"    ? DriverStep::Forward
               : a == "--rewind"   ? DriverStep::Rewind
               : a == "--to-last"  ? DriverStep::ToLast
               : a == "--snapshot" ? DriverStep::Snapshot
               : a == "--events"   ? DriverStep::Events
                                   : DriverStep::DragToTree;
      if (!screenNumber(v, &s.screen)) {
        *error = a + " wants a screen 0..3";
        return false;
      }
    } else {
      *error = "unknown option " + a;
      return false;
    }
    out->steps.push_back(s);
  }
  return true;
}

}  // namespace viewer::app
