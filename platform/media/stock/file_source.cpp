#include "media/stock/file_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "media/class_ids.h"

namespace media {

using namespace com;

FileReaderPin::FileReaderPin(FileSource* owner) : BasePin(owner, u"Output", PINDIR_OUTPUT), owner_(owner) {}

HRESULT FileReaderPin::queryPinExtra(REFIID iid, void** out) {
  if (iid == IAsyncReader::iid) {
    *out = static_cast<IAsyncReader*>(this);
    AddRef();
    return S_OK;
  }
  return E_NOINTERFACE;
}

HRESULT FileReaderPin::CheckMediaType(const MediaType& mt) { return mt.majortype == MEDIATYPE_Stream ? S_OK : S_FALSE; }

HRESULT FileReaderPin::GetMediaType(int position, MediaType* mt) {
  if (position != 0) return S_FALSE;
  *mt = MediaType{};
  mt->majortype = MEDIATYPE_Stream;
  mt->subtype = owner_->subtype_;
  mt->sampleSize = 1;
  return S_OK;
}

HRESULT FileReaderPin::SyncRead(LONGLONG position, LONG length, BYTE* buffer) {
  if (!buffer) return E_POINTER;
  if (position < 0 || length < 0) return E_INVALIDARG;
  LONG done = 0;
  while (done < length) {
    ssize_t n = ::pread(owner_->fd_, buffer + done, std::size_t(length - done), off_t(position + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return E_FAIL;
    }
    if (n == 0) break;
    done += LONG(n);
  }
  if (done < length) std::memset(buffer + done, 0, std::size_t(length - done));
  return done == length ? S_OK : S_FALSE;
}

HRESULT FileReaderPin::Length(LONGLONG* total, LONGLONG* available) {
  if (!total || !available) return E_POINTER;
  *total = *available = owner_->size_;
  return S_OK;
}

FileSource::FileSource() : BaseFilter(CLSID_AsyncReader), pin_(this) {}

FileSource::~FileSource() {
  if (fd_ >= 0) ::close(fd_);
}

HRESULT FileSource::queryExtra(REFIID iid, void** out) {
  if (iid == IFileSourceFilter::iid) {
    *out = static_cast<IFileSourceFilter*>(this);
    AddRef();
    return S_OK;
  }
  return E_NOINTERFACE;
}

HRESULT FileSource::Load(const char16_t* fileName, const MediaType*) {
  if (!fileName) return E_POINTER;
  std::lock_guard lock(stateLock());
  if (fd_ >= 0) return hr(0x800700AA);  // already loaded (ERROR_BUSY)
  std::string path = toUtf8(fileName);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? hr(0x80070002) : hr(0x80070005);  // file not found / access denied
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return hr(0x80070002);
  }
  BYTE head[12] = {};
  subtype_ = GUID_NULL;
  if (::pread(fd, head, sizeof head, 0) == ssize_t(sizeof head) && std::memcmp(head, "RIFF", 4) == 0 &&
      std::memcmp(head + 8, "AVI ", 4) == 0)
    subtype_ = MEDIASUBTYPE_Avi;
  fd_ = fd;
  size_ = st.st_size;
  name_ = fileName;
  return S_OK;
}

HRESULT FileSource::GetCurFile(char16_t** fileName, MediaType* mt) {
  if (!fileName) return E_POINTER;
  std::lock_guard lock(stateLock());
  *fileName = nullptr;
  if (fd_ < 0) return E_FAIL;
  auto* copy = static_cast<char16_t*>(CoTaskMemAlloc((name_.size() + 1) * sizeof(char16_t)));
  if (!copy) return E_OUTOFMEMORY;
  std::memcpy(copy, name_.c_str(), (name_.size() + 1) * sizeof(char16_t));
  *fileName = copy;
  if (mt) {
    const HRESULT h = pin_.GetMediaType(0, mt);
    if (FAILED(h)) return h;
  }
  return S_OK;
}

}  // namespace media
