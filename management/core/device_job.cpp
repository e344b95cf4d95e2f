#include "device_job.h"

#include <poll.h>
#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <thread>

#include "ipv4_text.h"
#include "win/ftp_put.h"
#include "win/neighbours.h"

namespace mqt {
namespace {

using Clock = std::chrono::steady_clock;

struct Work {
  DeviceJobTarget target;
  int status = status::kInit;
  bool missedCycle = false;  // a whole search cycle passed without its answer
  bool seenThisCycle = false;
  bool confirmed = false;  // the upgrade tool said "Upgrade complete."
  std::string detail;
  std::unique_ptr<CTelnetSession> upgrade;  // kept open while the device flashes
};

bool nonEmptyFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && st.st_size > 0;
}

// Sleeps in small steps; false when stopped.
bool pause(int ms, const std::atomic<bool>& stop) {
  const auto end = Clock::now() + std::chrono::milliseconds(ms);
  while (Clock::now() < end) {
    if (stop.load()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return !stop.load();
}

class Job {
 public:
  Job(const DeviceJobConfig& c, JobEvents& e, const std::atomic<bool>& s) : c_(c), events_(e), stop_(s) {
    for (const DeviceJobTarget& t : c.devices) {
      auto w = std::make_unique<Work>();
      w->target = t;
      work_.push_back(std::move(w));
    }
  }

  DeviceJobResult run() {
    for (auto& w : work_) post(*w);
    if (c_.kind == JobKind::Factory) {
      const win::NeighbourFlush arp = win::FlushNeighbours();
      if (arp.code != 0) events_.WorkerError(arp.reason);
      for (auto& w : work_) {
        if (stop_.load()) break;
        commandFactory(*w);
      }
    } else {
      for (auto& w : work_) {
        if (stop_.load()) break;
        commandUpdate(*w);
      }
    }
    if (anyWaiting()) {
      pause(c_.settleMs, stop_);
      comeBackWait();
    }
    DeviceJobResult r;
    for (auto& w : work_) {
      if (w->upgrade) w->upgrade->Close();
      if (w->status == status::kComplete) ++r.completed;
      else ++r.failed;
    }
    events_.JobDone(c_.kind, r.completed, r.failed);
    return r;
  }

 private:
  void post(Work& w) { events_.JobStatus(c_.kind, w.target.record.mac, w.status, w.detail); }
  void fail(Work& w, int s, const std::string& why) {
    w.status = s;
    w.detail = why;
    if (w.upgrade) w.upgrade.reset();
  }
  bool anyWaiting() const {
    for (const auto& w : work_)
      if (w->status >= status::kSent && w->status < status::kComplete) return true;
    return false;
  }

  win::FtpPutResult upload(const std::string& host, const std::string& local, const std::string& remote,
                           int retryMs = 0) {
    win::FtpPutRequest r;
    r.host = host;
    r.port = c_.ftpPort;
    r.user = c_.user;
    r.password = c_.password;
    r.localPath = local;
    r.remoteName = remote;
    r.stop = &stop_;
    const auto end = Clock::now() + std::chrono::milliseconds(retryMs);
    for (;;) {
      win::FtpPutResult out = win::FtpPutFile(r);
      if (out.code == win::FTP_STORED || stop_.load() || Clock::now() >= end) return out;
      pause(500, stop_);
    }
  }

  std::unique_ptr<CTelnetSession> shell(const std::string& host, Work& w) {
    auto s = std::make_unique<CTelnetSession>();
    if (s->Connect(host, c_.telnetPort, c_.user, c_.password, c_.prompt, &stop_, c_.telnet) != 0) {
      fail(w, status::kConnection, "shell on " + host + ": " + s->error());
      return nullptr;
    }
    return s;
  }

  void commandUpdate(Work& w) {
    const std::string host = FormatIpv4(w.target.record.sender);
    const bool swap = nonEmptyFile(c_.serverPath);
    if (swap) {
      const auto r = upload(host, c_.serverPath, "ucftpd");
      if (r.code != win::FTP_STORED) fail(w, status::kUploadTool1, r.reason);
    }
    if (w.status == status::kInit) {
      const auto r = upload(host, c_.toolPath, "xupgrade");
      if (r.code != win::FTP_STORED) fail(w, status::kUploadTool2, r.reason);
    }
    if (w.status == status::kInit && swap) {
      if (auto s = shell(host, w)) {
        std::string line;
        s->SendCommand("/bin/xkill /bin/ucftpd");
        s->ReadLine(line, 3000);
        pause(3000, stop_);
        s->SendCommand("/tmp/ucftpd &");
        s->ReadLine(line, 3000);
      }
    }
    if (w.status == status::kInit) {
      const auto r = upload(host, c_.packagePath, "flash3", swap ? c_.serverRetryMs : 0);
      if (r.code != win::FTP_STORED) fail(w, status::kUploadFirmware, r.reason);
    }
    if (w.status == status::kInit) {
      if (auto s = shell(host, w)) {
        if (s->SendCommand(UpgradeCommand(c_.factoryAfter))) {
          w.status = status::kSent;
          w.upgrade = std::move(s);
        } else {
          fail(w, status::kConnection, "the upgrade command could not be sent");
        }
      }
    }
    post(w);
  }

  void commandFactory(Work& w) {
    const std::string host = FormatIpv4(w.target.record.sender);
    const auto r = upload(host, c_.factoryToolPath, "xfactorydefault");
    if (r.code != win::FTP_STORED) {
      fail(w, status::kUploadTool1, r.reason);
    } else if (auto s = shell(host, w)) {
      w.status = status::kFactoryDefault;
      if (runFactoryTool(*s, w)) {
        s->SendCommand("reboot");
        pause(3000, stop_);
        w.status = status::kSent;
        w.detail.clear();
      }
    }
    post(w);
  }

  // "xfactorydefault" prints nothing when it copied every file; any line is its complaint.
  bool runFactoryTool(CTelnetSession& s, Work& w) {
    std::vector<std::string> out;
    if (!s.RunCommand("/tmp/xfactorydefault /etc/ReplaceList", out, c_.commandMs)) {
      w.detail = "xfactorydefault: " + s.error();
      return false;
    }
    if (!out.empty()) {
      w.detail = "xfactorydefault: " + out.front();
      return false;
    }
    return true;
  }

  // After-work of an update, on the address the device answered from.
  void afterWork(Work& w, const topq::TopqDeviceRecord& answer) {
    if (c_.version.empty() && !c_.factoryAfter) return;
    const std::string host = FormatIpv4(answer.sender);
    w.status = status::kAfterProcessing;
    auto s = std::make_unique<CTelnetSession>();
    if (s->Connect(host, c_.telnetPort, c_.user, c_.password, c_.prompt, &stop_, c_.telnet) != 0) {
      w.detail = "shell on " + host + ": " + s->error();
      return;
    }
    if (!c_.version.empty()) {
      w.status = status::kFirmwareVersion;
      std::vector<std::string> out;
      if (!s->RunCommand("cat /usr/version", out, c_.commandMs)) {
        w.detail = "cat /usr/version: " + s->error();
        return;
      }
      std::string got = out.empty() ? std::string() : out.front();
      while (!got.empty() && (got.back() == ' ' || got.back() == '\t')) got.pop_back();
      while (!got.empty() && (got.front() == ' ' || got.front() == '\t')) got.erase(got.begin());
      if (got != c_.version) {
        w.detail = "the device reports version \"" + got + "\"";
        return;
      }
      w.status = status::kComplete;
    }
    if (c_.factoryAfter) {
      w.status = status::kFactoryDefault;
      const auto r = upload(host, c_.factoryToolPath, "xfactorydefault");
      if (r.code != win::FTP_STORED) {
        w.detail = r.reason;
        return;
      }
      if (!runFactoryTool(*s, w)) return;
      w.status = status::kComplete;
    }
    w.detail.clear();
  }

  void onAnswer(const topq::TopqDeviceRecord& answer) {
    for (auto& wp : work_) {
      Work& w = *wp;
      if (w.target.record.mac != answer.mac) continue;
      w.seenThisCycle = true;
      if (w.status < status::kSent || w.status >= status::kComplete) return;
      // Back only after it was gone for a whole cycle, and for an update only once the tool
      // confirmed its work: a device that never went away was not upgraded.
      if (!w.missedCycle || (c_.kind == JobKind::Update && !w.confirmed)) return;
      w.upgrade.reset();
      w.status = status::kComplete;
      w.detail.clear();
      if (c_.kind == JobKind::Update) afterWork(w, answer);
      w.target.record = answer;
      events_.DeviceBack(c_.kind, answer);
      post(w);
      return;
    }
  }

  void readUpgradeSessions() {
    for (auto& wp : work_) {
      Work& w = *wp;
      if (!w.upgrade) continue;
      std::vector<std::string> lines;
      const bool open = w.upgrade->ReadAvailableLines(lines, 0);
      for (const std::string& l : lines) {
        if (l.find("Upgrade complete.") != std::string::npos) w.confirmed = true;
        const bool failed = l.find("Upgrade fail.") != std::string::npos || l.find("not found") != std::string::npos ||
                            l.find("Permission denied") != std::string::npos ||
                            l.find("multi-call binary") != std::string::npos;
        if (failed && !w.confirmed) {
          fail(w, status::kUpgradeFailed, l);
          post(w);
          break;
        }
      }
      if (!w.upgrade) continue;
      if (!open) {
        w.upgrade.reset();
        if (!w.confirmed) {
          fail(w, status::kUpgradeFailed, "the shell session ended before the upgrade tool confirmed its work");
          post(w);
        }
      }
    }
  }

  void tick() {
    for (auto& wp : work_) {
      Work& w = *wp;
      if (w.status < status::kSent || w.status >= status::kComplete) continue;
      if (++w.status > c_.limitTicks || w.status > 99) {
        fail(w, status::kTimeout, "the device did not answer again in time");
      }
      post(w);
    }
  }

  void endCycle() {
    for (auto& wp : work_) {
      if (!wp->seenThisCycle) wp->missedCycle = true;
      wp->seenThisCycle = false;
    }
  }

  void comeBackWait() {
    TopqClient client;
    if (client.Init() != 0) {
      events_.WorkerError(client.error());
      for (auto& w : work_)
        if (w->status >= status::kSent && w->status < status::kComplete) {
          fail(*w, status::kTimeout, client.error());
          post(*w);
        }
      return;
    }
    auto cycleStart = Clock::now();
    auto tickStart = cycleStart;
    client.Search();
    while (!stop_.load() && anyWaiting()) {
      const auto now = Clock::now();
      if (now - tickStart >= std::chrono::milliseconds(c_.tickMs)) {
        tickStart = now;
        tick();
      }
      if (now - cycleStart >= std::chrono::milliseconds(c_.cycleMs)) {
        cycleStart = now;
        endCycle();
        client.Search();
      }
      // Sleep on the socket and the open sessions until something arrives or 50 ms pass.
      std::vector<pollfd> fds{{client.fd(), POLLIN, 0}};
      for (auto& w : work_)
        if (w->upgrade) fds.push_back({w->upgrade->fd(), POLLIN, 0});
      poll(fds.data(), fds.size(), 50);
      while (client.WaitReadable(0, 0) == 1) {
        if (client.RecvSearchReply() > 0) onAnswer(client.record());
      }
      readUpgradeSessions();
    }
    client.Close();
  }

  const DeviceJobConfig& c_;
  JobEvents& events_;
  const std::atomic<bool>& stop_;
  std::vector<std::unique_ptr<Work>> work_;
};

}  // namespace

DeviceJobResult RunDeviceJob(const DeviceJobConfig& config, JobEvents& events, const std::atomic<bool>& stop) {
  return Job(config, events, stop).run();
}

bool DeviceTypePrompt(int projectCode, std::string& prompt) {
  if (projectCode == 0) prompt = "~ $";
  else if (projectCode == 1) prompt = "#";
  else return false;
  return true;
}

const char* DeviceTypeName(int projectCode) { return projectCode == 0 ? "TUVA" : projectCode == 1 ? "KIRVAN" : ""; }

std::string UpgradeCommand(bool factory) { return std::string("/tmp/xupgrade -b") + (factory ? " -f " : "") + " &"; }

}  // namespace mqt
