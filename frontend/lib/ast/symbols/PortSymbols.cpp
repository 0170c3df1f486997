//===- PortSymbols.cpp - Ports given by expressions -----------------------===//

#include "slang/ast/symbols/PortSymbols.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/Expression.h"
#include "slang/ast/Scope.h"
#include "slang/syntax/AllSyntax.h"

namespace slang::ast {

namespace {

/// `name` or `name[select]` of a port expression, bound in the body.
const Expression &bindPortReference(const syntax::PortReferenceSyntax &ref,
                                    const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  SourceRange range = ref.sourceRange();
  auto *value = context.scope.find<ValueSymbol>(ref.name.valueText());
  if (!value) {
    context.addDiag(diag::UndeclaredIdentifier, ref.name.range())
        << ref.name.valueText();
    // The caller gets a reference, so a failed lookup yields an invalid expression of error type
    // rather than null.
    return comp.emplace<InvalidExpression>(nullptr, comp.getErrorType());
  }
  const Expression &named = comp.emplace<NamedValueExpression>(*value, range);
  const syntax::SelectorSyntax *selector =
      ref.select ? ref.select->selector : nullptr;
  if (!selector)
    return named;
  if (auto *bit = selector->as_if<syntax::BitSelectSyntax>())
    return ElementSelectExpression::fromComponents(
        comp, named, Expression::bind(*bit->expr, context), range);
  // Any other selector must be a range: `[7:0]` stays simple, `[i+:4]` is indexed up and `[i-:4]`
  // indexed down. In the indexed forms `right` is the width, not a bound.
  auto &part = selector->as<syntax::RangeSelectSyntax>();
  RangeSelectionKind kind = RangeSelectionKind::Simple;
  if (part.kind == syntax::SyntaxKind::AscendingRangeSelect)
    kind = RangeSelectionKind::IndexedUp;
  else if (part.kind == syntax::SyntaxKind::DescendingRangeSelect)
    kind = RangeSelectionKind::IndexedDown;
  return RangeSelectExpression::fromComponents(
      comp, kind, named, Expression::bind(*part.left, context),
      Expression::bind(*part.right, context), range);
}

} // namespace

const Expression *PortSymbol::getInternalExpr() const {
  // Bound once and kept. With no expression syntax or no parent scope there is nothing to bind,
  // and the stored pointer goes back, null or not.
  if (internalExpr || !internalExprSyntax || !getParentScope())
    return internalExpr;
  // Looking up from the end of the scope lets a select use names declared after the port.
  ASTContext context(*getParentScope(), LookupLocation::max);
  internalExpr = &bindPortReference(
      internalExprSyntax->as<syntax::PortReferenceSyntax>(), context);
  return internalExpr;
}

const Type &PortSymbol::getType() const {
  // A declared type wins. Only a port with neither type syntax nor a set type takes the type of
  // its expression, so `.p(bus[3:0])` is four bits wide.
  if (!declaredType.getTypeSyntax() && !declaredType.hasType() &&
      internalExprSyntax)
    if (const Expression *expr = getInternalExpr())
      return *expr->type;
  return declaredType.getType();
}

// Joins the parts into one type and keeps it: 8 two-state bits and 4 four-state bits give 12
// four-state bits. A single part that is not integral makes the whole an error type, which is kept
// too.
const Type &MultiPortSymbol::getType() const {
  if (type)
    return *type;
  Compilation &comp = getParentScope()->getCompilation();
  bitwidth_t width = 0;
  bool fourState = false;
  for (const PortSymbol *port : ports) {
    const Type &part = port->getType();
    if (!part.isIntegral()) {
      type = &comp.getErrorType();
      return *type;
    }
    width += part.getBitWidth();
    fourState |= part.isFourState();
  }
  // With no parts the sum is 0, and a width of 1 is used instead.
  type = &comp.getType(width ? width : 1, false, fourState);
  return *type;
}

} // namespace slang::ast
