//===- CopyPtr.h - An owning pointer with value semantics -------*- C++ -*-===//
//
// Holds a heap object that is deep-copied with its owner. It lets a variant
// hold containers of the type that contains the variant.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_NUMERIC_COPYPTR_H
#define SLANG_NUMERIC_COPYPTR_H

#include <memory>
#include <utility>

namespace slang {

template <typename T> class CopyPtr {
public:
  CopyPtr() : ptr(std::make_unique<T>()) {}
  explicit CopyPtr(T value) : ptr(std::make_unique<T>(std::move(value))) {}
  CopyPtr(const CopyPtr &other) : ptr(clone(other)) {}
  CopyPtr(CopyPtr &&other) noexcept = default;
  CopyPtr &operator=(const CopyPtr &other) {
    if (this != &other)
      ptr = clone(other);
    return *this;
  }
  CopyPtr &operator=(CopyPtr &&other) noexcept = default;
  ~CopyPtr() = default;

  T &operator*() { return *ptr; }
  const T &operator*() const { return *ptr; }
  T *operator->() { return ptr.get(); }
  const T *operator->() const { return ptr.get(); }
  T *get() { return ptr.get(); }
  const T *get() const { return ptr.get(); }

private:
  /// A moved-from pointer is empty and copies as empty.
  static std::unique_ptr<T> clone(const CopyPtr &other) {
    return other.ptr ? std::make_unique<T>(*other.ptr) : nullptr;
  }

  std::unique_ptr<T> ptr;
};

} // namespace slang

#endif // SLANG_NUMERIC_COPYPTR_H
