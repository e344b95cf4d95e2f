// libZPTSecure.so in a test namespace whose adapter has a known address.
#include <sys/mount.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "passwordstore/password_digest.h"
#include "passwordstore/secure_settings.h"
#include "testing/commands.h"
#include "testing/netns_pair.h"

namespace {

namespace fs = std::filesystem;
using zpt::test::NetnsPair;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ZptSecureLibrary, ExactlyTheSixFunctions) {
  const std::string lib = zpt::test::programDir() + "/libZPTSecure.so";
  EXPECT_EQ(zpt::test::commandOutput("nm -D --defined-only " + lib + " | awk '{print $3}' | sort"),
            "EnablePasswd\nInitQlvSecure\nIsAdmin\nIsEnablePasswd\nIsLanCard\nWritePasswd\n");
}

class ZptSecureNetns : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    pair_ = NetnsPair::create(why);
    if (!pair_) GTEST_SKIP() << why;
    ASSERT_EQ(std::system(("ip -n " + pair_->pc() + " link set vpc address 02:a1:b2:c3:d4:e5").c_str()), 0);
    dir_ = fs::temp_directory_path() / ("zptsecure_lib_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
    if (!dir_.empty()) fs::remove_all(dir_);
  }
  void nameAdapter() { std::ofstream(dir_ / "ZPTSecure.ini") << "[ZPTSecure]\r\nAdapter=vpc\r\n"; }
  // The probe, run in the PC namespace (with that namespace's sysfs).
  std::string probe(const std::string& commands) {
    return zpt::test::commandOutput("ip netns exec " + pair_->pc() + " " ZPT_PROBE " init " + dir_.string() + " " +
                                    commands);
  }
  std::string storedValue() {
    const std::string text = readFile(dir_ / "password.ini");
    const auto at = text.find("PASSWORD=");
    return at == std::string::npos ? "" : text.substr(at + 9, text.find('\r', at) - at - 9);
  }

  std::unique_ptr<NetnsPair> pair_;
  fs::path dir_;
  bool mounted_ = false;
};

TEST_F(ZptSecureNetns, DigestIsMd5sumOfTheBuiltTextForEveryLength) {
  nameAdapter();
  const std::string chars = "Zq9kL2mN7pX4";
  const std::string address = "02A1B2C3D4E5";
  const std::string fixed = zptsecure::kDefaultFixedText;
  for (std::size_t n = 4; n <= 12; ++n) {
    const std::string p = chars.substr(0, n);
    const std::size_t h = n / 2;
    const std::string text = n % 2 == 0 ? p.substr(0, 2) + address + p.substr(2, h - 1) + fixed + p.substr(h + 1)
                                        : p.substr(0, 3) + p.substr(h + 2) + address + fixed + p.substr(3, h - 1);
    ASSERT_EQ(probe("write " + p + " " + p + " admin " + p), "1 1 1\n") << n;
    const std::string sum = zpt::test::commandOutput("printf '%s' '" + text + "' | md5sum").substr(0, 32);
    EXPECT_EQ(storedValue(), sum) << n;
  }
}

TEST_F(ZptSecureNetns, VirtualAdaptersAloneDoNotBindThePassword) {
  EXPECT_EQ(probe("lancard write abcd abcd"), "1 0 0\n");
  nameAdapter();
  EXPECT_EQ(probe("lancard"), "1 1\n");
}

// Each result in words (the probe is C: the header compiles as C).
TEST_F(ZptSecureNetns, ResultsHaveWords) {
  nameAdapter();
  EXPECT_EQ(probe("write ab ab text 11 text 1 text 0 text 7"),
            "1 11 [a password must have 4 to 12 characters] [yes, or done] [no, or failed] [unknown result]\n");
}

TEST_F(ZptSecureNetns, FullDiskLeavesTheOldFile) {
  ASSERT_EQ(mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=64k"), 0);
  mounted_ = true;
  nameAdapter();
  ASSERT_EQ(probe("write abcd abcd enable 1"), "1 1 1\n");
  const std::string before = readFile(dir_ / "password.ini");
  std::system(("dd if=/dev/zero of=" + (dir_ / "fill").string() + " bs=4k 2>/dev/null").c_str());
  // Neither a new password nor switching protection off can be stored now.
  EXPECT_EQ(probe("write wxyz wxyz enable 0 admin abcd enabled"), "1 0 1 1 1\n");
  EXPECT_EQ(readFile(dir_ / "password.ini"), before);
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++files;
  EXPECT_EQ(files, 3u);  // ZPTSecure.ini, password.ini and the filler: no stray temp file
  EXPECT_EQ(probe("enabled admin abcd"), "1 1 1\n");
}

}  // namespace
