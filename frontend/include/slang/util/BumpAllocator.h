//===- BumpAllocator.h - Arena for front-end objects ------------*- C++ -*-===//
//
// Tokens, trivia, syntax and AST nodes live in an arena that is released in
// one go. Objects placed here must be trivially destructible or have their
// destructor run by their owner: the arena never calls destructors.
//
// Slabs grow from 64 KiB to 4 MiB, so that a large source needs few slabs
// and allocation is a pointer bump almost always.
//
//===----------------------------------------------------------------------===//

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace slang {

class BumpAllocator {
public:
  BumpAllocator() = default;
  BumpAllocator(const BumpAllocator &) = delete;
  BumpAllocator &operator=(const BumpAllocator &) = delete;
  BumpAllocator(BumpAllocator &&other) noexcept { *this = std::move(other); }
  BumpAllocator &operator=(BumpAllocator &&other) noexcept {
    if (this != &other) {
      release();
      slabs = std::move(other.slabs);
      head = std::exchange(other.head, nullptr);
      end = std::exchange(other.end, nullptr);
      nextSlabSize = std::exchange(other.nextSlabSize, minSlabSize);
      bytesAllocated = std::exchange(other.bytesAllocated, 0);
    }
    return *this;
  }
  ~BumpAllocator() { release(); }

  void *allocate(size_t size, size_t alignment) {
    uintptr_t current = reinterpret_cast<uintptr_t>(head);
    uintptr_t aligned = (current + alignment - 1) & ~uintptr_t(alignment - 1);
    if (head && aligned + size <= reinterpret_cast<uintptr_t>(end)) {
      head = reinterpret_cast<char *>(aligned + size);
      bytesAllocated += size;
      return reinterpret_cast<void *>(aligned);
    }
    return allocateSlow(size, alignment);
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

  size_t getBytesAllocated() const { return bytesAllocated; }

private:
  static constexpr size_t minSlabSize = size_t(64) << 10;
  static constexpr size_t maxSlabSize = size_t(4) << 20;

  void *allocateSlow(size_t size, size_t alignment) {
    size_t needed = size + alignment;
    size_t slabSize = std::max(nextSlabSize, needed);
    nextSlabSize = std::min(nextSlabSize * 2, maxSlabSize);

    char *slab = static_cast<char *>(std::malloc(slabSize));
    if (!slab)
      std::abort();
    slabs.push_back(slab);
    head = slab;
    end = slab + slabSize;
    return allocate(size, alignment);
  }

  void release() {
    for (char *slab : slabs)
      std::free(slab);
    slabs.clear();
    head = end = nullptr;
  }

  std::vector<char *> slabs;
  char *head = nullptr;
  char *end = nullptr;
  size_t nextSlabSize = minSlabSize;
  size_t bytesAllocated = 0;
};

} // namespace slang
