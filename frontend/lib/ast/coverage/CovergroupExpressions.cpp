//===- CovergroupExpressions.cpp - new for covergroups --------------------===//
//
// `cg = new(args)` makes an instance of a covergroup; the arguments match
// the covergroup's formal arguments by position (IEEE 1800-2017 19.8):
// inputs convert to the formal's type, refs take variables, omitted ones
// their defaults.
//
//===----------------------------------------------------------------------===//

#include "slang/ast/expressions/CoverageExpressions.h"

#include "../systemsubs/SystemSubroutineSupport.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/EvalContext.h"
#include "slang/ast/types/AllTypes.h"
#include "slang/syntax/AllSyntax.h"

#include "llvm/ADT/SmallVector.h"

namespace slang::ast {

using namespace syntax;

namespace {

/// The covergroup's own formal arguments, in order; those of `sample`
/// follow them among the type's members.
llvm::SmallVector<const FormalArgumentSymbol *, 4>
constructorFormals(const Type &type) {
  // A type that is not a covergroup, or a covergroup with no port list, gives an empty vector, so
  // the caller then rejects any argument at all.
  llvm::SmallVector<const FormalArgumentSymbol *, 4> formals;
  auto *covergroup = type.getCanonicalType().as_if<CovergroupType>();
  auto *syntax =
      covergroup && covergroup->getSyntax()
          ? covergroup->getSyntax()->as_if<CovergroupDeclarationSyntax>()
          : nullptr;
  if (!syntax || !syntax->portList)
    return formals;
  // The member list does not tell the two groups of formals apart, so the number of ports in the
  // declaration marks where to stop. For `covergroup cg(int a, ref int b) with function sample(int
  // c)` the members are the body, a, b, c; the body is passed over, and the loop ends at count 2
  // before it reaches c.
  size_t count = syntax->portList->ports.count();
  for (const Symbol &member : covergroup->members()) {
    if (formals.size() == count)
      break;
    if (auto *formal = member.as_if<FormalArgumentSymbol>())
      formals.push_back(formal);
  }
  return formals;
}

} // namespace

// Walks the formals rather than the arguments, so that each formal ends up with one expression or
// one diagnostic. Errors only set a flag, which lets a single pass report problems in several
// arguments.
const Expression &bindNewCovergroup(const Type &type,
                                    const ArgumentListSyntax *argList,
                                    SourceRange range,
                                    const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  llvm::SmallVector<const FormalArgumentSymbol *, 4> formals =
      constructorFormals(type);
  llvm::SmallVector<const Expression *, 4> args;
  bool bad = false;
  size_t given = argList ? argList->parameters.count() : 0;
  // This test comes first because the loop below stops at the last formal and would silently
  // ignore surplus arguments.
  if (given > formals.size()) {
    context.addDiag(diag::CovergroupTooManyArguments, range)
        << type.toString() << formals.size();
    return comp.emplace<InvalidExpression>(nullptr, comp.getErrorType());
  }
  for (size_t i = 0; i < formals.size(); ++i) {
    const FormalArgumentSymbol &formal = *formals[i];
    // With three formals and one argument, positions 1 and 2 get null here and go on to the
    // default.
    const ArgumentSyntax *arg = i < given ? argList->parameters[i] : nullptr;
    const ExpressionSyntax *exprSyntax = nullptr;
    if (arg) {
      auto *ordered = arg->as_if<OrderedArgumentSyntax>();
      if (!ordered) {
        context.addDiag(diag::CovergroupNewArgument, arg->sourceRange());
        bad = true;
        continue;
      }
      exprSyntax = ordered->expr->as_if<ExpressionSyntax>();
    }
    if (!exprSyntax) {
      // An omitted argument takes its default.
      if (const Expression *value = formal.getDefaultValue()) {
        args.push_back(value);
        continue;
      }
      context.addDiag(diag::ArgumentMissing, arg ? arg->sourceRange() : range)
          << formal.name << type.toString();
      bad = true;
      continue;
    }
    if (formal.direction == ArgumentDirection::Ref) {
      const Expression &bound = Expression::bind(*exprSyntax, context);
      bad |= bound.bad();
      // A failed binding has its own diagnostic, so it is not also reported as unassignable.
      if (!bound.bad() && !isAssignable(bound)) {
        // The message counts arguments from one, so index 0 is reported as argument 1.
        context.addDiag(diag::ArgumentNotLValue, bound.sourceRange)
            << uint64_t(i + 1) << type.toString();
        bad = true;
      }
      args.push_back(&bound);
      continue;
    }
    const Expression &bound =
        Expression::bindRValue(formal.getType(), *exprSyntax, context);
    bad |= bound.bad();
    args.push_back(&bound);
  }
  // Some error paths add nothing to `args`, so its entries line up with the formals only once this
  // test has passed.
  if (bad)
    return comp.emplace<InvalidExpression>(nullptr, comp.getErrorType());
  // The local vector's storage ends with this call, so the pointers move to memory that belongs to
  // the compilation.
  auto *copied = static_cast<const Expression **>(comp.getAllocator().Allocate(
      sizeof(void *) * args.size(), alignof(void *)));
  std::copy(args.begin(), args.end(), copied);
  return comp.emplace<NewCovergroupExpression>(
      type, std::span<const Expression *const>(copied, args.size()), range);
}

ConstantValue NewCovergroupExpression::evalImpl(EvalContext &context) const {
  // Creating a covergroup is not a constant operation; the empty value tells the evaluator that it
  // failed.
  context.addDiag(diag::ExpressionNotConstant, sourceRange);
  return ConstantValue();
}

} // namespace slang::ast
