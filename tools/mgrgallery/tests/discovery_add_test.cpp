// The add-server page against real discovery: topqdev answering as many devices in a device
// namespace, the gallery (offscreen, the manager's real main window and discovery library) in
// the PC namespace over a program folder of the build's deliverables. The rows it lists, the
// device added to NodeInfo.mni, then a login to devsim with what the file holds.
#include <gtest/gtest.h>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "testing/child_process.h"
#include "testing/netns_pair.h"

namespace {

namespace fs = std::filesystem;
using zpt::test::ChildProcess;
using zpt::test::NetnsPair;
using zpt::test::programDir;

std::string Hex(const std::string& text) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) out += {kDigits[c >> 4], kDigits[c & 15]};
  return out;
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> LinesOf(const std::string& out, const std::string& head) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);)
    if (l.rfind(head, 0) == 0) lines.push_back(l);
  return lines;
}

// key=value or key="value" of a printed line.
std::string Field(const std::string& line, const std::string& key) {
  const std::string head = " " + key + "=";
  auto at = (" " + line).find(head);
  if (at == std::string::npos) return {};
  at += head.size() - 1;  // in line
  if (at < line.size() && line[at] == '"') {
    const auto end = line.find('"', at + 1);
    return line.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
  }
  return line.substr(at, line.find(' ', at) == std::string::npos ? std::string::npos : line.find(' ', at) - at);
}

class DiscoveredDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    pair_ = NetnsPair::create(why);
    if (!pair_) GTEST_SKIP() << why;
    char tmpl[] = "/tmp/gallery-discovery-XXXXXX";
    root_ = mkdtemp(tmpl);
    prog_ = root_ / "prog";
    fs::create_directories(prog_);
    fs::create_directories(root_ / "c");
    static const std::string build = programDir();  // the build's, before it names this folder
    build_ = build;
    for (const auto& e : fs::directory_iterator(build_)) fs::create_symlink(e.path(), prog_ / e.path().filename());
    std::ofstream(prog_ / "Drives.ini") << "[Folders]\r\nC=" << (root_ / "c").string() << "\r\n";
    setenv("ZPT_REGISTRY_FILE", (root_ / "registry").c_str(), 1);
    setenv("ZPT_SECRET_KEY_FILE", (root_ / "secret.key").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The viewer control and the source filter registered in this folder's registry.
    setenv("ZPT_PROGRAM_DIR", prog_.c_str(), 1);
    ChildProcess reg({(prog_ / "QMXManager4").string(), "--register"});
    ASSERT_EQ(reg.wait(20000), 0) << reg.output();
  }
  void TearDown() override {
    if (!root_.empty()) fs::remove_all(root_);
  }
  std::unique_ptr<ChildProcess> Device(std::vector<std::string> args) {
    args.insert(args.begin(), build_ + "/topqdev");
    auto child = pair_->spawn(pair_->device(), args);
    EXPECT_TRUE(child && child->waitFor("ready", 5000));
    return child;
  }
  // The device namespace's extra addresses 10.200.0.first .. first + count - 1.
  void AddAddresses(int first, int count) {
    std::string script;
    for (int i = 0; i < count; ++i) script += "ip addr add 10.200.0." + std::to_string(first + i) + "/24 dev vdev; ";
    auto child = pair_->spawn(pair_->device(), {"/bin/sh", "-c", script});
    ASSERT_TRUE(child);
    ASSERT_EQ(child->wait(10000), 0) << child->output();
  }
  std::string Gallery(std::vector<std::string> args, int& status) {
    // The manager's named events and mutexes live in /dev/shm: a private one for this run.
    args.insert(args.begin(), {"/usr/bin/unshare", "-m", "--propagation", "private", "/bin/sh", "-c",
                               "mount -t tmpfs -o mode=1777,size=16m tmpfs /dev/shm && exec \"$0\" \"$@\"",
                               (prog_ / "mgrgallery").string(), "--folder", prog_.string()});
    auto child = pair_->spawn(pair_->pc(), args);
    status = child ? child->wait(60000) : -1;
    return child ? child->output() : std::string();
  }
  std::unique_ptr<NetnsPair> pair_;
  fs::path root_, prog_;
  std::string build_;
};

TEST_F(DiscoveredDevice, SixtyAnswerFiftyAreListedAndTheChosenOneIsAddedAndLoggedInto) {
  AddAddresses(10, 60);
  auto devices = Device({"--count", "60", "--address", "10.200.0.10", "--name", "cam", "--audio", "1"});
  auto camera =
      pair_->spawn(pair_->device(), {build_ + "/devsim", "--bind", "0.0.0.0", "--port", "1852", "--audio", "none"});
  ASSERT_TRUE(camera && camera->waitFor("port=", 5000));
  int status = -1;
  const std::string out =
      Gallery({"--page", "addserver", "--do", "click:1222", "--do", "wait:2500", "--do", "select:1004:0", "--do",
               "type:1008:root", "--do", "type:1009:wasp", "--do", "click:1"},
              status);
  ASSERT_EQ(status, 0) << out;
  const auto rows = LinesOf(out, "row ");
  ASSERT_EQ(rows.size(), 50u) << out;
  EXPECT_EQ(Field(rows[0], "audio"), "enabled") << rows[0];
  const auto result = LinesOf(out, "result=");
  ASSERT_FALSE(result.empty()) << out;
  EXPECT_EQ(Field(result.back(), "result"), "1");
  EXPECT_EQ(Field(result.back(), "open_dialogs"), "0");
  const auto cams = LinesOf(out, "camera ");
  ASSERT_EQ(cams.size(), 1u) << out;
  const std::string address = Field(cams[0], "address");
  EXPECT_EQ(address, Field(rows[0], "address"));
  EXPECT_EQ(Field(cams[0], "id"), "root");
  // The file holds the camera (its records as hex text) and never the password in clear.
  const std::string node = ReadFile(prog_ / "NodeInfo.mni");
  EXPECT_NE(node.find(Hex(address)), std::string::npos);
  EXPECT_EQ(node.find(Hex("wasp")), std::string::npos);
  EXPECT_EQ(node.find("wasp"), std::string::npos);
  // A login with what the file holds.
  auto probe = pair_->spawn(pair_->pc(), {build_ + "/streamprobe", "--host", address, "--port", Field(cams[0], "port"),
                                          "--user", Field(cams[0], "id"), "--password", "wasp", "--seconds", "1"});
  ASSERT_TRUE(probe);
  EXPECT_EQ(probe->wait(15000), 0) << probe->output();
}

TEST_F(DiscoveredDevice, ALanAnswerAndARemoteScanOfTheSameDeviceMakeOneRowAndTheSecondInstanceHasItsOwnFile) {
  auto device = Device({"--name", "gate"});
  int status = -1;
  const std::string out = Gallery({"--page",     "addserver",
                                   "--instance", "2",
                                   "--do",       "click:1222",
                                   "--do",       "wait:1500",
                                   "--do",       "type:1011:" + std::string(NetnsPair::kDeviceAddress),
                                   "--do",       "type:1174:32154",
                                   "--do",       "click:1226",
                                   "--do",       "wait:1500",
                                   "--do",       "select:1004:0",
                                   "--do",       "type:1008:root",
                                   "--do",       "type:1009:wasp",
                                   "--do",       "click:1"},
                                  status);
  ASSERT_EQ(status, 0) << out;
  const auto rows = LinesOf(out, "row ");
  ASSERT_EQ(rows.size(), 1u) << out;
  EXPECT_EQ(Field(rows[0], "address"), NetnsPair::kDeviceAddress);
  EXPECT_EQ(Field(rows[0], "name"), "gate-000");
  ASSERT_TRUE(fs::exists(prog_ / "NodeInfo2.mni")) << out;
  EXPECT_NE(ReadFile(prog_ / "NodeInfo2.mni").find(Hex(NetnsPair::kDeviceAddress)), std::string::npos);
  EXPECT_FALSE(fs::exists(prog_ / "NodeInfo.mni") &&
               ReadFile(prog_ / "NodeInfo.mni").find(Hex(NetnsPair::kDeviceAddress)) != std::string::npos);
}

// The settings page's password through the real store in the PC namespace, the adapter named in
// ZPTSecure.ini: password.ini holds the MD5 of the store's text computed here independently
// (md5sum), the switch is on, and a fresh password prompt accepts it.
TEST_F(DiscoveredDevice, ThePasswordSetInTheSettingsIsTheStoresDigestAndAFreshPromptAcceptsIt) {
  std::ofstream(prog_ / "ZPTSecure.ini") << "[ZPTSecure]\r\nAdapter=" << NetnsPair::kPcInterface << "\r\n";
  int status = -1;
  std::string out = Gallery({"--page", "settings", "--do", "click:1085", "--do", "click:1230", "--do",
                             "type:1172:abcd12", "--do", "type:1175:abcd12", "--do", "click:1"},
                            status);
  ASSERT_EQ(status, 0) << out;
  const auto settings = LinesOf(out, "settings ");
  ASSERT_FALSE(settings.empty()) << out;
  EXPECT_EQ(Field(settings.back(), "password_enabled"), "1") << out;
  // The adapter address as the store reads it, then the text it digests for an even length.
  auto link =
      pair_->spawn(pair_->pc(), {"/bin/cat", "/sys/class/net/" + std::string(NetnsPair::kPcInterface) + "/address"});
  ASSERT_TRUE(link);
  link->wait(5000);
  std::string mac;
  for (char c : link->output())
    if (std::isxdigit(static_cast<unsigned char>(c)))
      mac += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  ASSERT_EQ(mac.size(), 12u) << link->output();
  const std::string p = "abcd12";  // L 6, h 3: p[0:2] + A + p[2:4] + fixed + p[4:6]
  const std::string text =
      p.substr(0, 2) + mac + p.substr(2, 2) + " Tuxedo walks at Qemlar-Vix, Dornbeck Fjallsy. ku Z8" + p.substr(4);
  ChildProcess md5({"/bin/sh", "-c", "printf %s \"$1\" | md5sum", "sh", text});
  md5.wait(5000);
  const std::string digest = md5.output().substr(0, 32);
  const std::string ini = ReadFile(prog_ / "password.ini");
  EXPECT_NE(ini.find("PASSWORD=" + digest), std::string::npos) << ini << " " << digest;
  EXPECT_EQ(ini.find("abcd12"), std::string::npos);
  out = Gallery({"--page", "password", "--do", "type:1000:abcd12", "--do", "click:1"}, status);
  ASSERT_EQ(status, 0) << out;
  const auto result = LinesOf(out, "result=");
  ASSERT_FALSE(result.empty()) << out;
  EXPECT_EQ(Field(result.back(), "result"), "1") << out;
}

}  // namespace
