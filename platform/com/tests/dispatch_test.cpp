#include <gtest/gtest.h>

#include "com/connection_point.h"
#include "com/dispatch.h"
#include "com/running_objects.h"

using namespace com;

namespace {

TEST(Variant, CoercionTable) {
  std::int32_t ref = 77;
  struct Case {
    Variant in;
    VARTYPE to;
    HRESULT result;
    std::int64_t number;  // for numeric and BOOL targets
    const char* text;     // for string targets
  } cases[] = {
      {Variant(), VT_I4, S_OK, 0, nullptr},
      {Variant(), VT_BSTR, S_OK, 0, ""},
      {Variant(std::int16_t(-5)), VT_I4, S_OK, -5, nullptr},
      {Variant(std::int32_t(40000)), VT_I2, DISP_E_OVERFLOW, 0, nullptr},
      {Variant(std::int32_t(-1)), VT_COLOR, S_OK, 0xFFFFFFFF, nullptr},
      {Variant(true), VT_I2, S_OK, -1, nullptr},
      {Variant(std::int32_t(2)), VT_BOOL, S_OK, VARIANT_TRUE, nullptr},
      {Variant(std::int32_t(0)), VT_BOOL, S_OK, VARIANT_FALSE, nullptr},
      {Variant(" 1852 "), VT_I4, S_OK, 1852, nullptr},
      {Variant("&HFF"), VT_I4, S_OK, 255, nullptr},
      {Variant("true"), VT_BOOL, S_OK, VARIANT_TRUE, nullptr},
      {Variant("12abc"), VT_I4, DISP_E_TYPEMISMATCH, 0, nullptr},
      {Variant(""), VT_I2, DISP_E_TYPEMISMATCH, 0, nullptr},
      {Variant("99999999999999999999"), VT_I4, DISP_E_OVERFLOW, 0, nullptr},
      {Variant(std::int32_t(-12)), VT_BSTR, S_OK, 0, "-12"},
      {Variant(false), VT_BSTR, S_OK, 0, "False"},
      {Variant::handle(0x1234), VT_I4, S_OK, 0x1234, nullptr},
      {Variant::byRef(&ref), VT_I4, S_OK, 77, nullptr},
      {Variant(std::int32_t(1)), VT_EMPTY, DISP_E_TYPEMISMATCH, 0, nullptr},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    Variant out;
    HRESULT h = VariantChangeType(&out, &c.in, 0, c.to);
    EXPECT_EQ(h, c.result) << "case " << i;
    if (FAILED(h)) {
      EXPECT_EQ(out.vt, VT_EMPTY) << "case " << i;  // a failed conversion leaves the target alone
      continue;
    }
    EXPECT_EQ(out.vt, c.to) << "case " << i;
    std::int64_t got = 0;
    if (c.to == VT_I2) got = out.iVal;
    if (c.to == VT_I4) got = out.lVal;
    if (c.to == VT_COLOR) got = out.ulVal;
    if (c.to == VT_BOOL) got = out.boolVal;
    if (c.to == VT_BSTR) {
      EXPECT_EQ(bstrToUtf8(out.bstrVal), c.text) << "case " << i;
    } else {
      EXPECT_EQ(got, c.number) << "case " << i;
    }
  }
  Variant s("copy me"), t;
  t = s;
  EXPECT_NE(t.bstrVal, s.bstrVal);
  EXPECT_EQ(bstrToUtf8(t.bstrVal), "copy me");
}

// A control-like object: a port property, a read-only name, a method with an out-integer.
constexpr DISPID kPort = 1, kName = 2, kConnect = 3, kGetSize = 4;
const DispatchTable& table() {
  static const DispatchTable t({
      {"Port", kPort, MemberKind::Property, VT_I4, {}},
      {"CameraName", kName, MemberKind::Property, VT_BSTR, {}, true},
      {"Connect", kConnect, MemberKind::Method, VT_BOOL, {VT_BSTR, VT_I2, VT_COLOR}},
      {"GetSize", kGetSize, MemberKind::Method, VT_EMPTY, {VT_BYREF | VT_I4, VT_BYREF | VT_I4}},
  });
  return t;
}

class Control : public Object<IDispatch> {
 public:
  HRESULT GetTypeInfoCount(unsigned* n) override { return *n = 0, S_OK; }
  HRESULT GetIDsOfNames(REFIID, const OLECHAR* const* names, unsigned count, LCID, DISPID* ids) override {
    return idsFromTable(table(), names, count, ids);
  }
  HRESULT Invoke(DISPID id, REFIID, LCID, std::uint16_t flags, DISPPARAMS* p, VARIANT* result, EXCEPINFO*,
                 unsigned* argError) override {
    return invokeFromTable(table(), id, flags, p, result, argError,
                           [&](const DispatchMember& m, std::uint16_t how, std::vector<Variant>& args, VARIANT* out) {
                             switch (m.id) {
                               case kPort:
                                 if (how == DISPATCH_PROPERTYPUT) port = args[0].lVal;
                                 else out->vt = VT_I4, out->lVal = port;
                                 return S_OK;
                               case kName: out->vt = VT_BSTR, out->bstrVal = allocBstr("Gate"); return S_OK;
                               case kConnect:
                                 host = bstrToUtf8(args[0].bstrVal), channel = args[1].iVal, colour = args[2].ulVal;
                                 out->vt = VT_I4, out->lVal = 1;  // converted to the declared BOOL
                                 return S_OK;
                               case kGetSize: *args[0].plVal = 704, *args[1].plVal = 480; return S_OK;
                             }
                             return E_UNEXPECTED;
                           });
  }
  std::int32_t port = 1852, channel = 0;
  std::uint32_t colour = 0;
  std::string host;
};

TEST(Dispatch, InvokeChecksCountsAndConvertsByTheTable) {
  auto c = makeObject<Control>();
  Variant r;
  EXPECT_EQ(invokeDispatch(c.get(), kPort, DISPATCH_PROPERTYGET, {}, &r), S_OK);
  EXPECT_EQ(r.lVal, 1852);
  EXPECT_EQ(invokeDispatch(c.get(), kPort, DISPATCH_PROPERTYPUT, {Variant("9000")}), S_OK);
  EXPECT_EQ(c->port, 9000);
  EXPECT_EQ(invokeDispatch(c.get(), kPort, DISPATCH_PROPERTYPUT, {Variant("ninety")}), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(invokeDispatch(c.get(), kName, DISPATCH_PROPERTYPUT, {Variant("x")}), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(invokeDispatch(c.get(), 99, DISPATCH_METHOD, {}), DISP_E_MEMBERNOTFOUND);

  Variant ok;
  ASSERT_EQ(invokeDispatch(c.get(), kConnect, DISPATCH_METHOD,
                           {Variant("192.168.1.11"), Variant(std::int32_t(3)), Variant(std::int32_t(0x0000FF))}, &ok),
            S_OK);
  EXPECT_EQ(ok.vt, VT_BOOL);
  EXPECT_EQ(ok.boolVal, VARIANT_TRUE);
  EXPECT_EQ(c->host, "192.168.1.11");
  EXPECT_EQ(c->channel, 3);
  EXPECT_EQ(c->colour, 0x0000FFu);
  EXPECT_EQ(invokeDispatch(c.get(), kConnect, DISPATCH_METHOD, {Variant("h")}), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(invokeDispatch(c.get(), kConnect, DISPATCH_METHOD,
                           {Variant("h"), Variant(std::int32_t(70000)), Variant(std::int32_t(0))}),
            DISP_E_OVERFLOW);

  std::int32_t w = 0, h = 0;
  EXPECT_EQ(invokeDispatch(c.get(), kGetSize, DISPATCH_METHOD, {Variant::byRef(&w), Variant::byRef(&h)}), S_OK);
  EXPECT_EQ(w, 704);
  EXPECT_EQ(h, 480);
  EXPECT_EQ(invokeDispatch(c.get(), kGetSize, DISPATCH_METHOD, {Variant(std::int32_t(1)), Variant::byRef(&h)}),
            DISP_E_TYPEMISMATCH);

  const OLECHAR* names[] = {u"cameraname"};
  DISPID id = 0;
  EXPECT_EQ(c->GetIDsOfNames(GUID_NULL, names, 1, 0, &id), S_OK);
  EXPECT_EQ(id, kName);
  const OLECHAR* unknown[] = {u"Nothing"};
  EXPECT_EQ(c->GetIDsOfNames(GUID_NULL, unknown, 1, 0, &id), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(id, DISPID_UNKNOWN);
}

// A sink that counts and may unadvise itself while being called.
class Sink : public Object<IDispatch> {
 public:
  HRESULT GetTypeInfoCount(unsigned* n) override { return *n = 0, S_OK; }
  HRESULT GetIDsOfNames(REFIID, const OLECHAR* const*, unsigned, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, std::uint16_t, DISPPARAMS* p, VARIANT*, EXCEPINFO*, unsigned*) override {
    lastId = id;
    lastArg = p->cArgs ? p->rgvarg[p->cArgs - 1].lVal : 0;
    ++calls;
    if (leaveOnCall && point) point->Unadvise(cookie);
    return S_OK;
  }
  int calls = 0;
  DISPID lastId = 0;
  std::int32_t lastArg = 0;
  bool leaveOnCall = false;
  IConnectionPoint* point = nullptr;
  DWORD cookie = 0;
};

const IID kEvents = makeGuid("{6F1E2D3C-4B5A-4968-8776-A5B4C3D2E1F0}");

TEST(ConnectionPoint, FiresToACopyOfTheSinksSoTheyMayLeave) {
  auto cp = makeObject<ConnectionPoint>(nullptr, kEvents);
  auto a = makeObject<Sink>(), b = makeObject<Sink>();
  DWORD ca = 0, cb = 0;
  ASSERT_EQ(cp->Advise(a.get(), &ca), S_OK);
  ASSERT_EQ(cp->Advise(b.get(), &cb), S_OK);
  EXPECT_NE(ca, cb);
  a->leaveOnCall = true, a->point = cp.get(), a->cookie = ca;
  cp->fire(7, {Variant(std::int32_t(42))});
  EXPECT_EQ(a->calls, 1);
  EXPECT_EQ(b->calls, 1);  // still called although a left during the round
  EXPECT_EQ(b->lastId, 7);
  EXPECT_EQ(b->lastArg, 42);
  EXPECT_EQ(cp->sinkCount(), 1u);
  cp->fire(8, {});
  EXPECT_EQ(a->calls, 1);
  EXPECT_EQ(b->calls, 2);
  EXPECT_EQ(cp->Unadvise(ca), CONNECT_E_NOCONNECTION);
  EXPECT_EQ(cp->Unadvise(cb), S_OK);
  DWORD none = 0;
  auto notSink = makeObject<ConnectionPoint>(nullptr, kEvents);  // offers no IDispatch
  EXPECT_EQ(cp->Advise(notSink.get(), &none), CONNECT_E_CANNOTCONNECT);
  IConnectionPointContainer* owner = nullptr;
  EXPECT_EQ(cp->GetConnectionPointContainer(&owner), E_UNEXPECTED);
}

TEST(RunningObjects, RegisterEnumerateRevoke) {
  ComPtr<IRunningObjectTable> rot;
  ASSERT_EQ(GetRunningObjectTable(0, rot.put()), S_OK);
  auto obj = makeObject<Sink>();
  ComPtr<IMoniker> name;
  ASSERT_EQ(CreateItemMoniker(u"!", u"FilterGraph 0000abcd pid 00000042", name.put()), S_OK);
  DWORD cookie = 0, again = 0;
  ASSERT_EQ(rot->Register(0, obj->unknown(), name.get(), &cookie), S_OK);
  EXPECT_EQ(rot->Register(0, obj->unknown(), name.get(), &again), MK_S_MONIKERALREADYREGISTERED);
  auto names = runningObjectNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "!FilterGraph 0000abcd pid 00000042"), 2);
  EXPECT_EQ(obj->refCount(), 3u);  // the table holds each registration
  ComPtr<IUnknown> found;
  EXPECT_EQ(rot->GetObject(name.get(), found.put()), S_OK);
  EXPECT_EQ(found.get(), obj->unknown());
  found.reset();
  EXPECT_EQ(rot->Revoke(cookie), S_OK);
  EXPECT_EQ(rot->Revoke(cookie), E_INVALIDARG);
  EXPECT_EQ(rot->Revoke(again), S_OK);
  EXPECT_EQ(rot->IsRunning(name.get()), S_FALSE);
  EXPECT_EQ(rot->GetObject(name.get(), found.put()), MK_E_UNAVAILABLE);
  EXPECT_EQ(obj->refCount(), 1u);
}

}  // namespace
