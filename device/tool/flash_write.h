#pragma once
// Writing images to NOR partitions: whole-partition erase, a 512-byte chunked copy from the
// package and a read-back compare. Device descriptors come from the platform's flash seam.
#include <sys/types.h>

namespace mqt {

int CFlash_Erase(const char* device);
int CFlash_NWrite(const char* package, const char* device, long long offset, long long size);
int CFlash_Confirm(const char* package, const char* device, long long offset, long long size);
// Loop until n bytes moved: the count, or -1. On flash descriptors.
ssize_t full_read(int fd, void* buf, size_t n);
ssize_t full_write(int fd, const void* buf, size_t n);
// One read, repeated while it fails with EINTR.
ssize_t retry_read(int fd, void* buf, size_t n);

}  // namespace mqt
