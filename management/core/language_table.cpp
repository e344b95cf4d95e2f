#include "language_table.h"

#include <memory>
#include <mutex>

#include "win/profile_document.h"
#include "win/profile_store.h"

namespace mqt {
namespace {

const char* const kDefaults[kLanguageTextCount] = {
    "OK",
    "Cancel",
    "Discovery",
    "Clear",
    "Delete ARP table",
    "IP setting",
    "Firmware update",
    "No.",
    "Model name",
    "MAC address",
    "IP address",
    "Web port",
    "AV port",
    "State",
    "Local network info.",
    "IP address",
    "Subnet mask",
    "Gateway",
    "DNS server",
    "Network info.",
    "Network type",
    "Static IP",
    "DHCP",
    "PPPoE",
    "Network setting",
    "Apply",
    "Delete ARP table.",
    "Please select the list !",
    "Apply Changes. Are you sure?",
    "Authentication",
    "User ID",
    "Password",
    "Guest Login",
    "Admin ID is required",
    "Admin Password is required",
    "Network setting failed !",
    "Invalid Athentication Information.\nCheck the Administrator ID and Password !",
    "Configuration Error !\nPlease check IP, netmask ro gateway and correct them.",
    "IP address collision",
    "IP address has changed.",
    "IP address has changed. IP address collision",
    "Checking ip address ...",
    "Network setting",
    "Assign IP address using DB file",
    "Assign IP address using the following network information",
    "Select file",
    "View file",
    "Start IP address",
    "Do you want to change?",
    "Do you want to 'Firmware update' ?",
    "Firmware info.",
    "File path",
    "Version info.",
    "Options",
    "When the update is complete, factory",
    "Please choose file!",
    "Update is in progress.",
    "Update complete.",
    "FactoryDefault",
    "Do you want to 'FactoryDefault' ?",
    "FactoryDefault complete.",
    "IP setting"};

std::mutex g_lock;
std::shared_ptr<const LanguageTable> g_table;

}  // namespace

LanguageTable::LanguageTable(const std::string& path) {
  const auto doc = win::LoadProfile(path);
  for (int n = 1; n <= kLanguageTextCount; ++n) {
    std::string t = doc ? doc->GetString("Language", std::to_string(n), "") : std::string();
    if (t.size() > 259) t.resize(259);
    texts_.push_back(std::move(t));
  }
}

std::string LanguageTable::Get(int n, const std::string& def) const {
  if (n < 1 || n > static_cast<int>(texts_.size()) || texts_[static_cast<std::size_t>(n - 1)].empty()) return def;
  return texts_[static_cast<std::size_t>(n - 1)];
}

void CreateLanguageTable(const std::string& path) {
  auto table = std::make_shared<const LanguageTable>(path);
  std::lock_guard<std::mutex> hold(g_lock);
  g_table = std::move(table);
}

void DestroyLanguageTable() {
  std::lock_guard<std::mutex> hold(g_lock);
  g_table.reset();
}

std::string GetLangText(int n, const std::string& def) {
  std::shared_ptr<const LanguageTable> table;
  {
    std::lock_guard<std::mutex> hold(g_lock);
    table = g_table;
  }
  return table ? table->Get(n, def) : def;
}

const char* DefaultLangText(int n) { return n >= 1 && n <= kLanguageTextCount ? kDefaults[n - 1] : ""; }

}  // namespace mqt
