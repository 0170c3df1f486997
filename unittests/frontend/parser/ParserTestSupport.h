//===- ParserTestSupport.h - Helpers shared by the parser tests -*- C++ -*-===//

#pragma once

#include "slang/diagnostics/DiagnosticEngine.h"
#include "slang/syntax/SyntaxPrinter.h"
#include "slang/syntax/SyntaxTree.h"
#include "slang/syntax/SyntaxVisitor.h"
#include "slang/text/SourceManager.h"

#include <memory>
#include <string>

namespace parser_test {

using namespace slang;
using namespace slang::syntax;

/// The text of the node with all trivia, skipped tokens included.
inline std::string print(const SyntaxNode &node) {
  return SyntaxPrinter()
      .setIncludeDirectives(true)
      .setIncludeSkipped(true)
      .print(node)
      .str();
}

/// One line per node: its kind, indented by depth. Lists are left out so
/// that the dump shows the grammar's structure.
inline void dumpNode(std::string &out, const SyntaxNode &node, int depth) {
  bool isList = node.kind == SyntaxKind::SyntaxList ||
                node.kind == SyntaxKind::SeparatedList ||
                node.kind == SyntaxKind::TokenList;
  if (!isList) {
    out.append(size_t(depth) * 2, ' ');
    out += toString(node.kind);
    out += '\n';
  }
  for (size_t i = 0, e = node.getChildCount(); i < e; ++i)
    if (const SyntaxNode *child = node.getChild(i).node())
      dumpNode(out, *child, isList ? depth : depth + 1);
}

inline std::string dump(const SyntaxNode &node) {
  std::string out;
  dumpNode(out, node, 0);
  return out;
}

/// A parse of `text` with its own source manager.
struct Parsed {
  std::unique_ptr<SourceManager> sourceManager;
  std::shared_ptr<SyntaxTree> tree;

  explicit Parsed(std::string_view text)
      : sourceManager(std::make_unique<SourceManager>()),
        tree(SyntaxTree::fromText(text, *sourceManager, "test.sv")) {}

  const Diagnostics &diags() const { return tree->diagnostics(); }
  const CompilationUnitSyntax &unit() const {
    return tree->root().as<CompilationUnitSyntax>();
  }
  /// "line:column" of a location.
  std::string where(SourceLocation loc) const {
    return std::to_string(sourceManager->getLineNumber(loc)) + ":" +
           std::to_string(sourceManager->getColumnNumber(loc));
  }
  /// "line:column: message" of the first diagnostic; empty when none.
  std::string firstDiagnostic() const {
    if (diags().empty())
      return "";
    const Diagnostic &diag = diags().front();
    return where(diag.location) + ": " +
           DiagnosticEngine::formatMessage(getDefaultMessage(diag.code),
                                           diag.args);
  }
};

} // namespace parser_test
