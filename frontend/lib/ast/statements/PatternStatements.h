//===- PatternStatements.h - case matches and if matches --------*- C++ -*-===//

#ifndef SLANG_LIB_AST_STATEMENTS_PATTERNSTATEMENTS_H
#define SLANG_LIB_AST_STATEMENTS_PATTERNSTATEMENTS_H

#include "slang/ast/ASTContext.h"
#include "slang/ast/Statement.h"
#include "slang/ast/StatementKind.h"
#include "slang/syntax/AllSyntax.h"

#include "llvm/ADT/ArrayRef.h"

namespace slang::ast {

class PatternVarSymbol;
class StatementBlockSymbol;

/// An unnamed scope for the variables of a pattern, placed where the
/// statement or expression is so that lookups from inside continue outward
/// from there.
StatementBlockSymbol &makePatternScope(const ASTContext &context,
                                       const syntax::SyntaxNode &syntax);

/// Makes the variables a pattern declared members of its scope.
void addVariables(StatementBlockSymbol &block,
                  llvm::ArrayRef<const PatternVarSymbol *> variables);

/// Binds `case (e) matches`: each item is a pattern with an optional
/// `&&&` guard, and its variables are visible in the guard and the item's
/// statement.
const Statement &bindPatternCase(const syntax::CaseStatementSyntax &syntax,
                                 CaseStatementCondition condition,
                                 UniquePriorityCheck check,
                                 const ASTContext &context,
                                 StatementContext &stmtContext);

/// Binds an `if` whose condition matches at least one pattern; the
/// variables of every pattern are visible in the later parts of the
/// condition and in the `then` statement.
const Statement &
bindMatchesConditional(const syntax::ConditionalStatementSyntax &syntax,
                       UniquePriorityCheck check, const ASTContext &context,
                       StatementContext &stmtContext);

} // namespace slang::ast

#endif // SLANG_LIB_AST_STATEMENTS_PATTERNSTATEMENTS_H
