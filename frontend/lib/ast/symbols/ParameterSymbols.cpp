//===- ParameterSymbols.cpp - Values of parameters ------------------------===//

#include "slang/ast/symbols/ParameterSymbols.h"

#include "slang/ast/Compilation.h"
#include "slang/ast/EvalContext.h"
#include "slang/ast/Expression.h"
#include "slang/ast/Scope.h"

namespace slang::ast {

// Evaluates a parameter's initializer on first use and keeps the result, so later calls return the
// same object; without a scope or a usable initializer the invalid value is returned and not kept.
const ConstantValue &ParameterSymbol::getValue() const {
  if (value)
    return *value;
  const Scope *scope = getParentScope();
  const Expression *init = getInitializer();
  if (!scope || !init || init->bad())
    return ConstantValue::Invalid;
  Compilation &comp = scope->getCompilation();
  // Still set here, the flag means the initializer led back to this parameter, as in `P = Q, Q =
  // P`.
  if (evaluating) {
    comp.addDiag(diag::RecursiveDefinition, location) << name;
    return ConstantValue::Invalid;
  }
  evaluating = true;
  EvalContext context(comp);
  ConstantValue result = init->eval(context);
  comp.addDiagnostics(context.getDiagnostics());
  evaluating = false;
  if (!value)
    value = &comp.emplace<ConstantValue>(std::move(result));
  return *value;
}

} // namespace slang::ast
