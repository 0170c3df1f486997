//===- StatementBinding.h - Shared helpers of statement binding -*- C++ -*-===//

#ifndef SLANG_LIB_AST_STATEMENTS_STATEMENTBINDING_H
#define SLANG_LIB_AST_STATEMENTS_STATEMENTBINDING_H

#include "slang/ast/ASTContext.h"
#include "slang/ast/Statement.h"
#include "slang/syntax/AllSyntax.h"

#include "llvm/ADT/SmallVector.h"

namespace slang::ast {

class Expression;
class TimingControl;

/// Statements deeper than this are reported instead of bound, so that
/// binding never exhausts the stack.
constexpr uint32_t maxStatementDepth = 1024;

/// Binds an expression in statement position: assignments (blocking and
/// nonblocking, with intra-assignment timing) as well as any expression.
const Expression &
bindStatementExpression(const syntax::ExpressionSyntax &syntax,
                        const ASTContext &context,
                        const StatementContext &stmtContext);

/// Binds the assignment of a procedural `assign` or `force`, checking that
/// its target is one the statement may override.
const Expression &bindProceduralContinuousAssign(
    const syntax::ProceduralAssignStatementSyntax &syntax,
    const ASTContext &context);
/// Binds the target of a `deassign` or `release`.
const Expression &bindProceduralContinuousRelease(
    const syntax::ProceduralDeassignStatementSyntax &syntax,
    const ASTContext &context);

/// Binds a condition of `if`, `while` and friends: any value that converts
/// to a boolean.
const Expression &bindCondition(const syntax::ExpressionSyntax &syntax,
                                const ASTContext &context);

/// Binds a timing control and checks that the surrounding procedure
/// allows it.
const TimingControl &
bindTimingControl(const syntax::TimingControlSyntax &syntax,
                  const ASTContext &context,
                  const StatementContext &stmtContext);

/// Binds an event expression without its `@`: `posedge clk or rst`.
const TimingControl &
bindEventExpression(const syntax::EventExpressionSyntax &syntax,
                    const ASTContext &context);

/// Adds the members one declaration among a block's or subroutine's items
/// declares; each variable also becomes a statement, so that its
/// initializer runs in order.
void declareBlockItem(Scope &scope, const syntax::SyntaxNode &item,
                      VariableLifetime defaultLifetime,
                      llvm::SmallVectorImpl<const Statement *> &statements);

/// Binds a `randsequence` with its productions.
const Statement &
bindRandSequence(const syntax::RandSequenceStatementSyntax &syntax,
                 const ASTContext &context, StatementContext &stmtContext);

/// Binds `return` inside a code block of a randsequence production, which
/// leaves the production.
const Statement &
bindProductionReturn(const syntax::ReturnStatementSyntax &syntax,
                     const ASTContext &context, StatementContext &stmtContext);

/// Records the attributes written on a statement with the compilation.
void bindStatementAttributes(const Statement &stmt,
                             const syntax::StatementSyntax &syntax,
                             const ASTContext &context);

/// A checker instantiated among the statements or declarations of a
/// procedure.
const Statement &
bindProceduralChecker(const syntax::HierarchyInstantiationSyntax &syntax,
                      const ASTContext &context, SourceRange range);

/// Reports a timing control where the surrounding procedure forbids one;
/// true when it is allowed.
/// The context of the statements of a `fork` of kind `kind`: no loop or
/// subroutine is left from inside, and a `join_none` may do in a function
/// what a task does (IEEE 1800-2017 9.3.2, 13.4.4).
void enterFork(StatementContext &context, StatementBlockKind kind);

bool checkTimingAllowed(SourceRange range, const ASTContext &context,
                        const StatementContext &stmtContext);

} // namespace slang::ast

#endif // SLANG_LIB_AST_STATEMENTS_STATEMENTBINDING_H
