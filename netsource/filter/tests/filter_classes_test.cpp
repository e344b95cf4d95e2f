// The library's class table: each class made through DllGetClassObject's path, its registration
// values written as the table says, and its keys removed again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "com/class_table.h"
#include "netsource/filter/filter_classes.h"
#include "netsource/filter/registration.h"
#include "netsource/filter/zpt_source_interfaces.h"
#include "testing/temp_dir.h"
#include "win/registry.h"

namespace zpt {
namespace {

using namespace com;

TEST(FilterClasses, EachClassIsMadeRegisteredAndRemovedByTheTable) {
  test::TempDir folder("zpt_filter_classes");
  ASSERT_TRUE(folder.ok());
  const std::string store = std::string(folder.path()) + "/registry";
  setenv("ZPT_REGISTRY_FILE", store.c_str(), 1);
  const auto table = filterClasses();
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[0].clsid, CLSID_ZPTNetSource);
  EXPECT_EQ(table[1].clsid, CLSID_ZPTNetSourcePage);
  for (const ClassEntry& e : table) {
    ComPtr<IClassFactory> factory;
    ASSERT_EQ(getClassObject(table, e.clsid, IClassFactory::iid, factory.putVoid()), S_OK) << e.name;
    ComPtr<IUnknown> object;
    EXPECT_EQ(factory->CreateInstance(nullptr, IUnknown::iid, object.putVoid()), S_OK) << e.name;
    EXPECT_TRUE(object) << e.name;
  }
  void* none = &folder;
  EXPECT_EQ(getClassObject(table, GUID{}, IClassFactory::iid, &none), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(none, nullptr);

  const std::string module = "/opt/zpt/ZPTNetSource.ax";
  ASSERT_EQ(registerServer(table, module), S_OK);
  win::Registry reg(store);
  for (const ClassEntry& e : table) {
    for (const ClassValue& v : e.values) {
      const std::string key = expandClassText(v.key, e, module);
      if (v.text) {
        std::string got;
        EXPECT_EQ(reg.GetString(win::RegRoot::ClassesRoot, key, v.name, got), win::RegStatus::Ok) << key;
        EXPECT_EQ(got, expandClassText(*v.text, e, module)) << key << " " << v.name;
      } else {
        std::uint32_t got = 0;
        EXPECT_EQ(reg.GetDword(win::RegRoot::ClassesRoot, key, v.name, got), win::RegStatus::Ok) << key;
        EXPECT_EQ(got, v.number) << key << " " << v.name;
      }
    }
  }
  std::string path;
  ASSERT_EQ(reg.GetString(win::RegRoot::ClassesRoot, "CLSID\\" + guidToString(CLSID_ZPTNetSource) + "\\InprocServer32",
                          "", path),
            win::RegStatus::Ok);
  EXPECT_EQ(path, module);

  ASSERT_EQ(unregisterServer(table), S_OK);
  win::Registry after(store);
  for (const ClassEntry& e : table)
    for (const std::string& k : e.ownedKeys)
      EXPECT_FALSE(after.KeyExists(win::RegRoot::ClassesRoot, expandClassText(k, e, module))) << k;
  EXPECT_EQ(unregisterServer(table), S_OK);  // gone already
  unsetenv("ZPT_REGISTRY_FILE");
}

}  // namespace
}  // namespace zpt
