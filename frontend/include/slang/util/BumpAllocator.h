//===- BumpAllocator.h - Arena for front-end objects ------------*- C++ -*-===//
//
// Tokens, trivia, syntax and AST nodes live in an arena that is released in
// one go. Objects placed here must be trivially destructible or have their
// destructor run by their owner: the arena never calls destructors.
//
//===----------------------------------------------------------------------===//

#pragma once

#include "llvm/Support/Allocator.h"

#include <cstring>
#include <span>
#include <string_view>
#include <utility>

namespace slang {

class BumpAllocator {
public:
  BumpAllocator() = default;
  BumpAllocator(const BumpAllocator &) = delete;
  BumpAllocator &operator=(const BumpAllocator &) = delete;
  BumpAllocator(BumpAllocator &&) = default;
  BumpAllocator &operator=(BumpAllocator &&) = default;

  void *allocate(size_t size, size_t alignment) {
    return arena.Allocate(size ? size : 1, llvm::Align(alignment));
  }

  template <typename T, typename... Args> T *emplace(Args &&...args) {
    return new (allocate(sizeof(T), alignof(T))) T(std::forward<Args>(args)...);
  }

  /// Copies the text into the arena; the copy is followed by a NUL byte so
  /// that it can be lexed like a source buffer.
  std::string_view copyString(std::string_view text) {
    char *mem = static_cast<char *>(allocate(text.size() + 1, 1));
    if (!text.empty())
      std::memcpy(mem, text.data(), text.size());
    mem[text.size()] = '\0';
    return std::string_view(mem, text.size());
  }

  template <typename T> std::span<T> copySpan(std::span<const T> items) {
    if (items.empty())
      return {};
    T *mem = static_cast<T *>(allocate(sizeof(T) * items.size(), alignof(T)));
    std::uninitialized_copy(items.begin(), items.end(), mem);
    return std::span<T>(mem, items.size());
  }

  size_t getBytesAllocated() const { return arena.getBytesAllocated(); }

private:
  llvm::BumpPtrAllocator arena;
};

} // namespace slang
