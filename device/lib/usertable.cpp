#include "device/lib/usertable.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "credential/credential_block.h"
#include "device/platform/path_root.h"
#include "device/platform/write_all.h"

namespace {

constexpr const char* kFile = "/etc/qlvpasswd";
constexpr const char* kTemp = "/etc/qlvpasswd.tmp";

USERTABLE_USER* find(USERTABLE* t, const char* name) {
  for (int i = 0; i < t->count; ++i)
    if (std::strcmp(t->user[i].name, name) == 0) return &t->user[i];
  return nullptr;
}

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Splits "a/b/c/d/e/f/" into its six fields; false for any other shape.
bool splitFields(char* line, char* fields[6]) {
  line[std::strcspn(line, "\r\n")] = '\0';
  char* p = line;
  for (int i = 0; i < 6; ++i) {
    char* slash = std::strchr(p, '/');
    if (slash == nullptr) return false;
    *slash = '\0';
    fields[i] = p;
    p = slash + 1;
  }
  return *p == '\0';
}

bool loadLine(char* line, USERTABLE_USER* u) {
  char* f[6];
  if (!splitFields(line, f) || !USERTABLE_ValidName(f[0]) || std::strlen(f[1]) != 64) return false;
  credential::Block block;
  if (credential::blockFromHex(f[1], 64, block) != 0) return false;
  credential::unscramble(block);
  *u = USERTABLE_USER{};
  std::memcpy(u->name, f[0], std::strlen(f[0]) + 1);  // validated: at most 15 characters
  credential::passwordOf(block, u->password);
  u->enabled = static_cast<uint8_t>(std::atoi(f[2]));
  u->right1 = static_cast<uint8_t>(std::atoi(f[3]));
  u->right2 = static_cast<uint8_t>(std::atoi(f[4]));
  u->right3 = static_cast<uint8_t>(std::atoi(f[5]));
  return true;
}

}  // namespace

bool USERTABLE_ValidName(const char* name) {
  if (name == nullptr) return false;
  size_t n = std::strlen(name);
  if (n == 0 || n > USERTABLE_NAME_MAX) return false;
  for (const char* c = name; *c; ++c) {
    unsigned char u = static_cast<unsigned char>(*c);
    if (u < 0x20 || u == 0x7F || *c == '/' || *c == ':') return false;
  }
  return true;
}

int USERTABLE_Init(USERTABLE* t) {
  if (t == nullptr) return -1;
  t->reload = USERTABLE_Load;
  t->check = USERTABLE_Check;
  t->add_user = USERTABLE_AddUser;
  t->delete_user = USERTABLE_DeleteUser;
  t->change_password = USERTABLE_ChangePassword;
  t->set_rights = USERTABLE_SetRights;
  return USERTABLE_Load(t);
}

int USERTABLE_Load(USERTABLE* t) {
  t->count = 0;
  std::memset(t->user, 0, sizeof t->user);
  FILE* f = std::fopen(devplat::devicePath(kFile).c_str(), "re");
  if (f == nullptr) {
    std::printf("[USERTABLE_Init] Can't open %s\n", kFile);
    return -1;
  }
  char line[256];
  while (t->count < USERTABLE_MAX && std::fgets(line, sizeof line, f) != nullptr)
    if (loadLine(line, &t->user[t->count])) ++t->count;
  std::fclose(f);
  return 0;
}

int USERTABLE_Check(USERTABLE* t, const char* name, const void* password, int is_block) {
  if (t == nullptr || name == nullptr || password == nullptr) return -1;
  USERTABLE_USER* u = find(t, name);
  if (u == nullptr) return -3;
  char given[USERTABLE_PASSWORD_MAX + 1];
  if (is_block) {
    credential::Block block;
    std::memcpy(block.data(), password, block.size());
    credential::unscramble(block);
    credential::passwordOf(block, given);
  } else {
    const char* text = static_cast<const char*>(password);
    if (std::strlen(text) > USERTABLE_PASSWORD_MAX) return -2;
    std::snprintf(given, sizeof given, "%s", text);
  }
  if (std::strcmp(given, u->password) != 0) return -2;
  if (u->enabled == 0) return -4;
  return (u->right1 ? 1 : 0) | (u->right2 ? 2 : 0) | (u->right3 ? 4 : 0);
}

int USERTABLE_AddUser(USERTABLE* t, const char* name, const char* password, int enabled, int r1, int r2, int r3) {
  if (t == nullptr || password == nullptr) return -1;
  USERTABLE_Load(t);  // a missing file is an empty table
  if (t->count >= USERTABLE_MAX || !USERTABLE_ValidName(name) || std::strlen(password) > USERTABLE_PASSWORD_MAX ||
      std::strcmp(name, "root") == 0 || find(t, name) != nullptr)
    return -1;
  USERTABLE_USER& u = t->user[t->count++];
  u = USERTABLE_USER{};
  std::snprintf(u.name, sizeof u.name, "%s", name);
  std::snprintf(u.password, sizeof u.password, "%s", password);
  u.enabled = static_cast<uint8_t>(enabled);
  u.right1 = static_cast<uint8_t>(r1);
  u.right2 = static_cast<uint8_t>(r2);
  u.right3 = static_cast<uint8_t>(r3);
  return USERTABLE_Save(t);
}

int USERTABLE_DeleteUser(USERTABLE* t, const char* name) {
  if (t == nullptr || name == nullptr) return -1;
  USERTABLE_Load(t);
  USERTABLE_USER* u = find(t, name);
  if (t->count == 0 || u == nullptr) return -1;
  *u = t->user[t->count - 1];  // the last user takes its place
  t->user[--t->count] = USERTABLE_USER{};
  return USERTABLE_Save(t);
}

int USERTABLE_ChangePassword(USERTABLE* t, const char* name, const char* password) {
  if (t == nullptr || name == nullptr || password == nullptr) return -1;
  if (std::strlen(password) > USERTABLE_PASSWORD_MAX) return -ENOENT;
  USERTABLE_USER* u = find(t, name);
  if (u == nullptr) return -1;
  std::snprintf(u->password, sizeof u->password, "%s", password);
  return USERTABLE_Save(t);
}

int USERTABLE_SetRights(USERTABLE* t, const char* name, int enabled, int r1, int r2, int r3) {
  if (t == nullptr || name == nullptr) return -1;
  USERTABLE_USER* u = find(t, name);
  if (u == nullptr) return -1;
  u->enabled = static_cast<uint8_t>(enabled);
  u->right1 = static_cast<uint8_t>(r1);
  u->right2 = static_cast<uint8_t>(r2);
  u->right3 = static_cast<uint8_t>(r3);
  return USERTABLE_Save(t);
}

int USERTABLE_Save(USERTABLE* t) {
  if (t == nullptr) return -1;
  std::string temp = devplat::devicePath(kTemp), file = devplat::devicePath(kFile);
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    std::printf("[USERTABLE_Init] Can't open %s\n", kTemp);
    return -1;
  }
  bool ok = fchmod(fd, 0600) == 0;
  for (int i = 0; ok && i < t->count; ++i) {
    const USERTABLE_USER& u = t->user[i];
    char hex[65];
    ok = scramble_passwd(u.password, hex, nullptr) == 0;
    char line[160];
    std::snprintf(line, sizeof line, "%s/%s/%d/%d/%d/%d/\n", u.name, hex, u.enabled, u.right1, u.right2, u.right3);
    ok = ok && devplat::writeAll(fd, line, std::strlen(line));
  }
  ok = ok && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  if (!ok) {
    unlink(temp.c_str());
    std::printf("[USERTABLE_Init] Can't open %s\n", kTemp);
    return -1;
  }
  if (std::rename(temp.c_str(), file.c_str()) != 0) {
    unlink(temp.c_str());
    return -ENOENT;
  }
  return 0;
}

int scramble_passwd_raw(const char* password, unsigned char block_out[32], const unsigned char* ids) {
  if (block_out == nullptr) return -1;
  credential::Block b;
  if (credential::makeBlock(password, ids, b) != 0) return -1;
  std::memcpy(block_out, b.data(), b.size());
  return 0;
}

int scramble_passwd(const char* password, char hex_out[65], const unsigned char* ids) {
  if (hex_out == nullptr) return -1;
  credential::Block b;
  if (credential::makeBlock(password, ids, b) != 0) return -1;
  credential::blockToHex(b, hex_out);
  hex_out[64] = '\0';
  return 0;
}

int unscramble_passwd(const unsigned char block[32], unsigned char plain_out[32]) {
  if (block == nullptr || plain_out == nullptr) return -1;
  credential::Block b;
  std::memcpy(b.data(), block, b.size());
  credential::unscramble(b);
  std::memcpy(plain_out, b.data(), b.size());
  return 0;
}

int hex_to_bytes(const char* text, unsigned char* out, size_t text_length) {
  if (text == nullptr || out == nullptr || text_length % 2 != 0) return -1;
  for (size_t i = 0; i < text_length; ++i)
    if (!isHex(text[i])) return -1;
  auto v = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
  for (size_t i = 0; i < text_length / 2; ++i)
    out[i] = static_cast<unsigned char>(v(text[2 * i]) << 4 | v(text[2 * i + 1]));
  return static_cast<int>(text_length / 2);
}

void bytes_to_hex(const unsigned char* in, size_t n, char* out) {
  static const char kDigits[] = "0123456789ABCDEF";
  for (size_t i = 0; i < n; ++i) {
    out[2 * i] = kDigits[in[i] >> 4];
    out[2 * i + 1] = kDigits[in[i] & 15];
  }
  out[2 * n] = '\0';
}
