//===- CoverageExpressions.h - Making covergroup instances ------*- C++ -*-===//

#ifndef SLANG_AST_EXPRESSIONS_COVERAGEEXPRESSIONS_H
#define SLANG_AST_EXPRESSIONS_COVERAGEEXPRESSIONS_H

#include "slang/ast/Expression.h"

#include <span>

namespace slang::syntax {
struct ArgumentListSyntax;
} // namespace slang::syntax

namespace slang::ast {

class ASTContext;

/// `new` or `new(args)` assigned to a covergroup variable. The arguments
/// are bound against the covergroup's formal arguments in order.
class NewCovergroupExpression : public Expression {
public:
  NewCovergroupExpression(const Type &type,
                          std::span<const Expression *const> arguments,
                          SourceRange sourceRange)
      : Expression(ExpressionKind::NewCovergroup, type, sourceRange),
        args(arguments) {}

  std::span<const Expression *const> arguments() const { return args; }

  ConstantValue evalImpl(EvalContext &context) const;

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::NewCovergroup;
  }

private:
  std::span<const Expression *const> args;
};

/// Binds `new(...)` for a covergroup `type`.
const Expression &bindNewCovergroup(const Type &type,
                                    const syntax::ArgumentListSyntax *args,
                                    SourceRange range,
                                    const ASTContext &context);

} // namespace slang::ast

#endif // SLANG_AST_EXPRESSIONS_COVERAGEEXPRESSIONS_H
