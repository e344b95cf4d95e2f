#include "device/lib/usertable.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "device/lib/sysaccount.h"
#include "scratch_root.h"

namespace {

TEST(UserTable, AddCheckAndLimits) {
  ScratchRoot root;
  USERTABLE t;
  EXPECT_EQ(USERTABLE_Init(&t), -1);  // no file yet: empty table
  EXPECT_EQ(t.check(&t, "admin", "pw", 0), -3);
  ASSERT_EQ(t.add_user(&t, "admin", "secret", 1, 1, 0, 1), 0);
  EXPECT_EQ(root.mode("/etc/qlvpasswd"), 0600u);
  EXPECT_EQ(t.check(&t, "admin", "secret", 0), 5);
  EXPECT_EQ(t.check(&t, "admin", "Secret", 0), -2);
  EXPECT_EQ(t.check(&t, "admin", "secret-but-longer", 0), -2);
  EXPECT_EQ(t.check(&t, nullptr, "x", 0), -1);
  EXPECT_EQ(t.check(&t, "admin", nullptr, 0), -1);
  struct {
    const char* name;
    const char* pw;
  } refused[] = {{"root", "x"},
                 {"admin", "x"},
                 {"sixteen-chars-xx", "x"},
                 {"u", "sixteen-chars-xx"},
                 {"a/b", "x"},
                 {"a:b", "x"},
                 {"a\nb", "x"},
                 {"a\rb", "x"},
                 {"a\tb", "x"},
                 {"", "x"}};
  for (auto& r : refused) EXPECT_EQ(t.add_user(&t, r.name, r.pw, 1, 0, 0, 0), -1) << r.name;
  for (const char* n : {"u2", "u3", "u4", "u5"}) ASSERT_EQ(t.add_user(&t, n, "p", 1, 0, 0, 0), 0);
  EXPECT_EQ(t.add_user(&t, "u6", "p", 1, 0, 0, 0), -1);  // a sixth user
  EXPECT_EQ(t.count, 5);
}

TEST(UserTable, EnabledRightsPasswordsAndBlocks) {
  ScratchRoot root;
  USERTABLE t;
  USERTABLE_Init(&t);
  t.add_user(&t, "guest", "g", 0, 1, 1, 1);
  EXPECT_EQ(t.check(&t, "guest", "g", 0), -4);
  EXPECT_EQ(t.check(&t, "guest", "x", 0), -2);
  EXPECT_EQ(t.set_rights(&t, "guest", 1, 0, 1, 0), 0);
  EXPECT_EQ(t.check(&t, "guest", "g", 0), 2);
  EXPECT_EQ(t.change_password(&t, "guest", "sixteen-chars-xx"), -ENOENT);
  EXPECT_EQ(t.change_password(&t, "nobody", "x"), -1);
  EXPECT_EQ(t.change_password(&t, "guest", "new"), 0);
  unsigned char block[32];
  ASSERT_EQ(scramble_passwd_raw("new", block, nullptr), 0);
  EXPECT_EQ(t.check(&t, "guest", block, 1), 2);
  scramble_passwd_raw("old", block, nullptr);
  EXPECT_EQ(t.check(&t, "guest", block, 1), -2);
}

TEST(UserTable, SaveReloadDeleteOrder) {
  ScratchRoot root;
  USERTABLE t;
  USERTABLE_Init(&t);
  t.add_user(&t, "first", "p1", 1, 1, 0, 0);
  t.add_user(&t, "second", "p2", 1, 0, 1, 0);
  t.add_user(&t, "third", "p3", 1, 0, 0, 1);
  std::string before = root.read("/etc/qlvpasswd");
  EXPECT_EQ(t.delete_user(&t, "second"), 0);
  EXPECT_EQ(t.delete_user(&t, "second"), -1);
  USERTABLE back;
  ASSERT_EQ(USERTABLE_Init(&back), 0);
  ASSERT_EQ(back.count, 2);
  EXPECT_STREQ(back.user[0].name, "first");
  EXPECT_STREQ(back.user[1].name, "third");
  EXPECT_STREQ(back.user[1].password, "p3");
  EXPECT_EQ(back.user[1].right3, 1);
  USERTABLE_Save(&back);
  USERTABLE again;
  USERTABLE_Init(&again);
  EXPECT_STREQ(again.user[0].password, "p1");
  std::string after = root.read("/etc/qlvpasswd");
  EXPECT_EQ(after.find("p1"), std::string::npos);        // never in the clear
  EXPECT_NE(before.substr(0, 70), after.substr(0, 70));  // a fresh block at every save
  EXPECT_FALSE(root.exists("/etc/qlvpasswd.tmp"));
}

TEST(UserTable, LoadSkipsMalformedLinesAndKeepsFive) {
  ScratchRoot root;
  char hex[65];
  scramble_passwd("pw", hex, nullptr);
  std::string good = std::string("/") + hex + "/1/1/1/1/\n";
  std::string text = "a" + good + "bad line\n" + "b/" + std::string(64, 'G') + "/1/1/1/1/\n" + "c/" + hex +
                     "/1/1/1/\n" + "x:y" + good + std::string(16, 'n') + good;
  for (const char* n : {"u1", "u2", "u3", "u4", "u5", "u6"}) text += n + good;
  root.write("/etc/qlvpasswd", text, 0600);
  USERTABLE t;
  ASSERT_EQ(USERTABLE_Init(&t), 0);
  ASSERT_EQ(t.count, 5);
  EXPECT_STREQ(t.user[0].name, "a");
  EXPECT_STREQ(t.user[4].name, "u4");
  EXPECT_EQ(t.check(&t, "u1", "pw", 0), 7);
}

TEST(UserTable, SaveFailures) {
  ScratchRoot root;
  USERTABLE t;
  USERTABLE_Init(&t);
  t.add_user(&t, "a", "p", 1, 0, 0, 0);
  std::filesystem::create_directories(root.host("/etc/qlvpasswd.tmp/x"));
  EXPECT_EQ(USERTABLE_Save(&t), -1);
  std::filesystem::remove_all(root.host("/etc/qlvpasswd.tmp"));
  std::filesystem::remove(root.host("/etc/qlvpasswd"));
  std::filesystem::create_directories(root.host("/etc/qlvpasswd/x"));  // rename cannot replace it
  EXPECT_EQ(USERTABLE_Save(&t), -ENOENT);
}

TEST(CredentialHelpers, HexRoundTrip) {
  unsigned char bytes[4] = {0x00, 0xAB, 0x7f, 0xFF};
  char hex[9];
  bytes_to_hex(bytes, 4, hex);
  EXPECT_STREQ(hex, "00AB7FFF");
  unsigned char back[4];
  EXPECT_EQ(hex_to_bytes("00ab7fFF", back, 8), 4);
  EXPECT_EQ(std::memcmp(back, bytes, 4), 0);
  EXPECT_EQ(hex_to_bytes("0G", back, 2), -1);
  EXPECT_EQ(hex_to_bytes("012", back, 3), -1);
  unsigned char block[32], plain[32];
  scramble_passwd_raw("", block, nullptr);
  unscramble_passwd(block, plain);
  EXPECT_EQ(plain[16], 0);
}

// Shell accounts in a scratch root, checked against the C library's crypt (through Python),
// busybox's mkpasswd and pwck.
std::string run(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (p == nullptr) return out;
  char buf[256];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

std::string hashIn(const ScratchRoot& root, const std::string& user) {
  std::istringstream in(root.read("/etc/passwd"));
  for (std::string l; std::getline(in, l);)
    if (l.rfind(user + ":", 0) == 0) return l.substr(user.size() + 1, l.find(':', user.size() + 1) - user.size() - 1);
  return "";
}

TEST(ShellAccounts, SetAndCheckAgreeWithCryptBusyboxAndPwck) {
  ScratchRoot root;
  root.write("/etc/passwd", "admin::0:0:superuser:/:/bin/sh\nftp:*:65534:65534:ftp:/home:/bin/false\n");
  char name[32];
  ASSERT_EQ(get_root_name(name, sizeof name), 0);
  EXPECT_STREQ(name, "admin");
  EXPECT_EQ(check_passwd("admin", ""), 0);  // no hash: never a match
  ASSERT_EQ(set_passwd("admin", "s3cret!"), 0);
  ASSERT_EQ(set_passwd("viewer", "look"), 0);  // appended
  EXPECT_EQ(check_passwd("admin", "s3cret!"), 1);
  EXPECT_EQ(check_passwd("admin", "s3cret"), 0);
  EXPECT_EQ(check_passwd("ftp", "x"), 0);  // "*" is no DES hash: crypt fails, no match
  EXPECT_EQ(check_passwd("nobody", "x"), 0);
  unsigned char block[32];
  scramble_passwd_raw("look", block, nullptr);
  EXPECT_EQ(confirm_user("viewer", block), 1);
  scramble_passwd_raw("nope", block, nullptr);
  EXPECT_EQ(confirm_user("viewer", block), 0);

  std::string text = root.read("/etc/passwd");
  EXPECT_NE(text.find("\nviewer:"), std::string::npos);
  EXPECT_NE(text.find(":65534:65534:viewer:/home:/bin/false\n"), std::string::npos);
  EXPECT_NE(text.find("ftp:*:65534:65534:ftp:/home:/bin/false\n"), std::string::npos);
  EXPECT_FALSE(root.exists("/etc/npasswd"));

  std::string hash = hashIn(root, "admin");
  ASSERT_EQ(hash.size(), 13u);
  if (std::system("/usr/bin/python3 -W ignore -c 'import crypt' 2>/dev/null") == 0) {
    EXPECT_EQ(run("/usr/bin/python3 -W ignore -c 'import crypt,sys; print(crypt.crypt(sys.argv[1], sys.argv[2]))' "
                  "'s3cret!' '" +
                  hash + "'"),
              hash);
  }
  if (std::system("command -v busybox >/dev/null 2>&1") == 0) {
    std::string theirs = run("busybox mkpasswd -m des 'pa55word' Qz");
    ASSERT_EQ(theirs.size(), 13u);
    root.write("/etc/passwd", "root:" + theirs + ":0:0:superuser:/:/bin/sh\n");
    EXPECT_EQ(check_passwd("root", "pa55word"), 1);
    EXPECT_EQ(check_passwd("root", "pa55wore"), 0);
    ASSERT_EQ(set_passwd("root", "pa55word"), 0);
    std::string ours = hashIn(root, "root");
    EXPECT_EQ(run("busybox mkpasswd -m des 'pa55word' " + ours.substr(0, 2)), ours);
  }
  if (std::system("command -v pwck >/dev/null 2>&1") == 0) {
    set_passwd("viewer", "look");
    EXPECT_EQ(std::system(("pwck -r -q " + root.host("/etc/passwd") + " >/dev/null 2>&1").c_str()), 0)
        << root.read("/etc/passwd");
  }
}

TEST(ShellAccounts, RefusesBadNamesAndReportsFailures) {
  ScratchRoot root;
  root.write("/etc/passwd", "root::0:0:superuser:/:/bin/sh\n");
  for (const char* bad : {"a:b", "a\nroot", "a/b", "", "x\x01"}) EXPECT_EQ(set_passwd(bad, "p"), -1) << bad;
  EXPECT_EQ(set_passwd("root", std::string(143, 'p').c_str()), -1);
  EXPECT_EQ(root.read("/etc/passwd"), "root::0:0:superuser:/:/bin/sh\n");
  std::filesystem::remove_all(root.host("/etc"));
  EXPECT_EQ(set_passwd("root", "p"), -1);  // nothing could be written
  char name[8];
  EXPECT_EQ(get_root_name(name, sizeof name), -1);
  char salt[3];
  make_salt(salt);
  EXPECT_EQ(std::strlen(salt), 2u);
}

}  // namespace
