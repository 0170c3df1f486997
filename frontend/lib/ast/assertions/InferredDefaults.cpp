//===- InferredDefaults.cpp - $inferred_clock and $inferred_disable -------===//
//
// A formal argument of a sequence or property may default to the clock or
// the disable condition that hold where the instance is used. The default
// is resolved per use: the clock by leaving the clocked expression to the
// clock of its context, the disable condition by the `default disable iff`
// in scope there.
//
//===----------------------------------------------------------------------===//

#include "AssertionBinding.h"

#include "slang/ast/Compilation.h"

namespace slang::ast {

using namespace syntax;

bool isInferredDefaultName(std::string_view name) {
  return name == "$inferred_clock" || name == "$inferred_disable";
}

std::optional<AssertionActualArgument>
bindInferredDefault(const SyntaxNode &syntax, const ASTContext &useContext) {
  const SyntaxNode *name = &syntax;
  // `$inferred_clock()` is the same as `$inferred_clock`.
  if (auto *call = syntax.as_if<InvocationExpressionSyntax>();
      call && (!call->arguments || call->arguments->parameters.empty()))
    name = call->left;
  auto *system = name->as_if<SystemNameSyntax>();
  if (!system || !isInferredDefaultName(system->systemIdentifier.valueText()))
    return std::nullopt;
  AssertionActualArgument actual;
  actual.inferred = true;
  if (system->systemIdentifier.valueText() == "$inferred_disable")
    actual.expr =
        useContext.getCompilation().getDefaultDisable(useContext.scope);
  return actual;
}

} // namespace slang::ast
