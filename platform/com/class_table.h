#pragma once
// The class table of a component library: each class's id, name, how an object is made, and the
// registry values its registration writes. DllGetClassObject, DllRegisterServer and
// DllUnregisterServer go through the table, and so do the library's tests.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "com/class_factory.h"
#include "com/guid.h"
#include "win/registry_tree.h"

namespace com {

// One value under HKEY_CLASSES_ROOT. In key and text, "%CLSID%" stands for the class id in
// braces and "%MODULE%" for the library's path. name "" is the key's default value.
struct ClassValue {
  std::string key;
  std::string name;
  std::optional<std::string> text;  // a string value; without it, `number`
  std::uint32_t number = 0;
};

struct ClassEntry {
  CLSID clsid;
  std::string name;
  CreateFunction create;
  std::vector<ClassValue> values;
  // What unregistration removes (with everything below), in the form of the keys above; a key
  // that is not there is gone already.
  std::vector<std::string> ownedKeys;
};

// The registration values every in-process class has: its name, library and threading model.
std::vector<ClassValue> inprocServerValues(const std::string& name, const std::string& threadingModel);

// DllGetClassObject: the factory of the class with this id (CLASS_E_CLASSNOTAVAILABLE for none);
// makeFactory wraps the class's create function (the library's own factory kind).
using FactoryMaker = std::function<ComPtr<IClassFactory>(CreateFunction)>;
[[nodiscard]] HRESULT getClassObject(std::span<const ClassEntry> table, REFCLSID clsid, REFIID iid, void** out,
                                     const FactoryMaker& makeFactory = {});

// Every value of every class, within the caller's edit (the first failure ends it).
[[nodiscard]] win::RegStatus writeClassValues(win::RegistryTree& tree, std::span<const ClassEntry> table,
                                              const std::string& modulePath);
// Every owned key of every class; a key that is not there counts as removed.
[[nodiscard]] win::RegStatus removeClassKeys(win::RegistryTree& tree, std::span<const ClassEntry> table);

// A key or text with its placeholders filled in.
std::string expandClassText(const std::string& text, const ClassEntry& entry, const std::string& modulePath);

}  // namespace com
