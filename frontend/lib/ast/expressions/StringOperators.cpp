//===- StringOperators.cpp - Operators on string values -------------------===//

#include "StringOperators.h"

#include "slang/ast/AllExpressions.h"
#include "slang/ast/Compilation.h"

namespace slang::ast {

namespace {

// Handles comparison, replication and concatenation on strings, in a binding half that builds
// typed expressions and an evaluating half that works on constant values. Binding a comparison or
// concatenation returns null, with no diagnostic, when no operand has string type, which leaves
// the expression to the caller. Once one operand is a string, the others must be strings or string
// literals, and literals are converted. The evaluating half relies on these checks and does not
// repeat them all.
bool isStringComparison(BinaryOperator op) {
  switch (op) {
  case BinaryOperator::Equality:
  case BinaryOperator::Inequality:
  case BinaryOperator::CaseEquality:
  case BinaryOperator::CaseInequality:
  case BinaryOperator::LessThan:
  case BinaryOperator::LessThanEqual:
  case BinaryOperator::GreaterThan:
  case BinaryOperator::GreaterThanEqual:
    return true;
  default:
    return false;
  }
}

/// The operand as a string: strings as they are, string literals
/// converted; null for anything else.
const Expression *asString(Compilation &comp, const Expression &expr) {
  if (expr.type->isString())
    return &expr;
  if (expr.kind == ExpressionKind::StringLiteral)
    return &ConversionExpression::convert(comp, comp.getStringType(),
                                          ConversionKind::Implicit, expr);
  return nullptr;
}

const Expression &bad(Compilation &comp, const Expression &child) {
  return comp.emplace<InvalidExpression>(&child, comp.getErrorType());
}

} // namespace

// Null means that this is not a string comparison; a failed one returns an invalid expression
// instead, so callers must tell the two apart. A string compared with an integral variable is
// rejected, because asString converts literals only, and so is an operator such as `+`.
const Expression *bindStringComparison(Compilation &comp, BinaryOperator op,
                                       const Expression &lhs,
                                       const Expression &rhs,
                                       SourceRange range) {
  if (!lhs.type->isString() && !rhs.type->isString())
    return nullptr;
  const Expression *left = asString(comp, lhs);
  const Expression *right = asString(comp, rhs);
  if (!isStringComparison(op) || !left || !right) {
    comp.addDiag(diag::BadBinaryExpression, range)
        << lhs.type->toString() << rhs.type->toString();
    return &bad(comp, lhs);
  }
  return &comp.emplace<BinaryExpression>(op, comp.getBitType(), *left, *right,
                                         range);
}

const Expression *asStringValue(Compilation &comp, const Expression &expr) {
  return asString(comp, expr);
}

// Looks through propagated conversions and through conditionals, where both arms must qualify: `c
// ? "a" : "b"` counts as a literal value, but not if one arm is a variable. Other kinds of
// conversion end the search with false.
bool isStringLiteralValue(const Expression &expr) {
  if (expr.kind == ExpressionKind::StringLiteral)
    return true;
  if (auto *conversion = expr.as_if<ConversionExpression>())
    return conversion->conversionKind == ConversionKind::Propagated &&
           isStringLiteralValue(conversion->operand());
  if (auto *conditional = expr.as_if<ConditionalExpression>())
    return isStringLiteralValue(conditional->left()) &&
           isStringLiteralValue(conditional->right());
  return false;
}

const Expression &bindStringReplication(Compilation &comp,
                                        const Expression &count,
                                        const Expression &inner,
                                        SourceRange range) {
  if (count.bad())
    return bad(comp, count);
  if (!count.type->isIntegral()) {
    comp.addDiag(diag::ValueMustBeIntegral, count.sourceRange);
    return bad(comp, count);
  }
  return comp.emplace<ReplicationExpression>(comp.getStringType(), count, inner,
                                             range);
}

ConstantValue evalStringReplication(const ConstantValue &count,
                                    const ConstantValue &inner) {
  if (!count.isInteger() || count.integer().hasUnknown() || !inner.isString())
    return ConstantValue();
  // The optional is empty when the count does not fit 32 signed bits, and such a count fails like
  // a negative one. A count of 0 is valid and gives the empty string.
  std::optional<int32_t> times = count.integer().as<int32_t>();
  if (!times || *times < 0)
    return ConstantValue();
  std::string result;
  result.reserve(inner.str().size() * size_t(*times));
  for (int32_t i = 0; i < *times; ++i)
    result += inner.str();
  return result;
}

const Expression *
bindStringConcatenation(Compilation &comp,
                        std::span<const Expression *const> operands,
                        SourceRange range) {
  bool anyString = false;
  for (const Expression *operand : operands)
    anyString |= operand->type->isString();
  if (!anyString)
    return nullptr;
  auto *memory =
      comp.getAllocator().Allocate<const Expression *>(operands.size());
  // Strings are kept and literals converted in place, so operand order is preserved. The first
  // operand of another kind ends the binding, and the array filled so far is simply left in the
  // allocator.
  for (size_t i = 0; i < operands.size(); ++i) {
    const Expression *operand = asString(comp, *operands[i]);
    if (!operand) {
      comp.addDiag(diag::BadConcatenationOperand, operands[i]->sourceRange)
          << operands[i]->type->toString();
      return &bad(comp, *operands[i]);
    }
    memory[i] = operand;
  }
  return &comp.emplace<ConcatenationExpression>(
      comp.getStringType(),
      std::span<const Expression *const>(memory, operands.size()), range);
}

// Both values must already be strings, since str() is called without a check. One three-way
// comparison serves all the operators: "abc" against "abd" gives a negative order, so `<`, `<=`
// and `!=` hold.
ConstantValue evalStringComparison(BinaryOperator op, const ConstantValue &lhs,
                                   const ConstantValue &rhs) {
  int order = lhs.str().compare(rhs.str());
  bool result = false;
  switch (op) {
  case BinaryOperator::Equality:
  case BinaryOperator::CaseEquality:
    result = order == 0;
    break;
  case BinaryOperator::Inequality:
  case BinaryOperator::CaseInequality:
    result = order != 0;
    break;
  case BinaryOperator::LessThan:
    result = order < 0;
    break;
  case BinaryOperator::LessThanEqual:
    result = order <= 0;
    break;
  case BinaryOperator::GreaterThan:
    result = order > 0;
    break;
  // Stands for `>=`, the one operator accepted by isStringComparison that has no case above. An
  // operator added there without a case here would be evaluated as `>=`.
  default:
    result = order >= 0;
    break;
  }
  return SVInt(1, result ? 1 : 0, false);
}

} // namespace slang::ast
