#include "win/secret.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "profile_test_folder.h"

namespace win {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes B(std::string_view s) { return Bytes(s.begin(), s.end()); }

class Secret : public ::testing::Test {
 protected:
  void SetUp() override { UseKey(folder.file("cfg/zpt/secret.key")); }
  void TearDown() override { ::unsetenv("ZPT_SECRET_KEY_FILE"); }
  static void UseKey(const std::string& path) { ::setenv("ZPT_SECRET_KEY_FILE", path.c_str(), 1); }
  test::TempFolder folder;
};

TEST_F(Secret, RoundTripAndKeyFileIsPrivate) {
  Bytes blob;
  ASSERT_EQ(ProtectSecret(B("wasp"), blob), SecretStatus::Ok);
  EXPECT_EQ(blob.size(), 4u + 32u);
  EXPECT_TRUE(LooksProtected(blob));
  Bytes again;
  ASSERT_EQ(ProtectSecret(B("wasp"), again), SecretStatus::Ok);
  EXPECT_NE(blob, again);  // a fresh nonce every time
  Bytes plain;
  ASSERT_EQ(UnprotectSecret(blob, plain), SecretStatus::Ok);
  EXPECT_EQ(plain, B("wasp"));
  ASSERT_EQ(ProtectSecret({}, blob), SecretStatus::Ok);
  ASSERT_EQ(UnprotectSecret(blob, plain), SecretStatus::Ok);
  EXPECT_TRUE(plain.empty());

  struct stat st {};
  ASSERT_EQ(::stat(SecretKeyPath().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_size, 32);
  ASSERT_EQ(::stat(folder.file("cfg/zpt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(Secret, ForeignAlteredAndWrongKeyBlobsAreTold) {
  Bytes plain{'x'};
  EXPECT_EQ(UnprotectSecret(B("plain old password"), plain), SecretStatus::NotOurs);
  EXPECT_EQ(UnprotectSecret(B("ZPS\x01short"), plain), SecretStatus::NotOurs);
  Bytes blob;
  ASSERT_EQ(ProtectSecret(B("secret"), blob), SecretStatus::Ok);
  for (std::size_t i : {std::size_t{0}, std::size_t{5}, blob.size() / 2, blob.size() - 1}) {
    Bytes altered = blob;
    altered[i] ^= 0x01;
    const SecretStatus s = UnprotectSecret(altered, plain);
    EXPECT_TRUE(i == 0 ? s == SecretStatus::NotOurs : s == SecretStatus::Damaged) << i;
  }
  EXPECT_EQ(plain, Bytes{'x'});
  UseKey(folder.file("other.key"));
  EXPECT_EQ(UnprotectSecret(blob, plain), SecretStatus::NoKey);  // no key, none is made
  Bytes other;
  ASSERT_EQ(ProtectSecret(B("y"), other), SecretStatus::Ok);
  EXPECT_EQ(UnprotectSecret(blob, plain), SecretStatus::Damaged);
}

TEST_F(Secret, KeyOpenToOthersIsRefusedAndKept) {
  Bytes blob;
  ASSERT_EQ(ProtectSecret(B("s"), blob), SecretStatus::Ok);
  const std::string key = SecretKeyPath();
  const std::string before = test::ReadText(key);
  ASSERT_EQ(::chmod(key.c_str(), 0644), 0);
  Bytes plain;
  EXPECT_EQ(UnprotectSecret(blob, plain), SecretStatus::NoKey);
  EXPECT_EQ(ProtectSecret(B("s"), blob), SecretStatus::NoKey);
  EXPECT_EQ(test::ReadText(key), before);
}

TEST_F(Secret, TextForm) {
  for (const std::string secret : {"", "a", "ab", "abc", "abcd", "패스워드", "x=y;z\"w"}) {
    std::string text;
    ASSERT_EQ(ProtectSecretText(secret, text), SecretStatus::Ok);
    EXPECT_EQ(text.rfind("zps1:", 0), 0u);
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    std::string back = "junk";
    ASSERT_EQ(UnprotectSecretText(text, back), SecretStatus::Ok) << secret;
    EXPECT_EQ(back, secret);
    EXPECT_EQ(UnprotectSecretText(text.substr(0, text.size() - 4), back), SecretStatus::Damaged);
  }
  std::string plain;
  EXPECT_EQ(UnprotectSecretText("wasp", plain), SecretStatus::NotOurs);
  EXPECT_EQ(UnprotectSecretText("zps1:", plain), SecretStatus::Damaged);
  EXPECT_EQ(UnprotectSecretText("zps1:!!!!", plain), SecretStatus::Damaged);
}

// Processes that make the first key at the same time end up with one key.
TEST_F(Secret, RacingCreatorsAgreeOnOneKey) {
  constexpr int kChildren = 4;
  pid_t pids[kChildren];
  for (int c = 0; c < kChildren; ++c) {
    pids[c] = ::fork();
    ASSERT_GE(pids[c], 0);
    if (pids[c] == 0) {
      std::string text;
      if (ProtectSecretText("child" + std::to_string(c), text) != SecretStatus::Ok) ::_exit(1);
      test::WriteText(folder.file("blob" + std::to_string(c)), text);
      ::_exit(0);
    }
  }
  for (pid_t pid : pids) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  for (int c = 0; c < kChildren; ++c) {
    std::string plain;
    ASSERT_EQ(UnprotectSecretText(test::ReadText(folder.file("blob" + std::to_string(c))), plain), SecretStatus::Ok);
    EXPECT_EQ(plain, "child" + std::to_string(c));
  }
}

}  // namespace
}  // namespace win
