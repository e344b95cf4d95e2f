#include "testing/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>

namespace devsim::testing {

std::string programPath(const std::string& name) {
    const char* dir = std::getenv("ZPT_PROGRAM_DIR");
    return std::string(dir != nullptr ? dir : ".") + "/" + name;
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& netns) {
    std::vector<std::string> full;
    if (!netns.empty()) full = {"/usr/bin/env", "ip", "netns", "exec", netns};
    full.insert(full.end(), argv.begin(), argv.end());
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(fds[1], 1);
        std::vector<char*> args;
        for (auto& a : full) args.push_back(a.data());
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    out_ = fds[0];
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) ::close(out_);
}

bool ChildProcess::readSome(int timeoutMs) {
    pollfd p{out_, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return false;
    char buf[4096];
    const ssize_t n = ::read(out_, buf, sizeof buf);
    if (n <= 0) return false;
    output_.append(buf, static_cast<std::size_t>(n));
    return true;
}

std::string ChildProcess::waitForLine(const std::string& prefix, int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        std::size_t nl;
        while ((nl = output_.find('\n', scanned_)) != std::string::npos) {
            const std::string line = output_.substr(scanned_, nl - scanned_);
            scanned_ = nl + 1;
            if (line.rfind(prefix, 0) == 0) return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now()).count();
        if (left <= 0 || !readSome(static_cast<int>(left))) return "";
    }
}

void ChildProcess::terminate() {
    if (pid_ > 0) ::kill(pid_, SIGTERM);
}

int ChildProcess::wait(int timeoutMs) {
    if (pid_ <= 0) return status_;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    bool termSent = false;
    while (true) {
        readSome(20);
        int st = 0;
        const pid_t r = ::waitpid(pid_, &st, WNOHANG);
        if (r == pid_) {
            while (readSome(0)) {}
            pid_ = -1;
            status_ = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
            return status_;
        }
        if (!termSent && std::chrono::steady_clock::now() > end) {
            ::kill(pid_, SIGTERM);
            termSent = true;
        }
    }
}

std::map<std::string, std::string> keyValues(const std::string& text, const std::string& key) {
    std::map<std::string, std::string> out;
    std::istringstream lines(text);
    std::string line, found;
    while (std::getline(lines, line)) {
        if (line.find(key + "=") != std::string::npos) found = line;
    }
    std::istringstream words(found);
    std::string w;
    while (words >> w) {
        const auto eq = w.find('=');
        if (eq != std::string::npos) out[w.substr(0, eq)] = w.substr(eq + 1);
    }
    return out;
}

}  // namespace devsim::testing
