#pragma once
// Profile files on disk: parsed once and shared while unchanged, edited under a cross-process
// lock and replaced atomically.
#include <memory>
#include <string>

#include "win/profile_document.h"
#include "win/profile_io.h"

namespace win {

// Files above this size are not read: every lookup gives its default and edits are refused, so
// such a file is never overwritten. (The suite's largest, NodeInfo.mni, is about 200 KB.)
inline constexpr std::size_t kMaxProfileFileSize = 8u << 20;

// The current content of a profile file. The parse is cached per path and reused while the
// file's inode, mtime and size stay the same; a missing or unreadable file gives an empty
// document. Thread-safe; the returned snapshot never changes.
std::shared_ptr<const ProfileDocument> LoadProfile(const std::string& path);

// Drops every cached parse (tests; a caller that edited a file behind the cache's back within
// one mtime tick).
void ClearProfileCache();

// Read-modify-write of one file: the constructor takes the folder's write lock and loads the
// current content; edits go to doc(); Commit() writes the file atomically. Many edits, one
// write: use this instead of one WritePrivateProfile* call per key when saving many values.
// To write a file anew (where the original deleted it and wrote every key again), start from an
// empty document, `editor.doc() = {};`: the old content stays on disk until Commit() replaces it.
class ProfileEditor {
 public:
  explicit ProfileEditor(std::string path);
  ProfileEditor(const ProfileEditor&) = delete;
  ProfileEditor& operator=(const ProfileEditor&) = delete;

  // False when the lock could not be taken (the folder is missing or unreadable) or the file
  // exists but cannot be read; Commit() then fails and nothing is written.
  bool ok() const { return ok_; }
  ProfileDocument& doc() { return doc_; }
  // Writes the document (CRLF); false on failure, the file then unchanged. May be called again.
  [[nodiscard]] bool Commit();

 private:
  std::string path_;
  bool ok_ = false;
  ProfileDocument doc_;
  std::unique_ptr<FolderLock> lock_;
};

}  // namespace win
