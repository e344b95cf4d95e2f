#pragma once
// The discovery module's work for one notify window: the two client sockets, searches, remote
// scans and the reading of answers. Everything runs on the window's thread.
#include <cstdint>
#include <vector>

#include "topqm/notify_host.h"
#include "topqm/topq_constants.h"

namespace topqm {

struct DiscoveryConfig {
  std::uint16_t clientPortV4 = topq::kClientPortV4;
  std::uint16_t clientPortV6 = topq::kClientPortV6;
  std::uint16_t searchPortV4 = topq::kSearchPortV4;
  std::uint16_t searchPortV6 = topq::kSearchPortV6;
  unsigned searchMilliseconds = 5000;
  unsigned interfacePauseMilliseconds = 100;  // lets one link's answers start before the next
  int receiveBuffer = 2 << 20;                // room for a few hundred answers arriving at once
};

class DiscoveryModule {
 public:
  DiscoveryModule(NotifyHost& host, std::vector<unsigned> ipv6Interfaces, DiscoveryConfig config = {});
  ~DiscoveryModule();
  DiscoveryModule(const DiscoveryModule&) = delete;
  DiscoveryModule& operator=(const DiscoveryModule&) = delete;

  // -1, or a socket failure as Windows error less 10000. The IPv4 request goes out of every
  // up IPv4 adapter (a PC without a default route, or devices behind an adapter that has no
  // gateway, are reached too); a search that could be sent nowhere is a failure.
  int search(int parameter);
  // -1, 2005 for an unusable host, or a socket failure.
  int remoteScan(const char* host, int port);

  void onSocketReadable(int fd);
  void onSearchTimer();
  void closeSockets();

  int socketV4() const { return v4_; }
  int socketV6() const { return v6_; }

 private:
  int openSockets();
  int setUpV4();  // 0, or the errno of the failed step (the socket is then closed)
  int setUpV6();
  bool joinAllNodes(unsigned interfaceIndex);
  void closeSocket(int& fd);
  // How many sends of one search were tried and went out, and the last failure's errno.
  struct SendTally {
    int tried = 0;
    int sent = 0;
    int error = 0;
  };
  SendTally sendV4Searches(const std::uint8_t* request, std::size_t size);
  SendTally sendV6Searches(const std::uint8_t* request, std::size_t size);

  NotifyHost& host_;
  std::vector<unsigned> interfaces_;
  DiscoveryConfig config_;
  int v4_ = -1;
  int v6_ = -1;
};

}  // namespace topqm
