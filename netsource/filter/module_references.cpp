#include "netsource/filter/module_references.h"

namespace zpt {

std::atomic<long>& moduleReferences() {
  static std::atomic<long> count{0};
  return count;
}

}  // namespace zpt
