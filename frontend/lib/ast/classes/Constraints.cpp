//===- Constraints.cpp - Expressions of constraint blocks -----------------===//
//
// Constraint blocks are kept as the expressions they require to hold, bound
// in the class's scope so that names in them are checked. `foreach` bodies
// and distributions are reduced to what names they use.
//
//===----------------------------------------------------------------------===//

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/syntax/AllSyntax.h"

#include "llvm/ADT/SmallVector.h"

namespace slang::ast {

using namespace syntax;

namespace {

class ConstraintBinder {
public:
  explicit ConstraintBinder(const ASTContext &context) : context(context) {}

  void bind(const ConstraintItemSyntax &item) {
    switch (item.kind) {
    case SyntaxKind::ConstraintBlock:
      for (const ConstraintItemSyntax *inner :
           item.as<ConstraintBlockSyntax>().items)
        bind(*inner);
      return;
    case SyntaxKind::ExpressionConstraint:
      add(*item.as<ExpressionConstraintSyntax>().expr);
      return;
    case SyntaxKind::ImplicationConstraint: {
      auto &implication = item.as<ImplicationConstraintSyntax>();
      add(*implication.left);
      bind(*implication.constraints);
      return;
    }
    case SyntaxKind::ConditionalConstraint: {
      auto &conditional = item.as<ConditionalConstraintSyntax>();
      add(*conditional.condition);
      bind(*conditional.constraints);
      if (conditional.elseClause)
        bind(*conditional.elseClause->constraints);
      return;
    }
    case SyntaxKind::SolveBeforeConstraint: {
      auto &solve = item.as<SolveBeforeConstraintSyntax>();
      for (const ExpressionSyntax *expr : solve.beforeExpr)
        add(*expr);
      for (const ExpressionSyntax *expr : solve.afterExpr)
        add(*expr);
      return;
    }
    default:
      // Loop bodies need their iterators, uniqueness and soft-disable
      // items name sets; none of them is bound.
      return;
    }
  }

  llvm::SmallVector<const Expression *, 8> expressions;

private:
  void add(const ExpressionSyntax &syntax) {
    // A distribution constrains its left operand.
    if (auto *dist = syntax.as_if<DistExpressionSyntax>()) {
      add(*dist->expr);
      return;
    }
    expressions.push_back(&Expression::bind(syntax, context));
  }

  const ASTContext &context;
};

} // namespace

std::span<const Expression *const>
ConstraintBlockSymbol::getConstraints() const {
  if (bound || !blockSyntax || !getParentScope())
    return constraints;
  bound = true;
  ASTContext context(*getParentScope(), LookupLocation::max);
  ConstraintBinder binder(context);
  binder.bind(*blockSyntax);
  Compilation &comp = context.getCompilation();
  auto *memory = comp.getAllocator().Allocate<const Expression *>(
      binder.expressions.empty() ? 1 : binder.expressions.size());
  std::copy(binder.expressions.begin(), binder.expressions.end(), memory);
  constraints = {memory, binder.expressions.size()};
  return constraints;
}

} // namespace slang::ast
