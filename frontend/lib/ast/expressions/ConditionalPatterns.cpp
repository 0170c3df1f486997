//===- ConditionalPatterns.cpp - Conditionals with patterns and &&& -------===//

#include "../statements/PatternStatements.h"
#include "../statements/StatementBinding.h"

#include "slang/ast/AllExpressions.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/Patterns.h"
#include "slang/ast/symbols/MemberSymbols.h"

namespace slang::ast {

using namespace syntax;

// Conditions are bound from left to right, each seeing the pattern variables of those before it.
// In `e matches tagged A .n &&& n > 0 ? n : 0` the second condition and the left branch may use
// `n`.
const Expression &ConditionalExpression::fromPatternSyntax(
    const ConditionalExpressionSyntax &syntax, const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  // Pattern variables get a scope of their own, so that the later conditions
  // and the left branch see them while the right branch does not.
  StatementBlockSymbol &block = makePatternScope(context, syntax);
  ASTContext innerContext(block, LookupLocation::max, context.flags);

  llvm::SmallVector<Condition, 2> conditions;
  bool badPattern = false;
  for (const ConditionalPatternSyntax *part : syntax.predicate->conditions) {
    if (!part->matchesClause) {
      conditions.push_back(
          {&bindCondition(*part->expr, innerContext), nullptr});
      continue;
    }
    const Expression &value = Expression::bind(*part->expr, innerContext);
    llvm::SmallVector<const PatternVarSymbol *, 4> variables;
    // A bad value is matched against the error type, so the pattern's variables still exist and
    // later uses do not look undeclared.
    const Pattern &pattern =
        Pattern::bind(*part->matchesClause->pattern,
                      value.bad() ? comp.getErrorType() : *value.type,
                      variables, innerContext);
    // Must happen before the next condition is bound, since lookup finds the variables only
    // through the block.
    addVariables(block, variables);
    badPattern |= pattern.bad();
    conditions.push_back({&value, &pattern});
  }

  const Expression &lhs = Expression::bind(*syntax.left, innerContext);
  const Expression &rhs = Expression::bind(*syntax.right, context);
  const Expression &result =
      fromConditions(comp, conditions, lhs, rhs, syntax.sourceRange());
  // A failed pattern invalidates the whole conditional even if its conditions and branches combine
  // without error; a result already bad is not wrapped again.
  if (badPattern && !result.bad())
    return comp.emplace<InvalidExpression>(&result, comp.getErrorType());
  return result;
}

} // namespace slang::ast
