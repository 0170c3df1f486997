//===- StreamingExpressions.h - Streaming concatenations --------*- C++ -*-===//
//
// `{<< 8 {a, b}}`, `{<< byte {a}}` and `{>> {a, b with [0 +: 2]}}`
// (IEEE 1800-2017 11.4.14): the operands packed into one stream of bits,
// reordered in slices when streamed right to left. As a value it converts
// to any bit-stream type; as an assignment target it unpacks a value into
// its operands.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_AST_EXPRESSIONS_STREAMINGEXPRESSIONS_H
#define SLANG_AST_EXPRESSIONS_STREAMINGEXPRESSIONS_H

#include "slang/ast/Expression.h"

#include <optional>
#include <span>

namespace slang::syntax {
struct StreamingConcatenationExpressionSyntax;
} // namespace slang::syntax

namespace slang::ast {

/// Whether values of `type` can be packed into a stream of bits: integral
/// types, strings, and unpacked arrays, structs and unions, dynamic arrays
/// and queues of such types (IEEE 1800-2017 6.24.3).
bool isBitstreamType(const Type &type);
/// The number of bits a value of `type` packs into when every value of the
/// type has the same size; nothing for dynamically sized types.
std::optional<uint64_t> getFixedBitstreamWidth(const Type &type);

class StreamingConcatenationExpression : public Expression {
public:
  /// One operand of the stream.
  struct StreamExpression {
    const Expression *operand = nullptr;
    /// `operand with [range]`: the select of the streamed elements.
    const Expression *withExpr = nullptr;
    /// The bits of the `with` select, when its size is a constant.
    std::optional<bitwidth_t> constantWithWidth;
  };

  StreamingConcatenationExpression(const Type &type, uint64_t sliceSize,
                                   uint64_t bitstreamWidth, bool fixedSize,
                                   std::span<const StreamExpression> streams,
                                   SourceRange sourceRange)
      : Expression(ExpressionKind::Streaming, type, sourceRange),
        sliceSize(sliceSize), bitstreamWidth(bitstreamWidth),
        fixedSize(fixedSize), streamList(streams) {}

  /// The size of the slices that `<<` reverses: 1 when none is written;
  /// 0 for `>>`, which keeps the order whatever slice size is written.
  uint64_t getSliceSize() const { return sliceSize; }
  bool isRightToLeft() const { return sliceSize != 0; }
  std::span<const StreamExpression> streams() const { return streamList; }
  /// Whether the stream's width is known without evaluating it.
  bool isFixedSize() const { return fixedSize; }
  /// The width of a fixed-size stream.
  uint64_t getBitstreamWidth() const { return bitstreamWidth; }

  ConstantValue evalImpl(EvalContext &context) const;

  /// Binds the stream on its own: a fixed-size stream has the type of a
  /// vector of its width.
  static const Expression &
  fromSyntax(const syntax::StreamingConcatenationExpressionSyntax &syntax,
             const ASTContext &context);

  /// Binds the stream as the value of a target of type `target` (a
  /// bit-stream cast): the stream must fit the target and is left-aligned
  /// in a wider one.
  static const Expression &
  bindAsValue(const Type &target,
              const syntax::StreamingConcatenationExpressionSyntax &syntax,
              const ASTContext &context);

  /// Binds the value assigned to the stream `target`: it must provide at
  /// least the stream's bits, of which the leftmost are used.
  static const Expression &
  bindSource(const StreamingConcatenationExpression &target,
             const syntax::SyntaxNode &source, const ASTContext &context);

  /// `value`, of type `from`, converted to `target` through its stream of
  /// bits: a bit-stream cast, or a stream assigned to an unpacked target.
  static ConstantValue bitstreamCast(EvalContext &context, const Type &from,
                                     const Type &target,
                                     const ConstantValue &value);

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::Streaming;
  }

private:
  uint64_t sliceSize;
  uint64_t bitstreamWidth;
  bool fixedSize;
  std::span<const StreamExpression> streamList;
};

} // namespace slang::ast

#endif // SLANG_AST_EXPRESSIONS_STREAMINGEXPRESSIONS_H
