#include "com/running_objects.h"

#include <mutex>

namespace com {
namespace {

class ItemMoniker : public Object<IMoniker> {
 public:
  explicit ItemMoniker(std::u16string name) : name_(std::move(name)) {}
  HRESULT GetDisplayName(BSTR* name) override {
    if (!name) return E_POINTER;
    *name = SysAllocStringLen(name_.data(), unsigned(name_.size()));
    return *name ? S_OK : E_OUTOFMEMORY;
  }

 private:
  std::u16string name_;
};

std::u16string displayName(IMoniker* m) {
  BSTR b = nullptr;
  if (!m || FAILED(m->GetDisplayName(&b))) return {};
  std::u16string s(b, SysStringLen(b));
  SysFreeString(b);
  return s;
}

class Table : public Object<IRunningObjectTable> {
 public:
  HRESULT Register(DWORD, IUnknown* object, IMoniker* name, DWORD* cookie) override {
    if (!object || !name || !cookie) return E_POINTER;
    std::u16string n = displayName(name);
    std::lock_guard lock(mutex_);
    bool taken = false;
    for (auto& e : entries_) taken = taken || e.name == n;
    *cookie = next_++;
    entries_.push_back({*cookie, n, ComPtr<IUnknown>(object)});
    return taken ? MK_S_MONIKERALREADYREGISTERED : S_OK;
  }
  HRESULT Revoke(DWORD cookie) override {
    ComPtr<IUnknown> drop;
    std::lock_guard lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->cookie == cookie) {
        drop = std::move(it->object);
        entries_.erase(it);
        return S_OK;
      }
    return E_INVALIDARG;
  }
  HRESULT IsRunning(IMoniker* name) override {
    std::u16string n = displayName(name);
    std::lock_guard lock(mutex_);
    for (auto& e : entries_)
      if (e.name == n) return S_OK;
    return S_FALSE;
  }
  HRESULT GetObject(IMoniker* name, IUnknown** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    std::u16string n = displayName(name);
    std::lock_guard lock(mutex_);
    for (auto& e : entries_)
      if (e.name == n) return e.object.copyTo(object);
    return MK_E_UNAVAILABLE;
  }
  std::vector<std::string> names() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (auto& e : entries_) out.push_back(toUtf8(e.name));
    return out;
  }

 private:
  struct Entry {
    DWORD cookie;
    std::u16string name;
    ComPtr<IUnknown> object;
  };
  std::mutex mutex_;
  std::vector<Entry> entries_;
  DWORD next_ = 1;
};

Table& table() {
  static Table* t = new Table;  // lives to the end of the process
  return *t;
}

}  // namespace

HRESULT CreateItemMoniker(LPCOLESTR delimiter, LPCOLESTR item, IMoniker** moniker) {
  if (!item || !moniker) return E_POINTER;
  std::u16string name = delimiter ? delimiter : u"";
  name += item;
  *moniker = new ItemMoniker(std::move(name));
  return S_OK;
}

HRESULT GetRunningObjectTable(DWORD, IRunningObjectTable** out) {
  if (!out) return E_POINTER;
  *out = &table();
  (*out)->AddRef();
  return S_OK;
}

std::vector<std::string> runningObjectNames() { return table().names(); }

}  // namespace com
