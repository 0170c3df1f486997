//===- Scope.h - Symbols that hold members ----------------------*- C++ -*-===//
//
// A scope keeps its members in declaration order and indexes the named ones
// for `find`. Members whose creation needs lookups (instances, generate
// constructs, imports) are first entered as deferred members and replaced when
// the scope is elaborated, so that every lookup made during that work sees
// the complete list of the scope's other declarations.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_AST_SCOPE_H
#define SLANG_AST_SCOPE_H

#include "slang/ast/Symbol.h"
#include "slang/numeric/Time.h"

#include "llvm/ADT/ArrayRef.h"
#include "llvm/ADT/DenseMap.h"
#include "llvm/ADT/SmallVector.h"
#include "llvm/ADT/StringRef.h"

#include <cstddef>
#include <iterator>
#include <optional>

namespace slang::ast {

class Compilation;

class Scope {
public:
  /// Forward iteration over members in declaration order.
  class iterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Symbol;
    using difference_type = std::ptrdiff_t;
    using pointer = const Symbol *;
    using reference = const Symbol &;

    iterator() = default;
    explicit iterator(const Symbol *current) : current(current) {}
    reference operator*() const { return *current; }
    pointer operator->() const { return current; }
    iterator &operator++() {
      current = current->getNextSibling();
      return *this;
    }
    iterator operator++(int) {
      iterator result = *this;
      ++*this;
      return result;
    }
    bool operator==(const iterator &) const = default;

  private:
    const Symbol *current = nullptr;
  };

  struct MemberRange {
    iterator first, last;
    iterator begin() const { return first; }
    iterator end() const { return last; }
    bool empty() const { return first == last; }
  };

  Scope(const Scope &) = delete;
  Scope &operator=(const Scope &) = delete;

  Compilation &getCompilation() const { return compilation; }
  const Symbol &asSymbol() const { return *thisSym; }
  /// The scope that contains this scope's symbol.
  const Scope *getParent() const { return thisSym->getParentScope(); }

  /// Members in declaration order; elaborates the scope first.
  MemberRange members() const {
    elaborate();
    return {iterator(firstMember), iterator()};
  }
  /// The members of kind `T` in declaration order.
  template <typename T> auto membersOfType() const;

  const Symbol *getFirstMember() const {
    elaborate();
    return firstMember;
  }
  /// The first member without expanding deferred members, for builders that
  /// must look at a scope before it is complete.
  const Symbol *getFirstMemberUnelaborated() const { return firstMember; }
  const Symbol *getLastMember() const {
    elaborate();
    return lastMember;
  }

  /// Appends a member. The first member of a name is the one `find` returns;
  /// a later one that may not share the name is reported as a redefinition.
  void addMember(const Symbol &symbol);
  /// Inserts a member right after `after` (at the front when null). The
  /// member takes the position of `after` for lookups, as if declared
  /// together with it.
  void insertMember(const Symbol &symbol, const Symbol *after);

  /// The direct member of this name, or null. Enclosing scopes, imports and
  /// nested scopes are not searched.
  const Symbol *find(std::string_view name) const;
  /// Like `find`, without elaborating deferred members: for builders that
  /// run before the scope's parameters have their final values.
  const Symbol *findDeclared(std::string_view name) const;
  template <typename T> const T *find(std::string_view name) const {
    const Symbol *symbol = find(name);
    return symbol ? symbol->as_if<T>() : nullptr;
  }

  /// The wildcard imports among the members, in declaration order.
  llvm::ArrayRef<const Symbol *> getWildcardImports() const {
    return wildcardImports;
  }

  /// Whether deferred members still wait for `elaborate`.
  bool hasDeferredMembers() const { return deferredMembers != 0; }
  /// Replaces deferred members by the symbols they stand for. Cheap once
  /// done; safe to call at any time.
  void elaborate() const {
    if (deferredMembers != 0)
      elaborateDeferred();
  }

  /// Appends a deferred member that `elaborate` replaces.
  void addDeferredMember(const Symbol &deferred) {
    addMember(deferred);
    ++deferredMembers;
  }

  /// The time scale in force in this scope, if one applies to it.
  std::optional<TimeScale> getTimeScale() const;
  void setTimeScale(TimeScale scale) { timeScale = scale; }

  /// The nearest instance body or checker instance body containing this
  /// scope (itself included); null at the top of the hierarchy.
  const Symbol *getContainingInstance() const;

protected:
  Scope(Compilation &compilation, const Symbol *thisSym)
      : compilation(compilation), thisSym(thisSym) {}
  ~Scope() = default;

private:
  void elaborateDeferred() const;
  void indexName(const Symbol &symbol);
  /// Reports `symbol` when it may not share its name with `previous`, the
  /// member the scope already indexes under that name.
  void checkRedeclaration(const Symbol &previous, const Symbol &symbol) const;
  /// Gives the unnamed generate blocks made by elaboration their
  /// `genblk<N>` names and makes them visible to lookups by those names.
  void nameUnnamedGenerateBlocks();

  Compilation &compilation;
  const Symbol *thisSym;
  const Symbol *firstMember = nullptr;
  const Symbol *lastMember = nullptr;
  llvm::DenseMap<llvm::StringRef, const Symbol *> nameMap;
  llvm::SmallVector<const Symbol *, 2> wildcardImports;
  std::optional<TimeScale> timeScale;
  mutable uint32_t deferredMembers = 0;
  uint32_t nextIndex = 1;
};

template <typename T> auto Scope::membersOfType() const {
  struct Filtered {
    iterator first;
    struct It {
      iterator current;
      void skip() {
        while (current != iterator() && !T::isKind(current->kind))
          ++current;
      }
      const T &operator*() const { return current->template as<T>(); }
      const T *operator->() const { return &current->template as<T>(); }
      It &operator++() {
        ++current;
        skip();
        return *this;
      }
      bool operator==(const It &) const = default;
    };
    It begin() const {
      It it{first};
      it.skip();
      return it;
    }
    It end() const { return It{iterator()}; }
  };
  return Filtered{members().begin()};
}

} // namespace slang::ast

#endif // SLANG_AST_SCOPE_H
