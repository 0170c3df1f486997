//===- AssertionKind.h - Kinds of assertions and their operators -*- C++ -*-=//

#ifndef SLANG_AST_ASSERTIONKIND_H
#define SLANG_AST_ASSERTIONKIND_H

#include "slang/ast/EnumMacros.h"

#include <cstdint>

namespace slang::ast {

// clang-format off
#define SLANG_ASSERTION_EXPR_KINDS(x)                                          \
  x(Invalid) x(Simple) x(SequenceConcat) x(SequenceWithMatch) x(Unary)         \
  x(Binary) x(FirstMatch) x(StrongWeak) x(Clocking) x(Abort) x(Conditional)    \
  x(Case) x(DisableIff)
// clang-format on

enum class AssertionExprKind : uint8_t {
  SLANG_ASSERTION_EXPR_KINDS(SLANG_ENUMERATOR)
};
std::string_view toString(AssertionExprKind kind);

/// Property operators with one operand: `not`, `nexttime`, `s_nexttime`,
/// `always`, `s_always`, `eventually`, `s_eventually`.
// clang-format off
#define SLANG_UNARY_ASSERTION_OPERATORS(x)                                     \
  x(Not) x(NextTime) x(SNextTime) x(Always) x(SAlways) x(Eventually)           \
  x(SEventually)
// clang-format on

enum class UnaryAssertionOperator : uint8_t {
  SLANG_UNARY_ASSERTION_OPERATORS(SLANG_ENUMERATOR)
};
std::string_view toString(UnaryAssertionOperator op);

/// Sequence and property operators with two operands.
// clang-format off
#define SLANG_BINARY_ASSERTION_OPERATORS(x)                                    \
  x(And) x(Or) x(Intersect) x(Throughout) x(Within) x(Iff) x(Until) x(SUntil)  \
  x(UntilWith) x(SUntilWith) x(Implies) x(OverlappedImplication)               \
  x(NonOverlappedImplication) x(OverlappedFollowedBy)                          \
  x(NonOverlappedFollowedBy)
// clang-format on

enum class BinaryAssertionOperator : uint8_t {
  SLANG_BINARY_ASSERTION_OPERATORS(SLANG_ENUMERATOR)
};
std::string_view toString(BinaryAssertionOperator op);

/// The verification directive of an assertion statement.
// clang-format off
#define SLANG_ASSERTION_KINDS(x)                                               \
  x(Assert) x(Assume) x(CoverProperty) x(CoverSequence) x(Restrict) x(Expect)
// clang-format on

enum class AssertionKind : uint8_t { SLANG_ASSERTION_KINDS(SLANG_ENUMERATOR) };
std::string_view toString(AssertionKind kind);

/// The three repetition forms of a sequence: `[*n]`, `[=n]` and `[->n]`.
// clang-format off
#define SLANG_SEQUENCE_REPETITION_KINDS(x)                                     \
  x(Consecutive) x(Nonconsecutive) x(GoTo)
// clang-format on

enum class SequenceRepetitionKind : uint8_t {
  SLANG_SEQUENCE_REPETITION_KINDS(SLANG_ENUMERATOR)
};
std::string_view toString(SequenceRepetitionKind kind);

} // namespace slang::ast

#endif // SLANG_AST_ASSERTIONKIND_H
