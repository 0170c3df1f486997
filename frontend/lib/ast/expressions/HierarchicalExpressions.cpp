//===- HierarchicalExpressions.cpp - Dotted names into the design ---------===//

#include "slang/ast/expressions/HierarchicalExpressions.h"

#include "slang/ast/AllSymbols.h"
#include "slang/ast/EvalContext.h"

namespace slang::ast {

HierarchicalValueExpression::HierarchicalValueExpression(
    const ValueSymbol &symbol, HierarchicalReference ref,
    SourceRange sourceRange)
    : Expression(ExpressionKind::HierarchicalValue, symbol.getType(),
                 sourceRange),
      symbol(symbol), ref(ref) {}

ConstantValue
HierarchicalValueExpression::evalImpl(EvalContext &context) const {
  // Parameters and enumerands named through the hierarchy are constants.
  if (auto *param = symbol.as_if<ParameterSymbol>())
    return param->getValue();
  if (auto *value = symbol.as_if<EnumValueSymbol>())
    return value->getValue();
  context.addDiag(diag::ExpressionNotConstant, sourceRange);
  return ConstantValue();
}

} // namespace slang::ast
