//===- SyntaxVisitor.h - Depth-first walk over a syntax tree ----*- C++ -*-===//
//
// Derive from SyntaxVisitor<Derived> and declare `handle(const T&)` for the
// node classes of interest; everything else walks its children in order.
// A handler that wants the walk to go on below its node calls
// visitDefault(node). Tokens reach `visitToken`.
//
//===----------------------------------------------------------------------===//

#pragma once

#include "slang/syntax/AllSyntax.h"

namespace slang::syntax {

template <typename TVisitor, typename... TArgs>
decltype(auto) SyntaxNode::visit(TVisitor &visitor, TArgs &&...args) const {
#include "slang/syntax/SyntaxDispatch.inc"
}

template <typename TDerived> class SyntaxVisitor {
public:
  template <typename T> void visit(const T &node) {
    TDerived &derived = *static_cast<TDerived *>(this);
    if constexpr (requires { derived.handle(node); })
      derived.handle(node);
    else
      visitDefault(node);
  }

  void visitDefault(const SyntaxNode &node) {
    size_t count = node.getChildCount();
    for (size_t i = 0; i < count; ++i) {
      TokenOrSyntax child = node.getChild(i);
      if (child.isToken())
        static_cast<TDerived *>(this)->visitToken(child.token());
      else if (const SyntaxNode *childNode = child.node())
        childNode->visit(*static_cast<TDerived *>(this));
    }
  }

  void visitToken(Token) {}
};

} // namespace slang::syntax
