// propertyframe: opens a filter's property page the way a graph editor does. It creates the
// filter by class id from the registry store, asks it for its pages, creates the first page by
// class id, gives it the filter and shows it inside a frame window of its own.
#include <QApplication>
#include <QImage>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "com/creation.h"
#include "com/memory.h"
#include "com/property_page.h"
#include "netsource/filter/zpt_source_interfaces.h"
#include "property_frame.h"
#include "ui/display_platform.h"
#include "ui/system_look.h"
#include "win/module_path.h"
#include "win/registry.h"

namespace {

struct Options {
  bool registerFirst = false;
  std::string screenshot, host, user, password;
  long port = -1;
};

void usage() {
  std::puts(
      "usage: propertyframe [--register] [--host HOST] [--port PORT] [--user USER --password PASSWORD]\n"
      "                     [--screenshot FILE.png]\n"
      "  Creates the network source filter by its class id, asks it for its property page and\n"
      "  shows the page in a frame window, as a graph editor's property frame does.\n"
      "  --register             register libZPTNetSource.so of the program folder first\n"
      "  --host/--port          the device address the filter starts with\n"
      "  --user/--password      the account the filter starts with\n"
      "  --screenshot FILE.png  save the frame window to FILE.png and exit\n"
      "  The registry store is the program folder's (ZPT_REGISTRY_FILE when set); without\n"
      "  --register the filter must have been registered there before.");
}

// 0: options read; 1: --help; 2: bad arguments.
int parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool more = i + 1 < argc;
    if (a == "--help" || a == "-h") return 1;
    if (a == "--register") o.registerFirst = true;
    else if (a == "--screenshot" && more) o.screenshot = argv[++i];
    else if (a == "--host" && more) o.host = argv[++i];
    else if (a == "--user" && more) o.user = argv[++i];
    else if (a == "--password" && more) o.password = argv[++i];
    else if (a == "--port" && more) {
      char* end = nullptr;
      o.port = std::strtol(argv[++i], &end, 10);
      if (*end || o.port < 1 || o.port > 65535) {
        std::fprintf(stderr, "propertyframe: bad port '%s'\n", argv[i]);
        return 2;
      }
    } else {
      std::fprintf(stderr, "propertyframe: unknown argument '%s'\n", a.c_str());
      return 2;
    }
  }
  return 0;
}

bool fail(const char* step, com::HRESULT h) {
  std::fprintf(stderr, "propertyframe: %s failed: %s (0x%08X)\n", step, com::hresultName(h), unsigned(h));
  return false;
}

// As regsvr32 does: the library's own DllRegisterServer.
bool registerLibrary(win::Module& library) {
  const std::string path = win::modulePath("ZPTNetSource.ax");
  if (library.load(path) != 0) {
    std::fprintf(stderr, "propertyframe: cannot load %s\n", path.c_str());
    return false;
  }
  auto reg = reinterpret_cast<com::HRESULT (*)()>(library.symbol("DllRegisterServer"));
  if (!reg) return fail("finding DllRegisterServer", com::E_FAIL);
  const com::HRESULT h = reg();
  if (com::FAILED(h)) return fail("DllRegisterServer", h);
  std::printf("registered %s\n", path.c_str());
  return true;
}

// The filter, with the address and account asked for.
bool makeFilter(const Options& o, com::ComPtr<com::IUnknown>& filter) {
  com::HRESULT h = com::createInstance(zpt::CLSID_ZPTNetSource, filter);
  if (h == com::REGDB_E_CLASSNOTREG) {
    std::fprintf(stderr, "propertyframe: the source filter is not registered in %s: run with --register\n",
                 win::Registry::DefaultPath().c_str());
    return false;
  }
  if (com::FAILED(h)) return fail("creating the filter", h);
  auto config = filter.As<zpt::IZPTSourceConfig>();
  if (!config) return fail("asking for IZPTSourceConfig", com::E_NOINTERFACE);
  if (!o.host.empty() || o.port > 0) {
    h = config->SetAddress(o.host.empty() ? nullptr : o.host.c_str(), o.port > 0 ? o.port : 0, nullptr);
    if (com::FAILED(h)) return fail("SetAddress", h);
  }
  if (!o.user.empty()) {
    h = config->SetAccount(o.user.c_str(), o.password.c_str());
    if (com::FAILED(h)) return fail("SetAccount", h);
  }
  return true;
}

// The filter's first page, created by the class id the filter names.
bool makePage(com::IUnknown* filter, com::ComPtr<com::IPropertyPage>& page) {
  auto pages = com::queryInterface<com::ISpecifyPropertyPages>(filter);
  if (!pages) return fail("asking for ISpecifyPropertyPages", com::E_NOINTERFACE);
  com::CAUUID list;
  com::HRESULT h = pages->GetPages(&list);
  if (com::FAILED(h)) return fail("GetPages", h);
  if (list.cElems == 0) {
    com::CoTaskMemFree(list.pElems);
    return fail("GetPages (no page)", com::E_FAIL);
  }
  const com::CLSID id = list.pElems[0];
  com::CoTaskMemFree(list.pElems);
  std::printf("page class %s\n", com::guidToString(id).c_str());
  h = com::createInstance(id, page);
  if (com::FAILED(h)) return fail("creating the page", h);
  return true;
}

int run(QApplication& app, const Options& o) {
  win::Module library;
  if (o.registerFirst && !registerLibrary(library)) return 1;
  com::ComPtr<com::IUnknown> filter;
  com::ComPtr<com::IPropertyPage> page;
  if (!makeFilter(o, filter) || !makePage(filter.get(), page)) return 1;
  com::PROPPAGEINFO info;
  com::HRESULT h = page->GetPageInfo(&info);
  if (com::FAILED(h)) return fail("GetPageInfo", h), 1;
  const std::string title = info.pszTitle ? info.pszTitle : "";
  com::CoTaskMemFree(info.pszTitle);
  com::CoTaskMemFree(info.pszDocString);
  com::CoTaskMemFree(info.pszHelpFile);
  std::printf("page \"%s\", %ld x %ld\n", title.c_str(), long(info.size.cx), long(info.size.cy));

  frame::PropertyFrame window("ZPTNet H.264 Source Filter Properties", title, int(info.size.cx), int(info.size.cy));
  window.Create();
  h = window.open(page, filter.get());
  if (com::FAILED(h)) return fail("opening the page", h), 1;
  page = {};
  if (!o.screenshot.empty()) {
    window.CreateModeless();
    int rc = 1;
    // Let the window settle (layout, first paint), then render it.
    QTimer::singleShot(300, [&] {
      rc = window.grab().toImage().save(QString::fromStdString(o.screenshot), "PNG") ? 0 : 1;
      if (rc) std::fprintf(stderr, "propertyframe: cannot write %s\n", o.screenshot.c_str());
      app.quit();
    });
    app.exec();
    window.close();
    return rc;
  }
  const int code = window.DoModal();
  std::printf("frame closed with %s\n", code == ui::IDOK ? "OK" : "Cancel");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (const int r = parse(argc, argv, o)) {
    usage();
    return r == 1 ? 0 : 2;
  }
  if (const int rc = ui::RequireDisplay("propertyframe")) return rc;
  QApplication app(argc, argv);
  ui::ApplyFixedLook();
  return run(app, o);
}
