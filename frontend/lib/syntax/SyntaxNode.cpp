//===- SyntaxNode.cpp - Generic walks over syntax nodes -------------------===//

#include "slang/syntax/AllSyntax.h"

namespace slang::syntax {

// Gives the syntax tree one uniform child interface and builds the walks for tokens and source
// ranges on it. The three list kinds store their elements differently, and getListChild hides this
// behind a single index. In a separated list, nodes sit at even indices and separators at odd
// ones, so index 3 is separator 1. The token walks recurse through getChild, and sourceRange joins
// their two results.
TokenOrSyntax SyntaxListBase::getListChild(size_t index) const {
  if (index >= size)
    return TokenOrSyntax();
  switch (kind) {
  case SyntaxKind::SyntaxList:
    return TokenOrSyntax(static_cast<SyntaxNode *const *>(elements)[index]);
  case SyntaxKind::SeparatedList:
    if (index % 2 == 0)
      return TokenOrSyntax(SeparatedListStorage::node(elements, index / 2));
    return TokenOrSyntax(
        SeparatedListStorage::separator(elements, size, index / 2));
  case SyntaxKind::TokenList:
    return TokenOrSyntax(static_cast<const Token *>(elements)[index]);
  default:
    return TokenOrSyntax();
  }
}

// Packs all node pointers first and the separator tokens behind them. Five elements give (5 + 1) /
// 2 = 3 nodes and 5 / 2 = 2 separators; an even count means the list ends in a separator. An empty
// list has no storage at all.
void *SeparatedListStorage::create(BumpAllocator &alloc,
                                   std::span<const TokenOrSyntax> elements) {
  if (elements.empty())
    return nullptr;
  size_t nodes = (elements.size() + 1) / 2;
  size_t separators = elements.size() / 2;
  void *storage =
      alloc.allocate(nodes * sizeof(SyntaxNode *) + separators * sizeof(Token),
                     alignof(Token));
  auto *nodeArray = static_cast<const SyntaxNode **>(storage);
  auto *tokenArray = reinterpret_cast<Token *>(nodeArray + nodes);
  for (size_t i = 0; i < elements.size(); ++i) {
    assert(elements[i].isNode() == (i % 2 == 0) &&
           "separated lists alternate nodes and separators");
    if (i % 2 == 0)
      nodeArray[i / 2] = elements[i].node();
    else
      new (&tokenArray[i / 2]) Token(elements[i].token());
  }
  return storage;
}

// Token lists are skipped because tokens have no parent link to set.
void SyntaxListBase::adoptChildren() {
  if (kind == SyntaxKind::TokenList)
    return;
  for (size_t i = 0; i < size; ++i) {
    // The nodes belong to the tree that is being built; the list is the one
    // place that records them, so it may make itself their parent.
    if (const SyntaxNode *child = getListChild(i).node())
      const_cast<SyntaxNode *>(child)->parent = this;
  }
}

// Depth-first search from the left that passes over empty and missing tokens. A subtree without a
// real token yields an empty Token, and the search moves on to the next sibling.
Token SyntaxNode::getFirstToken() const {
  size_t count = getChildCount();
  for (size_t i = 0; i < count; ++i) {
    TokenOrSyntax child = getChild(i);
    if (child.isToken()) {
      Token token = child.token();
      if (token && !token.isMissing())
        return token;
    } else if (const SyntaxNode *node = child.node()) {
      if (Token token = node->getFirstToken())
        return token;
    }
  }
  return Token();
}

Token SyntaxNode::getLastToken() const {
  // Counts down with i one above the child index, since an unsigned index could not drop below
  // zero to end the loop.
  for (size_t i = getChildCount(); i > 0; --i) {
    TokenOrSyntax child = getChild(i - 1);
    if (child.isToken()) {
      Token token = child.token();
      if (token && !token.isMissing())
        return token;
    } else if (const SyntaxNode *node = child.node()) {
      if (Token token = node->getLastToken())
        return token;
    }
  }
  return Token();
}

// Missing tokens do not widen the range, and a node without real tokens gets an empty range.
SourceRange SyntaxNode::sourceRange() const {
  Token first = getFirstToken();
  Token last = getLastToken();
  if (!first || !last)
    return SourceRange();
  return SourceRange(first.location(), last.range().end());
}

} // namespace slang::syntax
