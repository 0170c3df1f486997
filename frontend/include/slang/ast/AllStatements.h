//===- AllStatements.h - Every statement class ------------------*- C++ -*-===//

#ifndef SLANG_AST_ALLSTATEMENTS_H
#define SLANG_AST_ALLSTATEMENTS_H

#include "slang/ast/Statement.h"
#include "slang/ast/statements/AssertionStatements.h"
#include "slang/ast/statements/ConditionalStatements.h"
#include "slang/ast/statements/LoopStatements.h"
#include "slang/ast/statements/MiscStatements.h"

#include <utility>

/// Every statement kind with its class.
// clang-format off
#define SLANG_STATEMENT_CLASSES(x)                                             \
  x(Invalid, InvalidStatement) x(Empty, EmptyStatement)                        \
  x(List, StatementList) x(Block, BlockStatement)                              \
  x(ExpressionStatement, ExpressionStatement)                                  \
  x(VariableDeclaration, VariableDeclStatement) x(Return, ReturnStatement)     \
  x(Continue, ContinueStatement) x(Break, BreakStatement)                      \
  x(Disable, DisableStatement) x(Conditional, ConditionalStatement)            \
  x(Case, CaseStatement) x(PatternCase, PatternCaseStatement)                  \
  x(ForLoop, ForLoopStatement) x(RepeatLoop, RepeatLoopStatement)              \
  x(ForeachLoop, ForeachLoopStatement) x(WhileLoop, WhileLoopStatement)        \
  x(DoWhileLoop, DoWhileLoopStatement) x(ForeverLoop, ForeverLoopStatement)    \
  x(Timed, TimedStatement)                                                     \
  x(ImmediateAssertion, ImmediateAssertionStatement)                           \
  x(ConcurrentAssertion, ConcurrentAssertionStatement)                         \
  x(DisableFork, DisableForkStatement) x(Wait, WaitStatement)                  \
  x(WaitFork, WaitForkStatement) x(WaitOrder, WaitOrderStatement)              \
  x(EventTrigger, EventTriggerStatement)                                       \
  x(ProceduralAssign, ProceduralAssignStatement)                               \
  x(ProceduralDeassign, ProceduralDeassignStatement)                           \
  x(RandCase, RandCaseStatement) x(RandSequence, RandSequenceStatement)        \
  x(ProceduralChecker, ProceduralCheckerStatement)
// clang-format on

namespace slang::ast {

// Forwards to the one `visitor.visit` overload that fits the concrete statement class and hands
// back its result unchanged, references included. Nested statements are not walked. Every overload
// reachable from the table must exist and return the same type, even for kinds the caller never
// expects.
template <typename TVisitor, typename... Args>
decltype(auto) Statement::visit(TVisitor &&visitor, Args &&...args) const {
  // There is no default on purpose of coverage: a compiler that checks enum switches can then warn
  // when a `StatementKind` has no entry in the table.
  switch (kind) {
// The cast trusts `kind`; a statement of kind `ForLoop` must really be a `ForLoopStatement`.
#define SLANG_VISIT_STATEMENT_CASE(k, cls)                                     \
  case StatementKind::k:                                                       \
    return visitor.visit(*static_cast<const cls *>(this),                      \
                         std::forward<Args>(args)...);
    // A new statement class needs its table entry and its header included above, since the cast
    // requires the complete type.
    SLANG_STATEMENT_CLASSES(SLANG_VISIT_STATEMENT_CASE)
#undef SLANG_VISIT_STATEMENT_CASE
  }
  // Needed because the switch alone does not guarantee a return for every value of `kind`. Using
  // the `InvalidStatement` overload here, not the base class, means visitors need no overload for
  // plain `Statement`.
  return visitor.visit(*static_cast<const InvalidStatement *>(this),
                       std::forward<Args>(args)...);
}

} // namespace slang::ast

#endif // SLANG_AST_ALLSTATEMENTS_H
