//===- Symbol.h - Base class of every elaborated symbol ---------*- C++ -*-===//
//
// Everything the elaborator creates - design units, instances, declarations,
// types - is a `Symbol`. Symbols live in their compilation's allocator and are
// never copied; a scope links its members into a singly linked list in
// declaration order.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_AST_SYMBOL_H
#define SLANG_AST_SYMBOL_H

#include "slang/ast/SymbolKind.h"
#include "slang/text/SourceLocation.h"

#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>

namespace slang::syntax {
class SyntaxNode;
} // namespace slang::syntax

namespace slang::ast {

class DeclaredType;
class DefinitionSymbol;
class Scope;
class Type;

/// The position of a member within its scope: lookups made from a position
/// see only members declared before it.
enum class SymbolIndex : uint32_t {};

class Symbol {
public:
  SymbolKind kind;
  /// Empty for unnamed symbols such as unnamed generate blocks.
  std::string_view name;
  SourceLocation location;

  Symbol(const Symbol &) = delete;
  Symbol &operator=(const Symbol &) = delete;

  bool isType() const { return isTypeKind(kind); }
  bool isValue() const { return isValueSymbolKind(kind); }
  /// Whether this symbol is also a `Scope` holding members.
  bool isScope() const { return scopeOrNull() != nullptr; }

  /// The scope this symbol is a member of; null for the root and for
  /// symbols created outside any scope (built-in types).
  const Scope *getParentScope() const { return parentScope; }
  void setParent(const Scope &scope) { parentScope = &scope; }
  void setParent(const Scope &scope, SymbolIndex index) {
    parentScope = &scope;
    indexInScope = index;
  }

  const syntax::SyntaxNode *getSyntax() const { return originatingSyntax; }
  void setSyntax(const syntax::SyntaxNode &syntax) {
    originatingSyntax = &syntax;
  }

  SymbolIndex getIndex() const { return indexInScope; }
  void setIndex(SymbolIndex index) { indexInScope = index; }

  /// The next member of the parent scope, in declaration order.
  const Symbol *getNextSibling() const { return nextInScope; }

  /// The symbol viewed as a scope, or null when it holds no members.
  const Scope *scopeOrNull() const;

  /// The declared type of value symbols, type aliases and the like.
  const DeclaredType *getDeclaredType() const;

  /// The dotted path from the root to this symbol, as `top.u1.x`. Unnamed
  /// generate blocks appear under their external `genblk<N>` names and
  /// array elements with their index.
  std::string getHierarchicalPath() const;
  void appendHierarchicalPath(std::string &buffer) const;

  /// The module, interface or program whose body declares this symbol; null
  /// for symbols outside any instance body (packages, the unit, the root).
  const DefinitionSymbol *getDeclaringDefinition() const;

  template <typename T> bool isKind() const { return T::isKind(kind); }

  template <typename T> T &as() {
    assert(T::isKind(kind));
    return *static_cast<T *>(this);
  }
  template <typename T> const T &as() const {
    assert(T::isKind(kind));
    return *static_cast<const T *>(this);
  }
  template <typename T> T *as_if() {
    return T::isKind(kind) ? static_cast<T *>(this) : nullptr;
  }
  template <typename T> const T *as_if() const {
    return T::isKind(kind) ? static_cast<const T *>(this) : nullptr;
  }

  /// Calls `visitor.visit(const T &, args...)` for the symbol's concrete
  /// class. Defined in `SymbolVisit.h`, which knows every class.
  template <typename TVisitor, typename... Args>
  decltype(auto) visit(TVisitor &&visitor, Args &&...args) const;

protected:
  Symbol(SymbolKind kind, std::string_view name, SourceLocation location)
      : kind(kind), name(name), location(location) {}

private:
  friend class Scope;

  const Scope *parentScope = nullptr;
  const syntax::SyntaxNode *originatingSyntax = nullptr;
  mutable const Symbol *nextInScope = nullptr;
  SymbolIndex indexInScope{0};
};

} // namespace slang::ast

#endif // SLANG_AST_SYMBOL_H
