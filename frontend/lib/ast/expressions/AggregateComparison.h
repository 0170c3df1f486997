//===- AggregateComparison.h - Equality of unpacked values ------*- C++ -*-===//

#ifndef SLANG_LIB_AST_EXPRESSIONS_AGGREGATECOMPARISON_H
#define SLANG_LIB_AST_EXPRESSIONS_AGGREGATECOMPARISON_H

#include "slang/ast/expressions/OperatorExpressions.h"

namespace slang::ast {

class Compilation;

/// `a == b`, `a != b`, `a === b` and `a !== b` on unpacked structs, unions
/// and arrays: both operands must have equivalent types, and the result is
/// one bit. Null when neither operand is an unpacked aggregate.
const Expression *bindAggregateComparison(Compilation &comp, BinaryOperator op,
                                          const Expression &lhs,
                                          const Expression &rhs,
                                          SourceRange range);

/// The value of such a comparison: elements compare pairwise, as the
/// operator compares values of their type; any unknown result of `==`
/// with no pair unequal makes the whole result unknown.
ConstantValue evalAggregateComparison(BinaryOperator op,
                                      const ConstantValue &lhs,
                                      const ConstantValue &rhs);

} // namespace slang::ast

#endif // SLANG_LIB_AST_EXPRESSIONS_AGGREGATECOMPARISON_H
