#pragma once
// Random-access bytes of a recording: a file, or memory (tests, fuzzing).
#include <cstddef>
#include <cstdint>
#include <string>

namespace viewer {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::uint64_t size() const = 0;
  // Bytes read at offset (fewer at the end), or -1 on a read error.
  virtual long readAt(std::uint64_t offset, std::uint8_t* out, std::size_t n) = 0;
};

class FileSource : public ByteSource {
 public:
  FileSource() = default;
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;
  // 0, or the errno of the failed open.
  int open(const std::string& path);
  std::uint64_t size() const override { return size_; }
  long readAt(std::uint64_t offset, std::uint8_t* out, std::size_t n) override;

 private:
  int fd_ = -1;
  std::uint64_t size_ = 0;
};

class MemorySource : public ByteSource {
 public:
  MemorySource(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint64_t size() const override { return size_; }
  long readAt(std::uint64_t offset, std::uint8_t* out, std::size_t n) override;

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

}  // namespace viewer
