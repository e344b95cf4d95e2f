#pragma once
// Two network namespaces made for one test, a "PC" and a "device", joined by a veth pair
// (vpc 10.200.0.1/24 <-> vdev 10.200.0.2/24, IPv6 link-local on both), each with a default
// route so that broadcasts can leave. Removed again when the object goes.
#include <memory>
#include <string>
#include <vector>

#include "testing/child_process.h"

namespace zpt::test {

// How the PC is wired. By default one link with default routes on both sides.
struct NetnsLayout {
  // Without, the PC has no default route at all (no IPv4 and no IPv6 gateway).
  bool defaultRoutes = true;
  // A second device namespace on a second PC adapter: vpc2 10.201.0.1/24 <-> vdev2
  // 10.201.0.2/24, never with a route beyond its own subnet (an adapter without a gateway).
  bool secondLink = false;
};

class NetnsPair {
 public:
  // Nothing, with the reason, when namespaces cannot be made here (not root, no "ip").
  static std::unique_ptr<NetnsPair> create(std::string& whyNot, NetnsLayout layout = {});
  ~NetnsPair();

  const std::string& pc() const { return pc_; }
  const std::string& device() const { return dev_; }
  // The device namespace of the second link (empty without one).
  const std::string& device2() const { return dev2_; }
  static constexpr const char* kDevice2Address = "10.201.0.2";
  static constexpr const char* kPcAddress = "10.200.0.1";
  static constexpr const char* kDeviceAddress = "10.200.0.2";
  static constexpr const char* kPcInterface = "vpc";
  static constexpr const char* kDeviceInterface = "vdev";

  // Moves the calling thread into the PC namespace (sockets it makes then live there).
  bool enterPc();
  // Runs a shell command in a namespace; returns its exit status.
  int shell(const std::string& ns, const std::string& command) const;
  // Starts a program in a namespace, its standard output and error read through one pipe.
  std::unique_ptr<ChildProcess> spawn(const std::string& ns, const std::vector<std::string>& argv) const;
  // The device's IPv6 link-local address text (empty when it has none).
  std::string deviceLinkLocal() const;

 private:
  NetnsPair(std::string pc, std::string dev) : pc_(std::move(pc)), dev_(std::move(dev)) {}
  bool build(std::string& why, const NetnsLayout& layout);
  std::string pc_, dev_, dev2_;
  int home_ = -1;  // the thread's namespace before enterPc
};

}  // namespace zpt::test
