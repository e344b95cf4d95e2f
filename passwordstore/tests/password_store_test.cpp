// The store's rules with a fixed adapter address and a temp folder.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "passwordstore/password_digest.h"
#include "passwordstore/password_store.h"
#include "passwordstore/secure_settings.h"

namespace zptsecure {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAddress = "001A2B3C4D5E";

class Store : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("zptsecure_" + std::to_string(getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  PasswordStore make() {
    return PasswordStore([this](const std::string& named) -> std::optional<std::string> {
      ++reads;
      lastNamed = named;
      if (!adapter) return std::nullopt;
      return std::string(kAddress);
    });
  }
  std::string file() {
    std::ifstream in(dir_ / "password.ini", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string folder() const { return dir_.string(); }
  static std::string expectedDigest(const std::string& p, const std::string& fixed = kDefaultFixedText) {
    return md5Hex(*digestText(p, kAddress, fixed));
  }

  fs::path dir_;
  bool adapter = true;
  int reads = 0;
  std::string lastNamed;
};

TEST_F(Store, SetEnableAndCheckAcrossRestarts) {
  {
    auto s = make();
    EXPECT_EQ(s.init(folder().c_str()), 1);
    EXPECT_EQ(s.isEnabled(), 0);
    EXPECT_EQ(s.write("secret1", "secret1"), 1);
    EXPECT_EQ(s.isEnabled(), 0);  // the flag waits for enable()
    EXPECT_EQ(s.enable(1), 1);
  }
  EXPECT_EQ(file(), "[PASSWORD]\r\nPASSWORD=" + expectedDigest("secret1") + "\r\n");
  auto s = make();
  s.init(folder().c_str());
  EXPECT_EQ(s.isEnabled(), 1);
  EXPECT_EQ(s.isAdmin("secret1"), 1);
  EXPECT_EQ(s.isAdmin("secret2"), 0);
  EXPECT_EQ(s.enable(0), 0);
  EXPECT_EQ(file(), "[PASSWORD]\r\nPASSWORD=\r\n");
  EXPECT_EQ(s.isAdmin("secret1"), 0);
  auto again = make();
  again.init(folder().c_str());
  EXPECT_EQ(again.isEnabled(), 0);
}

TEST_F(Store, LengthAndConfirmationRules) {
  auto s = make();
  s.init(folder().c_str());
  EXPECT_EQ(s.isAdmin("abc"), kBadLength);
  EXPECT_EQ(s.isAdmin("abcdefghijklm"), kBadLength);
  EXPECT_EQ(s.isAdmin(nullptr), kBadLength);
  EXPECT_EQ(reads, 0);  // refused before the adapter is read
  EXPECT_EQ(s.write("abc", "abcde"), 0);
  EXPECT_EQ(s.write("abc", "abc"), kBadLength);
  EXPECT_EQ(s.write(nullptr, nullptr), kBadLength);
  EXPECT_EQ(s.write("abcd", nullptr), 0);
  EXPECT_EQ(s.write("abcd", "abce"), 0);
  EXPECT_FALSE(fs::exists(dir_ / "password.ini"));
}

TEST_F(Store, ValueBeginningWithABlankLeavesThePasswordOff) {
  std::ofstream(dir_ / "password.ini") << "[PASSWORD]\r\nPASSWORD=\" " << expectedDigest("abcd") << "\"\r\n";
  auto s = make();
  s.init(folder().c_str());
  EXPECT_EQ(s.isEnabled(), 0);
}

TEST_F(Store, NoAdapterNoPassword) {
  adapter = false;
  auto s = make();
  s.init(folder().c_str());
  EXPECT_EQ(s.hasAdapter(), 0);
  EXPECT_EQ(s.write("abcd", "abcd"), 0);
  EXPECT_EQ(s.isAdmin("abcd"), 0);
  adapter = true;
  EXPECT_EQ(s.hasAdapter(), 1);
}

TEST_F(Store, SettingsNameTheAdapterAndTheFixedText) {
  std::ofstream(dir_ / "ZPTSecure.ini") << "[ZPTSecure]\r\nAdapter=vsec\r\nFixedText=\" other text\"\r\n";
  auto s = make();
  s.init(folder().c_str());
  EXPECT_EQ(s.write("abcdef", "abcdef"), 1);
  EXPECT_EQ(lastNamed, "vsec");
  EXPECT_EQ(file(), "[PASSWORD]\r\nPASSWORD=" + expectedDigest("abcdef", " other text") + "\r\n");
}

TEST_F(Store, FailedWriteKeepsTheOldPasswordInForce) {
  auto s = make();
  s.init(folder().c_str());
  ASSERT_EQ(s.write("abcd", "abcd"), 1);
  ASSERT_EQ(s.enable(1), 1);
  const std::string before = file();
  // The folder goes away: nothing can be written any more.
  fs::rename(dir_, dir_.string() + ".gone");
  EXPECT_EQ(s.write("wxyz", "wxyz"), 0);
  EXPECT_EQ(s.enable(0), 1);  // still on
  EXPECT_EQ(s.isAdmin("abcd"), 1);
  fs::rename(dir_.string() + ".gone", dir_);
  EXPECT_EQ(file(), before);
}

TEST_F(Store, EmptyFolderWritesNothing) {
  auto s = make();
  EXPECT_EQ(s.init(nullptr), 1);
  EXPECT_EQ(s.isEnabled(), 0);
  EXPECT_EQ(s.write("abcd", "abcd"), 0);
}

}  // namespace
}  // namespace zptsecure
