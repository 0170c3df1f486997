//===- ProcTestSupport.h - Designs with procedural code ---------*- C++ -*-===//

#ifndef ORVIX_UNITTESTS_FRONTEND_PROC_PROCTESTSUPPORT_H
#define ORVIX_UNITTESTS_FRONTEND_PROC_PROCTESTSUPPORT_H

#include "slang/ast/AllStatements.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/syntax/SyntaxTree.h"

#include <memory>
#include <string>
#include <vector>

namespace slang::ast::testing {

/// A compilation of one source text, fully elaborated.
struct Design {
  std::unique_ptr<Compilation> comp;
  Diagnostics diagnostics;

  const InstanceBodySymbol &top() {
    return comp->getRoot().topInstances[0]->body;
  }

  /// The names of the diagnostics' codes, in source order, joined by
  /// spaces.
  std::string codes() const {
    std::string result;
    for (const Diagnostic &d : diagnostics) {
      if (!result.empty())
        result += ' ';
      result += std::string(toString(d.code));
    }
    return result;
  }

  /// The procedures of the top module, in declaration order.
  std::vector<const ProceduralBlockSymbol *> procedures() {
    std::vector<const ProceduralBlockSymbol *> result;
    for (const Symbol &member : top().members())
      if (auto *block = member.as_if<ProceduralBlockSymbol>())
        result.push_back(block);
    return result;
  }
};

inline Design elaborate(std::string_view text) {
  Design design;
  design.comp = std::make_unique<Compilation>();
  design.comp->addSyntaxTree(syntax::SyntaxTree::fromText(text));
  design.diagnostics = design.comp->getAllDiagnostics();
  return design;
}

} // namespace slang::ast::testing

#endif // ORVIX_UNITTESTS_FRONTEND_PROC_PROCTESTSUPPORT_H
