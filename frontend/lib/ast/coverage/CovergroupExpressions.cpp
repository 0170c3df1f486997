//===- CovergroupExpressions.cpp - new for covergroups --------------------===//
//
// `cg = new(args)` makes an instance of a covergroup; the arguments match
// the covergroup's formal arguments by position (IEEE 1800-2017 19.8).
//
//===----------------------------------------------------------------------===//

#include "slang/ast/expressions/CoverageExpressions.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/EvalContext.h"
#include "slang/ast/types/AllTypes.h"
#include "slang/syntax/AllSyntax.h"

namespace slang::ast {

using namespace syntax;

namespace {

size_t formalCount(const Type &type) {
  auto *syntax = type.getCanonicalType().getSyntax();
  auto *declaration =
      syntax ? syntax->as_if<CovergroupDeclarationSyntax>() : nullptr;
  if (!declaration || !declaration->portList)
    return 0;
  return declaration->portList->ports.count();
}

} // namespace

const Expression &bindNewCovergroup(const Type &type,
                                    const ArgumentListSyntax *argList,
                                    SourceRange range,
                                    const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  llvm::SmallVector<const Expression *, 4> args;
  bool bad = false;
  if (argList) {
    for (const ArgumentSyntax *arg : argList->parameters) {
      auto *ordered = arg->as_if<OrderedArgumentSyntax>();
      if (!ordered) {
        context.addDiag(diag::CovergroupNewArgument, arg->sourceRange());
        bad = true;
        continue;
      }
      auto *exprSyntax = ordered->expr->as_if<ExpressionSyntax>();
      if (!exprSyntax) {
        context.addDiag(diag::CovergroupNewArgument, arg->sourceRange());
        bad = true;
        continue;
      }
      const Expression &bound = Expression::bind(*exprSyntax, context);
      bad |= bound.bad();
      args.push_back(&bound);
    }
  }
  size_t formals = formalCount(type);
  if (args.size() > formals) {
    context.addDiag(diag::CovergroupTooManyArguments, range)
        << type.toString() << formals;
    bad = true;
  }
  if (bad)
    return comp.emplace<InvalidExpression>(nullptr, comp.getErrorType());
  auto *copied = static_cast<const Expression **>(comp.getAllocator().Allocate(
      sizeof(void *) * args.size(), alignof(void *)));
  std::copy(args.begin(), args.end(), copied);
  return comp.emplace<NewCovergroupExpression>(
      type, std::span<const Expression *const>(copied, args.size()), range);
}

ConstantValue NewCovergroupExpression::evalImpl(EvalContext &context) const {
  context.addDiag(diag::ExpressionNotConstant, sourceRange);
  return ConstantValue();
}

} // namespace slang::ast
