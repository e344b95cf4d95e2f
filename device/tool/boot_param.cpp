// get_boot_param: MAC, serial number and product code from the boot environment into a file.
#include "device/tool/boot_param.h"

#include <fcntl.h>
#include <sys/random.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "device/platform/flash.h"
#include "device/platform/path_root.h"
#include "device/tool/applets.h"
#include "device/tool/crc32.h"
#include "device/tool/traits.h"

namespace mqt {

namespace {
constexpr long kEnvOffset = 0x40000, kEnvRange = 0x40000;
const char* const kGreen = "\033[1;32m";
const char* const kRed = "\033[1;31m";
const char* const kReset = "\n\033[0;39m";

// The environment area, read in blocks; empty on failure (with the message printed).
bool readEnvironment(std::vector<unsigned char>* env) {
  devplat::FlashIo& io = devplat::flashIo();
  int fd = io.open(toolTraits().mtd[0], O_RDONLY, 0);
  if (fd < 0) {
    std::printf("err dev file\n");
    return false;
  }
  env->assign(kEnvRange, 0);
  size_t got = 0;
  bool ok = io.lseek(fd, kEnvOffset, SEEK_SET) == kEnvOffset;
  while (ok && got < env->size()) {
    ssize_t n = io.read(fd, env->data() + got, std::min<size_t>(4096, env->size() - got));
    if (n < 0) {
      std::printf("read err!\n");
      ok = false;
    }
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  io.close(fd);
  env->resize(got);
  return ok;
}
}  // namespace

int find_boot_param(const char* key, int maxLength, std::string* value) {
  std::vector<unsigned char> env;
  if (!readEnvironment(&env)) return -1;
  const size_t keyLen = std::strlen(key);
  size_t limit = std::min(static_cast<size_t>(maxLength), static_cast<size_t>(255));
  for (size_t at = 0; at < env.size(); ++at) {
    bool entryStart = at == 4 || (at > 0 && env[at - 1] == '\0') || at == 0;
    if (!entryStart || at + keyLen > env.size() || std::memcmp(env.data() + at, key, keyLen) != 0) continue;
    value->clear();
    for (size_t i = at + keyLen; i < env.size() && env[i] != '\0' && value->size() < limit; ++i)
      value->push_back(static_cast<char>(env[i]));
    return 0;
  }
  return -1;
}

std::string derivedMac(const std::string& serial) {
  unsigned char b[5] = {0, 0, 0, 0, 0};
  if (!serial.empty()) {
    // Two different CRCs of the serial number: the first keeps its value, the second adds a byte.
    uint32_t a = crc32Update(0, serial.data(), serial.size());
    uint32_t c = crc32Update(a, "MQT", 3);
    b[0] = static_cast<uint8_t>(a >> 24), b[1] = static_cast<uint8_t>(a >> 16), b[2] = static_cast<uint8_t>(a >> 8);
    b[3] = static_cast<uint8_t>(a), b[4] = static_cast<uint8_t>(c);
  } else if (getrandom(b, sizeof b, 0) != static_cast<ssize_t>(sizeof b)) {
    for (unsigned char& x : b) x = static_cast<unsigned char>(std::rand());
  }
  char text[18];
  std::snprintf(text, sizeof text, "02:%02x:%02x:%02x:%02x:%02x", b[0], b[1], b[2], b[3], b[4]);
  return text;
}

int get_boot_param_main(int argc, char** argv) {
  if (argc != 2) {
    std::printf("%s[GET_BOOT_PARAM] ERROR ! argc is %d\n%s", kRed, argc, kReset);
    return -1;
  }
  std::string mac, serial, product;
  find_boot_param("ethaddr=", 17, &mac);
  find_boot_param("serial_no=", 10, &serial);
  find_boot_param("product_code=", 512, &product);
  std::printf("%sGET BOOT PARAM%s", kGreen, kReset);
  if (mac.empty()) {
    std::printf("%s    Invalid mac address ... set to default%s", kGreen, kReset);
    mac = derivedMac(serial);
  }
  std::printf("%s    MAC [%s]%s", kGreen, mac.c_str(), kReset);
  std::printf("%s    SERIAL_NO [%s]%s", kGreen, serial.c_str(), kReset);
  std::printf("%s    PRODUCT_CODE [%s]%s", kGreen, product.c_str(), kReset);
  FILE* f = std::fopen(devplat::devicePath(argv[1]).c_str(), "we");
  if (f == nullptr) return -1;
  std::fprintf(f, "MAC=%s\nSERIAL_NO=%s\nPRODUCT_CODE=%s\n", mac.c_str(), serial.c_str(), product.c_str());
  return std::fclose(f) == 0 ? 0 : -1;
}

}  // namespace mqt
