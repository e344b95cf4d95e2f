#include "adapter_address.h"

namespace zptsecure {

std::optional<std::string> chooseAdapterAddress(const std::vector<win::AdapterInfo>& adapters,
                                                const std::string& named) {
  const win::AdapterInfo* chosen = nullptr;
  for (const auto& a : adapters) {
    if (!a.hasMac) continue;
    if (named.empty() ? (!a.isVirtual && !a.loopback && (!chosen || a.index > chosen->index)) : a.name == named)
      chosen = &a;
  }
  if (!chosen) return std::nullopt;
  return chosen->macText();
}

std::optional<std::string> adapterAddress(const std::string& named) {
  return chooseAdapterAddress(win::listAdapters(), named);
}

}  // namespace zptsecure
