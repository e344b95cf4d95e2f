// Uploads against a real FTP server (pyftpdlib) on loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "child_support.h"
#include "win/ftp_put.h"
#include "win/process.h"

namespace {

namespace fs = std::filesystem;

const std::string kServer = std::string(ZPT_WIN_TEST_SOURCE_DIR) + "/ftp_server.py";

class FtpServer {
 public:
  explicit FtpServer(const std::vector<std::string>& extra = {}) {
    fs::create_directories(fs::path(dir_.path()) / "root" / "tmp");
    std::vector<std::string> args = {kServer,       "--root", dir_ / "root", "--port-file",
                                     dir_ / "port", "--log",  dir_ / "log"};
    args.insert(args.end(), extra.begin(), extra.end());
    if (process_.start("/usr/bin/python3", args) != win::ERROR_SUCCESS) return;
    const std::string text = wintest::waitReport(dir_ / "port");
    port_ = text.empty() ? 0 : std::stoi(text);
  }
  ~FtpServer() {
    (void)process_.terminate();  // it may have ended already; wait() reaps it either way
    process_.wait(5000);
  }
  std::uint16_t port() const { return static_cast<std::uint16_t>(port_); }
  std::string stored(const std::string& name) const { return (fs::path(dir_.path()) / "root/tmp" / name).string(); }
  std::string log() const {
    std::ifstream in(dir_ / "log");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  const wintest::TempDir& dir() const { return dir_; }

 private:
  wintest::TempDir dir_;
  win::Process process_;
  int port_ = 0;
};

std::string makeFile(const wintest::TempDir& dir, std::size_t size) {
  const std::string path = dir / "payload.bin";
  std::ofstream out(path, std::ios::binary);
  for (std::size_t i = 0; i < size; ++i) out.put(static_cast<char>(i * 7 + i / 251));
  return path;
}

win::FtpPutRequest request(const FtpServer& s, const std::string& local) {
  win::FtpPutRequest r;
  r.host = "127.0.0.1";
  r.port = s.port();
  r.user = "root";
  r.password = "wasp";
  r.localPath = local;
  r.remoteName = "flash3";
  r.connectTimeoutMs = 3000;
  r.stallTimeoutMs = 3000;
  return r;
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(FtpPut, StoresInImageModeOverActivePortWithOneCwd) {
  FtpServer server;
  ASSERT_NE(server.port(), 0);
  wintest::TempDir local;
  const std::string file = makeFile(local, 300000);
  const auto result = win::FtpPutFile(request(server, file));
  ASSERT_EQ(result.code, win::FTP_STORED) << result.reason;
  EXPECT_EQ(slurp(server.stored("flash3")), slurp(file));
  const std::string log = server.log();
  EXPECT_NE(log.find("TYPE I"), std::string::npos) << log;
  EXPECT_NE(log.find("PORT "), std::string::npos) << log;
  EXPECT_EQ(log.find("EPRT"), std::string::npos) << log;
  EXPECT_EQ(log.find("PASV"), std::string::npos) << log;
  EXPECT_EQ(log.find("EPSV"), std::string::npos) << log;
  const auto cwd = log.find("CWD /tmp\n");
  ASSERT_NE(cwd, std::string::npos) << log;
  EXPECT_EQ(log.find("CWD", cwd + 1), std::string::npos) << log;
}

TEST(FtpPut, FailuresGiveTheirCodes) {
  FtpServer server;
  ASSERT_NE(server.port(), 0);
  wintest::TempDir local;
  const std::string file = makeFile(local, 1000);

  auto wrongPassword = request(server, file);
  wrongPassword.password = "nope";
  EXPECT_EQ(win::FtpPutFile(wrongPassword).code, win::FTP_NO_CONNECTION);

  auto noFolder = request(server, file);
  noFolder.remoteFolder = "/nowhere/";
  EXPECT_EQ(win::FtpPutFile(noFolder).code, win::FTP_NO_FOLDER);

  auto closedPort = request(server, file);
  closedPort.port = 1;
  EXPECT_EQ(win::FtpPutFile(closedPort).code, win::FTP_NO_CONNECTION);

  auto missingLocal = request(server, local / "absent");
  const auto r = win::FtpPutFile(missingLocal);
  EXPECT_EQ(r.code, win::FTP_STORE_FAILED);
  EXPECT_FALSE(r.reason.empty());
}

TEST(FtpPut, ShortStoreThatTheServerCalledCompleteIsAFailureAndIsDeleted) {
  FtpServer server({"--cut-after", "65536"});
  ASSERT_NE(server.port(), 0);
  wintest::TempDir local;
  const std::string file = makeFile(local, 400000);
  const auto result = win::FtpPutFile(request(server, file));
  EXPECT_EQ(result.code, win::FTP_STORE_FAILED) << result.reason;
  EXPECT_FALSE(fs::exists(server.stored("flash3")));
  EXPECT_NE(server.log().find("DELE /tmp/flash3"), std::string::npos) << server.log();
}

TEST(FtpPut, StopAbortsASlowTransferPromptly) {
  FtpServer server({"--slow", "20000"});
  ASSERT_NE(server.port(), 0);
  wintest::TempDir local;
  const std::string file = makeFile(local, 2000000);
  std::atomic<bool> stop{false};
  auto r = request(server, file);
  r.stop = &stop;
  std::thread stopper([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    stop = true;
  });
  const auto began = std::chrono::steady_clock::now();
  const auto result = win::FtpPutFile(r);
  stopper.join();
  EXPECT_EQ(result.code, win::FTP_STORE_FAILED);
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(8));
  EXPECT_FALSE(fs::exists(server.stored("flash3")));
}

}  // namespace
