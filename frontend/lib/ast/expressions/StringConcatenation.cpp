//===- StringConcatenation.cpp - Concatenations of strings ----------------===//

#include "TargetTypedBinding.h"

#include "slang/ast/AllExpressions.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/EvalContext.h"

#include "llvm/ADT/SmallVector.h"

namespace slang::ast {

// Builds and evaluates concatenations whose result is a string. Binding brings the operands to
// string type, so that evaluation can append their values from left to right without looking at
// types. The first operand that is neither a string nor integral ends the binding with a
// diagnostic and an invalid expression.
const Expression &
bindStringConcatenation(Compilation &comp,
                        std::span<const Expression *const> operands,
                        SourceRange sourceRange) {
  const Type &stringType = comp.getStringType();
  llvm::SmallVector<const Expression *, 8> converted;
  for (const Expression *operand : operands) {
    if (operand->type->isString()) {
      converted.push_back(operand);
      continue;
    }
    // Literals and other integral values join as their characters.
    if (!operand->type->isIntegral()) {
      comp.addDiag(diag::BadConcatenationOperand, operand->sourceRange)
          << operand->type->toString();
      return comp.emplace<InvalidExpression>(operand, comp.getErrorType());
    }
    converted.push_back(&ConversionExpression::convert(
        comp, stringType, ConversionKind::Implicit, *operand));
  }
  // `converted` ends with this call and the expression is handed only a span, so the list is
  // copied into the compilation's allocator.
  auto *stored =
      comp.getAllocator().Allocate<const Expression *>(converted.size());
  std::copy(converted.begin(), converted.end(), stored);
  return comp.emplace<ConcatenationExpression>(
      stringType, std::span<const Expression *const>(stored, converted.size()),
      sourceRange);
}

ConstantValue evalStringConcatenation(const ConcatenationExpression &expr,
                                      EvalContext &context) {
  std::string result;
  for (const Expression *operand : expr.operands()) {
    ConstantValue value = operand->eval(context);
    if (value.bad())
      return value;
    // Binding has converted the operands, so a value of another kind is not expected here; it is
    // reported instead of appended.
    if (!value.isString()) {
      context.addDiag(diag::ExpressionNotConstant, operand->sourceRange);
      return ConstantValue();
    }
    result += value.str();
  }
  return result;
}

} // namespace slang::ast
