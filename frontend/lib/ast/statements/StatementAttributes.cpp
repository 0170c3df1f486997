//===- StatementAttributes.cpp - Attributes written on statements ---------===//

#include "StatementBinding.h"

#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"

#include "llvm/ADT/SmallVector.h"

namespace slang::ast {

using namespace syntax;

// Entries are keyed by the statement's address; a statement without one yields an empty span,
// never an error.
std::span<const AttributeSymbol *const>
Compilation::getAttributes(const Statement &stmt) const {
  auto it = statementAttributes.find(&stmt);
  if (it == statementAttributes.end())
    return {};
  return it->second;
}

void Compilation::setAttributes(
    const Statement &stmt, std::span<const AttributeSymbol *const> attributes) {
  // Replaces any earlier entry and stores only the span, so the array behind it must live as long
  // as the compilation.
  statementAttributes[&stmt] = attributes;
}

void bindStatementAttributes(const Statement &stmt,
                             const StatementSyntax &syntax,
                             const ASTContext &context) {
  // Leaving no entry reads back the same as an empty list.
  if (syntax.attributes.empty())
    return;
  Compilation &comp = context.getCompilation();
  llvm::SmallVector<const AttributeSymbol *, 4> attributes;
  // Separate attribute instances are flattened in source order: `(* a, b = 2 *) (* c *)` gives
  // `a`, `b`, `c`, and only `b` gets a value expression.
  for (const AttributeInstanceSyntax *instance : syntax.attributes) {
    for (const AttributeSpecSyntax *spec : instance->specs) {
      auto &attribute = comp.emplace<AttributeSymbol>(spec->name.valueText(),
                                                      spec->name.location());
      attribute.setSyntax(*spec);
      if (spec->value)
        attribute.setValueExpr(Expression::bind(*spec->value->expr, context));
      attributes.push_back(&attribute);
    }
  }
  // The local vector dies on return, so the pointers are copied to the compilation's allocator.
  auto *memory =
      comp.getAllocator().Allocate<const AttributeSymbol *>(attributes.size());
  std::copy(attributes.begin(), attributes.end(), memory);
  comp.setAttributes(stmt, {memory, attributes.size()});
}

} // namespace slang::ast
