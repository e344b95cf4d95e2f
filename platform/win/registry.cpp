#include "win/registry.h"

#include <sys/stat.h>

#include <cstdlib>
#include <mutex>
#include <unordered_map>

#include "win/module_path.h"
#include "win/profile.h"
#include "win/profile_io.h"

namespace win {

namespace {

constexpr std::size_t kMaxRegistryFileSize = 16u << 20;

struct CacheEntry {
  FileStamp stamp;
  std::shared_ptr<const RegistryTree> tree;
};

std::mutex g_mutex;
std::unordered_map<std::string, CacheEntry>& Cache() {
  static auto* cache = new std::unordered_map<std::string, CacheEntry>();
  return *cache;
}

// Reads the current tree; nullptr when the file exists but cannot be read.
std::shared_ptr<const RegistryTree> Load(const std::string& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    std::lock_guard<std::mutex> lock(g_mutex);
    Cache().erase(file);
    return std::make_shared<const RegistryTree>();
  }
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    const auto it = Cache().find(file);
    if (it != Cache().end() && it->second.stamp == StampOf(st)) return it->second.tree;
  }
  std::string text;
  FileStamp stamp;
  const ReadResult r = ReadWholeFile(file, text, &stamp, kMaxRegistryFileSize);
  if (r == ReadResult::Missing) return std::make_shared<const RegistryTree>();
  if (r != ReadResult::Ok) return nullptr;
  auto tree = std::make_shared<const RegistryTree>(RegistryTree::Parse(text));
  std::lock_guard<std::mutex> lock(g_mutex);
  Cache()[file] = CacheEntry{stamp, tree};
  return tree;
}

template <typename F>
RegStatus Read(const std::string& file, F read) {
  const auto tree = Load(file);
  return tree ? read(*tree) : RegStatus::IoError;
}

}  // namespace

Registry::Registry() : Registry(DefaultPath()) {}
Registry::Registry(std::string file) : file_(std::move(file)) {}

std::string Registry::DefaultPath() {
  if (const char* env = std::getenv("ZPT_REGISTRY_FILE"); env && *env) return env;
  // One install, one store: the program folder of this layer's library holds it, so a second
  // build tree never sees (or re-points) another tree's class registrations.
  static const char anchor = 0;
  const std::string folder = programFolderOf(&anchor);
  char named[4096] = "";
  GetPrivateProfileString("Registry", "File", "", named, sizeof named, (folder + "/Registry.ini").c_str());
  if (named[0] == '/') return named;
  if (named[0] != '\0') return folder + "/" + named;
  return folder + "/Registry.reg";
}

std::shared_ptr<const RegistryTree> Registry::Snapshot() const { return Load(file_); }

RegStatus Registry::Edit(const std::function<RegStatus(RegistryTree&)>& edit) {
  const std::string target = WriteTargetOf(file_);
  if (!MakeFolders(FolderOf(target), 0700)) return RegStatus::IoError;
  FolderLock lock(target);
  if (!lock.locked()) return RegStatus::IoError;
  std::string text;
  const ReadResult r = ReadWholeFile(target, text, nullptr, kMaxRegistryFileSize);
  if (r != ReadResult::Ok && r != ReadResult::Missing) return RegStatus::IoError;
  RegistryTree tree = RegistryTree::Parse(text);
  const RegStatus status = edit(tree);
  if (status != RegStatus::Ok) return status;
  FileStamp stamp;
  if (!WriteFileAtomically(target, tree.Serialize(), 0666, &stamp)) return RegStatus::IoError;
  std::lock_guard<std::mutex> guard(g_mutex);
  Cache()[file_] = CacheEntry{stamp, std::make_shared<const RegistryTree>(std::move(tree))};
  return RegStatus::Ok;
}

RegStatus Registry::CreateKey(RegRoot root, std::string_view subkey) {
  return Edit([&](RegistryTree& t) { return t.CreateKey(root, subkey); });
}

bool Registry::KeyExists(RegRoot root, std::string_view subkey) const {
  const auto tree = Load(file_);
  return tree && tree->KeyExists(root, subkey);
}

RegStatus Registry::DeleteKey(RegRoot root, std::string_view subkey) {
  return Edit([&](RegistryTree& t) { return t.DeleteKey(root, subkey); });
}

RegStatus Registry::SetString(RegRoot root, std::string_view subkey, std::string_view name, std::string_view value) {
  return Edit([&](RegistryTree& t) { return t.SetString(root, subkey, name, value); });
}

RegStatus Registry::SetDword(RegRoot root, std::string_view subkey, std::string_view name, std::uint32_t value) {
  return Edit([&](RegistryTree& t) { return t.SetDword(root, subkey, name, value); });
}

RegStatus Registry::GetString(RegRoot root, std::string_view subkey, std::string_view name, std::string& out) const {
  return Read(file_, [&](const RegistryTree& t) { return t.GetString(root, subkey, name, out); });
}

RegStatus Registry::GetDword(RegRoot root, std::string_view subkey, std::string_view name, std::uint32_t& out) const {
  return Read(file_, [&](const RegistryTree& t) { return t.GetDword(root, subkey, name, out); });
}

RegStatus Registry::DeleteValue(RegRoot root, std::string_view subkey, std::string_view name) {
  return Edit([&](RegistryTree& t) { return t.DeleteValue(root, subkey, name); });
}

RegStatus Registry::EnumKeys(RegRoot root, std::string_view subkey, std::vector<std::string>& out) const {
  return Read(file_, [&](const RegistryTree& t) { return t.EnumKeys(root, subkey, out); });
}

RegStatus Registry::EnumValues(RegRoot root, std::string_view subkey, std::vector<RegValue>& out) const {
  return Read(file_, [&](const RegistryTree& t) { return t.EnumValues(root, subkey, out); });
}

}  // namespace win
