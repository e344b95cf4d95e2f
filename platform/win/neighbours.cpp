#include "win/neighbours.h"

#include <linux/neighbour.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace win {
namespace {

struct Entry {
  int ifindex;
  std::uint8_t address[4];
};

class Netlink {
 public:
  Netlink() : fd_(socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE)) {}
  ~Netlink() {
    if (fd_ >= 0) close(fd_);
  }
  bool ok() const { return fd_ >= 0; }
  bool send(const void* data, std::size_t n) {
    sockaddr_nl to{};
    to.nl_family = AF_NETLINK;
    return sendto(fd_, data, n, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) == static_cast<ssize_t>(n);
  }
  // One read of at most 64 KiB within a bounded wait; empty on time-out or error.
  std::vector<std::uint8_t> receive() {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, 2000) <= 0) return {};
    std::vector<std::uint8_t> buf(65536);
    const ssize_t n = recv(fd_, buf.data(), buf.size(), 0);
    buf.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return buf;
  }

 private:
  int fd_;
};

// Reads the dump; false when it did not end properly.
bool dumpEntries(Netlink& nl, std::vector<Entry>& out, int& error) {
  struct {
    nlmsghdr h;
    ndmsg n;
  } req{};
  req.h.nlmsg_len = sizeof req;
  req.h.nlmsg_type = RTM_GETNEIGH;
  req.h.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
  req.h.nlmsg_seq = 1;
  req.n.ndm_family = AF_INET;
  if (!nl.send(&req, sizeof req)) return error = errno, false;
  for (int rounds = 0; rounds < 10000; ++rounds) {
    const auto buf = nl.receive();
    if (buf.empty()) return error = ETIMEDOUT, false;
    // Walked by hand: the netlink macros compare signed with unsigned lengths.
    for (std::size_t at = 0; at + sizeof(nlmsghdr) <= buf.size();) {
      const auto* h = reinterpret_cast<const nlmsghdr*>(buf.data() + at);
      if (h->nlmsg_len < sizeof(nlmsghdr) || h->nlmsg_len > buf.size() - at) break;
      at += NLMSG_ALIGN(h->nlmsg_len);
      if (h->nlmsg_type == NLMSG_DONE) return true;
      if (h->nlmsg_type == NLMSG_ERROR) {
        const auto* e = static_cast<const nlmsgerr*>(NLMSG_DATA(h));
        return error = -e->error, false;
      }
      if (h->nlmsg_type != RTM_NEWNEIGH || h->nlmsg_len < NLMSG_LENGTH(sizeof(ndmsg))) continue;
      const auto* n = static_cast<const ndmsg*>(NLMSG_DATA(h));
      if (n->ndm_family != AF_INET || (n->ndm_state & (NUD_PERMANENT | NUD_NOARP)) != 0) continue;
      const auto* attrs = reinterpret_cast<const char*>(n) + NLMSG_ALIGN(sizeof(ndmsg));
      const std::size_t alen = h->nlmsg_len - NLMSG_LENGTH(sizeof(ndmsg));
      for (std::size_t off = 0; off + sizeof(rtattr) <= alen;) {
        const auto* a = reinterpret_cast<const rtattr*>(attrs + off);
        if (a->rta_len < sizeof(rtattr) || a->rta_len > alen - off) break;
        off += RTA_ALIGN(a->rta_len);
        if (a->rta_type == NDA_DST && a->rta_len == RTA_LENGTH(4)) {
          Entry e{n->ndm_ifindex, {}};
          std::memcpy(e.address, RTA_DATA(a), 4);
          out.push_back(e);
        }
      }
    }
  }
  return error = EOVERFLOW, false;
}

int deleteEntry(Netlink& nl, const Entry& e, unsigned seq) {
  struct {
    nlmsghdr h;
    ndmsg n;
    rtattr a;
    std::uint8_t address[4];
  } req{};
  req.h.nlmsg_len = sizeof req;
  req.h.nlmsg_type = RTM_DELNEIGH;
  req.h.nlmsg_flags = NLM_F_REQUEST | NLM_F_ACK;
  req.h.nlmsg_seq = seq;
  req.n.ndm_family = AF_INET;
  req.n.ndm_ifindex = e.ifindex;
  req.a.rta_type = NDA_DST;
  req.a.rta_len = RTA_LENGTH(4);
  std::memcpy(req.address, e.address, 4);
  if (!nl.send(&req, sizeof req)) return errno;
  const auto buf = nl.receive();
  if (buf.size() < NLMSG_LENGTH(sizeof(nlmsgerr))) return ETIMEDOUT;
  const auto* h = reinterpret_cast<const nlmsghdr*>(buf.data());
  if (h->nlmsg_type != NLMSG_ERROR) return EPROTO;
  return -static_cast<const nlmsgerr*>(NLMSG_DATA(h))->error;
}

NeighbourFlush failed(int error) {
  NeighbourFlush r;
  r.code = error == EPERM || error == EACCES ? ERROR_ACCESS_DENIED : errorFromErrno(error);
  r.reason = std::string("the ARP table could not be emptied: ") + std::strerror(error);
  return r;
}

}  // namespace

NeighbourFlush FlushNeighbours() {
  Netlink nl;
  if (!nl.ok()) return failed(errno);
  std::vector<Entry> entries;
  int error = 0;
  if (!dumpEntries(nl, entries, error)) return failed(error);
  NeighbourFlush result;
  unsigned seq = 2;
  for (const Entry& e : entries) {
    const int rc = deleteEntry(nl, e, seq++);
    if (rc == 0) {
      ++result.removed;
    } else if (rc != ENOENT) {  // gone meanwhile is fine
      NeighbourFlush r = failed(rc);
      r.removed = result.removed;
      return r;
    }
  }
  return result;
}

}  // namespace win
