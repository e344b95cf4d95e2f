#include "ui/socket_notify.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <sys/socket.h>
#include <cerrno>
#include <map>
#include <memory>

#include "ui/message_queue.h"

namespace ui {
namespace {

struct Registration {
  HWND hwnd = kNoWindow;
  UINT msg = 0;
  long events = 0;
  std::uint64_t serial = 0;
  bool readPending = false;
  bool closed = false;  // FD_CLOSE reported; read notices end
  std::unique_ptr<QSocketNotifier> read;
  std::unique_ptr<QSocketNotifier> write;
};

int SocketError(int fd) {
  int err = 0;
  socklen_t len = sizeof err;
  if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0) return errno;
  return err;
}

int IntOption(int fd, int option) {
  int v = 0;
  socklen_t len = sizeof v;
  return getsockopt(fd, SOL_SOCKET, option, &v, &len) == 0 ? v : 0;
}

class SocketTable final : public detail::WindowResources {
 public:
  void WindowDestroyed(HWND hwnd) override {
    for (auto it = regs_.begin(); it != regs_.end();) {
      if (it->second->hwnd == hwnd) it = regs_.erase(it);
      else ++it;
    }
  }

  void Cancel(int fd) { regs_.erase(fd); }

  void Register(int fd, HWND hwnd, UINT msg, long events) {
    auto reg = std::make_shared<Registration>();
    reg->hwnd = hwnd;
    reg->msg = msg;
    reg->events = events;
    reg->serial = ++serial_;
    if (events & (FD_READ | FD_ACCEPT | FD_CLOSE | FD_OOB)) {
      reg->read = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
      QObject::connect(reg->read.get(), &QSocketNotifier::activated, [this, fd] { OnReadable(fd); });
    }
    if (events & (FD_WRITE | FD_CONNECT)) {
      reg->write = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
      QObject::connect(reg->write.get(), &QSocketNotifier::activated, [this, fd] { OnWritable(fd); });
    }
    regs_[fd] = std::move(reg);
  }

 private:
  Registration* Find(int fd) {
    auto it = regs_.find(fd);
    return it == regs_.end() ? nullptr : it->second.get();
  }

  // One read-side notice at a time: the notifier rests until the notice was handled.
  void OnReadable(int fd) {
    Registration* r = Find(fd);
    if (!r || r->readPending || r->closed) return;
    long event = FD_READ;
    int error = 0;
    if (IntOption(fd, SO_ACCEPTCONN)) {
      event = FD_ACCEPT;
    } else if (IntOption(fd, SO_TYPE) == SOCK_STREAM) {
      char probe;
      const ssize_t n = recv(fd, &probe, 1, MSG_PEEK | MSG_DONTWAIT);
      if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
        event = FD_CLOSE;
        error = n < 0 ? errno : 0;
      } else if (n < 0) {
        return;
      }
    }
    if (!(r->events & event)) {
      if (event == FD_CLOSE) r->closed = true;
      r->read->setEnabled(!r->closed);
      return;
    }
    if (event == FD_CLOSE) r->closed = true;
    r->readPending = true;
    r->read->setEnabled(false);
    Post(fd, *r, event, error, [this, fd, serial = r->serial] {
      Registration* again = Find(fd);
      if (!again || again->serial != serial) return;
      again->readPending = false;
      if (again->read && !again->closed) again->read->setEnabled(true);
    });
  }

  void OnWritable(int fd) {
    Registration* r = Find(fd);
    if (!r || !r->write) return;
    r->write->setEnabled(false);
    const int error = SocketError(fd);
    if (r->events & FD_CONNECT) Post(fd, *r, FD_CONNECT, error, {});
    if ((r->events & FD_WRITE) && error == 0) Post(fd, *r, FD_WRITE, 0, {});
  }

  void Post(int fd, Registration& r, long event, int error, std::function<void()> after) {
    auto q = detail::CurrentQueue();
    const LPARAM lp = MakeLParam(static_cast<std::uint16_t>(event), static_cast<std::uint16_t>(error));
    std::lock_guard lock(q->mu);
    q->posts.push_back(detail::PostedMessage{r.hwnd, r.msg, static_cast<WPARAM>(fd), lp, {}, std::move(after), 0});
    q->WakeLocked();
  }

  std::map<int, std::shared_ptr<Registration>> regs_;
  std::uint64_t serial_ = 0;
};

}  // namespace

bool AsyncSelect(int fd, HWND hwnd, UINT msg, long events) {
  if (fd < 0 || fcntl(fd, F_GETFD) < 0) return false;
  auto q = detail::OwnerQueue(hwnd);
  if (!q || q->thread != std::this_thread::get_id() || IsWindowClosing(hwnd)) return false;
  if (!q->sockets) q->sockets = std::make_unique<SocketTable>();
  auto& table = static_cast<SocketTable&>(*q->sockets);
  if (msg == 0 || events == 0) {
    table.Cancel(fd);
    return true;
  }
  table.Register(fd, hwnd, msg, events);
  return true;
}

}  // namespace ui
