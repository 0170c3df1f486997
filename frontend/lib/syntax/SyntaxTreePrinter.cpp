//===- SyntaxTreePrinter.cpp - Printing whole nodes and trees -------------===//

#include "slang/syntax/SyntaxNode.h"
#include "slang/syntax/SyntaxPrinter.h"
#include "slang/syntax/SyntaxTree.h"

namespace slang::syntax {

// Prints a node by recursing through its children in order and handing each non-empty token to the
// token overload, so output collects in the printer's one buffer.
SyntaxPrinter &SyntaxPrinter::print(const SyntaxNode &node) {
  for (size_t i = 0, count = node.getChildCount(); i < count; ++i) {
    TokenOrSyntax child = node.getChild(i);
    if (child.isToken()) {
      if (Token token = child.token())
        print(token);
    } else if (const SyntaxNode *childNode = child.node()) {
      print(*childNode);
    }
  }
  return *this;
}

SyntaxPrinter &SyntaxPrinter::print(const SyntaxTree &tree) {
  return print(tree.root());
}

// Turns on directives and skipped tokens, so that text held only in trivia is printed too.
std::string SyntaxPrinter::printFile(const SyntaxTree &tree) {
  return SyntaxPrinter()
      .setIncludeDirectives(true)
      .setIncludeSkipped(true)
      .print(tree)
      .str();
}

} // namespace slang::syntax
