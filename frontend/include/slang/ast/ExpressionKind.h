//===- ExpressionKind.h - Kinds of bound expressions ------------*- C++ -*-===//

#ifndef SLANG_AST_EXPRESSIONKIND_H
#define SLANG_AST_EXPRESSIONKIND_H

#include "slang/ast/EnumMacros.h"

#include <cstdint>

namespace slang::ast {

// clang-format off
#define SLANG_EXPRESSION_KINDS(x)                                              \
  x(Invalid) x(IntegerLiteral) x(RealLiteral) x(TimeLiteral)                   \
  x(UnbasedUnsizedIntegerLiteral) x(NullLiteral) x(UnboundedLiteral)           \
  x(StringLiteral) x(NamedValue) x(HierarchicalValue) x(UnaryOp) x(BinaryOp)   \
  x(ConditionalOp) x(Inside) x(Assignment) x(Concatenation) x(Replication)     \
  x(Streaming) x(ElementSelect) x(RangeSelect) x(MemberAccess) x(Call)         \
  x(Conversion) x(DataType) x(TypeReference) x(ArbitrarySymbol)                \
  x(LValueReference) x(SimpleAssignmentPattern)                                \
  x(StructuredAssignmentPattern) x(ReplicatedAssignmentPattern)                \
  x(EmptyArgument) x(ValueRange) x(Dist) x(NewArray) x(NewClass)               \
  x(NewCovergroup) x(CopyClass) x(MinTypMax) x(ClockingEvent)                  \
  x(AssertionInstance) x(TaggedUnion)
// clang-format on

enum class ExpressionKind : uint8_t {
  SLANG_EXPRESSION_KINDS(SLANG_ENUMERATOR)
};
std::string_view toString(ExpressionKind kind);

// clang-format off
#define SLANG_UNARY_OPERATORS(x)                                               \
  x(Plus) x(Minus) x(BitwiseNot) x(BitwiseAnd) x(BitwiseOr) x(BitwiseXor)      \
  x(BitwiseNand) x(BitwiseNor) x(BitwiseXnor) x(LogicalNot) x(Preincrement)    \
  x(Predecrement) x(Postincrement) x(Postdecrement)
// clang-format on

enum class UnaryOperator : uint8_t { SLANG_UNARY_OPERATORS(SLANG_ENUMERATOR) };
std::string_view toString(UnaryOperator op);

// clang-format off
#define SLANG_BINARY_OPERATORS(x)                                              \
  x(Add) x(Subtract) x(Multiply) x(Divide) x(Mod) x(BinaryAnd) x(BinaryOr)     \
  x(BinaryXor) x(BinaryXnor) x(Equality) x(Inequality) x(CaseEquality)         \
  x(CaseInequality) x(GreaterThanEqual) x(GreaterThan) x(LessThanEqual)        \
  x(LessThan) x(WildcardEquality) x(WildcardInequality) x(LogicalAnd)          \
  x(LogicalOr) x(LogicalImplication) x(LogicalEquivalence)                     \
  x(LogicalShiftLeft) x(LogicalShiftRight) x(ArithmeticShiftLeft)              \
  x(ArithmeticShiftRight) x(Power)
// clang-format on

enum class BinaryOperator : uint8_t {
  SLANG_BINARY_OPERATORS(SLANG_ENUMERATOR)
};
std::string_view toString(BinaryOperator op);

/// The three forms of a part select: `[l:r]`, `[b+:w]` and `[b-:w]`.
// clang-format off
#define SLANG_RANGE_SELECTION_KINDS(x)                                         \
  x(Simple) x(IndexedUp) x(IndexedDown)
// clang-format on

enum class RangeSelectionKind : uint8_t {
  SLANG_RANGE_SELECTION_KINDS(SLANG_ENUMERATOR)
};
std::string_view toString(RangeSelectionKind kind);

/// Why a conversion expression exists: an implicit conversion made by the
/// operand sizing rules (`Implicit`), a context-determined width or sign
/// pushed down into an operand (`Propagated`), a cast written in the source
/// (`Explicit`), the packing of a streaming concatenation
/// (`StreamingConcat`), or a bit-stream cast between unlike types
/// (`BitstreamCast`).
// clang-format off
#define SLANG_CONVERSION_KINDS(x)                                              \
  x(Implicit) x(Propagated) x(StreamingConcat) x(Explicit) x(BitstreamCast)
// clang-format on

enum class ConversionKind : uint8_t {
  SLANG_CONVERSION_KINDS(SLANG_ENUMERATOR)
};
std::string_view toString(ConversionKind kind);

/// Whether a conversion was written in the source.
constexpr bool isExplicitConversion(ConversionKind kind) {
  return kind == ConversionKind::Explicit ||
         kind == ConversionKind::BitstreamCast;
}

} // namespace slang::ast

#endif // SLANG_AST_EXPRESSIONKIND_H
