//===- QuarnExprAggregates.cpp - quarn aggregates and selects -------------===//
//
// Result types and verifiers of concatenation, selects, struct and union
// members, array construction and the conditional operator.
//
//===----------------------------------------------------------------------===//

#include "quarn/QuarnOps.h"

using namespace mlir;
using namespace quarn;

// Infers result types and checks operands for operations that build or take apart aggregates.
// Concatenations sum their operand widths and pass them to getJoinedType, with the domain
// four-valued as soon as one operand is. Selects and member accesses share verifySelect and
// verifyMemberAccess; their reference forms first strip the reference from input and result, so
// both forms follow the same rules.
static Domain joinDomains(Domain lhs, Domain rhs) {
  return lhs == Domain::FourValued ? lhs : rhs;
}

//===----------------------------------------------------------------------===//
// Concatenation and replication
//===----------------------------------------------------------------------===//

/// The result of joining `width` bits, which may exceed what an integer
/// holds.
static LogicalResult getJoinedType(MLIRContext *context,
                                   std::optional<Location> location,
                                   uint64_t width, Domain domain,
                                   IntType &type) {
  // The width arrives in 64 bits so that a sum beyond the limit is still seen in full here, before
  // it is used to build the type.
  if (width > IntType::kMaxWidth)
    return emitOptionalError(location, "joins ", width,
                             " bits, more than an integer holds");
  type = IntType::get(context, width, domain);
  return success();
}

LogicalResult ConcatOp::inferReturnTypes(MLIRContext *context,
                                         std::optional<Location> location,
                                         Adaptor adaptor,
                                         SmallVectorImpl<Type> &inferred) {
  uint64_t width = 0;
  // Two-valued is the neutral start: joinDomains keeps it until a four-valued operand appears. A
  // two-valued 4-bit and a four-valued 8-bit operand give a four-valued 12-bit result.
  Domain domain = Domain::TwoValued;
  for (Value operand : adaptor.getValues()) {
    // Operands of other types are rejected by the operand constraint.
    auto type = dyn_cast<IntType>(operand.getType());
    // Inference may run before the operands are verified, so a foreign type is skipped, not cast.
    if (!type)
      continue;
    width += type.getWidth();
    domain = joinDomains(domain, type.getDomain());
  }
  IntType type;
  if (failed(getJoinedType(context, location, width, domain, type)))
    return failure();
  inferred.push_back(type);
  return success();
}

bool ConcatOp::isCompatibleReturnTypes(TypeRange inferred, TypeRange actual) {
  // The caller may ask for the other domain; the width is fixed.
  if (inferred.size() != 1 || actual.size() != 1)
    return false;
  auto lhs = dyn_cast<IntType>(inferred.front());
  auto rhs = dyn_cast<IntType>(actual.front());
  // Both casts must succeed before the widths are read. An inferred 8-bit four-valued type accepts
  // an 8-bit two-valued one, but not a 9-bit one.
  return lhs && rhs && lhs.getWidth() == rhs.getWidth();
}

LogicalResult ConcatRefOp::inferReturnTypes(MLIRContext *context,
                                            std::optional<Location> location,
                                            Adaptor adaptor,
                                            SmallVectorImpl<Type> &inferred) {
  uint64_t width = 0;
  Domain domain = Domain::TwoValued;
  for (Value operand : adaptor.getValues()) {
    // Verification rejects operands that are not packed references.
    auto ref = dyn_cast<RefType>(operand.getType());
    if (!ref)
      continue;
    UnpackedType nested = ref.getNestedType();
    // Storage without a fixed size counts as 0 bits here; verify reports it afterwards.
    width += nested.getBitSize().value_or(0);
    domain = joinDomains(domain, nested.getDomain());
  }
  IntType type;
  if (failed(getJoinedType(context, location, width, domain, type)))
    return failure();
  // The result is one reference to an integer of the total width: references to 8 and 4 bits give
  // a reference to 12 bits.
  inferred.push_back(RefType::get(type));
  return success();
}

LogicalResult ConcatRefOp::verify() {
  for (Value operand : getValues()) {
    // The cast is unconditional, so operands must already be known to be references when this
    // runs.
    auto nested = cast<RefType>(operand.getType()).getNestedType();
    if (!isa<PackedType>(nested) || !nested.getBitSize())
      return emitOpError("joins references to packed storage of a fixed "
                         "size, got ")
             << operand.getType();
  }
  return success();
}

LogicalResult ReplicateOp::verify() {
  auto input = dyn_cast<IntType>(getInput().getType());
  auto result = dyn_cast<IntType>(getType());
  // The multiple-of-width rule concerns integers only; when neither side is an integer, nothing is
  // checked here.
  if (!input && !result)
    return success();
  if (!input || !result)
    return emitOpError("replicates an integer into an integer, got ")
           << getInput().getType() << " to " << getType();
  // Width 0 is handled apart because the remainder by 0 is undefined; it can only replicate to
  // width 0. A 4-bit input may give 12 bits but not 10.
  if (input.getWidth() == 0 ? result.getWidth() != 0
                            : result.getWidth() % input.getWidth() != 0)
    return emitOpError("needs a result width that is a multiple of ")
           << input.getWidth() << ", got " << result;
  return success();
}

//===----------------------------------------------------------------------===//
// Selects
//===----------------------------------------------------------------------===//

/// The element type and the number of elements (absent when dynamic) of the
/// array types that selects index by element.
struct ArrayShape {
  Type element;
  std::optional<unsigned> size;
};

// An empty result means that the type is no array at all, whereas a shape with an empty size is an
// array whose length is not fixed. Callers must keep the two apart.
static std::optional<ArrayShape> getArrayShape(Type type) {
  if (auto array = dyn_cast<ArrayType>(type))
    return ArrayShape{array.getElementType(), array.getSize()};
  if (auto array = dyn_cast<UnpackedArrayType>(type))
    return ArrayShape{array.getElementType(), array.getSize()};
  if (auto array = dyn_cast<OpenArrayType>(type))
    return ArrayShape{array.getElementType(), std::nullopt};
  if (auto array = dyn_cast<OpenUnpackedArrayType>(type))
    return ArrayShape{array.getElementType(), std::nullopt};
  if (auto queue = dyn_cast<QueueType>(type))
    return ArrayShape{queue.getElementType(), std::nullopt};
  return std::nullopt;
}

/// Checks that `result` is what a select of `input` gives: some bits of an
/// integer or packed value, or an element or a slice of an array.
static LogicalResult verifySelect(Operation *op, Type input, Type result) {
  // Arrays are tested first, and this branch always returns, so an array input is never judged by
  // the bit rule further down.
  if (std::optional<ArrayShape> shape = getArrayShape(input)) {
    // The element comes before the slice because an element may itself be an array: selecting one
    // row from an array of arrays matches here and must not be measured as a slice.
    if (result == shape->element)
      return success();
    std::optional<ArrayShape> slice = getArrayShape(result);
    // Only the element types are compared, so a slice may be another kind of array than the input,
    // such as a fixed array taken from a queue.
    if (!slice || slice->element != shape->element)
      return op->emitOpError("selects an element or a slice of ")
             << input << ", got " << result;
    // Lengths are compared only when both are fixed: 8 elements can give a slice of 8 but not of
    // 9, and a queue sets no limit.
    if (shape->size && slice->size && *slice->size > *shape->size)
      return op->emitOpError("selects a slice larger than ")
             << input << ", got " << result;
    return success();
  }

  // A non-array input must be packed and the result must be an integer; both casts are tested
  // together so that one message covers either failure.
  auto packed = dyn_cast<PackedType>(input);
  auto bits = dyn_cast<IntType>(result);
  if (!packed || !bits)
    return op->emitOpError("selects integer bits of a packed value, got ")
           << result << " from " << input;
  std::optional<unsigned> size = packed.getBitSize();
  // When the input has no known size the width goes unchecked; otherwise 16 bits from an 8-bit
  // value are refused, while 8 from 8 pass.
  if (size && bits.getWidth() > *size)
    return op->emitOpError("selects more bits than ")
           << input << " holds, got " << result;
  return success();
}

/// The same for selects through references.
static LogicalResult verifyRefSelect(Operation *op, Type input, Type result) {
  // Both casts are unconditional, so input and result must be references before this is called.
  auto inputRef = cast<RefType>(input);
  auto resultRef = cast<RefType>(result);
  return verifySelect(op, inputRef.getNestedType(), resultRef.getNestedType());
}

LogicalResult ExtractOp::verify() {
  return verifySelect(*this, getInput().getType(), getType());
}
LogicalResult ExtractRefOp::verify() {
  return verifyRefSelect(*this, getInput().getType(), getType());
}
// A dynamic select follows the same type rule as a constant one, since the rule looks at types and
// not at the position.
LogicalResult DynExtractOp::verify() {
  return verifySelect(*this, getInput().getType(), getType());
}
LogicalResult DynExtractRefOp::verify() {
  return verifyRefSelect(*this, getInput().getType(), getType());
}

//===----------------------------------------------------------------------===//
// Structs and unions
//===----------------------------------------------------------------------===//

static std::optional<ArrayRef<StructLikeMember>> getStructMembers(Type type) {
  // Packed and unpacked structs keep their members in the same form, so callers need not tell them
  // apart; any other type gives an empty result.
  if (auto s = dyn_cast<StructType>(type))
    return s.getMembers();
  if (auto s = dyn_cast<UnpackedStructType>(type))
    return s.getMembers();
  return std::nullopt;
}

static std::optional<ArrayRef<StructLikeMember>> getUnionMembers(Type type) {
  if (auto u = dyn_cast<UnionType>(type))
    return u.getMembers();
  if (auto u = dyn_cast<UnpackedUnionType>(type))
    return u.getMembers();
  return std::nullopt;
}

LogicalResult StructCreateOp::verify() {
  // Dereferenced without a test, so the result type must be a packed or unpacked struct when this
  // runs.
  ArrayRef<StructLikeMember> members = *getStructMembers(getType());
  // The counts are compared first because llvm::zip stops at the shorter range and would pass over
  // surplus members or values.
  if (members.size() != getFields().size())
    return emitOpError("needs one value per member of ")
           << getType() << ", got " << getFields().size();
  // Values are matched to members by position; the name only serves the message.
  for (auto [member, field] : llvm::zip(members, getFields()))
    if (member.type != field.getType())
      return emitOpError("needs a value of type ")
             << member.type << " for member " << member.name << ", got "
             << field.getType();
  return success();
}

/// Checks that the aggregate `input` has a member `name` of type `result`.
static LogicalResult
verifyMemberAccess(Operation *op, Type input, StringRef name, Type result,
                   std::optional<ArrayRef<StructLikeMember>> members,
                   StringRef kind) {
  // An empty list means that the input is not the kind of aggregate the caller asked for; kind
  // supplies the word for the message.
  if (!members)
    return op->emitOpError("accesses a member of a ")
           << kind << ", got " << input;
  for (const StructLikeMember &member : *members) {
    if (member.name.getValue() != name)
      continue;
    // The first member with the name decides: a wrong type fails at once and the search does not
    // go on.
    if (member.type != result)
      return op->emitOpError("member ")
             << name << " has type " << member.type << ", not " << result;
    return success();
  }
  return op->emitOpError("names no member of ") << input << ": " << name;
}

LogicalResult StructExtractOp::verify() {
  Type input = getInput().getType();
  return verifyMemberAccess(*this, input, getFieldName(), getType(),
                            getStructMembers(input), "struct");
}
LogicalResult StructExtractRefOp::verify() {
  // Result and input are both references, so the member type is compared with what the result
  // refers to.
  Type input = cast<RefType>(getInput().getType()).getNestedType();
  Type result = cast<RefType>(getType()).getNestedType();
  return verifyMemberAccess(*this, input, getFieldName(), result,
                            getStructMembers(input), "struct");
}
LogicalResult UnionExtractOp::verify() {
  Type input = getInput().getType();
  // Looking up union members only makes a struct input come back empty, so it fails with the
  // message about accessing a union.
  return verifyMemberAccess(*this, input, getFieldName(), getType(),
                            getUnionMembers(input), "union");
}
LogicalResult UnionExtractRefOp::verify() {
  Type input = cast<RefType>(getInput().getType()).getNestedType();
  Type result = cast<RefType>(getType()).getNestedType();
  return verifyMemberAccess(*this, input, getFieldName(), result,
                            getUnionMembers(input), "union");
}

//===----------------------------------------------------------------------===//
// Arrays and the conditional operator
//===----------------------------------------------------------------------===//

LogicalResult ArrayCreateOp::verify() {
  // Both the shape and its size are dereferenced unchecked, so the result must be an array of
  // fixed length; a queue or an open array has no size to read.
  ArrayShape shape = *getArrayShape(getType());
  if (*shape.size != getElements().size())
    return emitOpError("needs ") << *shape.size << " elements for " << getType()
                                 << ", got " << getElements().size();
  // Every element must have exactly the element type; a different domain or width is not
  // converted.
  for (Value element : getElements())
    if (element.getType() != shape.element)
      return emitOpError("needs elements of type ")
             << shape.element << ", got " << element.getType();
  return success();
}

LogicalResult ConditionalOp::verify() {
  // Both regions must already contain a block, since front is called without a test.
  for (Region *region : {&getTrueRegion(), &getFalseRegion()}) {
    // The yield checks the type of its value against the result.
    Block &block = region->front();
    // The emptiness test comes first because back may not be called on an empty block.
    if (block.empty() || !isa<YieldOp>(block.back()))
      return emitOpError("needs each region to end in quarn.yield");
  }
  return success();
}
