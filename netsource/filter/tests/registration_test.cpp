// Self-registration of libZPTNetSource.so in the registry store, and creation by class id.
#include <arpa/inet.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "com/creation.h"
#include "com/property_page.h"
#include "media/filter_interfaces.h"
#include "media/window_target.h"
#include "netsource/filter/zpt_source_interfaces.h"
#include "testing/temp_dir.h"
#include "win/module_path.h"
#include "win/registry.h"

using namespace com;

TEST(Registration, RegisterMakesTheFilterCreatableUnregisterRemovesIt) {
  zpt::test::TempDir folder("zpt_filter_reg");
  ASSERT_TRUE(folder.ok());
  const std::string dir = folder.path();
  const std::string store = std::string(dir) + "/registry";
  setenv("ZPT_REGISTRY_FILE", store.c_str(), 1);
  const std::string path = win::modulePath("ZPTNetSource.ax");
  void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  using Fn = HRESULT (*)();
  auto reg = reinterpret_cast<Fn>(dlsym(lib, "DllRegisterServer"));
  auto unreg = reinterpret_cast<Fn>(dlsym(lib, "DllUnregisterServer"));
  auto canUnload = reinterpret_cast<Fn>(dlsym(lib, "DllCanUnloadNow"));
  ASSERT_TRUE(reg && unreg && canUnload && dlsym(lib, "DllGetClassObject"));
  // Nothing else is exported.
  EXPECT_EQ(dlsym(lib, "_ZN3zpt11CFilterBody6createERKN3com4GUIDEPPv"), nullptr);

  ASSERT_EQ(reg(), S_OK);
  EXPECT_EQ(canUnload(), S_OK);
  win::Registry r(store);
  std::string value;
  EXPECT_EQ(r.GetString(win::RegRoot::ClassesRoot,
                        "CLSID\\" + guidToString(zpt::CLSID_ZPTNetSource) + "\\InprocServer32", "", value),
            win::RegStatus::Ok);
  EXPECT_EQ(value, path);
  EXPECT_EQ(r.GetString(win::RegRoot::ClassesRoot, "CLSID\\" + guidToString(zpt::CLSID_ZPTNetSource), "", value),
            win::RegStatus::Ok);
  EXPECT_EQ(value, "ZPTNet H.264 Source Filter");
  std::uint32_t merit = 0;
  EXPECT_EQ(
      r.GetDword(win::RegRoot::ClassesRoot,
                 "CLSID\\{083863F1-70DE-11D0-BD40-00A0C911CE86}\\Instance\\" + guidToString(zpt::CLSID_ZPTNetSource),
                 "Merit", merit),
      win::RegStatus::Ok);
  EXPECT_EQ(merit, 0x200000u);
  EXPECT_EQ(r.GetString(win::RegRoot::ClassesRoot, "CLSID\\" + guidToString(zpt::CLSID_ZPTNetSourcePage), "", value),
            win::RegStatus::Ok);
  EXPECT_EQ(value, "ZPTNet H.264 Property Page");

  {
    ComPtr<media::IBaseFilter> filter;
    ASSERT_EQ(createInstance(zpt::CLSID_ZPTNetSource, filter), S_OK);
    EXPECT_TRUE(filter.As<zpt::IZPTSourceConfig>());
    EXPECT_TRUE(filter.As<zpt::IZPTRecordControl>());
    auto pages = filter.As<zpt::ISpecifyPropertyPages>();
    ASSERT_TRUE(pages);
    zpt::CAUUID list;
    ASSERT_EQ(pages->GetPages(&list), S_OK);
    ASSERT_EQ(list.cElems, 1u);
    EXPECT_EQ(list.pElems[0], zpt::CLSID_ZPTNetSourcePage);
    CoTaskMemFree(list.pElems);
    // The page, by the class id the filter names, from the same library.
    ComPtr<IPropertyPage> page;
    ASSERT_EQ(createInstance(zpt::CLSID_ZPTNetSourcePage, page), S_OK);
    PROPPAGEINFO info;
    ASSERT_EQ(page->GetPageInfo(&info), S_OK);
    EXPECT_STREQ(info.pszTitle, "ZPTNet Property page");
    CoTaskMemFree(info.pszTitle);
    IUnknown* objects[] = {filter.get()};
    EXPECT_EQ(page->SetObjects(1, objects), S_OK);
    EXPECT_EQ(page->IsPageDirty(), S_FALSE);
    EXPECT_EQ(page->SetObjects(0, nullptr), S_OK);
    // Live objects keep the library loaded.
    EXPECT_EQ(canUnload(), S_FALSE);
  }
  EXPECT_EQ(canUnload(), S_OK);
  {
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(
        CoGetClassObject(zpt::CLSID_ZPTNetSource, CLSCTX_INPROC_SERVER, nullptr, IClassFactory::iid, factory.putVoid()),
        S_OK);
    ASSERT_EQ(factory->LockServer(TRUE), S_OK);
    EXPECT_EQ(canUnload(), S_FALSE);
    ASSERT_EQ(factory->LockServer(FALSE), S_OK);
    EXPECT_EQ(canUnload(), S_OK);
  }
  ASSERT_EQ(unreg(), S_OK);
  EXPECT_FALSE(r.KeyExists(win::RegRoot::ClassesRoot, "CLSID\\" + guidToString(zpt::CLSID_ZPTNetSource)));
  EXPECT_FALSE(r.KeyExists(win::RegRoot::ClassesRoot, "CLSID\\" + guidToString(zpt::CLSID_ZPTNetSourcePage)));
  ComPtr<media::IBaseFilter> gone;
  EXPECT_EQ(createInstance(zpt::CLSID_ZPTNetSource, gone), REGDB_E_CLASSNOTREG);
}

// The library and its host share one graph layer, so the probe's status posted from inside the
// loaded filter reaches the window poster the host installed.
TEST(Registration, ProbeStatusFromTheLoadedFilterReachesTheHostsWindow) {
  zpt::test::TempDir folder("zpt_filter_post");
  ASSERT_TRUE(folder.ok());
  const std::string dir = folder.path();
  const std::string store = std::string(dir) + "/registry";
  setenv("ZPT_REGISTRY_FILE", store.c_str(), 1);
  void* lib = dlopen(win::modulePath("ZPTNetSource.ax").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  auto reg = reinterpret_cast<HRESULT (*)()>(dlsym(lib, "DllRegisterServer"));
  ASSERT_TRUE(reg);
  ASSERT_EQ(reg(), S_OK);

  std::mutex m;
  std::condition_variable cv;
  std::vector<std::pair<media::OAHWND, std::uintptr_t>> statuses;
  media::WindowPoster previous =
      media::setWindowPoster([&](media::OAHWND window, unsigned message, std::uintptr_t wParam, std::intptr_t) {
        if (message != zpt::WM_ZPT_SESSION_STATUS) return true;
        std::lock_guard<std::mutex> lock(m);
        statuses.emplace_back(window, wParam);
        cv.notify_all();
        return true;
      });
  {
    ComPtr<media::IBaseFilter> filter;
    ASSERT_EQ(createInstance(zpt::CLSID_ZPTNetSource, filter), S_OK);
    auto config = filter.As<zpt::IZPTSourceConfig>();
    ASSERT_TRUE(config);
    // A port nobody listens on: the probe fails at once and says so.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&a), &len), 0);
    ::close(probe);
    EXPECT_TRUE(SUCCEEDED(config->SetAddress("127.0.0.1", ntohs(a.sin_port), nullptr)));
    EXPECT_TRUE(SUCCEEDED(config->SetAccount("root", "wasp")));
    ASSERT_EQ(config->Connect(4242), S_OK);
    std::unique_lock<std::mutex> lock(m);
    EXPECT_TRUE(cv.wait_for(lock, std::chrono::seconds(20), [&] { return !statuses.empty(); }));
    if (!statuses.empty()) {
      EXPECT_EQ(statuses[0].first, 4242);
    }
  }
  media::setWindowPoster(previous);
}
