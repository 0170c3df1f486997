//===- SideEffectExpressions.h - Assignments used as values -----*- C++ -*-===//

#ifndef SLANG_LIB_AST_EXPRESSIONS_SIDEEFFECTEXPRESSIONS_H
#define SLANG_LIB_AST_EXPRESSIONS_SIDEEFFECTEXPRESSIONS_H

namespace slang::syntax {
struct ExpressionSyntax;
} // namespace slang::syntax

namespace slang::ast {

class ASTContext;
class Expression;

/// Binds `a = b`, `a += b`, `++a` or `a--` met inside another expression:
/// only procedural code may use them so, and an assignment must be
/// parenthesized (IEEE 1800-2017 11.3.6, 11.4.2).
const Expression &
bindSideEffectExpression(const syntax::ExpressionSyntax &syntax,
                         const ASTContext &context);

} // namespace slang::ast

#endif // SLANG_LIB_AST_EXPRESSIONS_SIDEEFFECTEXPRESSIONS_H
