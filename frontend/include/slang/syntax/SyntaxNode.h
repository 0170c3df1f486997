//===- SyntaxNode.h - Base of the syntax tree -------------------*- C++ -*-===//
//
// Every node of a syntax tree knows its kind, its parent and its children in
// source order. A child is either a token or a node (an optional node that is
// absent is a null node). Lists of children are nodes themselves, of kind
// SyntaxList, SeparatedList or TokenList, so that a generic walk sees every
// token of the source exactly once.
//
//===----------------------------------------------------------------------===//

#pragma once

#include "slang/parsing/Token.h"
#include "slang/syntax/SyntaxKind.h"
#include "slang/util/BumpAllocator.h"

#include <cassert>
#include <span>
#include <utility>

namespace slang::syntax {

using parsing::Token;
using parsing::TokenKind;

class SyntaxNode;

/// One child of a node: a token or a (possibly null) node.
class TokenOrSyntax {
public:
  TokenOrSyntax() = default;
  TokenOrSyntax(Token token) : tok(token), isTok(true) {}
  TokenOrSyntax(const SyntaxNode *node) : nodePtr(node) {}

  bool isToken() const { return isTok; }
  bool isNode() const { return !isTok; }
  Token token() const { return isTok ? tok : Token(); }
  const SyntaxNode *node() const { return isTok ? nullptr : nodePtr; }

private:
  const SyntaxNode *nodePtr = nullptr;
  Token tok;
  bool isTok = false;
};

class SyntaxNode {
public:
  SyntaxKind kind;
  /// The enclosing node; null for the root. Elements of a list have the list
  /// as their parent.
  SyntaxNode *parent = nullptr;

  explicit SyntaxNode(SyntaxKind kind) : kind(kind) {}

  size_t getChildCount() const;
  TokenOrSyntax getChild(size_t index) const;
  const SyntaxNode *childNode(size_t index) const {
    return getChild(index).node();
  }
  Token childToken(size_t index) const { return getChild(index).token(); }

  /// The first and last tokens under this node that are present in the
  /// source; a null token when there is none.
  Token getFirstToken() const;
  Token getLastToken() const;
  /// From the start of the first token to the end of the last one.
  SourceRange sourceRange() const;

  static bool isKind(SyntaxKind) { return true; }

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

  /// Calls `visitor.visit(node, args...)` with the node's concrete class.
  template <typename TVisitor, typename... TArgs>
  decltype(auto) visit(TVisitor &visitor, TArgs &&...args) const;
};

/// Base of the three list kinds; gives the generic walk its elements.
class SyntaxListBase : public SyntaxNode {
public:
  size_t getListSize() const { return size; }
  TokenOrSyntax getListChild(size_t index) const;
  /// Makes the list the parent of its node elements.
  void adoptChildren();

protected:
  SyntaxListBase(SyntaxKind kind, void *elements, size_t size)
      : SyntaxNode(kind), elements(elements), size(size) {}

  void *elements;
  size_t size;
};

/// A list of nodes of one class.
template <typename T> class SyntaxList : public SyntaxListBase {
public:
  SyntaxList() : SyntaxList(std::span<T *>()) {}
  SyntaxList(std::span<T *> nodes)
      : SyntaxListBase(SyntaxKind::SyntaxList, nodes.data(), nodes.size()) {}

  std::span<T *const> items() const {
    return {static_cast<T *const *>(elements), size};
  }
  T *operator[](size_t index) const { return items()[index]; }
  bool empty() const { return size == 0; }
  auto begin() const { return items().begin(); }
  auto end() const { return items().end(); }
};

/// Storage of a separated list: the nodes, then the separators after them
/// in one block; the elements alternate node, separator, node, ...
class SeparatedListStorage {
public:
  /// Copies alternating elements that start with a node into `alloc`.
  static void *create(BumpAllocator &alloc,
                      std::span<const TokenOrSyntax> elements);
  static const SyntaxNode *node(const void *storage, size_t index) {
    return static_cast<const SyntaxNode *const *>(storage)[index];
  }
  static Token separator(const void *storage, size_t size, size_t index) {
    size_t nodes = (size + 1) / 2;
    return static_cast<const Token *>(static_cast<const void *>(
        static_cast<const SyntaxNode *const *>(storage) + nodes))[index];
  }
};

/// Nodes of one class separated by tokens (commas, mostly): the children
/// are node, token, node, ... ; iteration yields the nodes.
template <typename T> class SeparatedSyntaxList : public SyntaxListBase {
public:
  SeparatedSyntaxList()
      : SyntaxListBase(SyntaxKind::SeparatedList, nullptr, 0) {}
  SeparatedSyntaxList(BumpAllocator &alloc,
                      std::span<const TokenOrSyntax> elements)
      : SyntaxListBase(SyntaxKind::SeparatedList,
                       SeparatedListStorage::create(alloc, elements),
                       elements.size()) {}

  size_t count() const { return (size + 1) / 2; }
  bool empty() const { return size == 0; }
  const T *operator[](size_t index) const {
    return static_cast<const T *>(SeparatedListStorage::node(elements, index));
  }
  Token separator(size_t index) const {
    return SeparatedListStorage::separator(elements, size, index);
  }

  class iterator {
  public:
    iterator(const SeparatedSyntaxList *list, size_t index)
        : list(list), index(index) {}
    const T *operator*() const { return (*list)[index]; }
    iterator &operator++() {
      ++index;
      return *this;
    }
    bool operator==(const iterator &other) const {
      return index == other.index;
    }

  private:
    const SeparatedSyntaxList *list;
    size_t index;
  };
  iterator begin() const { return iterator(this, 0); }
  iterator end() const { return iterator(this, count()); }
};

/// A list of tokens.
class TokenList : public SyntaxListBase {
public:
  TokenList() : TokenList(std::span<Token>()) {}
  TokenList(std::span<Token> tokens)
      : SyntaxListBase(SyntaxKind::TokenList, tokens.data(), tokens.size()) {}

  std::span<const Token> items() const {
    return {static_cast<const Token *>(elements), size};
  }
  Token operator[](size_t index) const { return items()[index]; }
  bool empty() const { return size == 0; }
  auto begin() const { return items().begin(); }
  auto end() const { return items().end(); }
};

} // namespace slang::syntax
