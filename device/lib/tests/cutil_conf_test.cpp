#include "device/lib/cutil_conf.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <utime.h>

#include <cerrno>
#include <cstdlib>

#include "scratch_root.h"

namespace {

const char* kWeb =
    "# web server\n"
    "[main]\n"
    "server_port=1852\n"
    "  port = 80\n"
    "port_https=443\n"
    "title=\"My Camera\"\n"
    "empty=\n"
    "\tweb_dir\t=  /var/www\r\n";

struct LookupCase {
  const char* key;
  bool exact;
  int result;
  const char* value;
};

TEST(ConfLookup, KeysValuesQuotesAndMatching) {
  ScratchRoot root;
  root.write("/etc/web.conf", kWeb);
  const LookupCase cases[] = {
      {"server", false, 0, "1852"},       // prefix match of server_port
      {"server", true, -1, "unchanged"},  // exact does not match it
      {"port", true, 0, "80"},            // blanks around '=' dropped
      {"port_https", true, 0, "443"},
      {"title", false, 0, "My Camera"},  // quotes removed
      {"empty", true, 0, ""},
      {"web_dir", true, 0, "/var/www"},  // tab before key, CR LF ending
      {"main", false, -1, "unchanged"},  // section line carries no pair
      {"# web", false, -1, "unchanged"},
      {"absent", false, -1, "unchanged"},
  };
  for (const auto& c : cases) {
    char value[64] = "unchanged";
    int r = c.exact ? CUTIL_GetConfValueExact("/etc/web.conf", c.key, value, sizeof value)
                    : CUTIL_GetConfValue("/etc/web.conf", c.key, value, sizeof value);
    EXPECT_EQ(r, c.result) << c.key;
    EXPECT_STREQ(value, c.value) << c.key;
  }
  char small[4];
  EXPECT_EQ(CUTIL_GetConfValue("/etc/web.conf", "server", small, sizeof small), 0);
  EXPECT_STREQ(small, "185");  // cut to the buffer
  char v[16];
  EXPECT_EQ(CUTIL_GetConfValue("/etc/none.conf", "x", v, sizeof v), -1);
  root.write("/etc/boa.conf", "Port 8080\nUser nobody\n");
  EXPECT_EQ(CUTIL_GetConfValueSep("/etc/boa.conf", "User", v, sizeof v, ' '), 0);
  EXPECT_STREQ(v, "nobody");
}

TEST(ConfRewrite, MatchesKeysExactlyAndKeepsOtherLines) {
  ScratchRoot root;
  root.write("/etc/web.conf", kWeb);
  ASSERT_EQ(CUTIL_SetConfValue("/etc/web.conf", "port", "8080"), 0);
  char v[64];
  CUTIL_GetConfValueExact("/etc/web.conf", "port", v, sizeof v);
  EXPECT_STREQ(v, "8080");
  CUTIL_GetConfValueExact("/etc/web.conf", "port_https", v, sizeof v);
  EXPECT_STREQ(v, "443");
  std::string text = root.read("/etc/web.conf");
  EXPECT_NE(text.find("# web server\n[main]\nserver_port=1852\nport=8080\nport_https=443\n"), std::string::npos);
  EXPECT_FALSE(root.exists("/etc/temp.conf"));

  ASSERT_EQ(CUTIL_SetConfValueSep('=', "/etc/web.conf", "port", "81"), 0);
  ASSERT_EQ(CUTIL_SetFileValue("/etc/web.conf", "/etc/web.tmp", "port_https", "8443"), 0);
  CUTIL_GetConfValueExact("/etc/web.conf", "port", v, sizeof v);
  EXPECT_STREQ(v, "81");
  CUTIL_GetConfValueExact("/etc/web.conf", "port_https", v, sizeof v);
  EXPECT_STREQ(v, "8443");
  EXPECT_FALSE(root.exists("/etc/web.tmp"));
  EXPECT_FALSE(root.exists("/etc/web.conf.tmp"));
}

TEST(ConfRewrite, AppendsAfterAnUnterminatedLastLine) {
  ScratchRoot root;
  root.write("/etc/a.conf", "a=1");
  ASSERT_EQ(CUTIL_SetConfValue("/etc/a.conf", "b", "2"), 0);
  EXPECT_EQ(root.read("/etc/a.conf"), "a=1\nb=2\n");
}

TEST(ConfRewrite, ReplacesEveryLineOfTheKeyAndKeepsLongLinesWhole) {
  ScratchRoot root;
  std::string longLine = "banner=" + std::string(5000, 'b') + "\n";
  root.write("/etc/a.conf", "a=1\na = 2\n#a=3\n" + longLine + "a=4\n");
  ASSERT_EQ(CUTIL_SetConfValue("/etc/a.conf", "a", "9"), 0);
  EXPECT_EQ(root.read("/etc/a.conf"), "a=9\na=9\n#a=3\n" + longLine + "a=9\n");
}

TEST(ConfRewrite, RefusesLineBreaksAndMissingFiles) {
  ScratchRoot root;
  root.write("/etc/a.conf", "a=1\n");
  EXPECT_EQ(CUTIL_SetConfValue("/etc/a.conf", "a", "1\nroot=0"), -1);
  EXPECT_EQ(CUTIL_SetConfValue("/etc/a.conf", "a", "1\r"), -1);
  EXPECT_EQ(CUTIL_SetConfValue("/etc/a.conf", "a\nb", "1"), -1);
  EXPECT_EQ(CUTIL_SetConfValue("/etc/a.conf", "a=b", "1"), -1);
  EXPECT_EQ(CUTIL_SetFileValue("/etc/a.conf", "/etc/a.tmp", "a", "x\ny"), -1);
  EXPECT_EQ(root.read("/etc/a.conf"), "a=1\n");
  EXPECT_EQ(CUTIL_SetConfValue("/etc/missing.conf", "a", "1"), -1);
  EXPECT_FALSE(root.exists("/etc/temp.conf"));
}

TEST(ConfRewrite, LiveLockRefusesStaleLockIsRecovered) {
  ScratchRoot root;
  root.write("/etc/a.conf", "a=1\n");
  root.write("/etc/temp.conf", "half written");
  int holder = open(root.host("/etc/temp.conf").c_str(), O_RDONLY);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);  // a live writer
  utime(root.host("/etc/temp.conf").c_str(), nullptr);
  EXPECT_EQ(CUTIL_SetConfValue("/etc/a.conf", "a", "2"), -1);
  close(holder);  // the writer died; its file stays behind
  struct utimbuf old {
    1000000000, 1000000000
  };
  utime(root.host("/etc/temp.conf").c_str(), &old);
  EXPECT_EQ(CUTIL_SetConfValue("/etc/a.conf", "a", "2"), 0);
  EXPECT_EQ(root.read("/etc/a.conf"), "a=2\n");
}

TEST(ConfRewrite, KeepsTheFileModeAndMakesSecretFilesPrivate) {
  ScratchRoot root;
  root.write("/etc/web.conf", "port=80\n", 0640);
  ASSERT_EQ(CUTIL_SetConfValue("/etc/web.conf", "port", "81"), 0);
  EXPECT_EQ(root.mode("/etc/web.conf"), 0640u);
  root.write("/etc/ddns.conf", "DDNS_ID=me\n", 0644);
  ASSERT_EQ(CUTIL_SetConfValue("/etc/ddns.conf", "DDNS_PW", "hunter2"), 0);
  EXPECT_EQ(root.mode("/etc/ddns.conf"), 0600u);
}

TEST(ConfRewrite, CreateFailureGivesEnoent) {
  ScratchRoot root;
  root.write("/usr/upgrade/v.conf", "VERSION=1\n");
  std::filesystem::remove_all(root.host("/etc"));
  EXPECT_EQ(CUTIL_SetConfValue("/usr/upgrade/v.conf", "VERSION", "2"), -ENOENT);
  EXPECT_EQ(CUTIL_SetFileValue("/usr/upgrade/v.conf", "/nodir/v.tmp", "VERSION", "2"), -1);
  EXPECT_EQ(root.read("/usr/upgrade/v.conf"), "VERSION=1\n");
}

TEST(ConfRewrite, LighttpdAcceptsTheConfigAfterAPortRewrite) {
  if (system("command -v lighttpd >/dev/null 2>&1") != 0) GTEST_SKIP() << "lighttpd not installed";
  ScratchRoot root;
  std::string docroot = root.host("/var/www");
  std::filesystem::create_directories(docroot);
  root.write("/etc/lighttpd/lighttpd.conf",
             "# camera web server\n"
             "server.document-root = \"" +
                 docroot +
                 "\"\n"
                 "server.port = 80\n"
                 "server.bind = \"127.0.0.1\"\n"
                 "server.modules = ( \"mod_access\" )\n"
                 "index-file.names = ( \"index.html\" )\n");
  ASSERT_EQ(CUTIL_SetConfValue("/etc/lighttpd/lighttpd.conf", "server.port", "8080"), 0);
  std::string text = root.read("/etc/lighttpd/lighttpd.conf");
  EXPECT_NE(text.find("\nserver.port=8080\nserver.bind = "), std::string::npos) << text;
  std::string cmd = "lighttpd -tt -f " + root.host("/etc/lighttpd/lighttpd.conf") + " >/dev/null 2>&1";
  EXPECT_EQ(system(cmd.c_str()), 0) << text;
  char v[16];
  EXPECT_EQ(CUTIL_GetConfValue("/etc/lighttpd/lighttpd.conf", "server.port", v, sizeof v), 0);
  EXPECT_STREQ(v, "8080");
  EXPECT_EQ(CUTIL_GetConfValue("/etc/lighttpd/lighttpd.conf", "server.document-root", v, 2), 0);
}

}  // namespace
