#include "testing/pty_pair.h"

#include <unistd.h>

#include "testing/commands.h"
#include "testing/wait.h"

namespace zpt::test {

PtyPair::PtyPair(const std::string& dir) : a_(dir + "/a"), b_(dir + "/b") {
  if (!haveTool("socat")) {
    why_ = "socat is not installed";
    return;
  }
  socat_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{"/usr/bin/env", "socat", "pty,raw,echo=0,link=" + a_, "pty,raw,echo=0,link=" + b_});
  ok_ = waitUntil([&] { return ::access(a_.c_str(), F_OK) == 0 && ::access(b_.c_str(), F_OK) == 0; }, 5000);
  if (!ok_) why_ = "socat made no pseudo terminals";
}

PtyPair::~PtyPair() { close(); }

void PtyPair::close() {
  if (socat_ && socat_->running()) socat_->stop();
}

}  // namespace zpt::test
