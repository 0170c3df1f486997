//===- NewArrayExpression.cpp - Dynamic arrays made by new[] --------------===//

#include "slang/ast/expressions/ArrayExpressions.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/EvalContext.h"
#include "slang/syntax/AllSyntax.h"

namespace slang::ast {

using namespace syntax;

namespace {

/// The value an element of `type` starts with; nothing for types whose
/// values are not folded.
ConstantValue defaultElement(const Type &type) {
  const Type &canonical = type.getCanonicalType();
  // Four-state elements start as X and two-state ones as 0: `logic [7:0]` gives eight X bits,
  // `int` gives 0.
  if (canonical.isIntegral())
    return canonical.isFourState()
               ? SVInt::createFillX(canonical.getBitWidth(),
                                    canonical.isSigned())
               : SVInt(canonical.getBitWidth(), 0, canonical.isSigned());
  if (canonical.isFloating())
    return canonical.getBitWidth() == 32 ? ConstantValue(shortreal_t(0))
                                         : ConstantValue(real_t(0));
  if (canonical.isString())
    return std::string();
  return ConstantValue();
}

} // namespace

const Expression &
NewArrayExpression::fromSyntax(const Type &target,
                               const NewArrayExpressionSyntax &syntax,
                               const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  SourceRange range = syntax.sourceRange();
  const Expression &size = Expression::bind(*syntax.sizeExpr, context);
  const Expression *init = nullptr;
  // The initializer is bound against the whole array type, not the element type, because it
  // supplies the starting elements as an array.
  if (syntax.initializer)
    init = &Expression::bindRValue(target, *syntax.initializer->expression,
                                   context);
  if (size.bad() || (init && init->bad()))
    return comp.emplace<InvalidExpression>(&size, comp.getErrorType());
  if (!target.getCanonicalType().isDynamicArray()) {
    // A target that is already an error type gets no message of its own.
    if (!target.isError())
      context.addDiag(diag::NewArrayTarget, range) << target.toString();
    return comp.emplace<InvalidExpression>(&size, comp.getErrorType());
  }
  if (!size.type->isIntegral()) {
    context.addDiag(diag::NewArraySizeNotIntegral, size.sourceRange)
        << size.type->toString();
    return comp.emplace<InvalidExpression>(&size, comp.getErrorType());
  }
  return comp.emplace<NewArrayExpression>(target, size, init, range);
}

ConstantValue NewArrayExpression::evalImpl(EvalContext &context) const {
  ConstantValue size = sizeExpr().eval(context);
  if (!size.isInteger())
    return ConstantValue();
  // A size with X or Z bits, or one that does not fit in 32 signed bits, leaves `count` empty and
  // is reported together with negative sizes.
  std::optional<int32_t> count =
      size.integer().hasUnknown() ? std::nullopt : size.integer().as<int32_t>();
  if (!count || *count < 0) {
    context.addDiag(diag::ValueOutOfRange, sizeExpr().sourceRange)
        << size.integer().toString();
    return ConstantValue();
  }
  // Folding stops short of arrays too large to hold while compiling.
  constexpr int32_t maxFoldedElements = 1 << 20;
  // This has to come before the resize below, which would otherwise allocate the elements first.
  // The limit is 1048576 elements, and exactly that many still fold.
  if (*count > maxFoldedElements) {
    context.addDiag(diag::ExpressionNotConstant, sourceRange);
    return ConstantValue();
  }
  ConstantValue::Elements elements;
  if (const Expression *init = initExpr()) {
    ConstantValue initial = init->eval(context);
    if (!initial.isUnpacked())
      return ConstantValue();
    elements = initial.elements();
  }
  // With three initial elements, `new[5]` keeps them and adds two empty ones, while `new[2]` keeps
  // only the first two.
  elements.resize(size_t(*count));
  ConstantValue fill = defaultElement(*type->getArrayElementType());
  for (ConstantValue &element : elements)
    if (element.bad())
      element = fill;
  // An element is still empty here when its type has no default in defaultElement, and the array
  // then does not fold. A size of 0 skips both loops and gives an empty array.
  for (const ConstantValue &element : elements)
    if (element.bad()) {
      context.addDiag(diag::ExpressionNotConstant, sourceRange);
      return ConstantValue();
    }
  return elements;
}

} // namespace slang::ast
