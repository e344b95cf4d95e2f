#include "device/lib/cfdevent.h"

#include <cerrno>
#include <cstdio>

namespace {
void printList(const CFDEVENT* ev, const char* what, int fd) {
  std::printf("%s %8d, CNT %3d : ", what, fd, ev->count);
  for (int i = 0; i < ev->count; ++i) std::printf("%d ", ev->fd[i]);
  std::printf("\n");
}
}  // namespace

int CFDEVENT_Init(CFDEVENT* ev) {
  if (ev == nullptr) return -1;
  ev->debug = 0;
  ev->count = 0;
  ev->ready_count = 0;
  for (int i = 0; i < CFDEVENT_MAX; ++i) ev->fd[i] = -1;
  ev->reset = CFDEVENT_Reset;
  ev->add = CFDEVENT_Add;
  ev->del = CFDEVENT_Del;
  ev->wait = CFDEVENT_Wait;
  ev->is_set = CFDEVENT_IsSet;
  return 0;
}

void CFDEVENT_Reset(CFDEVENT* ev) {
  ev->count = 0;
  ev->ready_count = 0;
}

int CFDEVENT_Add(CFDEVENT* ev, int fd) {
  if (fd < 0) return -1;
  if (ev->count >= CFDEVENT_MAX) {
    std::printf("[%s] rror, reason(_this->reg_count is full [%d])\n", "CFDEVENT_Add", ev->count);
    return -1;
  }
  int slot = ev->count++;
  ev->fd[slot] = fd;
  if (ev->debug) printList(ev, "ADD", fd);
  return slot;
}

int CFDEVENT_Del(CFDEVENT* ev, int fd) {
  for (int i = 0; i < ev->count; ++i) {
    if (ev->fd[i] != fd) continue;
    for (int j = i; j + 1 < ev->count; ++j) ev->fd[j] = ev->fd[j + 1];
    ev->fd[--ev->count] = -1;
    if (ev->debug) printList(ev, "DEL", fd);
    break;
  }
  return 0;
}

int CFDEVENT_Wait(CFDEVENT* ev, int microseconds) {
  ev->ready_count = 0;
  if (ev->count == 0) return -ESRCH;
  for (int i = 0; i < ev->count; ++i) ev->ready[i] = pollfd{ev->fd[i], POLLIN, 0};
  if (microseconds < 0) microseconds = 0;
  if (microseconds > 999999) microseconds = 999999;
  int r = poll(ev->ready, static_cast<nfds_t>(ev->count), (microseconds + 999) / 1000);
  if (r < 0) return -1;
  if (r == 0) return -ENOENT;
  ev->ready_count = ev->count;
  return 0;
}

int CFDEVENT_IsSet(CFDEVENT* ev, int fd) {
  for (int i = 0; i < ev->ready_count; ++i)
    if (ev->ready[i].fd == fd && (ev->ready[i].revents & (POLLIN | POLLHUP | POLLERR))) return 0;
  return -1;
}
