#pragma once
// Runs a program of the program folder as a child with its standard output on a pipe.
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace devsim::testing {

std::string programPath(const std::string& name);

class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& argv, const std::string& netns = "");
    ~ChildProcess();
    // Reads output lines until one starts with prefix; "" on time-out or end.
    std::string waitForLine(const std::string& prefix, int timeoutMs = 10000);
    // Waits for the exit (SIGTERM after timeoutMs); returns the exit status, -1 if killed.
    int wait(int timeoutMs = 20000);
    void terminate();
    const std::string& output() const { return output_; }
    bool running() const { return pid_ > 0; }

private:
    bool readSome(int timeoutMs);
    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_;
    std::size_t scanned_ = 0;
    int status_ = -1;
};

// "a=1 b=2" pairs of the last line in text that holds key.
std::map<std::string, std::string> keyValues(const std::string& text, const std::string& key);

}  // namespace devsim::testing
