//===- TargetTypedBinding.h - Expressions typed by their target -*- C++ -*-===//
//
// Some expressions take their type from what they are assigned to:
// streaming concatenations, unpacked array concatenations, `{}` and
// `new[]`. The binder hands them to these functions; the select binding
// hands queue part-selects here too.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_LIB_AST_EXPRESSIONS_TARGETTYPEDBINDING_H
#define SLANG_LIB_AST_EXPRESSIONS_TARGETTYPEDBINDING_H

#include "slang/ast/ExpressionKind.h"
#include "slang/numeric/ConstantValue.h"
#include "slang/text/SourceLocation.h"

namespace slang::syntax {
class SyntaxNode;
struct ConcatenationExpressionSyntax;
} // namespace slang::syntax

namespace slang::ast {

class ASTContext;
class Compilation;
class ConcatenationExpression;
class EvalContext;
class Expression;
class Type;

/// Binds `syntax` as the value of a target of type `target` when its kind
/// takes its type from the target; null for every other expression.
const Expression *bindTargetTypedExpression(const Type &target,
                                            const syntax::SyntaxNode &syntax,
                                            const ASTContext &context);

/// Binds the expressions that need a target where none is given, with an
/// error; null for every other expression.
const Expression *bindUntargetedExpression(const syntax::SyntaxNode &syntax,
                                           const ASTContext &context);

/// `{a, b}` or `{}` as the value of an unpacked array `target`
/// (IEEE 1800-2017 10.10): each item is an element, or an array of the
/// target's element type whose elements it contributes.
const Expression &
bindUnpackedConcatenation(const Type &target,
                          const syntax::ConcatenationExpressionSyntax &syntax,
                          const ASTContext &context);

ConstantValue evalUnpackedConcatenation(const ConcatenationExpression &expr,
                                        EvalContext &context);

/// `queue[left:right]`, and the indexed forms rewritten to it: a queue of
/// the elements between the two positions.
const Expression &
bindQueueRangeSelect(Compilation &comp, RangeSelectionKind selectionKind,
                     const Expression &value, const Expression &left,
                     const Expression &right, SourceRange sourceRange);

} // namespace slang::ast

#endif // SLANG_LIB_AST_EXPRESSIONS_TARGETTYPEDBINDING_H
