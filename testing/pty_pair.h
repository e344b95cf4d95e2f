#pragma once
// Two pseudo terminals joined by socat (a null-modem cable): what is written into one comes out
// of the other. Tests open one end as a serial port and play the far device on the other.
#include <memory>
#include <string>

#include "testing/child_process.h"

namespace zpt::test {

class PtyPair {
 public:
  // Links "a" and "b" in dir; ok() false (with why()) when socat is missing or gave none.
  explicit PtyPair(const std::string& dir);
  ~PtyPair();
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  bool ok() const { return ok_; }
  const std::string& why() const { return why_; }
  const std::string& a() const { return a_; }
  const std::string& b() const { return b_; }
  // Ends socat: both ends see a hang-up.
  void close();

 private:
  std::unique_ptr<ChildProcess> socat_;
  std::string a_, b_, why_;
  bool ok_ = false;
};

}  // namespace zpt::test
