// "File Source (Async)": opens a file and offers it to the next filter as random-access bytes.
#pragma once

#include <mutex>
#include <string>

#include "media/base_filter.h"

namespace media {

class FileSource;

class FileReaderPin : public BasePin, public IAsyncReader {
 public:
  explicit FileReaderPin(FileSource* owner);
  [[nodiscard]] HRESULT QueryInterface(REFIID iid, void** out) override { return BasePin::QueryInterface(iid, out); }
  ULONG AddRef() override { return BasePin::AddRef(); }
  ULONG Release() override { return BasePin::Release(); }
  [[nodiscard]] HRESULT CheckMediaType(const MediaType& mt) override;
  [[nodiscard]] HRESULT GetMediaType(int position, MediaType* mt) override;
  [[nodiscard]] HRESULT SyncRead(LONGLONG position, LONG length, BYTE* buffer) override;
  [[nodiscard]] HRESULT Length(LONGLONG* total, LONGLONG* available) override;

 protected:
  [[nodiscard]] HRESULT queryPinExtra(REFIID iid, void** out) override;

 private:
  FileSource* owner_;
};

class FileSource : public BaseFilter, public IFileSourceFilter {
 public:
  FileSource();
  ~FileSource() override;
  [[nodiscard]] HRESULT QueryInterface(REFIID iid, void** out) override { return BaseFilter::QueryInterface(iid, out); }
  ULONG AddRef() override { return BaseFilter::AddRef(); }
  ULONG Release() override { return BaseFilter::Release(); }

  [[nodiscard]] HRESULT Load(const char16_t* fileName, const MediaType* mt) override;
  [[nodiscard]] HRESULT GetCurFile(char16_t** fileName, MediaType* mt) override;
  int pinCount() override { return fd_ >= 0 ? 1 : 0; }
  BasePin* pin(int index) override { return index == 0 ? &pin_ : nullptr; }

 protected:
  [[nodiscard]] HRESULT queryExtra(REFIID iid, void** out) override;

 private:
  friend class FileReaderPin;
  FileReaderPin pin_;
  int fd_ = -1;
  LONGLONG size_ = 0;
  std::u16string name_;
  GUID subtype_;
};

}  // namespace media
