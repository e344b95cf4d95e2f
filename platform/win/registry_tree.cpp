#include "win/registry_tree.h"

#include <cstdio>

#include "win/profile_text.h"

namespace win {

struct RegistryTree::Key {
  std::string name;
  std::map<std::string, std::unique_ptr<Key>> subkeys;  // by folded name
  std::vector<RegValue> values;

  RegValue* FindValue(std::string_view n) {
    for (RegValue& v : values) {
      if (ProfileNamesEqual(v.name, n)) return &v;
    }
    return nullptr;
  }
  // The named value when it has the type; null with the status NotFound or WrongType otherwise.
  const RegValue* TypedValue(std::string_view n, RegType type, RegStatus& status) {
    const RegValue* v = FindValue(n);
    status = !v ? RegStatus::NotFound : v->type != type ? RegStatus::WrongType : RegStatus::Ok;
    return status == RegStatus::Ok ? v : nullptr;
  }
};

namespace {

constexpr std::size_t kMaxNameLength = 255;
constexpr std::string_view kFileHeader = "ZPT registry 1";
constexpr std::string_view kRootNames[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE",
                                           "HKEY_USERS"};

bool IsValidName(std::string_view n) {
  return n.size() <= kMaxNameLength && n.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// Splits a subkey path into its names; false for a name that cannot be stored.
bool SplitPath(std::string_view path, std::vector<std::string_view>& parts) {
  parts.clear();
  std::size_t pos = 0;
  while (pos <= path.size()) {
    std::size_t end = path.find('\\', pos);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(pos, end - pos);
    if (!part.empty()) {
      if (!IsValidName(part)) return false;
      parts.push_back(part);
    }
    pos = end + 1;
  }
  return true;
}

void AppendQuoted(std::string& out, std::string_view s) {
  out += '"';
  for (const char c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '\\' || c == '"') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (u < 0x20 || u == 0x7F) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", u);
      out += hex;
    } else {
      out += c;
    }
  }
  out += '"';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads a quoted text at s[pos]; pos ends after the closing quote.
bool ReadQuoted(std::string_view s, std::size_t& pos, std::string& out) {
  if (pos >= s.size() || s[pos] != '"') return false;
  out.clear();
  for (++pos; pos < s.size(); ++pos) {
    const char c = s[pos];
    if (c == '"') {
      ++pos;
      return true;
    }
    if (c != '\\') {
      out += c;
      continue;
    }
    if (++pos >= s.size()) return false;
    switch (s[pos]) {
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 'x': {
        if (pos + 2 >= s.size()) return false;
        const int hi = HexValue(s[pos + 1]);
        const int lo = HexValue(s[pos + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi << 4 | lo);
        pos += 2;
        break;
      }
      default: out += s[pos];
    }
  }
  return false;
}

bool ParseValueLine(std::string_view line, RegValue& value) {
  std::size_t pos = 0;
  if (line.empty()) return false;
  if (line[0] == '@') {
    value.name.clear();
    pos = 1;
  } else if (!ReadQuoted(line, pos, value.name)) {
    return false;
  }
  if (pos >= line.size() || line[pos] != '=') return false;
  ++pos;
  const std::string_view rest = line.substr(pos);
  if (rest.substr(0, 6) == "dword:") {
    const std::string_view hex = rest.substr(6);
    if (hex.size() != 8) return false;
    std::uint32_t v = 0;
    for (const char c : hex) {
      const int d = HexValue(c);
      if (d < 0) return false;
      v = v << 4 | static_cast<std::uint32_t>(d);
    }
    value.type = RegType::Dword;
    value.number = v;
    value.text.clear();
    return true;
  }
  value.type = RegType::String;
  value.number = 0;
  return ReadQuoted(line, pos, value.text) && pos == line.size();
}

}  // namespace

std::string_view RegRootName(RegRoot root) { return kRootNames[static_cast<int>(root)]; }

RegistryTree::RegistryTree() {
  for (int i = 0; i < 4; ++i) {
    roots_[i] = std::make_unique<Key>();
    roots_[i]->name = std::string(kRootNames[i]);
  }
}
RegistryTree::RegistryTree(RegistryTree&&) noexcept = default;
RegistryTree& RegistryTree::operator=(RegistryTree&&) noexcept = default;
RegistryTree::~RegistryTree() = default;

const RegistryTree::Key* RegistryTree::Find(RegRoot root, std::string_view subkey, RegStatus& status) const {
  std::vector<std::string_view> parts;
  if (!SplitPath(subkey, parts)) {
    status = RegStatus::BadName;
    return nullptr;
  }
  const Key* key = roots_[static_cast<int>(root)].get();
  for (const std::string_view part : parts) {
    const auto it = key->subkeys.find(ProfileFold(part));
    if (it == key->subkeys.end()) {
      status = RegStatus::NotFound;
      return nullptr;
    }
    key = it->second.get();
  }
  status = RegStatus::Ok;
  return key;
}

RegistryTree::Key* RegistryTree::Create(RegRoot root, std::string_view subkey, RegStatus& status) {
  std::vector<std::string_view> parts;
  if (!SplitPath(subkey, parts)) {
    status = RegStatus::BadName;
    return nullptr;
  }
  Key* key = roots_[static_cast<int>(root)].get();
  for (const std::string_view part : parts) {
    auto& slot = key->subkeys[ProfileFold(part)];
    if (!slot) {
      slot = std::make_unique<Key>();
      slot->name = std::string(part);
    }
    key = slot.get();
  }
  status = RegStatus::Ok;
  return key;
}

RegStatus RegistryTree::CreateKey(RegRoot root, std::string_view subkey) {
  RegStatus status;
  Create(root, subkey, status);
  return status;
}

bool RegistryTree::KeyExists(RegRoot root, std::string_view subkey) const {
  RegStatus status;
  return Find(root, subkey, status) != nullptr;
}

RegStatus RegistryTree::DeleteKey(RegRoot root, std::string_view subkey) {
  std::vector<std::string_view> parts;
  if (!SplitPath(subkey, parts)) return RegStatus::BadName;
  if (parts.empty()) return RegStatus::BadName;  // a root key stays
  const std::string_view last = parts.back();
  parts.pop_back();
  std::string parent;
  for (const std::string_view p : parts) parent.append(p).push_back('\\');
  RegStatus status;
  Key* key = const_cast<Key*>(Find(root, parent, status));
  if (!key) return status;
  return key->subkeys.erase(ProfileFold(last)) ? RegStatus::Ok : RegStatus::NotFound;
}

RegStatus RegistryTree::SetValue(RegRoot root, std::string_view subkey, RegValue value) {
  if (!IsValidName(value.name)) return RegStatus::BadName;
  RegStatus status;
  Key* key = Create(root, subkey, status);
  if (!key) return status;
  if (RegValue* existing = key->FindValue(value.name)) {
    value.name = existing->name;  // keeps the first spelling
    *existing = std::move(value);
  } else {
    key->values.push_back(std::move(value));
  }
  return RegStatus::Ok;
}

RegStatus RegistryTree::SetString(RegRoot root, std::string_view subkey, std::string_view name,
                                  std::string_view value) {
  return SetValue(root, subkey, RegValue{std::string(name), RegType::String, std::string(value), 0});
}

RegStatus RegistryTree::SetDword(RegRoot root, std::string_view subkey, std::string_view name, std::uint32_t value) {
  return SetValue(root, subkey, RegValue{std::string(name), RegType::Dword, {}, value});
}

RegStatus RegistryTree::GetString(RegRoot root, std::string_view subkey, std::string_view name,
                                  std::string& out) const {
  RegStatus status;
  Key* key = const_cast<Key*>(Find(root, subkey, status));
  const RegValue* v = key ? key->TypedValue(name, RegType::String, status) : nullptr;
  if (v) out = v->text;
  return status;
}

RegStatus RegistryTree::GetDword(RegRoot root, std::string_view subkey, std::string_view name,
                                 std::uint32_t& out) const {
  RegStatus status;
  Key* key = const_cast<Key*>(Find(root, subkey, status));
  const RegValue* v = key ? key->TypedValue(name, RegType::Dword, status) : nullptr;
  if (v) out = v->number;
  return status;
}

RegStatus RegistryTree::DeleteValue(RegRoot root, std::string_view subkey, std::string_view name) {
  RegStatus status;
  Key* key = const_cast<Key*>(Find(root, subkey, status));
  if (!key) return status;
  const auto erased = std::erase_if(key->values, [&](const RegValue& v) { return ProfileNamesEqual(v.name, name); });
  return erased ? RegStatus::Ok : RegStatus::NotFound;
}

RegStatus RegistryTree::EnumKeys(RegRoot root, std::string_view subkey, std::vector<std::string>& out) const {
  RegStatus status;
  const Key* key = Find(root, subkey, status);
  if (!key) return status;
  out.clear();
  for (const auto& [folded, child] : key->subkeys) out.push_back(child->name);
  return RegStatus::Ok;
}

RegStatus RegistryTree::EnumValues(RegRoot root, std::string_view subkey, std::vector<RegValue>& out) const {
  RegStatus status;
  const Key* key = Find(root, subkey, status);
  if (!key) return status;
  out = key->values;
  return RegStatus::Ok;
}

RegistryTree RegistryTree::Parse(std::string_view text) {
  RegistryTree tree;
  Key* current = nullptr;  // values before any key header are dropped
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      const std::string_view path = line.substr(1, line.size() - 2);
      const std::size_t slash = path.find('\\');
      const std::string_view rootName = path.substr(0, slash);
      current = nullptr;
      for (int r = 0; r < 4; ++r) {
        if (!ProfileNamesEqual(rootName, kRootNames[r])) continue;
        RegStatus status;
        const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        current = tree.Create(static_cast<RegRoot>(r), rest, status);
      }
      continue;
    }
    RegValue value;
    if (current && ParseValueLine(line, value) && IsValidName(value.name) && !current->FindValue(value.name)) {
      current->values.push_back(std::move(value));
    }
  }
  return tree;
}

std::string RegistryTree::Serialize() const {
  std::string out(kFileHeader);
  out += "\n";
  // Depth first; every key gets its header so that empty keys survive a reload.
  struct Walker {
    static void Walk(const Key& key, const std::string& path, std::string& out, bool isRoot) {
      if (!isRoot || !key.values.empty()) {
        out += "\n[" + path + "]\n";
        for (const RegValue& v : key.values) {
          if (v.name.empty()) {
            out += '@';
          } else {
            AppendQuoted(out, v.name);
          }
          out += '=';
          if (v.type == RegType::Dword) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "dword:%08x", v.number);
            out += hex;
          } else {
            AppendQuoted(out, v.text);
          }
          out += '\n';
        }
      }
      for (const auto& [folded, child] : key.subkeys) {
        Walk(*child, path + "\\" + child->name, out, false);
      }
    }
  };
  for (const auto& root : roots_) Walker::Walk(*root, root->name, out, true);
  return out;
}

}  // namespace win
