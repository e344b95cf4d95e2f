// Self-registration of libZPTNetSource.so in the registry store, and creation by class id.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "com/creation.h"
#include "filter/zpt_source_interfaces.h"
#include "media/filter_interfaces.h"
#include "win/module_path.h"
#include "win/registry.h"

using namespace com;

TEST(Registration, RegisterMakesTheFilterCreatableUnregisterRemovesIt) {
    char dir[] = "/tmp/zpt_filter_reg_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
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
    win::Registry r(store);
    std::string value;
    EXPECT_EQ(r.GetString(win::RegRoot::ClassesRoot, "CLSID\\" + guidToString(zpt::CLSID_ZPTNetSource) + "\\InprocServer32", "", value),
              win::RegStatus::Ok);
    EXPECT_EQ(value, path);
    EXPECT_EQ(r.GetString(win::RegRoot::ClassesRoot, "CLSID\\" + guidToString(zpt::CLSID_ZPTNetSource), "", value),
              win::RegStatus::Ok);
    EXPECT_EQ(value, "ZPTNet H.264 Source Filter");
    std::uint32_t merit = 0;
    EXPECT_EQ(r.GetDword(win::RegRoot::ClassesRoot,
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
    }
    ASSERT_EQ(unreg(), S_OK);
    EXPECT_FALSE(r.KeyExists(win::RegRoot::ClassesRoot, "CLSID\\" + guidToString(zpt::CLSID_ZPTNetSource)));
    EXPECT_FALSE(r.KeyExists(win::RegRoot::ClassesRoot, "CLSID\\" + guidToString(zpt::CLSID_ZPTNetSourcePage)));
    ComPtr<media::IBaseFilter> gone;
    EXPECT_EQ(createInstance(zpt::CLSID_ZPTNetSource, gone), REGDB_E_CLASSNOTREG);
    std::system((std::string("rm -rf ") + dir).c_str());
}
