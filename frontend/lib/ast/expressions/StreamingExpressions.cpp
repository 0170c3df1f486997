//===- StreamingExpressions.cpp - Streaming concatenations ----------------===//

#include "slang/ast/expressions/StreamingExpressions.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/EvalContext.h"
#include "slang/syntax/AllSyntax.h"

#include "llvm/ADT/SmallVector.h"

namespace slang::ast {

using namespace syntax;

namespace {

// Binds streaming concatenations and evaluates them as constants: operands are flattened into one
// run of bits, the run may have its slices reversed, and the result is kept as an integral value
// or read back into a structured type. Binding passes through bindStream, shared by fromSyntax and
// bindAsValue, while bindSource shapes a value that is assigned to a stream. Evaluation starts in
// evalImpl, which chains packBits, reverseSlices and BitReader; bitstreamCast uses the same
// packing and reading without the reversal. Errors found in binding give a diagnostic and an
// invalid expression, and failed evaluation gives an empty ConstantValue.
const Expression &makeBad(Compilation &comp, const Expression *child) {
  return comp.emplace<InvalidExpression>(child, comp.getErrorType());
}

/// The value of a bound expression when it is a known integer that fits
/// 32 signed bits; reports nothing.
std::optional<int32_t> knownInt(Compilation &comp, const Expression &expr) {
  // The trial evaluation runs in a context of its own whose diagnostics are not passed on, so a
  // bound can be probed for being constant without that causing an error.
  EvalContext context(comp);
  ConstantValue value = expr.eval(context);
  if (!value.isInteger() || value.integer().hasUnknown())
    return std::nullopt;
  return value.integer().as<int32_t>();
}

// Makes a signed 32-bit constant for bounds that are computed here instead of written in the
// source, as bindSource needs for its select; `range` is the text the literal is attributed to.
const Expression &intLiteral(Compilation &comp, int32_t value,
                             SourceRange range) {
  return comp.emplace<IntegerLiteral>(comp.getIntType(),
                                      SVInt(32, uint64_t(int64_t(value)), true),
                                      true, range);
}

/// The size of the slices `<<` reverses, from a constant or a type; 0 for
/// `>>`. Nothing after an error.
std::optional<uint64_t>
bindSliceSize(const StreamingConcatenationExpressionSyntax &syntax,
              const ASTContext &context) {
  bool rightToLeft = syntax.operatorToken.kind == parsing::TokenKind::LeftShift;
  const SyntaxNode *size = syntax.sliceSize;
  // With no slice size written, `<<` reverses single bits, so the default is 1. The 0 given for
  // `>>` is what evalImpl takes as leaving the order alone.
  if (!size)
    return rightToLeft ? 1 : 0;

  Compilation &comp = context.getCompilation();
  const Type *type = nullptr;
  if (DataTypeSyntax::isKind(size->kind)) {
    type = &comp.getType(*size, context);
  } else if (auto *id = size->as_if<IdentifierNameSyntax>()) {
    // A plain identifier can denote a type or a constant, so it is looked up to tell which. A type
    // or type parameter supplies its width; any other name, including one that is not found,
    // leaves `type` null and goes on to constant evaluation below.
    const Symbol *symbol = Lookup::unqualified(
        context.scope, id->identifier.valueText(), context.lookupLocation);
    if (symbol && symbol->isType())
      type = &symbol->as<Type>();
    else if (auto *param =
                 symbol ? symbol->as_if<TypeParameterSymbol>() : nullptr)
      type = &param->typeAlias;
  }

  uint64_t width = 0;
  if (type) {
    if (type->isError())
      return std::nullopt;
    // A type without a fixed width, such as string, becomes 0 here and is rejected by the same
    // check that catches zero and negative constants.
    std::optional<uint64_t> typeWidth = getFixedBitstreamWidth(*type);
    width = typeWidth.value_or(0);
  } else {
    ASTContext constant(context.scope, context.lookupLocation,
                        context.flags | ASTFlags::Constant);
    std::optional<int32_t> value = constant.evalInteger(*size);
    if (!value)
      return std::nullopt;
    width = *value > 0 ? uint64_t(*value) : 0;
  }
  if (width == 0) {
    context.addDiag(diag::StreamingSliceSizeInvalid, size->sourceRange());
    return std::nullopt;
  }
  // The size has been checked even for `>>`, where it has no effect: `>> 8` yields 0, but `>> 0`
  // has already been reported as an error.
  return rightToLeft ? width : 0;
}

/// Binds `operand with [range]`: the elements of an unpacked array that
/// are streamed, and their bits when the count is constant.
bool bindWithRange(StreamingConcatenationExpression::StreamExpression &stream,
                   const StreamExpressionWithRangeSyntax &syntax,
                   const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  const Expression &operand = *stream.operand;
  const Type &arrayType = operand.type->getCanonicalType();
  // The range is later turned into positions in an ordered list of elements, see evalWithRange,
  // and an associative array has no such positions.
  if (!arrayType.isUnpackedArray() || arrayType.isAssociativeArray()) {
    context.addDiag(diag::StreamingWithNeedsArray, syntax.sourceRange())
        << operand.type->toString();
    return false;
  }
  const SelectorSyntax *selector = syntax.range->selector;
  if (!selector) {
    context.addDiag(diag::UnsupportedExpression, syntax.sourceRange());
    return false;
  }
  const Type &element = *arrayType.getArrayElementType();
  std::optional<uint64_t> elementWidth = getFixedBitstreamWidth(element);
  ASTContext selectContext(context.scope, context.lookupLocation,
                           arrayType.isQueue()
                               ? context.flags | ASTFlags::QueueSelect
                               : context.flags);
  SourceRange range = syntax.sourceRange();

  // `with [i]` streams a single element, so the width is that of the element even when `i` is
  // known only at run time. evalImpl evaluates this form as an ordinary element select, not
  // through evalWithRange.
  if (auto *bit = selector->as_if<BitSelectSyntax>()) {
    const Expression &index = Expression::bind(*bit->expr, selectContext);
    const Expression &select =
        ElementSelectExpression::fromComponents(comp, operand, index, range);
    if (select.bad())
      return false;
    stream.withExpr = &select;
    if (elementWidth)
      stream.constantWithWidth = bitwidth_t(*elementWidth);
    return true;
  }

  auto &rangeSyntax = selector->as<RangeSelectSyntax>();
  RangeSelectionKind kind = RangeSelectionKind::Simple;
  if (rangeSyntax.kind == SyntaxKind::AscendingRangeSelect)
    kind = RangeSelectionKind::IndexedUp;
  else if (rangeSyntax.kind == SyntaxKind::DescendingRangeSelect)
    kind = RangeSelectionKind::IndexedDown;
  const Expression &left = Expression::bind(*rangeSyntax.left, selectContext);
  const Expression &right = Expression::bind(*rangeSyntax.right, selectContext);
  if (left.bad() || right.bad())
    return false;
  if (!left.type->isIntegral() || !right.type->isIntegral()) {
    context.addDiag(diag::IndexMustBeIntegral, range);
    return false;
  }

  // The number of elements, when the bounds say it without running.
  std::optional<int64_t> count;
  std::optional<int32_t> r = knownInt(comp, right);
  // In `[base +: n]` and `[base -: n]` the right operand is the element count, so it settles the
  // size alone and the base may vary. A simple range needs both bounds to be known.
  if (kind != RangeSelectionKind::Simple) {
    if (r && *r <= 0) {
      context.addDiag(diag::ValueOutOfRange, right.sourceRange)
          << std::to_string(*r);
      return false;
    }
    if (r)
      count = *r;
  } else if (std::optional<int32_t> l = knownInt(comp, left); l && r) {
    // Both ends are included and the direction does not matter: `[2:5]` and `[5:2]` each give 3 +
    // 1 = 4. Widening to 64 bits first keeps the subtraction from overflowing when the bounds lie
    // far apart.
    count = std::abs(int64_t(*l) - int64_t(*r)) + 1;
  }

  const Expression *select = nullptr;
  // Only a fixed-size array with a known element count gets the regular range select with its own
  // checks. The other selects are built directly, and their bounds are tested against the array
  // when evalWithRange runs.
  if (arrayType.isFixedSizeUnpackedArray() && count &&
      (kind != RangeSelectionKind::Simple || knownInt(comp, left))) {
    select = &RangeSelectExpression::fromComponents(comp, kind, operand, left,
                                                    right, range);
    if (select->bad())
      return false;
  } else {
    // A select whose bounds are known only when it runs keeps the shape of
    // a dynamically sized array.
    const Type &selectType = arrayType.isQueue() || arrayType.isDynamicArray()
                                 ? *operand.type
                                 : comp.getDynamicArrayType(element);
    select = &comp.emplace<RangeSelectExpression>(kind, selectType, operand,
                                                  left, right, range);
  }
  stream.withExpr = select;
  // Elements without a fixed width, such as strings, leave the width unset even when the count is
  // known, and bindStream then treats the whole stream as dynamically sized.
  if (count && elementWidth)
    stream.constantWithWidth = bitwidth_t(uint64_t(*count) * *elementWidth);
  return true;
}

/// Binds the stream; a stream of dynamic size takes `dynamicType`.
const Expression &
bindStream(const StreamingConcatenationExpressionSyntax &syntax,
           const ASTContext &context, const Type &dynamicType) {
  Compilation &comp = context.getCompilation();
  SourceRange range = syntax.sourceRange();
  std::optional<uint64_t> sliceSize = bindSliceSize(syntax, context);

  llvm::SmallVector<StreamingConcatenationExpression::StreamExpression, 4>
      streams;
  uint64_t width = 0;
  bool fixedSize = true;
  bool fourState = false;
  // Errors are gathered in `failed` instead of returned at once, so the remaining operands are
  // still bound and can report their own problems before the stream is given up.
  bool failed = !sliceSize;
  if (syntax.expressions.empty()) {
    context.addDiag(diag::EmptyStreamingConcatenation, range);
    failed = true;
  }
  for (const StreamExpressionSyntax *item : syntax.expressions) {
    const Expression &operand = Expression::bind(*item->expression, context);
    if (operand.bad()) {
      failed = true;
      continue;
    }
    if (!isBitstreamType(*operand.type)) {
      context.addDiag(diag::BadStreamingOperand, operand.sourceRange)
          << operand.type->toString();
      failed = true;
      continue;
    }
    StreamingConcatenationExpression::StreamExpression stream{&operand};
    std::optional<uint64_t> operandWidth =
        getFixedBitstreamWidth(*operand.type);
    if (item->withRange) {
      if (!bindWithRange(stream, *item->withRange, context)) {
        failed = true;
        continue;
      }
      // The `with` clause replaces the operand's own width: for an array of eight bytes, `with [0
      // +: 4]` turns 64 bits into 32. If the clause has no constant width, the stream becomes
      // dynamic although the array itself is fixed.
      operandWidth.reset();
      if (stream.constantWithWidth)
        operandWidth = *stream.constantWithWidth;
    }
    if (operandWidth)
      width += *operandWidth;
    else
      fixedSize = false;
    // One four-state operand makes the packed result four-state, since a two-state type could not
    // hold its unknown bits.
    fourState |= operand.type->isFourState();
    streams.push_back(stream);
  }
  if (failed)
    return makeBad(comp, nullptr);
  if (fixedSize && width > SVInt::MAX_BITS) {
    context.addDiag(diag::PackedTypeTooLarge, range)
        << width << uint64_t(SVInt::MAX_BITS);
    return makeBad(comp, nullptr);
  }

  // A fixed stream of at least one bit gets an unsigned packed type of the total width. A dynamic
  // stream, or a fixed one that adds up to no bits, takes the caller's type: void from fromSyntax,
  // the target from bindAsValue.
  const Type *type = &dynamicType;
  if (fixedSize && width > 0)
    type = &comp.getType(bitwidth_t(width), false, fourState);
  // The expression is handed a span, so the list is copied out of the local vector into the
  // compilation's allocator, where it outlives this call.
  auto *stored =
      comp.getAllocator()
          .Allocate<StreamingConcatenationExpression::StreamExpression>(
              streams.size());
  std::copy(streams.begin(), streams.end(), stored);
  // `sliceSize` holds a value here, because an empty one set `failed` and returned above. A
  // dynamic stream records width 0, and the flag beside it tells that apart from a fixed stream of
  // no bits.
  return comp.emplace<StreamingConcatenationExpression>(
      *type, *sliceSize, fixedSize ? width : 0, fixedSize,
      std::span<const StreamingConcatenationExpression::StreamExpression>(
          stored, streams.size()),
      range);
}

/// Whether `expr` names storage that a stream can unpack into.
bool isAssignable(const Expression &expr) {
  // Selects and member accesses are followed down to the value they pick from, so `a.b[3]` passes
  // because `a` is a named value, while a literal or a call ends in the default case.
  // Concatenations and nested streams pass only if each of their operands does.
  switch (expr.kind) {
  case ExpressionKind::NamedValue:
  case ExpressionKind::HierarchicalValue:
    return true;
  case ExpressionKind::ElementSelect:
    return isAssignable(expr.as<ElementSelectExpression>().value());
  case ExpressionKind::RangeSelect:
    return isAssignable(expr.as<RangeSelectExpression>().value());
  case ExpressionKind::MemberAccess:
    return isAssignable(expr.as<MemberAccessExpression>().value());
  case ExpressionKind::Concatenation:
    for (const Expression *operand :
         expr.as<ConcatenationExpression>().operands())
      if (!isAssignable(*operand))
        return false;
    return true;
  case ExpressionKind::Streaming:
    for (const auto &stream :
         expr.as<StreamingConcatenationExpression>().streams())
      if (!isAssignable(*stream.operand))
        return false;
    return true;
  default:
    return false;
  }
}

/// Appends the bits of `value`, a value of `type`, to `parts`, most
/// significant first. False when the value has no bit-stream form.
bool packBits(const ConstantValue &value, const Type &type,
              llvm::SmallVectorImpl<SVInt> &parts) {
  const Type &canonical = type.getCanonicalType();
  if (value.isInteger()) {
    SVInt bits = value.integer();
    // The type decides the width, not the value: a 4-bit value of an 8-bit type is widened with
    // zeros to 8 bits, so the parts after it keep their places in the stream.
    bitwidth_t width =
        canonical.isIntegral() ? canonical.getBitWidth() : bits.getBitWidth();
    if (bits.getBitWidth() != width)
      bits = bits.getBitWidth() < width ? bits.extend(width, false)
                                        : bits.trunc(width);
    bits.setSigned(false);
    parts.push_back(std::move(bits));
    return true;
  }
  // The width of a string depends on its value. An empty one adds no part, so `parts` can still be
  // empty after a successful call, and callers have to handle that before joining.
  if (value.isString()) {
    if (value.str().empty())
      return true;
    ConstantValue bits = value.convertToInt();
    if (!bits.isInteger())
      return false;
    parts.push_back(bits.integer());
    return true;
  }
  // Packs the elements in order, asking `typeOf` for the type at each index. A null type, as when
  // a struct value has more elements than the struct has fields, makes packing fail. Parts added
  // before a failure stay in `parts`, so the list is of no use after false.
  auto packAll = [&](auto &&elements, auto &&typeOf) {
    size_t index = 0;
    for (const ConstantValue &element : elements) {
      const Type *elementType = typeOf(index++);
      if (!elementType || !packBits(element, *elementType, parts))
        return false;
    }
    return true;
  };
  if (auto *unpackedStruct = canonical.as_if<UnpackedStructType>()) {
    if (!value.isUnpacked())
      return false;
    llvm::SmallVector<const Type *, 8> fieldTypes;
    for (const FieldSymbol &field :
         unpackedStruct->membersOfType<FieldSymbol>())
      fieldTypes.push_back(&field.getType());
    return packAll(value.elements(), [&](size_t i) -> const Type * {
      return i < fieldTypes.size() ? fieldTypes[i] : nullptr;
    });
  }
  const Type *element = canonical.getArrayElementType();
  if (!element)
    return false;
  auto elementType = [&](size_t) { return element; };
  // The form of the value is tested, not its type: a range that evalWithRange picked from a queue
  // arrives as a plain element list although its type is still a queue.
  if (value.isUnpacked())
    return packAll(value.elements(), elementType);
  if (value.isQueue())
    return packAll(value.queue(), elementType);
  return false;
}

/// The elements `operand with [range]` streams, from the first index of the
/// range to the last.
ConstantValue evalWithRange(const RangeSelectExpression &select,
                            EvalContext &context) {
  ConstantValue array = select.value().eval(context);
  ConstantValue left = select.left().eval(context);
  ConstantValue right = select.right().eval(context);
  if (array.bad() || left.bad() || right.bad())
    return ConstantValue();
  auto known = [](const ConstantValue &value) -> std::optional<int64_t> {
    if (!value.isInteger() || value.integer().hasUnknown())
      return std::nullopt;
    return value.integer().as<int32_t>();
  };
  std::optional<int64_t> l = known(left), r = known(right);
  if (!l || !r) {
    context.addDiag(diag::ExpressionNotConstant, select.sourceRange);
    return ConstantValue();
  }
  // The indexed forms are turned into end points, lower index first: `[2 +: 3]` becomes first 2
  // and last 4, `[5 -: 3]` becomes first 3 and last 5. A simple range keeps its written direction,
  // so `[5:2]` is walked downwards from 5.
  int64_t first = *l, last = *r;
  if (select.selectionKind == RangeSelectionKind::IndexedUp)
    last = *l + *r - 1;
  else if (select.selectionKind == RangeSelectionKind::IndexedDown)
    first = *l - *r + 1, last = *l;

  // Positions count from the left bound of a fixed-size array and from the
  // front of a dynamically sized one.
  const Type &arrayType = select.value().type->getCanonicalType();
  auto position = [&](int64_t index) {
    if (!arrayType.isFixedSizeUnpackedArray())
      return index;
    // Index 5 of an array declared `[7:0]` is at position 7 - 5 = 2, because element 7 is stored
    // first; in one declared `[0:7]` it is at position 5.
    ConstantRange range = arrayType.getFixedRange();
    return range.isLittleEndian() ? int64_t(range.left) - index
                                  : index - int64_t(range.left);
  };
  std::vector<ConstantValue> all;
  if (array.isUnpacked())
    all = array.elements();
  else if (array.isQueue())
    all.assign(array.queue().begin(), array.queue().end());
  else
    return ConstantValue();
  ConstantValue::Elements elements;
  int64_t step = first <= last ? 1 : -1;
  // The end test comes after the push, so both ends are included and a range of one element runs
  // once. An index outside the array ends the evaluation with a diagnostic instead of streaming a
  // default value.
  for (int64_t index = first;; index += step) {
    int64_t at = position(index);
    if (at < 0 || at >= int64_t(all.size())) {
      context.addDiag(diag::ExpressionNotConstant, select.sourceRange);
      return ConstantValue();
    }
    elements.push_back(all[size_t(at)]);
    if (index == last)
      break;
  }
  return elements;
}

/// Reverses the order of the `size`-bit slices of `bits`, cut from the
/// least significant end; a shorter last slice keeps its own bit order.
SVInt reverseSlices(const SVInt &bits, uint64_t size) {
  bitwidth_t width = bits.getBitWidth();
  // One-bit slices amount to a plain bit reversal, and a slice at least as wide as the stream
  // leaves nothing to reorder.
  if (size == 1)
    return bits.reverse();
  if (size >= width)
    return bits;
  // Slices are collected from bit 0 upwards, and concat makes the first one the most significant.
  // For 10 bits and size 4 they are [3:0], [7:4] and the 2-bit rest [9:8], which is also their
  // order in the result, from left to right.
  llvm::SmallVector<SVInt, 8> slices;
  uint64_t whole = width / size;
  for (uint64_t i = 0; i < whole; ++i)
    slices.push_back(
        bits.slice(int32_t(i * size + size - 1), int32_t(i * size)));
  if (uint64_t rest = width % size)
    slices.push_back(bits.slice(int32_t(width - 1), int32_t(width - rest)));
  return SVInt::concat(slices);
}

/// Reads values out of a stream of bits from its most significant end;
/// bits past the end of the stream read as zero.
struct BitReader {
  /// Null for a stream of no bits.
  const SVInt *stream;
  // Bits consumed so far, counted from the most significant end. It can run past width() once
  // zeros have been handed out beyond the end, which is why remaining() compares before it
  // subtracts.
  uint64_t cursor = 0;

  uint64_t width() const { return stream ? stream->getBitWidth() : 0; }
  uint64_t remaining() const { return cursor < width() ? width() - cursor : 0; }

  SVInt take(uint64_t count) {
    SVInt result(bitwidth_t(count), 0, false);
    // Missing bits are added at the least significant end. With a 12-bit stream and the cursor at
    // 8, take(8) slices bits [3:0] and puts four zeros below them.
    if (uint64_t available = std::min(count, remaining())) {
      int32_t msb = int32_t(width() - 1 - cursor);
      SVInt bits = stream->slice(msb, int32_t(msb - available + 1));
      result = available == count
                   ? bits
                   : SVInt::concat({bits, SVInt(bitwidth_t(count - available),
                                                0, false)});
    }
    cursor += count;
    return result;
  }

  // Reads one value at the cursor and recurses into struct fields and array elements. The order of
  // the recursion has to match that of packBits, since the cursor is the sole link between a bit
  // and the member it belongs to.
  ConstantValue read(const Type &type) {
    const Type &canonical = type.getCanonicalType();
    if (canonical.isIntegral()) {
      // The raw bits are unsigned, so the sign of the target type is put back. A two-state target
      // cannot hold X or Z, and those bits become 0.
      SVInt bits = take(canonical.getBitWidth());
      bits.setSigned(canonical.isSigned());
      if (!canonical.isFourState() && bits.hasUnknown())
        bits = bits.flattenUnknowns();
      return bits;
    }
    if (canonical.isString()) {
      // A string takes the rest of the stream in units of 8 bits. With 20 bits left it takes two
      // characters and leaves 4 bits for whatever follows it in the target.
      uint64_t characters = remaining() / 8;
      if (characters == 0)
        return std::string();
      return ConstantValue(take(characters * 8)).convertToStr();
    }
    if (auto *unpackedStruct = canonical.as_if<UnpackedStructType>()) {
      ConstantValue::Elements members;
      for (const FieldSymbol &field :
           unpackedStruct->membersOfType<FieldSymbol>())
        members.push_back(read(field.getType()));
      return members;
    }
    const Type *element = canonical.getArrayElementType();
    if (!element)
      return ConstantValue();
    // The count below divides by the element width, so an unknown or zero width is turned away
    // first.
    std::optional<uint64_t> elementWidth = getFixedBitstreamWidth(*element);
    if (!elementWidth || *elementWidth == 0)
      return ConstantValue();
    // A dynamically sized target takes as many elements as the rest of the
    // stream fills, the last one padded with zeros.
    uint64_t count = canonical.isFixedSizeUnpackedArray()
                         ? canonical.getFixedRange().fullWidth()
                         : (remaining() + *elementWidth - 1) / *elementWidth;
    // The count is settled before the loop because each read shrinks remaining(). With 20 bits
    // left and 8-bit elements it is (20 + 7) / 8 = 3, and the third element gets 4 real bits and 4
    // zeros.
    ConstantValue::Elements elements;
    for (uint64_t i = 0; i < count; ++i)
      elements.push_back(read(*element));
    // A queue value has its own container, which also carries the maximum bound of the queue type.
    if (canonical.isQueue())
      return SVQueue(
          std::deque<ConstantValue>(elements.begin(), elements.end()),
          canonical.as<QueueType>().maxBound);
    return elements;
  }
};

} // namespace

// Decides by recursion whether values of the type can be flattened into bits. Strings, dynamic
// arrays and queues qualify although their size varies, so true does not mean that
// getFixedBitstreamWidth has an answer. A struct fails as soon as one field does.
bool isBitstreamType(const Type &type) {
  const Type &canonical = type.getCanonicalType();
  if (canonical.isIntegral() || canonical.isString())
    return true;
  if (auto *unpackedStruct = canonical.as_if<UnpackedStructType>()) {
    for (const FieldSymbol &field :
         unpackedStruct->membersOfType<FieldSymbol>())
      if (!isBitstreamType(field.getType()))
        return false;
    return true;
  }
  if (canonical.isUnpackedArray() && !canonical.isAssociativeArray() &&
      canonical.kind != SymbolKind::DPIOpenArrayType)
    return isBitstreamType(*canonical.getArrayElementType());
  return false;
}

// Adds up widths through structs and fixed-size arrays: an `int` field and an array of four bytes
// give 32 + 4 * 8 = 64. Nothing is returned when the size depends on the value, and one string
// field is enough for that. Zero is a real answer, for a struct without fields, so callers test
// the optional before the number.
std::optional<uint64_t> getFixedBitstreamWidth(const Type &type) {
  const Type &canonical = type.getCanonicalType();
  if (canonical.isIntegral())
    return canonical.getBitWidth();
  if (auto *unpackedStruct = canonical.as_if<UnpackedStructType>()) {
    uint64_t total = 0;
    for (const FieldSymbol &field :
         unpackedStruct->membersOfType<FieldSymbol>()) {
      std::optional<uint64_t> width = getFixedBitstreamWidth(field.getType());
      if (!width)
        return std::nullopt;
      total += *width;
    }
    return total;
  }
  if (canonical.isFixedSizeUnpackedArray()) {
    std::optional<uint64_t> width =
        getFixedBitstreamWidth(*canonical.getArrayElementType());
    if (!width)
      return std::nullopt;
    return *width * canonical.getFixedRange().fullWidth();
  }
  return std::nullopt;
}

// Binds a stream that has no target to take a type from, so one of dynamic size is typed void.
const Expression &StreamingConcatenationExpression::fromSyntax(
    const StreamingConcatenationExpressionSyntax &syntax,
    const ASTContext &context) {
  return bindStream(syntax, context, context.getCompilation().getVoidType());
}

const Expression &StreamingConcatenationExpression::bindAsValue(
    const Type &target, const StreamingConcatenationExpressionSyntax &syntax,
    const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  SourceRange range = syntax.sourceRange();
  if (!isBitstreamType(target)) {
    // The stream is bound even though the target is unsuitable, so errors inside it are reported
    // first. The target is blamed only when the stream is good and the target's type is not itself
    // an error.
    const Expression &stream = fromSyntax(syntax, context);
    if (stream.bad() || target.isError())
      return stream;
    context.addDiag(diag::StreamingTargetNotBitstream, range)
        << target.toString();
    return makeBad(comp, &stream);
  }
  const Expression &stream = bindStream(syntax, context, target);
  // A dynamic stream already has the target's type and needs no conversion. Past this point the
  // stream has a packed type of its own.
  if (stream.bad() || stream.type == &target)
    return stream;

  const Expression *value = &stream;
  uint64_t width = stream.as<StreamingConcatenationExpression>().bitstreamWidth;
  if (std::optional<uint64_t> targetWidth = getFixedBitstreamWidth(target)) {
    if (width > *targetWidth) {
      context.addDiag(diag::StreamingTargetTooSmall, range)
          << width << target.toString() << *targetWidth;
      return makeBad(comp, &stream);
    }
    // A narrower stream fills the target from the left, zeros after it.
    if (width < *targetWidth) {
      // A 12-bit stream for a 16-bit target gets a 4-bit zero literal as the right operand, which
      // puts the stream in bits [15:4]. Plain widening would put the zeros on the left instead.
      bitwidth_t padding = bitwidth_t(*targetWidth - width);
      const Expression &zeros =
          comp.emplace<IntegerLiteral>(comp.getType(padding, false, false),
                                       SVInt(padding, 0, false), false, range);
      const Expression *operands[] = {&stream, &zeros};
      value = &ConcatenationExpression::fromComponents(comp, operands, range);
    }
  }
  return ConversionExpression::convert(comp, target,
                                       ConversionKind::StreamingConcat, *value);
}

// Binds the value assigned to a stream and fits it to the stream's type. The operands are checked
// before the source is bound, so one that cannot be written to is reported first and ends the
// work.
const Expression &StreamingConcatenationExpression::bindSource(
    const StreamingConcatenationExpression &target, const SyntaxNode &syntax,
    const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  for (const StreamExpression &stream : target.streams()) {
    if (!isAssignable(*stream.operand)) {
      context.addDiag(diag::StreamingOperandNotAssignable,
                      stream.operand->sourceRange);
      return makeBad(comp, nullptr);
    }
  }

  const Expression &source = Expression::bind(syntax, context);
  if (source.bad())
    return source;
  if (!isBitstreamType(*source.type)) {
    context.addDiag(diag::StreamingSourceNotBitstream, source.sourceRange)
        << source.type->toString();
    return makeBad(comp, &source);
  }
  std::optional<uint64_t> sourceWidth = getFixedBitstreamWidth(*source.type);
  // If the size of either side depends on its value, the widths cannot be compared here, and the
  // source is returned without conversion.
  if (!target.isFixedSize() || !sourceWidth)
    return source;
  uint64_t width = target.getBitstreamWidth();
  if (*sourceWidth < width) {
    context.addDiag(diag::StreamingSourceTooSmall, source.sourceRange)
        << *sourceWidth << width;
    return makeBad(comp, &source);
  }

  // The stream takes the leftmost bits of a wider value.
  const Expression *value = &source;
  // An unpacked source, or one that is too wide, first becomes a packed vector of its full width.
  // The select below counts its bounds from bit 0 of that vector, whatever range the source was
  // declared with.
  if (!source.type->isIntegral() || *sourceWidth > width) {
    const Type &bits = comp.getType(bitwidth_t(*sourceWidth), false,
                                    source.type->isFourState());
    value = &ConversionExpression::convert(comp, bits,
                                           source.type->isIntegral()
                                               ? ConversionKind::Implicit
                                               : ConversionKind::BitstreamCast,
                                           source);
  }
  // For a 32-bit source and a 24-bit stream the select is [31:8], which drops the low 8 bits; a
  // plain narrowing conversion would drop the high ones.
  if (*sourceWidth > width) {
    SourceRange range = source.sourceRange;
    value = &RangeSelectExpression::fromComponents(
        comp, RangeSelectionKind::Simple, *value,
        intLiteral(comp, int32_t(*sourceWidth - 1), range),
        intLiteral(comp, int32_t(*sourceWidth - width), range), range);
  }
  return ConversionExpression::convert(comp, *target.type,
                                       ConversionKind::Implicit, *value);
}

ConstantValue
StreamingConcatenationExpression::evalImpl(EvalContext &context) const {
  llvm::SmallVector<SVInt, 4> parts;
  for (const StreamExpression &stream : streams()) {
    const Expression &streamed =
        stream.withExpr ? *stream.withExpr : *stream.operand;
    // Both conditions matter: an operand that merely happens to be a range select, without a
    // `with` clause, is evaluated in the usual way.
    auto *withRange = streamed.as_if<RangeSelectExpression>();
    ConstantValue value = stream.withExpr && withRange
                              ? evalWithRange(*withRange, context)
                              : streamed.eval(context);
    if (value.bad())
      return value;
    // The type passed is that of the selected part, so `with [i]` packs by the element type and
    // not by the type of the whole array.
    if (!packBits(value, *streamed.type, parts)) {
      context.addDiag(diag::ExpressionNotConstant, streamed.sourceRange);
      return ConstantValue();
    }
  }
  if (parts.empty()) {
    context.addDiag(diag::ExpressionNotConstant, sourceRange);
    return ConstantValue();
  }
  SVInt bits = parts.size() == 1 ? parts[0] : SVInt::concat(parts);
  bits.setSigned(false);
  // The reversal works on the joined stream, so a slice may span two operands. With size 4, the
  // operands 8'hA5 and 8'h3C join to 16'hA53C and come out as 16'hC35A.
  if (sliceSize != 0)
    bits = reverseSlices(bits, sliceSize);
  if (type->isIntegral())
    return bits;
  return BitReader{&bits}.read(*type);
}

// Repacks a value of one type as another, aligned at the most significant end: a short source is
// followed by zeros. It adds no diagnostic, so an empty result is the caller's sign of failure.
ConstantValue
StreamingConcatenationExpression::bitstreamCast(EvalContext &, const Type &from,
                                                const Type &target,
                                                const ConstantValue &value) {
  if (value.bad())
    return value;
  llvm::SmallVector<SVInt, 4> parts;
  if (!packBits(value, from, parts))
    return ConstantValue();
  // An empty string or queue leaves no part to join. The null stream has width 0, so integral
  // targets read as zeros and strings and dynamic arrays come out empty.
  if (parts.empty())
    return BitReader{nullptr}.read(target);
  SVInt bits = parts.size() == 1 ? parts[0] : SVInt::concat(parts);
  return BitReader{&bits}.read(target);
}

} // namespace slang::ast
