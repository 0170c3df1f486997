//===- StatementKind.h - Kinds of bound statements --------------*- C++ -*-===//

#ifndef SLANG_AST_STATEMENTKIND_H
#define SLANG_AST_STATEMENTKIND_H

#include "slang/ast/EnumMacros.h"

#include <cstdint>

namespace slang::ast {

// clang-format off
#define SLANG_STATEMENT_KINDS(x)                                               \
  x(Invalid) x(Empty) x(List) x(Block) x(ExpressionStatement)                  \
  x(VariableDeclaration) x(Return) x(Continue) x(Break) x(Disable)             \
  x(Conditional) x(Case) x(PatternCase) x(ForLoop) x(RepeatLoop)               \
  x(ForeachLoop) x(WhileLoop) x(DoWhileLoop) x(ForeverLoop) x(Timed)           \
  x(ImmediateAssertion) x(ConcurrentAssertion) x(DisableFork) x(Wait)          \
  x(WaitFork) x(WaitOrder) x(EventTrigger) x(ProceduralAssign)                 \
  x(ProceduralDeassign) x(RandCase) x(RandSequence) x(ProceduralChecker)
// clang-format on

enum class StatementKind : uint8_t { SLANG_STATEMENT_KINDS(SLANG_ENUMERATOR) };
std::string_view toString(StatementKind kind);

/// A `begin`-`end` block or one of the three `fork` joins.
// clang-format off
#define SLANG_STATEMENT_BLOCK_KINDS(x)                                         \
  x(Sequential) x(JoinAll) x(JoinAny) x(JoinNone)
// clang-format on

enum class StatementBlockKind : uint8_t {
  SLANG_STATEMENT_BLOCK_KINDS(SLANG_ENUMERATOR)
};
std::string_view toString(StatementBlockKind kind);

/// How case items are compared: `case`, `casex`, `casez`, `case inside`.
// clang-format off
#define SLANG_CASE_STATEMENT_CONDITIONS(x)                                     \
  x(Normal) x(WildcardXOrZ) x(WildcardJustZ) x(Inside)
// clang-format on

enum class CaseStatementCondition : uint8_t {
  SLANG_CASE_STATEMENT_CONDITIONS(SLANG_ENUMERATOR)
};
std::string_view toString(CaseStatementCondition condition);

/// The `unique`, `unique0` and `priority` qualifiers of `if` and `case`.
// clang-format off
#define SLANG_UNIQUE_PRIORITY_CHECKS(x)                                        \
  x(None) x(Unique) x(Unique0) x(Priority)
// clang-format on

enum class UniquePriorityCheck : uint8_t {
  SLANG_UNIQUE_PRIORITY_CHECKS(SLANG_ENUMERATOR)
};
std::string_view toString(UniquePriorityCheck check);

} // namespace slang::ast

#endif // SLANG_AST_STATEMENTKIND_H
