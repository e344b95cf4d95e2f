#include "win/secret.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "win/profile_io.h"

namespace win {

namespace {

constexpr std::uint8_t kMarker[4] = {'Z', 'P', 'S', 0x01};
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
constexpr std::size_t kKeySize = 32;
constexpr std::size_t kOverhead = sizeof kMarker + kNonceSize + kTagSize;
constexpr std::string_view kTextPrefix = "zps1:";

// Key bytes wiped when they go out of scope.
struct Key {
  std::array<std::uint8_t, kKeySize> bytes{};
  ~Key() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

SecretStatus ReadKey(const std::string& path, Key& key) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return SecretStatus::NoKey;
  struct stat st {};
  SecretStatus status = SecretStatus::NoKey;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) == 0 &&
      st.st_size == static_cast<off_t>(kKeySize) &&
      ::read(fd, key.bytes.data(), kKeySize) == static_cast<ssize_t>(kKeySize)) {
    status = SecretStatus::Ok;
  }
  ::close(fd);
  return status;
}

// Makes a key file unless one exists; two processes racing here agree on one key because the
// new file only ever appears under its final name through link(), which never replaces.
SecretStatus CreateKey(const std::string& path) {
  if (!MakeFolders(FolderOf(path), 0700)) return SecretStatus::Failed;
  Key key;
  if (RAND_bytes(key.bytes.data(), kKeySize) != 1) return SecretStatus::Failed;
  const std::string temp = path + ".new." + std::to_string(::getpid());
  ::unlink(temp.c_str());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return SecretStatus::Failed;
  const bool written = ::write(fd, key.bytes.data(), kKeySize) == static_cast<ssize_t>(kKeySize) && ::fsync(fd) == 0;
  ::close(fd);
  const bool linked = written && (::link(temp.c_str(), path.c_str()) == 0 || errno == EEXIST);
  ::unlink(temp.c_str());
  return linked ? SecretStatus::Ok : SecretStatus::Failed;
}

SecretStatus LoadKey(Key& key, bool create) {
  const std::string path = SecretKeyPath();
  SecretStatus status = ReadKey(path, key);
  if (status == SecretStatus::Ok || !create) return status;
  struct stat st {};
  // There now: made meanwhile by a racing process (read it), or there but not usable.
  if (::lstat(path.c_str(), &st) == 0) return ReadKey(path, key);
  status = CreateKey(path);
  return status == SecretStatus::Ok ? ReadKey(path, key) : status;
}

struct CipherDeleter {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Cipher = std::unique_ptr<EVP_CIPHER_CTX, CipherDeleter>;

}  // namespace

std::string SecretKeyPath() {
  if (const char* env = std::getenv("ZPT_SECRET_KEY_FILE"); env && *env) return env;
  return UserConfigFolder() + "/zpt/secret.key";
}

bool LooksProtected(std::span<const std::uint8_t> blob) {
  return blob.size() >= kOverhead && std::memcmp(blob.data(), kMarker, sizeof kMarker) == 0;
}

SecretStatus ProtectSecret(std::span<const std::uint8_t> plain, std::vector<std::uint8_t>& blob) {
  if (plain.size() > (1u << 30)) return SecretStatus::Failed;
  Key key;
  if (const SecretStatus s = LoadKey(key, true); s != SecretStatus::Ok) return s;
  std::vector<std::uint8_t> out(plain.size() + kOverhead);
  std::memcpy(out.data(), kMarker, sizeof kMarker);
  std::uint8_t* nonce = out.data() + sizeof kMarker;
  std::uint8_t* body = nonce + kNonceSize;
  if (RAND_bytes(nonce, kNonceSize) != 1) return SecretStatus::Failed;
  Cipher ctx(EVP_CIPHER_CTX_new());
  int len = 0;
  bool ok = ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.bytes.data(), nonce) == 1 &&
            EVP_EncryptUpdate(ctx.get(), nullptr, &len, kMarker, sizeof kMarker) == 1 &&
            EVP_EncryptUpdate(ctx.get(), body, &len, plain.data(), static_cast<int>(plain.size())) == 1 &&
            EVP_EncryptFinal_ex(ctx.get(), body + len, &len) == 1 &&
            EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, body + plain.size()) == 1;
  if (!ok) return SecretStatus::Failed;
  blob = std::move(out);
  return SecretStatus::Ok;
}

SecretStatus UnprotectSecret(std::span<const std::uint8_t> blob, std::vector<std::uint8_t>& plain) {
  if (!LooksProtected(blob)) return SecretStatus::NotOurs;
  Key key;
  if (const SecretStatus s = LoadKey(key, false); s != SecretStatus::Ok) return s;
  const std::uint8_t* nonce = blob.data() + sizeof kMarker;
  const std::uint8_t* body = nonce + kNonceSize;
  const std::size_t bodySize = blob.size() - kOverhead;
  std::vector<std::uint8_t> out(bodySize);
  std::array<std::uint8_t, kTagSize> tag{};
  std::memcpy(tag.data(), body + bodySize, kTagSize);
  Cipher ctx(EVP_CIPHER_CTX_new());
  int len = 0;
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.bytes.data(), nonce) != 1 ||
      EVP_DecryptUpdate(ctx.get(), nullptr, &len, kMarker, sizeof kMarker) != 1 ||
      EVP_DecryptUpdate(ctx.get(), out.data(), &len, body, static_cast<int>(bodySize)) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1) {
    return SecretStatus::Failed;
  }
  if (EVP_DecryptFinal_ex(ctx.get(), out.data() + len, &len) != 1) {
    OPENSSL_cleanse(out.data(), out.size());
    return SecretStatus::Damaged;
  }
  plain = std::move(out);
  return SecretStatus::Ok;
}

SecretStatus ProtectSecretText(std::string_view plain, std::string& text) {
  std::vector<std::uint8_t> blob;
  const auto* p = reinterpret_cast<const std::uint8_t*>(plain.data());
  if (const SecretStatus s = ProtectSecret({p, plain.size()}, blob); s != SecretStatus::Ok) return s;
  std::string encoded(4 * ((blob.size() + 2) / 3) + 1, '\0');
  const int n =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), blob.data(), static_cast<int>(blob.size()));
  encoded.resize(static_cast<std::size_t>(n));
  text = std::string(kTextPrefix) + encoded;
  return SecretStatus::Ok;
}

SecretStatus UnprotectSecretText(std::string_view text, std::string& plain) {
  if (text.substr(0, kTextPrefix.size()) != kTextPrefix) return SecretStatus::NotOurs;
  const std::string_view b64 = text.substr(kTextPrefix.size());
  if (b64.empty() || b64.size() % 4 != 0 || b64.size() > (1u << 30)) return SecretStatus::Damaged;
  std::vector<std::uint8_t> blob(b64.size() / 4 * 3);
  const int n =
      EVP_DecodeBlock(blob.data(), reinterpret_cast<const unsigned char*>(b64.data()), static_cast<int>(b64.size()));
  if (n < 0) return SecretStatus::Damaged;
  std::size_t size = static_cast<std::size_t>(n);
  if (b64.back() == '=') --size;  // EVP_DecodeBlock counts padding as data
  if (b64.size() >= 2 && b64[b64.size() - 2] == '=') --size;
  blob.resize(size);
  std::vector<std::uint8_t> out;
  SecretStatus s = UnprotectSecret(blob, out);
  if (s == SecretStatus::NotOurs) s = SecretStatus::Damaged;  // our prefix, so not a plain value
  if (s != SecretStatus::Ok) return s;
  plain.assign(out.begin(), out.end());
  OPENSSL_cleanse(out.data(), out.size());
  return SecretStatus::Ok;
}

}  // namespace win
