//===- NetAliases.cpp - alias statements ----------------------------------===//
//
// `alias a = b[3:0] = {c, d};` joins nets into one. The operands are bound
// on first use; each must name nets only, and all must be equally wide
// (IEEE 1800-2017 10.11).
//
//===----------------------------------------------------------------------===//

#include "Elaboration.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/Compilation.h"

namespace slang::ast {

using namespace syntax;

namespace {

/// Whether an alias operand refers to nets only: a net, a select of one,
/// or a concatenation of such.
bool refersToNets(const Expression &expr) {
  switch (expr.kind) {
  case ExpressionKind::NamedValue:
    return expr.as<NamedValueExpression>().symbol.kind == SymbolKind::Net;
  case ExpressionKind::HierarchicalValue:
    return expr.as<HierarchicalValueExpression>().symbol.kind ==
           SymbolKind::Net;
  case ExpressionKind::ElementSelect:
    return refersToNets(expr.as<ElementSelectExpression>().value());
  case ExpressionKind::RangeSelect:
    return refersToNets(expr.as<RangeSelectExpression>().value());
  case ExpressionKind::Concatenation:
    for (const Expression *operand :
         expr.as<ConcatenationExpression>().operands())
      if (!refersToNets(*operand))
        return false;
    return true;
  default:
    return false;
  }
}

} // namespace

void addNetAlias(Scope &scope, const NetAliasSyntax &syntax) {
  Compilation &comp = scope.getCompilation();
  auto &alias = comp.emplace<NetAliasSymbol>("", syntax.keyword.location());
  alias.setSyntax(syntax);
  scope.addMember(alias);
}

std::span<const Expression *const> NetAliasSymbol::getNetReferences() const {
  if (resolved || !getSyntax() || !getParentScope())
    return references;
  resolved = true;
  ASTContext context(*getParentScope(), LookupLocation::after(*this));
  Compilation &comp = context.getCompilation();
  llvm::SmallVector<const Expression *, 4> bound;
  const Expression *first = nullptr;
  for (const ExpressionSyntax *net : getSyntax()->as<NetAliasSyntax>().nets) {
    const Expression &expr = Expression::bind(*net, context);
    bound.push_back(&expr);
    if (expr.bad())
      continue;
    if (!refersToNets(expr)) {
      comp.addDiag(diag::NetAliasNotNet, expr.sourceRange);
      continue;
    }
    if (!first) {
      first = &expr;
    } else if (expr.type->getBitWidth() != first->type->getBitWidth()) {
      comp.addDiag(diag::NetAliasWidthMismatch, expr.sourceRange)
          << expr.type->getBitWidth() << first->type->getBitWidth();
    }
  }
  auto *memory = comp.getAllocator().Allocate<const Expression *>(
      bound.size() ? bound.size() : 1);
  std::copy(bound.begin(), bound.end(), memory);
  references = {memory, bound.size()};
  return references;
}

} // namespace slang::ast
