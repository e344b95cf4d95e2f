#include "device/lib/cthread.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

struct CTHREAD_Shared {
  std::atomic<int> state{CTHREAD_NEW};
  std::atomic<int> refs{1};
  void* argument = nullptr;
  CTHREAD_Fn init = nullptr, loop = nullptr, exit = nullptr;
};

namespace {

void release(CTHREAD_Shared* s) {
  if (s != nullptr && s->refs.fetch_sub(1) == 1) delete s;
}

void* body(void* p) {
  auto* s = static_cast<CTHREAD_Shared*>(p);
  if (s->init != nullptr && s->init(s->argument) < 0) {
    if (s->exit) s->exit(s->argument);
    s->state = CTHREAD_STOPPED;
    release(s);
    return nullptr;
  }
  int expected = CTHREAD_STARTING;
  s->state.compare_exchange_strong(expected, CTHREAD_RUNNING);  // a stop may already be asked
  while (s->state.load() == CTHREAD_RUNNING) {
    if (s->loop != nullptr && s->loop(s->argument) < 0) break;
    if (s->loop == nullptr) usleep(10000);
  }
  if (s->exit) s->exit(s->argument);
  s->state = CTHREAD_STOPPED;
  release(s);
  return nullptr;
}

// Waits up to 3 s for one of two states.
int awaitState(CTHREAD_Shared* s, int wanted, int alsoEnd) {
  for (int i = 0; i < 300; ++i) {
    int st = s->state.load();
    if (st == wanted || st == alsoEnd) return st;
    usleep(10000);
  }
  return s->state.load();
}

}  // namespace

int CTHREAD_Init(CTHREAD* t, void* argument, CTHREAD_Fn init, CTHREAD_Fn loop, CTHREAD_Fn exit) {
  if (t == nullptr) return -1;
  t->shared = new CTHREAD_Shared;
  t->shared->argument = argument;
  t->shared->init = init;
  t->shared->loop = loop;
  t->shared->exit = exit;
  t->deinit = CTHREAD_Deinit;
  t->start = CTHREAD_Start;
  t->stop = CTHREAD_Stop;
  return 0;
}

int CTHREAD_Start(CTHREAD* t) {
  if (t == nullptr || t->shared == nullptr) return -1;
  CTHREAD_Shared* s = t->shared;
  int expected = CTHREAD_NEW;
  if (!s->state.compare_exchange_strong(expected, CTHREAD_STARTING)) return -1;  // started before
  s->refs.fetch_add(1);
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
  pthread_t id;
  int e = pthread_create(&id, &attr, body, s);
  pthread_attr_destroy(&attr);
  if (e != 0) {
    s->refs.fetch_sub(1);
    s->state = CTHREAD_FAILED;
    std::printf("[%s] error, reason(pthread_create failed)\n", "CTHREAD_Start");
    return -1;
  }
  if (awaitState(s, CTHREAD_RUNNING, CTHREAD_STOPPED) == CTHREAD_RUNNING) return 0;
  std::printf("[%s] error, reason(timeout)\n", "CTHREAD_Start");
  return -ENOENT;
}

int CTHREAD_Stop(CTHREAD* t) {
  if (t == nullptr || t->shared == nullptr) return -1;
  CTHREAD_Shared* s = t->shared;
  int st = s->state.load();
  if (st == CTHREAD_FAILED) {
    std::printf("[%s] error, reason(error)\n", "CTHREAD_Stop");
    return -1;
  }
  if (st == CTHREAD_NEW || st == CTHREAD_STOPPED) return 0;
  while ((st == CTHREAD_STARTING || st == CTHREAD_RUNNING) && !s->state.compare_exchange_weak(st, CTHREAD_STOPPING)) {
  }
  if (awaitState(s, CTHREAD_STOPPED, CTHREAD_STOPPED) == CTHREAD_STOPPED) return 0;
  std::printf("[%s] error, reason(timeout)\n", "CTHREAD_Stop");
  return -1;
}

int CTHREAD_Deinit(CTHREAD* t) {
  if (t == nullptr || t->shared == nullptr) return -1;
  int r = CTHREAD_Stop(t);
  release(t->shared);
  t->shared = nullptr;
  return r;
}

int CTHREAD_GetState(const CTHREAD* t) { return t && t->shared ? t->shared->state.load() : -1; }
