//===- OperatorBinding.cpp - Operand sizing of operators ------------------===//
//
// The rules of IEEE 1800-2017 11.6 to 11.8: an operator's result type comes
// from its operands; context-determined operands are then converted to that
// type (and further widened when an enclosing context is wider), while
// self-determined operands keep their own.
//
//===----------------------------------------------------------------------===//

#include "slang/ast/AllExpressions.h"
#include "slang/ast/Compilation.h"

#include "../classes/ClassElaboration.h"
#include "AggregateComparison.h"
#include "StringOperators.h"

#include <algorithm>

namespace slang::ast {

namespace {

// Builds typed operator nodes from operands that are already bound, choosing the result type and
// adding the conversions the operands need. A bad operand gives an invalid expression with no
// further message; operand types that fit no rule are reported. Once a common type is chosen,
// propagateType pushes it down into the operands, retyping context-determined nodes in place and
// wrapping others in a conversion. An enclosing operator or convertAssignment can later push a
// wider type through the same tree, so the type a node is created with need not be its last.
const Expression &makeBad(Compilation &comp, const Expression &child) {
  return comp.emplace<InvalidExpression>(&child, comp.getErrorType());
}

// For these and the bitwise operators both operands take the result type, and a wider context
// reaches both. Power is left out because its right operand keeps its own type when both are
// integral.
bool isArithmetic(BinaryOperator op) {
  switch (op) {
  case BinaryOperator::Add:
  case BinaryOperator::Subtract:
  case BinaryOperator::Multiply:
  case BinaryOperator::Divide:
  case BinaryOperator::Mod:
    return true;
  default:
    return false;
  }
}

bool isBitwise(BinaryOperator op) {
  switch (op) {
  case BinaryOperator::BinaryAnd:
  case BinaryOperator::BinaryOr:
  case BinaryOperator::BinaryXor:
  case BinaryOperator::BinaryXnor:
    return true;
  default:
    return false;
  }
}

// These convert their operands to a common type but yield one bit, so propagateType does not pass
// an outer type through them.
bool isComparison(BinaryOperator op) {
  switch (op) {
  case BinaryOperator::Equality:
  case BinaryOperator::Inequality:
  case BinaryOperator::CaseEquality:
  case BinaryOperator::CaseInequality:
  case BinaryOperator::WildcardEquality:
  case BinaryOperator::WildcardInequality:
  case BinaryOperator::GreaterThanEqual:
  case BinaryOperator::GreaterThan:
  case BinaryOperator::LessThanEqual:
  case BinaryOperator::LessThan:
    return true;
  default:
    return false;
  }
}

// Neither operand is converted for these; each side keeps its own type and is tested for truth by
// itself.
bool isLogical(BinaryOperator op) {
  switch (op) {
  case BinaryOperator::LogicalAnd:
  case BinaryOperator::LogicalOr:
  case BinaryOperator::LogicalImplication:
  case BinaryOperator::LogicalEquivalence:
    return true;
  default:
    return false;
  }
}

// An outer type reaches only the left operand of these; the shift amount or exponent keeps its own
// type.
bool isShiftOrPower(BinaryOperator op) {
  switch (op) {
  case BinaryOperator::LogicalShiftLeft:
  case BinaryOperator::LogicalShiftRight:
  case BinaryOperator::ArithmeticShiftLeft:
  case BinaryOperator::ArithmeticShiftRight:
  case BinaryOperator::Power:
    return true;
  default:
    return false;
  }
}

/// The type both integral operands of a context-determined operator take:
/// the wider width, signed only when both are, four-state when either is.
const Type &commonIntegralType(Compilation &comp, const Type &lhs,
                               const Type &rhs) {
  // An 8-bit signed and a 16-bit unsigned operand give 16 bits unsigned, since one unsigned side
  // is enough to make the result unsigned.
  bitwidth_t width = std::max(lhs.getBitWidth(), rhs.getBitWidth());
  bool isSigned = lhs.isSigned() && rhs.isSigned();
  bool isFourState = lhs.isFourState() || rhs.isFourState();
  // Keep an operand's own type when it already is the common one, so that
  // named types survive (`int + int` is `int`).
  for (const Type *t : {&lhs, &rhs}) {
    // The left operand is tried first, so its type is kept when both fit. A type that is not a
    // simple bit vector is passed over even when its width, sign and states agree.
    if (t->getBitWidth() == width && t->isSigned() == isSigned &&
        t->isFourState() == isFourState && t->isSimpleBitVector())
      return *t;
  }
  return comp.getType(width, isSigned, isFourState);
}

/// `real` when either operand is `real` or `realtime`, `shortreal` when
/// the only floating operands are shortreals.
const Type &commonFloatingType(Compilation &comp, const Type &lhs,
                               const Type &rhs) {
  // An integral operand counts as short so that it does not force `real`: `shortreal + int` stays
  // shortreal. Two integral operands would also come out as shortreal, so call this only when at
  // least one side is floating.
  auto isShort = [](const Type &t) {
    return !t.isFloating() || t.getBitWidth() == 32;
  };
  return isShort(lhs) && isShort(rhs) ? comp.getShortRealType()
                                      : comp.getRealType();
}

const Expression &
makeConditional(Compilation &comp, const Type &type,
                llvm::ArrayRef<ConditionalExpression::Condition> conditions,
                const Expression &left, const Expression &right,
                SourceRange sourceRange) {
  using Condition = ConditionalExpression::Condition;
  // The node receives a span over the conditions, so they are copied into the compilation's
  // allocator; ConditionalExpression::fromComponents passes one that lives on its own stack frame.
  auto *copied = comp.getAllocator().Allocate<Condition>(conditions.size());
  std::copy(conditions.begin(), conditions.end(), copied);
  return comp.emplace<ConditionalExpression>(
      type, std::span<const Condition>(copied, conditions.size()), left, right,
      sourceRange);
}

/// The type of `c ? a : b` for handles: `null` takes the other branch's
/// type, and of two class handles one of which derives from the other the
/// result is the base class (IEEE 1800-2017 11.4.11).
const Type *commonHandleType(const Type &lhs, const Type &rhs) {
  auto isHandle = [](const Type &type) {
    return type.isClass() || type.isCHandle() || type.isEvent() ||
           type.isVirtualInterface() || type.isCovergroup();
  };
  if (lhs.isNull() && isHandle(rhs))
    return &rhs;
  if (rhs.isNull() && isHandle(lhs))
    return &lhs;
  if (lhs.isClass() && rhs.isClass()) {
    // The side that accepts the other is the base class. Unrelated classes fit neither way and
    // reach the null return, which lets the caller try its remaining rules.
    if (lhs.isAssignmentCompatible(rhs))
      return &lhs;
    if (rhs.isAssignmentCompatible(lhs))
      return &rhs;
  }
  return nullptr;
}

const Type &oneBit(Compilation &comp, bool isFourState) {
  return isFourState ? comp.getLogicType() : comp.getBitType();
}

} // namespace

const Expression &ConversionExpression::convert(Compilation &comp,
                                                const Type &target,
                                                ConversionKind kind,
                                                const Expression &expr) {
  // Types are compared by address, so two distinct Type objects for equal types still get a
  // conversion node. A bad expression passes through unwrapped, so callers still see it as bad.
  if (expr.type == &target || expr.bad())
    return expr;
  return comp.emplace<ConversionExpression>(target, kind, expr,
                                            expr.sourceRange);
}

// Gives `expr` the type its context asks for and returns the node to use in its place. That may be
// the old node retyped or a new conversion around it, so callers must store the result, as the
// setLeft and setRight calls do.
const Expression &ConversionExpression::propagateType(Compilation &comp,
                                                      const Expression &expr,
                                                      const Type &newType) {
  if (expr.type == &newType || expr.bad())
    return expr;
  // A floating context cannot widen an integral operation: the operation
  // is done at its own type and then converted.
  if (newType.isFloating() || !expr.type->isIntegral())
    return convert(comp, newType, ConversionKind::Implicit, expr);

  // Nodes are retyped in place rather than rebuilt, so an expression reachable from two parents
  // would change type under both.
  auto &node = const_cast<Expression &>(expr);
  switch (expr.kind) {
  case ExpressionKind::BinaryOp: {
    auto &binary = node.as<BinaryExpression>();
    // The operation itself is widened, not just its result. With 8-bit operands in a 16-bit
    // context, 200 + 100 gives 300; converting the finished 8-bit sum would give 44.
    if (isArithmetic(binary.op) || isBitwise(binary.op)) {
      binary.type = &newType;
      binary.setLeft(propagateType(comp, binary.left(), newType));
      binary.setRight(propagateType(comp, binary.right(), newType));
      return binary;
    }
    // Widening the left operand first keeps bits that would fall off: 8-bit 0xF0 shifted left by 4
    // is 0xF00 at 16 bits but 0 at 8.
    if (isShiftOrPower(binary.op)) {
      binary.type = &newType;
      binary.setLeft(propagateType(comp, binary.left(), newType));
      return binary;
    }
    // Comparisons and logical operators end here: their one-bit result is converted as a whole
    // below, and their operands stay as they are.
    break;
  }
  case ExpressionKind::UnaryOp: {
    auto &unary = node.as<UnaryExpression>();
    // A reduction must not let the context in, because widening its operand can change the answer:
    // `&4'hF` is 1, but `&8'h0F` is 0.
    if (unary.op == UnaryOperator::Plus || unary.op == UnaryOperator::Minus ||
        unary.op == UnaryOperator::BitwiseNot) {
      unary.type = &newType;
      unary.setOperand(propagateType(comp, unary.operand(), newType));
      return unary;
    }
    break;
  }
  case ExpressionKind::ConditionalOp: {
    // The branches take the new type but the conditions do not, since they only choose between the
    // branches.
    auto &conditional = node.as<ConditionalExpression>();
    conditional.type = &newType;
    conditional.setLeft(propagateType(comp, conditional.left(), newType));
    conditional.setRight(propagateType(comp, conditional.right(), newType));
    return conditional;
  }
  // No conversion is added because getValue builds the bits from the type: `'1` at 16 bits is
  // 16'hFFFF, while zero-extending a one-bit 1 would give 1.
  case ExpressionKind::UnbasedUnsizedIntegerLiteral:
    // The literal fills whatever width its context gives it.
    node.type = &newType;
    return node;
  default:
    break;
  }
  return convert(comp, newType, ConversionKind::Propagated, expr);
}

const Expression &
ConversionExpression::convertAssignment(Compilation &comp, const Type &target,
                                        const Expression &expr) {
  if (expr.bad())
    return expr;
  const Type &source = *expr.type;
  if (target.isIntegral() && source.isIntegral() &&
      source.getBitWidth() < target.getBitWidth()) {
    // The intermediate type has the target's width but the source's sign and states, so extension
    // follows the source: a signed 8-bit -1 becomes 16'hFFFF for an unsigned 16-bit target, not
    // 16'h00FF. The outer conversion then settles sign and states at equal width.
    const Type &wide = comp.getType(target.getBitWidth(), source.isSigned(),
                                    source.isFourState());
    return convert(comp, target, ConversionKind::Implicit,
                   propagateType(comp, expr, wide));
  }
  // With equal or narrower targets the expression is computed at its own size, and a narrower
  // target drops the high bits afterwards.
  return convert(comp, target, ConversionKind::Implicit, expr);
}

const Expression &UnaryExpression::fromComponents(Compilation &comp,
                                                  UnaryOperator op,
                                                  const Expression &operand,
                                                  SourceRange sourceRange) {
  if (operand.bad())
    return makeBad(comp, operand);
  const Type &type = *operand.type;
  // `!handle` is true for null.
  if (op == UnaryOperator::LogicalNot && type.getCanonicalType().isClass())
    return comp.emplace<UnaryExpression>(op, comp.getLogicType(), operand,
                                         sourceRange);
  bool isNumeric = type.isNumeric();
  bool floatingAllowed =
      op == UnaryOperator::Plus || op == UnaryOperator::Minus ||
      op == UnaryOperator::LogicalNot || op == UnaryOperator::Preincrement ||
      op == UnaryOperator::Predecrement || op == UnaryOperator::Postincrement ||
      op == UnaryOperator::Postdecrement;
  if (!isNumeric || (type.isFloating() && !floatingAllowed)) {
    comp.addDiag(diag::BadUnaryExpression, sourceRange) << type.toString();
    return makeBad(comp, operand);
  }

  // Plus, minus and `~` start with the operand's type; a wider context can still replace it
  // through propagateType.
  const Type *resultType = &type;
  switch (op) {
  case UnaryOperator::Plus:
  case UnaryOperator::Minus:
  case UnaryOperator::BitwiseNot:
  case UnaryOperator::Preincrement:
  case UnaryOperator::Predecrement:
  case UnaryOperator::Postincrement:
  case UnaryOperator::Postdecrement:
    break;
  default:
    // Reductions and `!` give one bit from a self-determined operand.
    resultType = &oneBit(comp, type.isFourState());
    break;
  }
  return comp.emplace<UnaryExpression>(op, *resultType, operand, sourceRange);
}

const Expression &BinaryExpression::fromComponents(Compilation &comp,
                                                   BinaryOperator op,
                                                   const Expression &lhs,
                                                   const Expression &rhs,
                                                   SourceRange sourceRange) {
  if (lhs.bad())
    return makeBad(comp, lhs);
  if (rhs.bad())
    return makeBad(comp, rhs);

  // These four binders run before the numeric check, which would refuse handles, type references,
  // strings and aggregates. A null result means the next one is tried, so the first binder to
  // answer wins.
  if (const Expression *handles =
          bindHandleComparison(comp, op, lhs, rhs, sourceRange))
    return *handles;
  if (const Expression *types = TypeReferenceExpression::bindOperator(
          comp, op, lhs, rhs, sourceRange))
    return *types;
  if (const Expression *strings =
          bindStringComparison(comp, op, lhs, rhs, sourceRange))
    return *strings;
  if (const Expression *aggregates =
          bindAggregateComparison(comp, op, lhs, rhs, sourceRange))
    return *aggregates;

  const Type &lt = *lhs.type;
  const Type &rt = *rhs.type;
  bool anyFloating = lt.isFloating() || rt.isFloating();
  bool floatingAllowed = !isBitwise(op) && op != BinaryOperator::Mod &&
                         op != BinaryOperator::CaseEquality &&
                         op != BinaryOperator::CaseInequality &&
                         op != BinaryOperator::WildcardEquality &&
                         op != BinaryOperator::WildcardInequality &&
                         op != BinaryOperator::LogicalShiftLeft &&
                         op != BinaryOperator::LogicalShiftRight &&
                         op != BinaryOperator::ArithmeticShiftLeft &&
                         op != BinaryOperator::ArithmeticShiftRight;
  if (!lt.isNumeric() || !rt.isNumeric() || (anyFloating && !floatingAllowed)) {
    comp.addDiag(diag::BadBinaryExpression, sourceRange)
        << lt.toString() << rt.toString();
    return makeBad(comp, lhs);
  }

  // Logical operators, shifts and integral powers leave these as given; the other cases replace
  // them with what propagateType returns.
  const Expression *left = &lhs;
  const Expression *right = &rhs;
  const Type *resultType = nullptr;

  if (isArithmetic(op) || isBitwise(op)) {
    resultType = anyFloating ? &commonFloatingType(comp, lt, rt)
                             : &commonIntegralType(comp, lt, rt);
    left = &ConversionExpression::propagateType(comp, lhs, *resultType);
    right = &ConversionExpression::propagateType(comp, rhs, *resultType);
  } else if (isComparison(op)) {
    // Operands are sized against each other, not against the outer context. A mixed-sign pair
    // compares as unsigned: an 8-bit signed -1 becomes 255 and is greater than an unsigned 1.
    const Type &operandType = anyFloating ? commonFloatingType(comp, lt, rt)
                                          : commonIntegralType(comp, lt, rt);
    left = &ConversionExpression::propagateType(comp, lhs, operandType);
    right = &ConversionExpression::propagateType(comp, rhs, operandType);
    bool caseCompare = op == BinaryOperator::CaseEquality ||
                       op == BinaryOperator::CaseInequality;
    // Case equality matches X and Z like any other bit value, so its answer is 0 or 1 and a
    // two-state bit is enough. The other comparisons can give X when an operand is four-state.
    resultType = &oneBit(comp, !caseCompare && operandType.isFourState());
  } else if (isLogical(op)) {
    // The sides are not brought to a common type, so evaluation can meet an integer on one side
    // and a real on the other.
    resultType = &oneBit(comp, lt.isFourState() || rt.isFourState());
  } else {
    // Shifts and power: the result has the left operand's type; the right
    // operand is self-determined. A floating operand makes power real.
    if (op == BinaryOperator::Power && anyFloating) {
      resultType = &commonFloatingType(comp, lt, rt);
      left = &ConversionExpression::propagateType(comp, lhs, *resultType);
      right = &ConversionExpression::propagateType(comp, rhs, *resultType);
    } else {
      resultType = &lt;
    }
  }

  return comp.emplace<BinaryExpression>(op, *resultType, *left, *right,
                                        sourceRange);
}

const Expression &ConditionalExpression::fromComponents(
    Compilation &comp, const Expression &condition, const Expression &lhs,
    const Expression &rhs, SourceRange sourceRange) {
  // The pattern pointer is null for a plain `c ? a : b`. This local may go out of scope because
  // makeConditional copies it.
  Condition only{&condition, nullptr};
  return fromConditions(comp, only, lhs, rhs, sourceRange);
}

const Expression &ConditionalExpression::fromConditions(
    Compilation &comp, llvm::ArrayRef<Condition> conditions,
    const Expression &lhs, const Expression &rhs, SourceRange sourceRange) {
  for (const Condition &condition : conditions) {
    if (condition.expr->bad())
      return makeBad(comp, *condition.expr);
  }
  for (const Expression *e : {&lhs, &rhs}) {
    if (e->bad())
      return makeBad(comp, *e);
  }
  const Type &lt = *lhs.type;
  const Type &rt = *rhs.type;
  const Type *resultType = nullptr;
  // Branches of one type keep it, so that `c ? A : B` of two values of
  // one enum is still of that enum.
  if (lt.isMatching(rt)) {
    resultType = &lt;
  } else if (const Type *handle = commonHandleType(lt, rt)) {
    resultType = handle;
  } else if (lt.isString() || rt.isString()) {
    // A string literal branch becomes a string.
    const Expression *left = asStringValue(comp, lhs);
    const Expression *right = asStringValue(comp, rhs);
    if (!left || !right) {
      comp.addDiag(diag::BadConditionalExpression, sourceRange)
          << lt.toString() << rt.toString();
      return makeBad(comp, lhs);
    }
    return makeConditional(comp, comp.getStringType(), conditions, *left,
                           *right, sourceRange);
  } else if (lt.isNumeric() && rt.isNumeric()) {
    // `c ? 8'd1 : 2.5` makes both branches real. With integral branches the narrower one is
    // widened, whichever is chosen at evaluation.
    resultType = lt.isFloating() || rt.isFloating()
                     ? &commonFloatingType(comp, lt, rt)
                     : &commonIntegralType(comp, lt, rt);
  } else if (lt.isEquivalent(rt)) {
    resultType = &lt;
  } else {
    comp.addDiag(diag::BadConditionalExpression, sourceRange)
        << lt.toString() << rt.toString();
    return makeBad(comp, lhs);
  }
  const Expression &left =
      ConversionExpression::propagateType(comp, lhs, *resultType);
  const Expression &right =
      ConversionExpression::propagateType(comp, rhs, *resultType);
  return makeConditional(comp, *resultType, conditions, left, right,
                         sourceRange);
}

} // namespace slang::ast
