//===- StringOperators.h - Operators on string values -----------*- C++ -*-===//

#ifndef SLANG_LIB_AST_EXPRESSIONS_STRINGOPERATORS_H
#define SLANG_LIB_AST_EXPRESSIONS_STRINGOPERATORS_H

#include "slang/ast/expressions/OperatorExpressions.h"

#include <span>

namespace slang::ast {

class Compilation;

/// `a == b`, `a < b` and the other comparisons when an operand is a
/// `string`: both sides compare as strings, a string literal converted to
/// one (IEEE 1800-2017 6.16). Null when neither operand is a string.
const Expression *bindStringComparison(Compilation &comp, BinaryOperator op,
                                       const Expression &lhs,
                                       const Expression &rhs,
                                       SourceRange range);

/// `{a, "b"}` with a `string` operand: a string concatenation, string
/// literals converted to strings (IEEE 1800-2017 11.4.12.2). Null when no
/// operand is a string.
const Expression *
bindStringConcatenation(Compilation &comp,
                        std::span<const Expression *const> operands,
                        SourceRange range);

/// The operand as a string value where a string is expected: strings as
/// they are, string literals converted; null for anything else.
const Expression *asStringValue(Compilation &comp, const Expression &expr);

/// Whether `expr` is a string literal, or a conditional choosing between
/// such values, which converts to `string` without a cast.
bool isStringLiteralValue(const Expression &expr);

/// `{n{s}}` of a string `s`: a string of `n` copies, where `n` need not be
/// constant (IEEE 1800-2017 11.4.12.2).
const Expression &bindStringReplication(Compilation &comp,
                                        const Expression &count,
                                        const Expression &inner,
                                        SourceRange range);

/// The value of a string replication with a constant count.
ConstantValue evalStringReplication(const ConstantValue &count,
                                    const ConstantValue &inner);

/// The value of a comparison of two string values.
ConstantValue evalStringComparison(BinaryOperator op, const ConstantValue &lhs,
                                   const ConstantValue &rhs);

} // namespace slang::ast

#endif // SLANG_LIB_AST_EXPRESSIONS_STRINGOPERATORS_H
