//===- MethodArguments.cpp - Arguments typed by the call's object ---------===//
//
// `q.push_back(x)`, `aa.exists(k)` and `$cast(dest, src)` take values whose
// type comes from another argument: the queue's element type, the array's
// index type, the destination's type. Binding them in that context lets
// `'{...}` patterns and unsized literals take the right type and reports
// values that the object could never hold.
//
//===----------------------------------------------------------------------===//

#include "SystemSubroutineSupport.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/expressions/AssignmentPatternExpressions.h"
#include "slang/ast/types/AllTypes.h"
#include "slang/syntax/AllSyntax.h"

namespace slang::ast {

namespace {

/// The type an argument under `rule` is assigned to; null when it is bound
/// self-determined.
const Type *targetOf(ArgRule rule, SystemSubroutine::Args previous) {
  if (previous.empty() || previous[0]->bad())
    return nullptr;
  const Type &object = *previous[0]->type;
  switch (rule) {
  case ArgRule::Element:
    return object.getArrayElementType();
  case ArgRule::Index:
    // A wildcard index takes any integral value as it is.
    return object.getAssociativeIndexType();
  case ArgRule::CastSource:
    return &object;
  default:
    return nullptr;
  }
}

} // namespace

const Expression *
bindObjectTypedArgument(ArgRule rule, const syntax::ExpressionSyntax &syntax,
                        const ASTContext &context,
                        SystemSubroutine::Args previous) {
  const Type *target = targetOf(rule, previous);
  if (!target || target->isError())
    return nullptr;
  // `$cast` converts at run time what assignment would reject, so only
  // expressions without a type of their own borrow the destination's.
  if (rule == ArgRule::CastSource &&
      !AssignmentPatternExpressionBase::asUntyped(syntax))
    return nullptr;
  return &Expression::bindRValue(*target, syntax, context);
}

bool checkIndexVariable(const ASTContext &context, const Expression &object,
                        const Expression &arg) {
  const Type &type = *arg.type;
  const Type *index = object.type->getAssociativeIndexType();
  // A variable narrower than the index is allowed: the call then reports
  // that the index did not fit.
  bool ok = index ? index->isAssignmentCompatible(type) &&
                        type.isAssignmentCompatible(*index)
                  : type.isIntegral();
  if (!ok)
    context.addDiag(diag::BadAssignment, arg.sourceRange)
        << type.toString()
        << (index ? index->toString() : std::string("an integral index"));
  return ok;
}

} // namespace slang::ast
