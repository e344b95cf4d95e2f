// Registry file parser: any bytes parse, and what is written reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "win/registry_tree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const win::RegistryTree tree = win::RegistryTree::Parse(bytes);
  const std::string once = tree.Serialize();
  if (win::RegistryTree::Parse(once).Serialize() != once) std::abort();
  return 0;
}
