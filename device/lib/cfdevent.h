#pragma once
// A set of up to 128 descriptors to wait on for readability. The list stays dense: a removed
// descriptor's followers move forward. Waits use poll, so any descriptor number serves.
#include <poll.h>

constexpr int CFDEVENT_MAX = 128;

struct CFDEVENT {
  int debug;  // non-zero prints every change
  int fd[CFDEVENT_MAX];
  pollfd ready[CFDEVENT_MAX];  // the last wait's result, slot by slot
  int ready_count;
  int count;
  void (*reset)(CFDEVENT*);
  int (*add)(CFDEVENT*, int);
  int (*del)(CFDEVENT*, int);
  int (*wait)(CFDEVENT*, int);
  int (*is_set)(CFDEVENT*, int);
};

int CFDEVENT_Init(CFDEVENT* ev);
void CFDEVENT_Reset(CFDEVENT* ev);
// The slot index, or -1 when all slots are taken.
int CFDEVENT_Add(CFDEVENT* ev, int fd);
int CFDEVENT_Del(CFDEVENT* ev, int fd);
// Waits up to microseconds (below one second): 0 something is ready, -ENOENT time-out, -1 error,
// -ESRCH nothing registered.
int CFDEVENT_Wait(CFDEVENT* ev, int microseconds);
// 0 when fd was ready after the last wait, else -1.
int CFDEVENT_IsSet(CFDEVENT* ev, int fd);
