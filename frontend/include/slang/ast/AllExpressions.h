//===- AllExpressions.h - Every expression class ----------------*- C++ -*-===//

#ifndef SLANG_AST_ALLEXPRESSIONS_H
#define SLANG_AST_ALLEXPRESSIONS_H

#include "slang/ast/expressions/ArrayExpressions.h"
#include "slang/ast/expressions/AssertionExpressions.h"
#include "slang/ast/expressions/AssignmentExpressions.h"
#include "slang/ast/expressions/AssignmentPatternExpressions.h"
#include "slang/ast/expressions/CallExpression.h"
#include "slang/ast/expressions/ClassExpressions.h"
#include "slang/ast/expressions/CoverageExpressions.h"
#include "slang/ast/expressions/HierarchicalExpressions.h"
#include "slang/ast/expressions/InsideExpressions.h"
#include "slang/ast/expressions/LiteralExpressions.h"
#include "slang/ast/expressions/MiscExpressions.h"
#include "slang/ast/expressions/MinTypMaxExpression.h"
#include "slang/ast/expressions/OperatorExpressions.h"
#include "slang/ast/expressions/SelectExpressions.h"
#include "slang/ast/expressions/StreamingExpressions.h"
#include "slang/ast/expressions/TaggedUnionExpressions.h"
#include "slang/ast/expressions/TypeReferenceExpressions.h"
#include "slang/ast/expressions/VirtualInterfaceExpressions.h"

#include <utility>

/// The expression kinds that have a class, with that class.
// clang-format off
#define SLANG_EXPRESSION_CLASSES(x)                                            \
  x(Invalid, InvalidExpression) x(IntegerLiteral, IntegerLiteral)              \
  x(RealLiteral, RealLiteral) x(TimeLiteral, TimeLiteral)                      \
  x(UnbasedUnsizedIntegerLiteral, UnbasedUnsizedIntegerLiteral)                \
  x(NullLiteral, NullLiteral) x(UnboundedLiteral, UnboundedLiteral)            \
  x(StringLiteral, StringLiteral) x(NamedValue, NamedValueExpression)          \
  x(UnaryOp, UnaryExpression) x(BinaryOp, BinaryExpression)                    \
  x(ConditionalOp, ConditionalExpression)                                      \
  x(Conversion, ConversionExpression) x(Assignment, AssignmentExpression)      \
  x(EmptyArgument, EmptyArgumentExpression)                                    \
  x(ElementSelect, ElementSelectExpression)                                    \
  x(RangeSelect, RangeSelectExpression)                                        \
  x(Concatenation, ConcatenationExpression)                                    \
  x(Replication, ReplicationExpression)                                        \
  x(HierarchicalValue, HierarchicalValueExpression)                            \
  x(MemberAccess, MemberAccessExpression)                                      \
  x(Call, CallExpression) x(Inside, InsideExpression)                          \
  x(ValueRange, ValueRangeExpression)                                          \
  x(SimpleAssignmentPattern, SimpleAssignmentPatternExpression)                \
  x(StructuredAssignmentPattern, StructuredAssignmentPatternExpression)        \
  x(ReplicatedAssignmentPattern, ReplicatedAssignmentPatternExpression)        \
  x(Streaming, StreamingConcatenationExpression)                               \
  x(NewArray, NewArrayExpression)                                              \
  x(NewClass, NewClassExpression) x(CopyClass, CopyClassExpression)            \
  x(NewCovergroup, NewCovergroupExpression)                                    \
  x(MinTypMax, MinTypMaxExpression)                                            \
  x(AssertionInstance, AssertionInstanceExpression)                            \
  x(ClockingEvent, ClockingEventExpression)                                    \
  x(DataType, DataTypeExpression)                                              \
  x(TaggedUnion, TaggedUnionExpression)                                        \
  x(TypeReference, TypeReferenceExpression)                                    \
  x(ArbitrarySymbol, ArbitrarySymbolExpression)
// clang-format on

namespace slang::ast {

// Picks the visitor overload from the run-time `kind`, with no virtual call: the chosen case casts
// `this` to its class and calls `visitor.visit` once. It does not descend into operands; a visitor
// that wants them has to go there itself. All the cases are compiled for each visitor type, so
// `visit` must accept every class in the table and also a plain `const Expression &` for the
// default. Because of `decltype(auto)` those calls must all return exactly the same type: `int`
// from one overload and `bool` or `int &` from another does not compile.
template <typename TVisitor, typename... Args>
decltype(auto) Expression::visitExpression(TVisitor &&visitor,
                                           Args &&...args) const {
  // The casts below are unchecked, so `kind` must match the class the object was really built as.
  // For example, an object whose kind is `BinaryOp` is cast to `BinaryExpression`, and overload
  // resolution then sees `const BinaryExpression &` rather than the base class.
  switch (kind) {
// Each expansion returns, so no case falls through to the next, and the arguments are forwarded at
// most once per call. That makes it possible to pass move-only arguments through.
#define SLANG_VISIT_EXPRESSION_CASE(k, cls)                                    \
  case ExpressionKind::k:                                                      \
    return visitor.visit(*static_cast<const cls *>(this),                      \
                         std::forward<Args>(args)...);
    // Expands to one case per table entry. The downcasts need complete class types, which is why
    // this header includes all the expression headers. Listing a kind twice is a compile error
    // (duplicate case label), but leaving one out is silent here: the default takes it and the
    // visitor sees only the base class.
    SLANG_EXPRESSION_CLASSES(SLANG_VISIT_EXPRESSION_CASE)
#undef SLANG_VISIT_EXPRESSION_CASE
  default:
    // Kinds whose classes are not built yet never occur in a tree.
    return visitor.visit(*this, std::forward<Args>(args)...);
  }
}

} // namespace slang::ast

#endif // SLANG_AST_ALLEXPRESSIONS_H
