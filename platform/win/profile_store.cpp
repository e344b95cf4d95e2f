#include "win/profile_store.h"

#include <sys/stat.h>

#include <mutex>
#include <unordered_map>

namespace win {

namespace {

struct CacheEntry {
  FileStamp stamp;
  std::shared_ptr<const ProfileDocument> doc;
};

std::mutex g_cacheMutex;
std::unordered_map<std::string, CacheEntry>& Cache() {
  static auto* cache = new std::unordered_map<std::string, CacheEntry>();
  return *cache;
}

const std::shared_ptr<const ProfileDocument>& EmptyDocument() {
  static const auto* empty = new std::shared_ptr<const ProfileDocument>(std::make_shared<const ProfileDocument>());
  return *empty;
}

void Remember(const std::string& path, const FileStamp& stamp, std::shared_ptr<const ProfileDocument> doc) {
  std::lock_guard<std::mutex> lock(g_cacheMutex);
  Cache()[path] = CacheEntry{stamp, std::move(doc)};
}

}  // namespace

std::shared_ptr<const ProfileDocument> LoadProfile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    Cache().erase(path);
    return EmptyDocument();
  }
  {
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    const auto it = Cache().find(path);
    if (it != Cache().end() && it->second.stamp == StampOf(st)) return it->second.doc;
  }
  std::string bytes;
  FileStamp stamp;
  if (ReadWholeFile(path, bytes, &stamp, kMaxProfileFileSize) != ReadResult::Ok) {
    return EmptyDocument();
  }
  auto doc = std::make_shared<const ProfileDocument>(ProfileDocument::Parse(bytes));
  Remember(path, stamp, doc);
  return doc;
}

void ClearProfileCache() {
  std::lock_guard<std::mutex> lock(g_cacheMutex);
  Cache().clear();
}

ProfileEditor::ProfileEditor(std::string path)
    : path_(WriteTargetOf(path)), lock_(std::make_unique<FolderLock>(path_)) {
  if (!lock_->locked()) return;
  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0) {
    ok_ = true;  // a new file
    return;
  }
  std::string bytes;
  FileStamp stamp;
  if (ReadWholeFile(path_, bytes, &stamp, kMaxProfileFileSize) != ReadResult::Ok) return;
  doc_ = ProfileDocument::Parse(bytes);
  ok_ = true;
}

bool ProfileEditor::Commit() {
  if (!ok_) return false;
  FileStamp stamp;
  const std::string text = doc_.Serialize();
  if (!WriteFileAtomically(path_, text, 0666, &stamp)) return false;
  Remember(path_, stamp, std::make_shared<const ProfileDocument>(doc_));
  return true;
}

}  // namespace win
