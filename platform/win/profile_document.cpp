#include "win/profile_document.h"

#include <utility>

#include "win/profile_text.h"
#include "win/profile_value.h"

namespace win {

namespace {

bool HasLineBreakOrNul(std::string_view s) {
  return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Offset of the first non-blank character, or npos for a blank line.
std::size_t FirstNonBlank(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (!IsProfileBlank(s[i])) return i;
  }
  return std::string_view::npos;
}

}  // namespace

bool IsValidProfileSectionName(std::string_view name) {
  return !TrimProfileBlanks(name).empty() && !HasLineBreakOrNul(name) && name.find(']') == std::string_view::npos;
}

bool IsValidProfileKeyName(std::string_view key) {
  const std::string_view k = TrimProfileBlanks(key);
  return !k.empty() && !HasLineBreakOrNul(key) && key.find('=') == std::string_view::npos && k.front() != '[' &&
         k.front() != ';';
}

bool IsValidProfileValue(std::string_view value) { return !HasLineBreakOrNul(value); }

ProfileDocument::Line ProfileDocument::ParseEntry(std::string text) {
  Line line;
  line.text = std::move(text);
  const std::string_view t = line.text;
  const std::size_t start = FirstNonBlank(t);
  if (start == std::string_view::npos || t[start] == ';') return line;
  const std::size_t eq = t.find('=', start);
  if (eq == std::string_view::npos) return line;
  const std::string_view key = TrimProfileTrailingBlanks(t.substr(start, eq - start));
  const std::string_view value = TrimProfileBlanks(t.substr(eq + 1));
  line.entry = true;
  line.keyBegin = start;
  line.keyLen = key.size();
  line.valueBegin = value.empty() ? t.size() : static_cast<std::size_t>(value.data() - t.data());
  line.valueLen = value.size();
  return line;
}

ProfileDocument::Line ProfileDocument::MakeEntry(std::string_view key, std::string_view value) {
  std::string text;
  text.reserve(key.size() + value.size() + 1);
  text.append(TrimProfileBlanks(key));
  text += '=';
  text.append(value);
  return ParseEntry(std::move(text));
}

void ProfileDocument::Section::Reindex() {
  keys.clear();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].entry) keys.emplace(lines[i].Key(), i);
  }
}

void ProfileDocument::Reindex() {
  index_.clear();
  for (std::size_t i = 0; i < sections_.size(); ++i) index_.emplace(sections_[i].name, i);
}

ProfileDocument ProfileDocument::Parse(std::string_view bytes) {
  ProfileDocument doc;
  const std::string text = DecodeProfileText(bytes, &doc.bom_);
  const std::string_view all = text;
  std::size_t pos = 0;
  while (pos < all.size()) {
    std::size_t end = all.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = all.size();
    const std::string_view raw = all.substr(pos, end - pos);
    pos = end;
    if (pos < all.size()) pos += (all[pos] == '\r' && pos + 1 < all.size() && all[pos + 1] == '\n') ? 2 : 1;

    const std::size_t start = FirstNonBlank(raw);
    if (start != std::string_view::npos && raw[start] == '[') {
      // A header without its closing bracket names the rest of the line.
      std::string_view name = raw.substr(start + 1);
      const std::size_t close = name.find(']');
      if (close != std::string_view::npos) name = name.substr(0, close);
      Section section;
      section.name = std::string(TrimProfileBlanks(name));
      section.header = std::string(raw);
      doc.sections_.push_back(std::move(section));
      continue;
    }
    Line line = ParseEntry(std::string(raw));
    if (doc.sections_.empty()) {
      line.entry = false;
      doc.preamble_.push_back(std::move(line));
    } else {
      doc.sections_.back().lines.push_back(std::move(line));
    }
  }
  for (Section& s : doc.sections_) s.Reindex();
  doc.Reindex();
  return doc;
}

const ProfileDocument::Section* ProfileDocument::FindSection(std::string_view name) const {
  const auto it = index_.find(TrimProfileBlanks(name));
  return it == index_.end() ? nullptr : &sections_[it->second];
}

ProfileDocument::Section* ProfileDocument::FindSection(std::string_view name) {
  return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

std::optional<std::string_view> ProfileDocument::Find(std::string_view section, std::string_view key) const {
  const Section* s = FindSection(section);
  if (!s) return std::nullopt;
  const auto it = s->keys.find(TrimProfileBlanks(key));
  if (it == s->keys.end()) return std::nullopt;
  return s->lines[it->second].Value();
}

std::string ProfileDocument::GetString(std::string_view section, std::string_view key, std::string_view def) const {
  const auto v = Find(section, key);
  if (!v) return std::string(TrimProfileTrailingBlanks(def));
  return std::string(StripProfileQuotes(*v));
}

int ProfileDocument::GetInt(std::string_view section, std::string_view key, int def) const {
  const auto v = Find(section, key);
  return v ? ParseProfileInt(StripProfileQuotes(*v), def) : def;
}

bool ProfileDocument::GetStruct(std::string_view section, std::string_view key, void* out, std::size_t size) const {
  const auto v = Find(section, key);
  return v && DecodeProfileStruct(*v, out, size);
}

std::optional<std::vector<std::uint8_t>> ProfileDocument::GetStructBytes(std::string_view section,
                                                                         std::string_view key) const {
  const auto v = Find(section, key);
  if (!v) return std::nullopt;
  return DecodeProfileStruct(*v);
}

bool ProfileDocument::HasSection(std::string_view section) const { return FindSection(section) != nullptr; }

std::vector<std::string> ProfileDocument::SectionNames() const {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    // Only the first section of each name is listed.
    if (index_.find(sections_[i].name)->second == i) names.push_back(sections_[i].name);
  }
  return names;
}

std::vector<std::string> ProfileDocument::KeyNames(std::string_view section) const {
  std::vector<std::string> names;
  const Section* s = FindSection(section);
  if (!s) return names;
  for (std::size_t i = 0; i < s->lines.size(); ++i) {
    const Line& l = s->lines[i];
    if (l.entry && s->keys.find(l.Key())->second == i) names.emplace_back(l.Key());
  }
  return names;
}

bool ProfileDocument::SetString(std::string_view section, std::string_view key, std::string_view value) {
  if (!IsValidProfileSectionName(section) || !IsValidProfileKeyName(key) || !IsValidProfileValue(value)) {
    return false;
  }
  Section* s = FindSection(section);
  if (!s) {
    Section fresh;
    fresh.name = std::string(TrimProfileBlanks(section));
    fresh.header = "[" + fresh.name + "]";
    sections_.push_back(std::move(fresh));
    index_.emplace(sections_.back().name, sections_.size() - 1);
    s = &sections_.back();
  }
  const auto it = s->keys.find(TrimProfileBlanks(key));
  if (it != s->keys.end()) {
    // Keep the key as spelt in the file; only the value changes.
    Line& line = s->lines[it->second];
    line = MakeEntry(line.Key(), value);
    return true;
  }
  // A new key goes after the section's last entry, before trailing blank lines and comments.
  std::size_t at = 0;
  for (std::size_t i = 0; i < s->lines.size(); ++i) {
    if (s->lines[i].entry) at = i + 1;
  }
  s->lines.insert(s->lines.begin() + static_cast<std::ptrdiff_t>(at), MakeEntry(key, value));
  s->Reindex();
  return true;
}

bool ProfileDocument::SetInt(std::string_view section, std::string_view key, int value) {
  return SetString(section, key, std::to_string(value));
}

bool ProfileDocument::SetStruct(std::string_view section, std::string_view key, const void* data, std::size_t size) {
  return SetString(section, key, EncodeProfileStruct(data, size));
}

bool ProfileDocument::DeleteKey(std::string_view section, std::string_view key) {
  Section* s = FindSection(section);
  if (!s) return false;
  const std::string_view k = TrimProfileBlanks(key);
  const std::size_t before = s->lines.size();
  std::erase_if(s->lines, [&](const Line& l) { return l.entry && ProfileNamesEqual(l.Key(), k); });
  if (s->lines.size() == before) return false;
  s->Reindex();
  return true;
}

bool ProfileDocument::DeleteSection(std::string_view section) {
  const std::string_view name = TrimProfileBlanks(section);
  const std::size_t before = sections_.size();
  std::erase_if(sections_, [&](const Section& s) { return ProfileNamesEqual(s.name, name); });
  if (sections_.size() == before) return false;
  Reindex();
  return true;
}

std::string ProfileDocument::Serialize() const {
  std::size_t total = bom_.size();
  for (const Line& l : preamble_) total += l.text.size() + 2;
  for (const Section& s : sections_) {
    total += s.header.size() + 2;
    for (const Line& l : s.lines) total += l.text.size() + 2;
  }
  std::string out;
  out.reserve(total);
  out += bom_;
  for (const Line& l : preamble_) out.append(l.text).append("\r\n");
  for (const Section& s : sections_) {
    out.append(s.header).append("\r\n");
    for (const Line& l : s.lines) out.append(l.text).append("\r\n");
  }
  return out;
}

}  // namespace win
