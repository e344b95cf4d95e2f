#include "win/version_info_elf.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>

namespace win {

namespace {

constexpr std::uint32_t kShtNote = 7;
constexpr std::uint32_t kPtNote = 4;
constexpr std::uint64_t kMaxNoteArea = 1u << 20;

// Reads ranges of the file, either from memory or through pread.
using ReadAt = std::function<bool(std::uint64_t offset, std::size_t size, std::string& out)>;

struct Header {
  bool is64 = false;
  bool bigEndian = false;
  std::uint64_t phoff = 0, shoff = 0;
  std::uint32_t phentsize = 0, phnum = 0, shentsize = 0, shnum = 0;
};

std::uint64_t Get(const std::string& b, std::size_t at, std::size_t width, bool bigEndian) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < width; ++i) {
    const auto byte = static_cast<std::uint8_t>(b[at + (bigEndian ? i : width - 1 - i)]);
    v = v << 8 | byte;
  }
  return v;
}

bool ReadHeader(const ReadAt& read, Header& h) {
  std::string b;
  if (!read(0, 64, b) && !read(0, 52, b)) return false;
  if (b.size() < 52 || std::memcmp(b.data(),
                                   "\x7F"
                                   "ELF",
                                   4) != 0)
    return false;
  if ((b[4] != 1 && b[4] != 2) || (b[5] != 1 && b[5] != 2)) return false;
  h.is64 = b[4] == 2;
  h.bigEndian = b[5] == 2;
  if (h.is64) {
    if (b.size() < 64) return false;
    h.phoff = Get(b, 32, 8, h.bigEndian);
    h.shoff = Get(b, 40, 8, h.bigEndian);
    h.phentsize = static_cast<std::uint32_t>(Get(b, 54, 2, h.bigEndian));
    h.phnum = static_cast<std::uint32_t>(Get(b, 56, 2, h.bigEndian));
    h.shentsize = static_cast<std::uint32_t>(Get(b, 58, 2, h.bigEndian));
    h.shnum = static_cast<std::uint32_t>(Get(b, 60, 2, h.bigEndian));
  } else {
    h.phoff = Get(b, 28, 4, h.bigEndian);
    h.shoff = Get(b, 32, 4, h.bigEndian);
    h.phentsize = static_cast<std::uint32_t>(Get(b, 42, 2, h.bigEndian));
    h.phnum = static_cast<std::uint32_t>(Get(b, 44, 2, h.bigEndian));
    h.shentsize = static_cast<std::uint32_t>(Get(b, 46, 2, h.bigEndian));
    h.shnum = static_cast<std::uint32_t>(Get(b, 48, 2, h.bigEndian));
  }
  return true;
}

std::uint64_t Align4(std::uint64_t v) { return (v + 3) & ~std::uint64_t{3}; }

bool WalkNotes(const std::string& area, const Header& h, std::string_view owner, std::uint32_t type,
               std::string& desc) {
  std::uint64_t off = 0;
  while (off + 12 <= area.size()) {
    const std::uint64_t namesz = Get(area, off, 4, h.bigEndian);
    const std::uint64_t descsz = Get(area, off + 4, 4, h.bigEndian);
    const std::uint64_t ntype = Get(area, off + 8, 4, h.bigEndian);
    const std::uint64_t nameAt = off + 12;
    const std::uint64_t descAt = nameAt + Align4(namesz);
    const std::uint64_t next = descAt + Align4(descsz);
    if (descAt + descsz > area.size()) return false;
    const std::string_view name(area.data() + nameAt, namesz);
    if (ntype == type && namesz == owner.size() + 1 && name.substr(0, owner.size()) == owner && name.back() == '\0') {
      desc.assign(area.data() + descAt, descsz);
      return true;
    }
    off = next;
  }
  return false;
}

// Offsets and sizes of the note areas, from section headers or, failing that, program headers.
bool FindInTable(const ReadAt& read, const Header& h, bool sections, std::string_view owner, std::uint32_t type,
                 std::string& desc) {
  const std::uint64_t offset = sections ? h.shoff : h.phoff;
  const std::uint32_t count = sections ? h.shnum : h.phnum;
  const std::uint32_t entsize = sections ? h.shentsize : h.phentsize;
  const std::uint32_t need = sections ? (h.is64 ? 64 : 40) : (h.is64 ? 56 : 32);
  if (offset == 0 || count == 0 || entsize < need) return false;
  std::string table;
  if (!read(offset, static_cast<std::size_t>(count) * entsize, table)) return false;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t e = static_cast<std::size_t>(i) * entsize;
    const auto kind = static_cast<std::uint32_t>(Get(table, e + (sections ? 4 : 0), 4, h.bigEndian));
    if (kind != (sections ? kShtNote : kPtNote)) continue;
    std::uint64_t at, size;
    if (sections) {
      at = Get(table, e + (h.is64 ? 24 : 16), h.is64 ? 8 : 4, h.bigEndian);
      size = Get(table, e + (h.is64 ? 32 : 20), h.is64 ? 8 : 4, h.bigEndian);
    } else {
      at = Get(table, e + (h.is64 ? 8 : 4), h.is64 ? 8 : 4, h.bigEndian);
      size = Get(table, e + (h.is64 ? 32 : 16), h.is64 ? 8 : 4, h.bigEndian);
    }
    if (size == 0 || size > kMaxNoteArea) continue;
    std::string area;
    if (read(at, static_cast<std::size_t>(size), area) && WalkNotes(area, h, owner, type, desc)) {
      return true;
    }
  }
  return false;
}

bool Find(const ReadAt& read, std::string_view owner, std::uint32_t type, std::string& desc) {
  Header h;
  if (!ReadHeader(read, h)) return false;
  return FindInTable(read, h, true, owner, type, desc) || FindInTable(read, h, false, owner, type, desc);
}

}  // namespace

bool FindElfNote(std::string_view image, std::string_view owner, std::uint32_t type, std::string& desc) {
  const ReadAt read = [&](std::uint64_t offset, std::size_t size, std::string& out) {
    if (offset > image.size() || size > image.size() - offset) return false;
    out.assign(image.data() + offset, size);
    return true;
  };
  return Find(read, owner, type, desc);
}

bool ReadElfNote(const std::string& path, std::string_view owner, std::uint32_t type, std::string& desc) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  const auto fileSize = static_cast<std::uint64_t>(st.st_size);
  const ReadAt read = [&](std::uint64_t offset, std::size_t size, std::string& out) {
    if (offset > fileSize || size > fileSize - offset || size > (64u << 20)) return false;
    out.resize(size);
    std::size_t got = 0;
    while (got < size) {
      const ssize_t n = ::pread(fd, out.data() + got, size - got, static_cast<off_t>(offset + got));
      if (n <= 0) return false;
      got += static_cast<std::size_t>(n);
    }
    return true;
  };
  const bool found = Find(read, owner, type, desc);
  ::close(fd);
  return found;
}

}  // namespace win
