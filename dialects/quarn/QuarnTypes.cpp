//===- QuarnTypes.cpp - Types of the quarn dialect ------------------------===//

#include "quarn/QuarnTypes.h"
#include "quarn/QuarnDialect.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/DialectImplementation.h"
#include "llvm/ADT/STLExtras.h"
#include "llvm/ADT/TypeSwitch.h"

using namespace mlir;
using namespace quarn;

#define GET_TYPEDEF_CLASSES
#include "quarn/QuarnTypes.cpp.inc"

void QuarnDialect::registerTypes() {
  // The include expands to the comma-separated list of type classes. Registration needs their full
  // definitions, which the include above supplies.
  addTypes<
#define GET_TYPEDEF_LIST
#include "quarn/QuarnTypes.cpp.inc"
      >();
}

//===----------------------------------------------------------------------===//
// Type classes and their queries
//===----------------------------------------------------------------------===//

bool UnpackedType::classof(Type type) {
  // Decides what `isa<UnpackedType>` accepts. `PackedType` brings in its own list, so each packed
  // type also counts as unpacked. A new type missing here would be refused by `verifyMembers` as a
  // member.
  return isa<PackedType, RealType, ChandleType, StringType, EventType, RefType,
             UnpackedArrayType, OpenUnpackedArrayType, AssocArrayType,
             QueueType, UnpackedStructType, UnpackedUnionType, ClassHandleType>(
      type);
}

bool PackedType::classof(Type type) {
  // A type added here is also accepted inside packed structs and unions, so the helpers that walk
  // packed types, such as `holdsTime`, must know how to look into it.
  return isa<IntType, TimeType, VoidType, ArrayType, OpenArrayType, StructType,
             UnionType>(type);
}

LogicalResult IntType::verify(function_ref<InFlightDiagnostic()> emitError,
                              unsigned width, Domain) {
  // Only the upper limit is enforced, so a width of zero passes. The domain does not affect
  // validity.
  if (width > kMaxWidth)
    return emitError() << "integer width " << width << " exceeds the limit of "
                       << kMaxWidth << " bits";
  return success();
}

/// A bit count, or nothing when it exceeds the widest integer.
static std::optional<unsigned> fitBits(uint64_t bits) {
  // The count arrives in 64 bits so that the limit is tested before narrowing; an oversized value
  // would otherwise wrap to a small, plausible one.
  if (bits > IntType::kMaxWidth)
    return std::nullopt;
  return static_cast<unsigned>(bits);
}

static ArrayRef<StructLikeMember> membersOf(Type type) {
  // Types without members give an empty list, so callers can loop over the result without testing
  // the kind first. The list points into the type's own storage and needs no copy.
  return TypeSwitch<Type, ArrayRef<StructLikeMember>>(type)
      .Case<StructType, UnionType, UnpackedStructType, UnpackedUnionType>(
          [](auto t) { return t.getMembers(); })
      .Default([](Type) { return ArrayRef<StructLikeMember>(); });
}

/// The types whose sizes make up the size of `type`.
static SmallVector<Type> sizeOperands(Type type) {
  // Must list each type that `combineSize` looks up. Types of no fixed size, such as queues and
  // open arrays, yield nothing here and are treated as leaves.
  SmallVector<Type> operands;
  if (auto array = dyn_cast<ArrayType>(type))
    operands.push_back(array.getElementType());
  else if (auto array = dyn_cast<UnpackedArrayType>(type))
    operands.push_back(array.getElementType());
  for (const StructLikeMember &member : membersOf(type))
    operands.push_back(member.type);
  return operands;
}

/// The size of `type` from the sizes of its `sizeOperands`.
static std::optional<unsigned>
combineSize(Type type, const DenseMap<Type, std::optional<unsigned>> &sizes) {
  // An operand that is absent from the map looks the same as one without a fixed size, so operands
  // have to be sized before the type that contains them.
  auto of = [&](Type operand) { return sizes.lookup(operand); };
  auto times = [&](unsigned count, Type element) -> std::optional<unsigned> {
    std::optional<unsigned> size = of(element);
    if (!size)
      return std::nullopt;
    // Widening comes before the multiplication: 65536 elements of 65536 bits make 2^32, which
    // would wrap to 0 in 32 bits and pass the limit. An element without a size has already ended
    // the computation, even for a count of zero.
    return fitBits(static_cast<uint64_t>(count) * *size);
  };
  // Structs add up their members while unions take the largest: `i8` and `l4` give 12 bits in a
  // struct and 8 in a union. Without members the size is 0, and one unsized member leaves the
  // whole without a size.
  auto members = [&](bool sum) -> std::optional<unsigned> {
    uint64_t total = 0;
    for (const StructLikeMember &member : membersOf(type)) {
      std::optional<unsigned> size = of(member.type);
      if (!size)
        return std::nullopt;
      total = sum ? total + *size : std::max<uint64_t>(total, *size);
    }
    return fitBits(total);
  };
  return TypeSwitch<Type, std::optional<unsigned>>(type)
      .Case([](IntType t) { return t.getWidth(); })
      .Case([](TimeType) { return 64u; })
      .Case([](VoidType) { return 0u; })
      .Case([](RealType t) { return static_cast<unsigned>(t.getWidth()); })
      .Case<ArrayType, UnpackedArrayType>(
          [&](auto t) { return times(t.getSize(), t.getElementType()); })
      .Case<StructType, UnpackedStructType>([&](auto) { return members(true); })
      .Case<UnionType, UnpackedUnionType>([&](auto) { return members(false); })
      .Default([](Type) { return std::nullopt; });
}

/// The bit size of a value type, or nothing when it is not fixed or larger
/// than the widest integer. Aggregates nest as deep as the input made them,
/// so the walk keeps its own stack instead of recursing.
static std::optional<unsigned> bitSizeOf(Type root) {
  DenseMap<Type, std::optional<unsigned>> sizes;
  // The flag tells whether a type's operands have been handled. An array of four `i8` is pushed
  // again with the flag set, below its element; `i8` is sized to 8 first, then the array comes
  // back and gets 32.
  SmallVector<std::pair<Type, bool>> stack{{root, false}};
  while (!stack.empty()) {
    auto [type, operandsDone] = stack.pop_back_val();
    // A type used by several members can be on the stack more than once before it is sized; the
    // later entries are dropped here.
    if (sizes.count(type))
      continue;
    SmallVector<Type> operands = sizeOperands(type);
    if (!operandsDone && !operands.empty()) {
      stack.push_back({type, true});
      for (Type operand : operands)
        if (!sizes.count(operand))
          stack.push_back({operand, false});
      continue;
    }
    // The right side is evaluated before `sizes[type]` inserts its entry. A type without a size is
    // stored too, so it is not walked again.
    sizes[type] = combineSize(type, sizes);
  }
  return sizes.lookup(root);
}

/// True when `root` or a type inside it, as `inner` lists them, satisfies
/// `pred`. The walk keeps its own stack instead of recursing.
static bool anyInside(Type root, function_ref<bool(Type)> pred,
                      function_ref<void(Type, SmallVectorImpl<Type> &)> inner) {
  llvm::SmallPtrSet<Type, 8> seen;
  SmallVector<Type> stack{root};
  while (!stack.empty()) {
    Type type = stack.pop_back_val();
    // Types are uniqued, so a type nested in many places is examined once, which keeps heavily
    // shared aggregates cheap.
    if (!seen.insert(type).second)
      continue;
    if (pred(type))
      return true;
    // `inner` appends to the walk's own stack and must leave the entries already there alone.
    inner(type, stack);
  }
  return false;
}

static bool isFourValued(Type type) {
  return anyInside(
      type,
      [](Type t) {
        if (auto intType = dyn_cast<IntType>(t))
          return intType.isFourValued();
        // Time counts as four-valued although it carries no domain of its own.
        return isa<TimeType>(t);
      },
      [](Type t, SmallVectorImpl<Type> &inner) {
        // Containers without a fixed size are searched too, unlike in `sizeOperands`. An
        // associative array contributes its element type only, and references and class handles
        // are not looked into.
        TypeSwitch<Type>(t)
            .Case<ArrayType, OpenArrayType, UnpackedArrayType,
                  OpenUnpackedArrayType, QueueType, AssocArrayType>(
                [&](auto t) { inner.push_back(t.getElementType()); });
        for (const StructLikeMember &member : membersOf(t))
          inner.push_back(member.type);
      });
}

std::optional<unsigned> UnpackedType::getBitSize() const {
  return bitSizeOf(*this);
}

Domain UnpackedType::getDomain() const {
  // One four-valued part is enough: a struct of `i32` and `l1` is four-valued as a whole.
  return isFourValued(*this) ? Domain::FourValued : Domain::TwoValued;
}

// Flattens a packed type to one integer of the same size and domain: a struct of `i8` and `l4`
// becomes `l12`. The result is null when the size is not fixed, as for an open array, so callers
// must test it.
IntType PackedType::getSimpleBitVector() const {
  if (auto intType = dyn_cast<IntType>(*this))
    return intType;
  std::optional<unsigned> size = getBitSize();
  if (!size)
    return {};
  return IntType::get(getContext(), *size, getDomain());
}

/// Looks through packed aggregates only: nothing unpacked is inside a packed
/// type.
static bool holdsTime(Type type) {
  return anyInside(
      type, [](Type t) { return isa<TimeType>(t); },
      [](Type t, SmallVectorImpl<Type> &inner) {
        TypeSwitch<Type>(t).Case<ArrayType, OpenArrayType>(
            [&](auto t) { inner.push_back(t.getElementType()); });
        // Members are asked for only on packed aggregates; `isFourValued` needs no such test
        // because it covers the unpacked ones as well.
        if (isa<StructType, UnionType>(t))
          for (const StructLikeMember &member : membersOf(t))
            inner.push_back(member.type);
      });
}

// The type itself is tested too, so this is true for a plain time type.
bool PackedType::containsTimeType() const { return holdsTime(*this); }

//===----------------------------------------------------------------------===//
// Struct and union types
//===----------------------------------------------------------------------===//

/// Parses `<{name: type, ...}>`.
static ParseResult parseMembers(AsmParser &parser,
                                SmallVectorImpl<StructLikeMember> &members) {
  if (parser.parseLess() || parser.parseLBrace())
    return failure();
  // A `ParseResult` is true on failure, so this branch runs when no closing brace follows. `<{}>`
  // skips it and gives an empty list; the list parser below requires at least one member.
  if (parser.parseOptionalRBrace()) {
    auto parseMember = [&]() -> ParseResult {
      std::string name;
      Type type;
      if (parser.parseKeywordOrString(&name) || parser.parseColon() ||
          parser.parseType(type))
        return failure();
      members.push_back({StringAttr::get(parser.getContext(), name), type});
      return success();
    };
    if (parser.parseCommaSeparatedList(parseMember) || parser.parseRBrace())
      return failure();
  }
  return parser.parseGreater();
}

static void printMembers(AsmPrinter &printer,
                         ArrayRef<StructLikeMember> members) {
  printer << "<{";
  llvm::interleaveComma(members, printer, [&](const StructLikeMember &member) {
    // Names that are not plain keywords are quoted, which is the form `parseKeywordOrString` reads
    // back.
    printer.printKeywordOrString(member.name.getValue());
    printer << ": " << member.type;
  });
  printer << "}>";
}

/// Members need a name and a value type; packed aggregates only hold packed
/// members.
static LogicalResult verifyMembers(function_ref<InFlightDiagnostic()> emitError,
                                   ArrayRef<StructLikeMember> members,
                                   bool packed) {
  for (const StructLikeMember &member : members) {
    // Tested first because the diagnostic below reads the name.
    if (!member.name)
      return emitError() << "member without a name";
    // A string member is therefore fine in an unpacked struct but rejected in a packed one.
    bool fits =
        packed ? isa<PackedType>(member.type) : isa<UnpackedType>(member.type);
    if (!fits)
      return emitError() << "member '" << member.name.getValue()
                         << "' has type " << member.type << ", expected "
                         << (packed ? "a packed" : "a value") << " type";
  }
  return success();
}

// Defines parsing, printing and verification for one member type. `getChecked` runs the `verify`
// defined here, so bad members in the text end in a diagnostic and a null type. `PACKED` is the
// only difference between the kinds.
#define QUARN_MEMBER_TYPE(CLASS, PACKED)                                       \
  Type CLASS::parse(AsmParser &parser) {                                       \
    SmallVector<StructLikeMember> members;                                     \
    if (parseMembers(parser, members))                                         \
      return {};                                                               \
    return parser.getChecked<CLASS>(parser.getContext(), members);             \
  }                                                                            \
  void CLASS::print(AsmPrinter &printer) const {                               \
    printMembers(printer, getMembers());                                       \
  }                                                                            \
  LogicalResult CLASS::verify(function_ref<InFlightDiagnostic()> emitError,    \
                              ArrayRef<StructLikeMember> members) {            \
    return verifyMembers(emitError, members, PACKED);                          \
  }

QUARN_MEMBER_TYPE(StructType, true)
QUARN_MEMBER_TYPE(UnionType, true)
QUARN_MEMBER_TYPE(UnpackedStructType, false)
QUARN_MEMBER_TYPE(UnpackedUnionType, false)

#undef QUARN_MEMBER_TYPE

//===----------------------------------------------------------------------===//
// The dialect's type parser and printer
//===----------------------------------------------------------------------===//

/// Integers are written `i<width>` (two-valued) or `l<width>` (four-valued),
/// reals `f32` and `f64`. Returns nothing when `keyword` is none of these,
/// and a null type after a diagnostic when the width is out of range.
static std::optional<Type> parseShortType(DialectAsmParser &parser,
                                          StringRef keyword) {
  MLIRContext *context = parser.getContext();
  // A letter and at least one digit are needed.
  if (keyword.size() < 2)
    return std::nullopt;
  char kind = keyword.front();
  unsigned width;
  // `getAsInteger` returns true on failure, which includes trailing letters and numbers too large
  // for `unsigned`. `l8` leaves 8, while a word such as `int` leaves `nt` and is no short type.
  if (keyword.drop_front().getAsInteger(10, width))
    return std::nullopt;
  // A width above the limit yields a null type inside a filled optional. `parseType` then returns
  // it as it is and does not add a second error.
  if (kind == 'i' || kind == 'l')
    return parser.getChecked<IntType>(
        context, width, kind == 'l' ? Domain::FourValued : Domain::TwoValued);
  if (kind == 'f' && width == 32)
    return RealType::get(context, RealWidth::f32);
  if (kind == 'f' && width == 64)
    return RealType::get(context, RealWidth::f64);
  return std::nullopt;
}

Type QuarnDialect::parseType(DialectAsmParser &parser) const {
  // Taken before anything is consumed, so the error below points at the type's name.
  SMLoc loc = parser.getCurrentLocation();
  StringRef mnemonic;
  Type type;
  OptionalParseResult result = generatedTypeParser(parser, &mnemonic, type);
  // A value means that the generated parser recognised the mnemonic, even if the rest failed to
  // parse; `type` is then null and the error already reported. Only an unrecognised word goes on
  // to the short forms.
  if (result.has_value())
    return type;
  if (std::optional<Type> shortType = parseShortType(parser, mnemonic))
    return *shortType;
  parser.emitError(loc, "unknown quarn type '") << mnemonic << "'";
  return {};
}

void QuarnDialect::printType(Type type, DialectAsmPrinter &printer) const {
  // Integers and reals are handled before the generated printer because their text has to be what
  // `parseShortType` reads: a four-valued integer of width 8 prints as `l8`.
  if (auto intType = dyn_cast<IntType>(type)) {
    printer << (intType.isFourValued() ? 'l' : 'i') << intType.getWidth();
    return;
  }
  if (auto realType = dyn_cast<RealType>(type)) {
    printer << 'f' << static_cast<unsigned>(realType.getWidth());
    return;
  }
  if (failed(generatedTypePrinter(type, printer)))
    llvm_unreachable("every quarn type has a printer");
}
