//===- AggregateComparison.cpp - Equality of unpacked values --------------===//

#include "AggregateComparison.h"

#include "slang/ast/Compilation.h"
#include "slang/ast/expressions/MiscExpressions.h"
#include "slang/ast/types/Type.h"
#include "slang/diagnostics/DiagnosticCodes.h"
#include "slang/numeric/SVInt.h"

namespace slang::ast {

namespace {

// Implements the four equality operators on unpacked values in two phases. Binding checks operator
// and operand types and picks a one-bit result type; evaluation walks both constants recursively
// through compareValues and compareSequences. The walk always computes equality as a three-valued
// result, and the inequality operators negate it once at the end.
bool isEqualityOperator(BinaryOperator op) {
  return op == BinaryOperator::Equality || op == BinaryOperator::Inequality ||
         op == BinaryOperator::CaseEquality ||
         op == BinaryOperator::CaseInequality;
}

bool isCaseOperator(BinaryOperator op) {
  return op == BinaryOperator::CaseEquality ||
         op == BinaryOperator::CaseInequality;
}

// The value must be a real or a shortreal, which compareValues checks first. Widening a shortreal
// to double is exact, so mixed operands compare by value.
double asDouble(const ConstantValue &value) {
  return value.isReal() ? double(value.real()) : double(value.shortReal());
}

logic_t compareValues(const ConstantValue &lhs, const ConstantValue &rhs,
                      bool caseCompare);

/// Element lists are equal when they have the same length and every pair
/// of elements is; a single unequal pair decides even among unknowns.
template <typename Sequence>
logic_t compareSequences(const Sequence &lhs, const Sequence &rhs,
                         bool caseCompare) {
  // Dynamic arrays and queues can differ in length at run time even when their types are
  // equivalent.
  if (lhs.size() != rhs.size())
    return logic_t(0);
  logic_t result(1);
  // An unknown pair does not end the loop, since a later pair may still settle it: [x, 1] against
  // [3, 2] gives 0, but against [3, 1] gives x.
  for (size_t i = 0; i < lhs.size(); ++i) {
    logic_t element = compareValues(lhs[i], rhs[i], caseCompare);
    if (element.isUnknown())
      result = logic_t::x;
    else if (element.value == 0)
      return logic_t(0);
  }
  return result;
}

/// Compares two values of one type: 1 when equal, 0 when not, X when
/// `==` meets unknown bits.
logic_t compareValues(const ConstantValue &lhs, const ConstantValue &rhs,
                      bool caseCompare) {
  if (lhs.isInteger() && rhs.isInteger()) {
    const SVInt &l = lhs.integer();
    const SVInt &r = rhs.integer();
    // `===` matches x and z bits literally and always gives 0 or 1, while SVInt's `==` can give x.
    if (caseCompare)
      return logic_t(exactlyEqual(l, r));
    return l == r;
  }
  if ((lhs.isReal() || lhs.isShortReal()) &&
      (rhs.isReal() || rhs.isShortReal()))
    return logic_t(asDouble(lhs) == asDouble(rhs));
  if (lhs.isUnpacked() && rhs.isUnpacked())
    return compareSequences(lhs.elements(), rhs.elements(), caseCompare);
  if (lhs.isQueue() && rhs.isQueue())
    return compareSequences(lhs.queue(), rhs.queue(), caseCompare);
  if (lhs.isUnion() && rhs.isUnion()) {
    auto &l = lhs.unionVal();
    auto &r = rhs.unionVal();
    // Values held in different members are unequal, whatever their bits.
    if (l.activeMember != r.activeMember)
      return logic_t(0);
    return compareValues(l.value, r.value, caseCompare);
  }
  // Takes the kinds not handled above, such as strings, which have no unknown bits to report.
  return logic_t(lhs == rhs);
}

} // namespace

const Expression *bindAggregateComparison(Compilation &comp, BinaryOperator op,
                                          const Expression &lhs,
                                          const Expression &rhs,
                                          SourceRange range) {
  const Type &lt = *lhs.type;
  const Type &rt = *rhs.type;
  // Null tells the caller that this comparison is not handled here; no diagnostic is added.
  if (!lt.isUnpackedAggregate() && !rt.isUnpackedAggregate())
    return nullptr;
  // A single aggregate operand gets this far too, and is reported here unless the types are
  // equivalent.
  if (!isEqualityOperator(op) || !lt.isEquivalent(rt)) {
    comp.addDiag(diag::BadBinaryExpression, range)
        << lt.toString() << rt.toString();
    return &comp.emplace<InvalidExpression>(&lhs, comp.getErrorType());
  }
  // Case operators never produce x, so they yield bit even for four-state operands. Checking lt is
  // enough, as the types are equivalent by now.
  bool fourState = !isCaseOperator(op) && lt.isFourState();
  const Type &result = fourState ? comp.getLogicType() : comp.getBitType();
  return &comp.emplace<BinaryExpression>(op, result, lhs, rhs, range);
}

ConstantValue evalAggregateComparison(BinaryOperator op,
                                      const ConstantValue &lhs,
                                      const ConstantValue &rhs) {
  logic_t equal = compareValues(lhs, rhs, isCaseOperator(op));
  bool inverted =
      op == BinaryOperator::Inequality || op == BinaryOperator::CaseInequality;
  // Negation leaves x unknown, so `!=` is x exactly when `==` is.
  return SVInt(inverted ? !equal : equal);
}

} // namespace slang::ast
