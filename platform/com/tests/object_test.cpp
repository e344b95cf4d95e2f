#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "com/class_factory.h"
#include "com/creation.h"
#include "com/memory.h"
#include "test_server.h"
#include "testing/temp_dir.h"
#include "win/registry.h"

#include <cstdlib>
#include <filesystem>

using namespace com;

namespace {

struct IShape : IUnknown {
  ZPT_INTERFACE("{11111111-2222-3333-4444-555555555501}");
  virtual int Sides() = 0;
};
struct ISquare : IShape {
  ZPT_INTERFACE("{11111111-2222-3333-4444-555555555502}");
  ZPT_INTERFACE_BASE(IShape);
  virtual int Side() = 0;
};
struct INamed : IUnknown {
  ZPT_INTERFACE("{11111111-2222-3333-4444-555555555503}");
  virtual const char* Name() = 0;
};

int g_alive = 0;
class Square : public Object<ISquare, INamed> {
 public:
  Square() { ++g_alive; }
  ~Square() override { --g_alive; }
  int Sides() override { return 4; }
  int Side() override { return 3; }
  const char* Name() override { return "square"; }
};

TEST(Guid, ParsesAndPrintsBothForms) {
  auto g = parseGuid("{04fe9017-F873-410E-871E-AB91661A4EF7}");
  ASSERT_TRUE(g);
  EXPECT_EQ(g->Data1, 0x04FE9017u);
  EXPECT_EQ(g->Data4[7], 0xF7);
  EXPECT_EQ(guidToString(*g), "{04FE9017-F873-410E-871E-AB91661A4EF7}");
  EXPECT_EQ(parseGuid("04FE9017-F873-410E-871E-AB91661A4EF7"), g);
  for (const char* bad : {"", "{04FE9017-F873-410E-871E-AB91661A4EF7", "{04FE9017F873-410E-871E-AB91661A4EF7-}",
                          "{04FE9017-F873-410E-871E-AB91661A4EFG}", "{04FE9017-F873-410E-871E-AB91661A4EF7}x"})
    EXPECT_FALSE(parseGuid(bad)) << bad;
  EXPECT_EQ(fourccGuid(makeFourcc("H264")), makeGuid("{34363248-0000-0010-8000-00AA00389B71}"));
}

TEST(Object, QueryInterfaceFollowsIdentityAndBases) {
  auto sq = makeObject<Square>();
  ComPtr<IShape> shape = queryInterface<IShape>(static_cast<ISquare*>(sq.get()));
  ASSERT_TRUE(shape);
  EXPECT_EQ(shape->Sides(), 4);
  auto named = shape.As<INamed>();
  ASSERT_TRUE(named);
  EXPECT_STREQ(named->Name(), "square");
  EXPECT_TRUE(sameObject(named.get(), shape.get()));
  void* p = reinterpret_cast<void*>(1);
  EXPECT_EQ(shape->QueryInterface(IClassFactory::iid, &p), E_NOINTERFACE);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(shape->QueryInterface(IShape::iid, nullptr), E_POINTER);
  shape.reset();
  named.reset();
  EXPECT_EQ(g_alive, 1);
  sq.reset();
  EXPECT_EQ(g_alive, 0);
}

TEST(Object, CountsAreAtomic) {
  auto sq = makeObject<Square>();
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 10000; ++i) ComPtr<INamed> n = sq.As<INamed>();
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(sq->refCount(), 1u);
}

const CLSID kBuiltin = makeGuid("{11111111-2222-3333-4444-5555555555A0}");

TEST(Creation, BuiltinOverrideAndHide) {
  registerBuiltinClass(kBuiltin, makeClassFactory<Square>());
  ComPtr<IShape> s;
  ASSERT_EQ(createInstance(kBuiltin, s), S_OK);
  EXPECT_EQ(s->Sides(), 4);
  {
    auto hidden = ClassOverride::hide(kBuiltin);
    EXPECT_EQ(createInstance(kBuiltin, s), REGDB_E_CLASSNOTREG);
    EXPECT_FALSE(s);
    {
      auto fake = ClassOverride::replace(kBuiltin, makeClassFactory([](REFIID, void**) { return E_ACCESSDENIED; }));
      EXPECT_EQ(createInstance(kBuiltin, s), E_ACCESSDENIED);
    }
    EXPECT_EQ(createInstance(kBuiltin, s), REGDB_E_CLASSNOTREG);
  }
  EXPECT_EQ(createInstance(kBuiltin, s), S_OK);
  unregisterBuiltinClass(kBuiltin);
  EXPECT_EQ(createInstance(kBuiltin, s), REGDB_E_CLASSNOTREG);
}

TEST(Creation, LoadsARegisteredLibraryByPath) {
  registerClassPath(CLSID_TestCounter, COM_TEST_SERVER);
  ComPtr<ITestCounter> a, b;
  ASSERT_EQ(createInstance(CLSID_TestCounter, a), S_OK);
  ASSERT_EQ(createInstance(CLSID_TestCounter, b), S_OK);
  EXPECT_EQ(a->Next(), 100);
  EXPECT_EQ(a->Next(), 101);
  EXPECT_EQ(b->Next(), 100);
  ComPtr<IShape> wrong;
  EXPECT_EQ(createInstance(CLSID_TestCounter, wrong), E_NOINTERFACE);

  registerClassPath(CLSID_TestCounter, "relative/libnothing.so");
  EXPECT_EQ(createInstance(CLSID_TestCounter, a), CO_E_DLLNOTFOUND);
  registerClassPath(CLSID_TestCounter, "/nonexistent/libnothing.so");
  EXPECT_EQ(createInstance(CLSID_TestCounter, a), CO_E_DLLNOTFOUND);

  // A replaced lookup (the registry store) is asked instead of the in-memory table.
  auto old = setClassPathLookup([](REFCLSID id) -> std::optional<std::string> {
    if (id == CLSID_TestCounter) return std::string(COM_TEST_SERVER);
    return std::nullopt;
  });
  EXPECT_EQ(createInstance(CLSID_TestCounter, a), S_OK);
  setClassPathLookup(old);
  unregisterClassPath(CLSID_TestCounter);
  EXPECT_EQ(createInstance(CLSID_TestCounter, a), REGDB_E_CLASSNOTREG);
}

TEST(Creation, FindsTheLibraryInTheRegistryStore) {
  zpt::test::TempDir folder("zpt-com");
  ASSERT_TRUE(folder.ok());
  const std::string dir = folder.path();
  std::string file = dir + "/registry";
  setenv("ZPT_REGISTRY_FILE", file.c_str(), 1);
  win::Registry store(file);
  std::string key = "CLSID\\" + guidToString(CLSID_TestCounter) + "\\InprocServer32";
  ComPtr<ITestCounter> c;
  EXPECT_EQ(createInstance(CLSID_TestCounter, c), REGDB_E_CLASSNOTREG);
  ASSERT_EQ(store.SetString(win::RegRoot::ClassesRoot, key, "", COM_TEST_SERVER), win::RegStatus::Ok);
  ASSERT_EQ(createInstance(CLSID_TestCounter, c), S_OK);
  EXPECT_EQ(c->Next(), 100);
  ASSERT_EQ(store.SetString(win::RegRoot::ClassesRoot, key, "", dir + "/libgone.so"), win::RegStatus::Ok);
  EXPECT_EQ(createInstance(CLSID_TestCounter, c), CO_E_DLLNOTFOUND);
  unsetenv("ZPT_REGISTRY_FILE");
  std::filesystem::remove_all(dir);
}

TEST(Strings, InvalidUtf8SurvivesARoundTrip) {
  struct Case {
    std::string in;
    size_t units;
  } cases[] = {
      {"plain", 5},
      {"\xEC\x8A\xA4\xED\x81\xAC\xEB\xA6\xB0", 3},  // Korean, valid
      {"\xBD\xBA\xC5\xA9\xB8\xB0", 5},              // legacy code page: C5 A9 happens to be valid
      {"\xF0\x9F\x98\x80!", 3},                     // outside the basic plane
      {"\xC0\x80\xED\xA0\x80x", 6},                 // overlong and surrogate encodings are bytes
      {std::string("a\0b", 3), 3},
  };
  for (const auto& c : cases) {
    std::u16string w = toUtf16(c.in);
    EXPECT_EQ(w.size(), c.units);
    EXPECT_EQ(toUtf8(w), c.in);
    Bstr b(c.in);
    EXPECT_EQ(SysStringLen(b.get()), c.units);
    EXPECT_EQ(b.utf8(), c.in);
  }
  EXPECT_EQ(toUtf8(u"\xD800x"), "\xEF\xBF\xBDx");  // a lone high surrogate is replaced
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  SysFreeString(nullptr);
}

}  // namespace
