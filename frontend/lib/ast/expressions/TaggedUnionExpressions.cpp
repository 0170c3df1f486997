//===- TaggedUnionExpressions.cpp - tagged Member value -------------------===//

#include "slang/ast/expressions/TaggedUnionExpressions.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/EvalContext.h"
#include "slang/ast/symbols/VariableSymbols.h"
#include "slang/ast/types/AllTypes.h"
#include "slang/diagnostics/DiagnosticCodes.h"
#include "slang/syntax/AllSyntax.h"

namespace slang::ast {

using namespace syntax;

// Binds a tagged union value against the union type expected by its surroundings, and folds it to
// a constant. Binding checks the target, then the member name, then whether a value is present as
// the member's type demands; a failed check yields an invalid expression that keeps the bound
// value, if there is one. Evaluation relies on those checks: a missing value expression means a
// void member, and an integral type means a packed union.
const Expression &
TaggedUnionExpression::fromSyntax(const TaggedUnionExpressionSyntax &syntax,
                                  const Type *target,
                                  const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  SourceRange range = syntax.sourceRange();
  auto badValue = [&]() -> const Expression & {
    // The value is still bound so that its own errors are reported.
    const Expression *value =
        syntax.expr ? &Expression::bind(*syntax.expr, context) : nullptr;
    return comp.emplace<InvalidExpression>(value, comp.getErrorType());
  };
  if (!target) {
    context.addDiag(diag::TaggedUnionNeedsTarget, range);
    return badValue();
  }
  // An erroneous target adds no diagnostic of its own here, though the value is still bound.
  if (target->isError())
    return badValue();

  const Type &canonical = target->getCanonicalType();
  const Scope *members = nullptr;
  if (auto *packed = canonical.as_if<PackedUnionType>();
      packed && packed->isTagged)
    members = packed;
  else if (auto *unpacked = canonical.as_if<UnpackedUnionType>();
           unpacked && unpacked->isTagged)
    members = unpacked;
  if (!members) {
    context.addDiag(diag::TaggedNotTaggedUnion, range) << target->toString();
    return badValue();
  }

  std::string_view name = syntax.member.valueText();
  const FieldSymbol *member = members->find<FieldSymbol>(name);
  if (!member) {
    context.addDiag(diag::UnknownMember, syntax.member.range())
        << name << target->toString();
    return badValue();
  }
  const Type &memberType = member->getType();
  if (memberType.isVoid()) {
    if (syntax.expr) {
      context.addDiag(diag::TaggedVoidMemberValue, syntax.expr->sourceRange())
          << name;
      return badValue();
    }
    return comp.emplace<TaggedUnionExpression>(*target, *member, nullptr,
                                               range);
  }
  if (!syntax.expr) {
    context.addDiag(diag::TaggedMemberNeedsValue, range) << name;
    return badValue();
  }
  // The member's type is the target here, so nested target-typed values bind against it.
  const Expression &value =
      Expression::bindRValue(memberType, *syntax.expr, context);
  if (value.bad())
    return comp.emplace<InvalidExpression>(&value, comp.getErrorType());
  return comp.emplace<TaggedUnionExpression>(*target, *member, &value, range);
}

ConstantValue TaggedUnionExpression::evalImpl(EvalContext &context) const {
  ConstantValue value;
  if (valueExpr) {
    value = valueExpr->eval(context);
    // Tested only when there is a value expression, because a void member leaves the value empty
    // without that being a failure.
    if (value.bad())
      return value;
  }
  const Type &canonical = type->getCanonicalType();
  // An unpacked union has no bit layout to build, so the field index and the value are kept side
  // by side.
  if (!canonical.isIntegral())
    return ConstantValue(SVUnion{member.fieldIndex, std::move(value)});

  // Tag bits on top, the member's value right-justified below them; the
  // bits between are unused and read as zero.
  bitwidth_t width = canonical.getBitWidth();
  bitwidth_t valueWidth = value.isInteger() ? value.integer().getBitWidth() : 0;
  bitwidth_t widest = 0;
  for (const Symbol &sibling : canonical.as<PackedUnionType>().members())
    if (auto *field = sibling.as_if<FieldSymbol>())
      widest = std::max(widest, field->getType().getBitWidth());
  // The shift goes by the widest member, so the tag position is the same whichever member is
  // active. With a 9-bit union whose widest member has 8 bits, member 1 holding 4'h5 gives 1 << 8
  // | 5 = 9'h105.
  SVInt result = SVInt(width, member.fieldIndex, false).shl(widest);
  // Zero extension keeps a negative signed value from spreading ones into the tag bits. A void
  // member has width 0 and leaves just the tag.
  if (valueWidth)
    result = result | value.integer().zext(width);
  result.setSigned(canonical.isSigned());
  return result;
}

} // namespace slang::ast
