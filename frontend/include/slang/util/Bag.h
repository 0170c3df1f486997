//===- Bag.h - A bag of option records keyed by their type ------*- C++ -*-===//
//
// Components take their settings from one bag that holds at most one record
// of each options type (LexerOptions, PreprocessorOptions, ...), so that a
// driver can fill in the records for all components at once.
//
//===----------------------------------------------------------------------===//

#pragma once

#include "llvm/ADT/DenseMap.h"

#include <memory>

namespace slang {

class Bag {
public:
  Bag() = default;
  template <typename... T> explicit Bag(T &&...items) {
    (set(std::forward<T>(items)), ...);
  }

  Bag(const Bag &other) { *this = other; }
  Bag &operator=(const Bag &other) {
    if (this != &other) {
      items.clear();
      for (auto &entry : other.items)
        items[entry.first] = entry.second->clone();
    }
    return *this;
  }
  Bag(Bag &&) = default;
  Bag &operator=(Bag &&) = default;

  template <typename T> void set(const T &item) {
    items[key<T>()] = std::make_unique<Holder<T>>(item);
  }

  template <typename T> T *get() {
    auto it = items.find(key<T>());
    if (it == items.end())
      return nullptr;
    return &static_cast<Holder<T> *>(it->second.get())->value;
  }
  template <typename T> const T *get() const {
    return const_cast<Bag *>(this)->get<T>();
  }

  template <typename T> T getOrDefault() const {
    if (const T *item = get<T>())
      return *item;
    return T();
  }

  template <typename T> T &insertOrGet() {
    if (T *item = get<T>())
      return *item;
    set(T());
    return *get<T>();
  }

private:
  struct HolderBase {
    virtual ~HolderBase() = default;
    virtual std::unique_ptr<HolderBase> clone() const = 0;
  };
  template <typename T> struct Holder final : HolderBase {
    explicit Holder(const T &value) : value(value) {}
    std::unique_ptr<HolderBase> clone() const override {
      return std::make_unique<Holder<T>>(value);
    }
    T value;
  };

  // One address per type identifies it without run-time type information.
  template <typename T> struct TypeKey { static constexpr char id = 0; };
  template <typename T> static const void *key() { return &TypeKey<T>::id; }

  llvm::DenseMap<const void *, std::unique_ptr<HolderBase>> items;
};

} // namespace slang
