//===- Streaming.cpp - Streaming concatenations ---------------------------===//
//
// A stream packs its operands into one integer, the first operand most
// significant. Streaming right to left then reverses the order of the
// slices, cut from bit 0 upwards, so that the slice holding bit 0 ends up
// most significant. As an assignment target the same slicing is applied to
// a reference joined from the operands' references.
//
//===----------------------------------------------------------------------===//

#include "ImportVerilogInternals.h"

#include "mlir/IR/Diagnostics.h"

using namespace orvix;
using namespace orvix::ImportVerilog;

namespace {

using StreamExpression =
    slang::ast::StreamingConcatenationExpression::StreamExpression;

/// Reports a `with` range whose width is only known when it runs; true
/// when the operand is fine.
bool checkFixedWithRange(Context &context, const StreamExpression &stream) {
  // An operand without a `with` part passes at once. One that has it passes when the front end
  // could work out a constant width, whatever that width is.
  if (!stream.withExpr || stream.constantWithWidth)
    return true;
  // The error points at the operand rather than at the whole stream. Since it is reported here,
  // callers return a null value without a message of their own.
  mlir::emitError(context.convertLocation(stream.operand->sourceRange))
      << "Quarn only support streaming concatenation with fixed size 'with "
         "expression'";
  return false;
}

/// The offsets and widths of the slices of a `width`-bit value, cut from
/// bit 0 upwards: whole slices of `size` bits, then what remains.
llvm::SmallVector<std::pair<unsigned, unsigned>> getSlices(unsigned width,
                                                           uint64_t size) {
  // `size` must not be zero, as it divides `width`; both callers return early for a zero slice
  // size. For width 10 and size 4, `whole` is 2, giving (0, 4) and (4, 4), and the remainder adds
  // (8, 2).
  llvm::SmallVector<std::pair<unsigned, unsigned>> slices;
  uint64_t whole = width / size;
  for (uint64_t i = 0; i < whole; ++i)
    slices.push_back({unsigned(i * size), unsigned(size)});
  if (unsigned rest = unsigned(width - whole * size))
    slices.push_back({unsigned(whole * size), rest});
  return slices;
}

} // namespace

mlir::Value ImportVerilog::convertStreamingValue(
    Context &context, const slang::ast::StreamingConcatenationExpression &expr,
    mlir::Location loc) {
  mlir::OpBuilder &builder = context.builder;
  llvm::SmallVector<mlir::Value> values;
  for (const StreamExpression &stream : expr.streams()) {
    if (!checkFixedWithRange(context, stream))
      return {};
    mlir::Value value;
    // The `with` expression already selects from the operand, so it is converted in place of the
    // operand, not in addition to it.
    if (stream.withExpr) {
      value = context.convertRvalueExpression(*stream.withExpr);
      if (!value)
        return {};
      // The selection may be an unpacked type, which has to be flattened into an integer of the
      // same bit size and domain before it can be joined. A type without a fixed size has no such
      // integer.
      auto selectType = llvm::dyn_cast<quarn::UnpackedType>(value.getType());
      std::optional<unsigned> bits =
          selectType ? selectType.getBitSize() : std::nullopt;
      if (!bits) {
        mlir::emitError(loc) << "streamed elements of type " << value.getType()
                             << " have no fixed bit size";
        return {};
      }
      value = context.materializeConversion(
          quarn::IntType::get(context.getContext(), *bits,
                              selectType.getDomain()),
          value, /*isSigned=*/false, loc);
    } else {
      value = context.convertRvalueExpression(*stream.operand);
    }
    // Every operand passes through here, so that the joined value is an integer whose width can be
    // sliced below.
    value = context.convertToSimpleBitVector(value);
    if (!value)
      return {};
    values.push_back(value);
  }

  mlir::Value joined = values.size() == 1
                           ? values.front()
                           : quarn::ConcatOp::create(builder, loc, values);
  // Zero stands for streaming left to right, where the joined order is already the result.
  // Returning here also keeps zero away from the division in getSlices.
  uint64_t sliceSize = expr.getSliceSize();
  if (sliceSize == 0)
    return joined;
  auto joinedType = llvm::cast<quarn::IntType>(joined.getType());
  llvm::SmallVector<mlir::Value> slices;
  // With 10 joined bits and slices of 4, the extracts are bits 3..0, 7..4 and 9..8. The
  // concatenation puts its first operand on top, so they land in result bits 9..6, 5..2 and 1..0.
  for (auto [offset, width] : getSlices(joinedType.getWidth(), sliceSize))
    slices.push_back(quarn::ExtractOp::create(
        builder, loc,
        quarn::IntType::get(context.getContext(), width,
                            joinedType.getDomain()),
        joined, builder.getI32IntegerAttr(offset)));
  return quarn::ConcatOp::create(builder, loc, slices);
}

mlir::Value ImportVerilog::convertStreamingReference(
    Context &context, const slang::ast::StreamingConcatenationExpression &expr,
    mlir::Location loc) {
  mlir::OpBuilder &builder = context.builder;
  llvm::SmallVector<mlir::Value> refs;
  for (const StreamExpression &stream : expr.streams()) {
    if (!checkFixedWithRange(context, stream))
      return {};
    // A plain target keeps the reference it was converted to; unlike convertStreamingValue,
    // nothing flattens it to an integer here.
    if (!stream.withExpr) {
      mlir::Value ref = context.convertLvalueExpression(*stream.operand);
      if (!ref)
        return {};
      refs.push_back(ref);
      continue;
    }
    mlir::Value ref = context.convertLvalueExpression(*stream.withExpr);
    if (!ref)
      return {};
    auto refType = llvm::dyn_cast<quarn::RefType>(ref.getType());
    auto nested =
        refType ? llvm::dyn_cast<quarn::UnpackedType>(refType.getNestedType())
                : quarn::UnpackedType();
    std::optional<unsigned> bits = nested ? nested.getBitSize() : std::nullopt;
    if (!bits) {
      mlir::emitError(loc) << "streamed elements of type " << ref.getType()
                           << " have no fixed bit size";
      return {};
    }
    ref = context.materializeConversion(
        quarn::RefType::get(quarn::IntType::get(context.getContext(), *bits,
                                                nested.getDomain())),
        ref, /*isSigned=*/false, loc);
    if (!ref)
      return {};
    refs.push_back(ref);
  }

  mlir::Value joined = refs.size() == 1
                           ? refs.front()
                           : quarn::ConcatRefOp::create(builder, loc, refs);
  uint64_t sliceSize = expr.getSliceSize();
  if (sliceSize == 0)
    return joined;
  // A lone plain operand can reach this point as a reference to something other than an integer.
  // Slicing needs an integer width, so such a target is accepted only when streaming left to
  // right, which has returned above.
  auto joinedRef = llvm::dyn_cast<quarn::RefType>(joined.getType());
  auto joinedType =
      joinedRef ? llvm::dyn_cast<quarn::IntType>(joinedRef.getNestedType())
                : quarn::IntType();
  if (!joinedType) {
    mlir::emitError(loc)
        << "unsupported streaming concatenation target of type "
        << joined.getType();
    return {};
  }
  llvm::SmallVector<mlir::Value> slices;
  // The reversal is built into the reference: the top bits of an assigned value go to the slice
  // that starts at bit 0 of the joined targets.
  for (auto [offset, width] : getSlices(joinedType.getWidth(), sliceSize))
    slices.push_back(quarn::ExtractRefOp::create(
        builder, loc,
        quarn::RefType::get(quarn::IntType::get(context.getContext(), width,
                                                joinedType.getDomain())),
        joined, builder.getI32IntegerAttr(offset)));
  return quarn::ConcatRefOp::create(builder, loc, slices);
}
