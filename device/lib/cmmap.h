#pragma once
// A shared-memory file for several processes, guarded by a write lock on the file's first byte
// and a System V semaphore (with undo, so a holder that dies frees it).
#include <sys/types.h>

#include <cstddef>

enum { CMMAP_CREATE = 1, CMMAP_OPEN = 2 };

struct CMMAP {
  int fd;
  void* addr;
  size_t size;
  int created;  // 1 when this object created the semaphore
  key_t key;
  int semid;
  int (*deinit)(CMMAP*);
  int (*read)(CMMAP*, void*, size_t);
  int (*write)(CMMAP*, const void*, size_t);
  int (*lock)(CMMAP*);
  int (*unlock)(CMMAP*);
};

// flags CMMAP_CREATE makes the file (0644, size zero bytes); CMMAP_OPEN opens an existing one.
int CMMAP_Init(CMMAP* m, const char* path, key_t key, int flags, size_t size);
int CMMAP_Lock(CMMAP* m);
int CMMAP_Unlock(CMMAP* m);
// Copies n bytes (at most the mapped size) under the lock: 0, or -1 when not mapped.
int CMMAP_Write(CMMAP* m, const void* src, size_t n);
int CMMAP_Read(CMMAP* m, void* dst, size_t n);
int CMMAP_Deinit(CMMAP* m);
