// A minimal in-process server: one class whose objects count from 100.
#include "test_server.h"
#include "com/class_factory.h"

namespace {
class Counter : public com::Object<ITestCounter> {
 public:
  int Next() override { return value_++; }

 private:
  int value_ = 100;
};
}  // namespace

extern "C" __attribute__((visibility("default"))) com::HRESULT DllGetClassObject(com::REFCLSID clsid, com::REFIID iid,
                                                                                 void** out) {
  if (!out) return com::E_POINTER;
  *out = nullptr;
  if (clsid != CLSID_TestCounter) return com::CLASS_E_CLASSNOTAVAILABLE;
  return com::makeClassFactory<Counter>()->QueryInterface(iid, out);
}
