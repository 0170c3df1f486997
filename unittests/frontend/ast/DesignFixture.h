//===- DesignFixture.h - One elaborated design for table tests -*- C++ -*-===//
//
// Elaborates a source text as the only tree of a compilation and keeps its
// diagnostics, so table tests can compare them by code name.
//
//===----------------------------------------------------------------------===//

#ifndef ORVIX_UNITTESTS_FRONTEND_AST_DESIGNFIXTURE_H
#define ORVIX_UNITTESTS_FRONTEND_AST_DESIGNFIXTURE_H

#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/syntax/SyntaxTree.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace orvix::test {

struct Design {
  std::unique_ptr<slang::ast::Compilation> comp;
  slang::Diagnostics diagnostics;

  const slang::ast::InstanceBodySymbol &top() {
    return comp->getRoot().topInstances[0]->body;
  }

  /// The initializer of the value `name` of the top body.
  const slang::ast::Expression &initializer(std::string_view name) {
    const auto *symbol = top().find(name);
    EXPECT_NE(symbol, nullptr) << name;
    const slang::ast::Expression *init =
        symbol->as<slang::ast::ValueSymbol>().getInitializer();
    EXPECT_NE(init, nullptr) << name;
    return *init;
  }

  /// The diagnostic codes, space-separated, in reporting order.
  std::string codes() const {
    std::string result;
    for (const slang::Diagnostic &d : diagnostics)
      result += (result.empty() ? "" : " ") + std::string(toString(d.code));
    return result;
  }
};

inline Design elaborate(std::string_view text) {
  Design design;
  design.comp = std::make_unique<slang::ast::Compilation>();
  design.comp->addSyntaxTree(slang::syntax::SyntaxTree::fromText(text));
  design.diagnostics = design.comp->getAllDiagnostics();
  return design;
}

} // namespace orvix::test

#endif // ORVIX_UNITTESTS_FRONTEND_AST_DESIGNFIXTURE_H
