#pragma once
// What the clients sent, as JSON lines (one object per message). Never the credential.
#include <cstdio>
#include <mutex>
#include <string>

namespace devsim {

class ClientLog {
 public:
  bool open(const std::string& path);
  ~ClientLog();
  void write(const std::string& jsonObject);
  static std::string quote(const std::string& text);

 private:
  std::mutex mutex_;
  std::FILE* file_ = nullptr;
};

}  // namespace devsim
