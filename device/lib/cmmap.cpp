#include "device/lib/cmmap.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/sem.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "device/platform/path_root.h"

namespace {

union SemArg {
  int val;
  semid_ds* buf;
  unsigned short* array;
};

void initLock(CMMAP* m) {
  m->semid = semget(m->key, 1, IPC_CREAT | IPC_EXCL | 0600);
  if (m->semid >= 0) {
    SemArg one{};
    one.val = 1;
    semctl(m->semid, 0, SETVAL, one);
    m->created = 1;
    return;
  }
  if (errno == EEXIST) m->semid = semget(m->key, 1, 0);
  if (m->semid < 0)
    std::printf("[%s] error, reason(%s,%d,%d)\n", "CMMAP_InitLock", std::strerror(errno), errno,
                static_cast<int>(m->key));
}

int semStep(CMMAP* m, short delta, const char* who) {
  if (m->semid < 0) return -1;
  sembuf op{0, delta, SEM_UNDO};
  while (semop(m->semid, &op, 1) != 0) {
    if (errno == EINTR) continue;
    std::printf("[%s] error semop, reason(%s, %d)\n", who, std::strerror(errno), errno);
    return -1;
  }
  return 0;
}

int fileLock(CMMAP* m, short type, const char* who) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = 0;
  fl.l_len = 1;
  while (fcntl(m->fd, F_SETLKW, &fl) != 0) {
    if (errno == EINTR) continue;
    std::printf("[%s] error fcntl, reason(%s)\n", who, std::strerror(errno));
    return -1;
  }
  return 0;
}

}  // namespace

int CMMAP_Init(CMMAP* m, const char* path, key_t key, int flags, size_t size) {
  if (m == nullptr) return -1;
  *m = CMMAP{-1, nullptr, 0, 0, key, -1, CMMAP_Deinit, CMMAP_Read, CMMAP_Write, CMMAP_Lock, CMMAP_Unlock};
  if (path == nullptr || size == 0) return -1;
  std::string host = devplat::devicePath(path);
  if (flags & CMMAP_CREATE) {
    m->fd = open(host.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (m->fd >= 0) {
      std::vector<char> zeros(size, 0);
      if (write(m->fd, zeros.data(), size) != static_cast<ssize_t>(size)) {
        close(m->fd);
        m->fd = -1;
      }
    }
  } else if (flags & CMMAP_OPEN) {
    m->fd = open(host.c_str(), O_RDWR | O_CLOEXEC);
  }
  if (m->fd < 0) {
    std::printf("[%s] error open, reason(%s)\n", "CMMAP_Init", std::strerror(errno));
    return -1;
  }
  initLock(m);
  void* a = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, m->fd, 0);
  if (a == MAP_FAILED) {
    std::printf("[%s] error mmap, reason(%s)\n", "CMMAP_Init", std::strerror(errno));
    close(m->fd);
    m->fd = -1;
    return -1;
  }
  m->addr = a;
  m->size = size;
  return 0;
}

int CMMAP_Lock(CMMAP* m) {
  fileLock(m, F_WRLCK, "CMMAP_FileLock");
  semStep(m, -1, "CMMAP_SemLock");
  return 0;
}

int CMMAP_Unlock(CMMAP* m) {
  semStep(m, 1, "CMMAP_SemUnlock");
  fileLock(m, F_UNLCK, "CMMAP_FileUnlock");
  return 0;
}

int CMMAP_Write(CMMAP* m, const void* src, size_t n) {
  if (m == nullptr || m->addr == nullptr || src == nullptr) return -1;
  CMMAP_Lock(m);
  std::memcpy(m->addr, src, n < m->size ? n : m->size);
  CMMAP_Unlock(m);
  return 0;
}

int CMMAP_Read(CMMAP* m, void* dst, size_t n) {
  if (m == nullptr || m->addr == nullptr || dst == nullptr) return -1;
  CMMAP_Lock(m);
  std::memcpy(dst, m->addr, n < m->size ? n : m->size);
  CMMAP_Unlock(m);
  return 0;
}

int CMMAP_Deinit(CMMAP* m) {
  if (m == nullptr) return -1;
  if (m->created && m->semid >= 0 && semctl(m->semid, 0, IPC_RMID) != 0)
    std::printf("[%s] error semctl, reason(%s)\n", "CMMAP_DeinitLock", std::strerror(errno));
  m->created = 0;
  m->semid = -1;
  if (m->addr != nullptr) munmap(m->addr, m->size);
  m->addr = nullptr;
  if (m->fd >= 0) close(m->fd);
  m->fd = -1;
  return 0;
}
