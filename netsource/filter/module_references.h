#pragma once
// What keeps this library loaded: live filters and pages, and server locks. DllCanUnloadNow
// answers S_OK only when nothing is left.
#include <atomic>

namespace zpt {

std::atomic<long>& moduleReferences();

// A member of every object the library hands out.
class ModuleReference {
 public:
  ModuleReference() { ++moduleReferences(); }
  ModuleReference(const ModuleReference&) : ModuleReference() {}
  ModuleReference& operator=(const ModuleReference&) { return *this; }
  ~ModuleReference() { --moduleReferences(); }
};

}  // namespace zpt
