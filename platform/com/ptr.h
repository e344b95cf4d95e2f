// ComPtr<T>: holds one reference; queries with As<U>().
#pragma once

#include <cstddef>
#include <utility>

#include "com/unknown.h"

namespace com {

template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}
  // Takes a new reference to p.
  explicit ComPtr(T* p) : p_(p) {
    if (p_) p_->AddRef();
  }
  ComPtr(const ComPtr& o) : ComPtr(o.p_) {}
  ComPtr(ComPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U>
  ComPtr(const ComPtr<U>& o) : ComPtr(static_cast<T*>(o.get())) {}
  ~ComPtr() { reset(); }
  ComPtr& operator=(ComPtr o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }

  // Adopts a reference the caller already owns (a factory's fresh object, an out-parameter).
  static ComPtr adopt(T* p) {
    ComPtr c;
    c.p_ = p;
    return c;
  }
  T* detach() { return std::exchange(p_, nullptr); }
  void reset() {
    if (auto* p = std::exchange(p_, nullptr)) p->Release();
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // For out-parameters: releases what is held and hands the slot over.
  T** put() {
    reset();
    return &p_;
  }
  void** putVoid() { return reinterpret_cast<void**>(put()); }

  template <class U>
  [[nodiscard]] HRESULT As(ComPtr<U>& out) const {
    if (!p_) return E_POINTER;
    return p_->QueryInterface(U::iid, out.putVoid());
  }
  template <class U>
  ComPtr<U> As() const {
    ComPtr<U> u;
    (void)As(u);  // an empty pointer is the answer "no such interface"
    return u;
  }
  // Copies a new reference into a raw out-parameter.
  [[nodiscard]] HRESULT copyTo(T** out) const {
    if (!out) return E_POINTER;
    *out = p_;
    if (p_) p_->AddRef();
    return S_OK;
  }

  friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.p_ == b.p_; }
  friend bool operator==(const ComPtr& a, std::nullptr_t) { return a.p_ == nullptr; }

 private:
  T* p_ = nullptr;
};

// Queries any interface pointer for U.
template <class U, class T>
ComPtr<U> queryInterface(T* p) {
  ComPtr<U> u;
  if (p) (void)p->QueryInterface(U::iid, u.putVoid());  // a refusal leaves u empty
  return u;
}

// Whether a and b are the same object (compares identity pointers).
template <class A, class B>
bool sameObject(A* a, B* b) {
  if (!a || !b) return a == nullptr && b == nullptr;
  return queryInterface<IUnknown>(a).get() == queryInterface<IUnknown>(b).get();
}

// Creates a new Object-derived C with its first reference held by the result.
template <class C, class... Args>
ComPtr<C> makeObject(Args&&... args) {
  return ComPtr<C>::adopt(new C(std::forward<Args>(args)...));
}

}  // namespace com
