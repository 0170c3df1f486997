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
  addTypes<
#define GET_TYPEDEF_LIST
#include "quarn/QuarnTypes.cpp.inc"
      >();
}

//===----------------------------------------------------------------------===//
// Type classes and their queries
//===----------------------------------------------------------------------===//

bool UnpackedType::classof(Type type) {
  return isa<PackedType, RealType, ChandleType, StringType, EventType, RefType,
             UnpackedArrayType, OpenUnpackedArrayType, AssocArrayType,
             QueueType, UnpackedStructType, UnpackedUnionType, ClassHandleType>(
      type);
}

bool PackedType::classof(Type type) {
  return isa<IntType, TimeType, VoidType, ArrayType, OpenArrayType, StructType,
             UnionType>(type);
}

LogicalResult IntType::verify(function_ref<InFlightDiagnostic()> emitError,
                              unsigned width, Domain) {
  if (width > kMaxWidth)
    return emitError() << "integer width " << width << " exceeds the limit of "
                       << kMaxWidth << " bits";
  return success();
}

/// A bit count, or nothing when it exceeds the widest integer.
static std::optional<unsigned> fitBits(uint64_t bits) {
  if (bits > IntType::kMaxWidth)
    return std::nullopt;
  return static_cast<unsigned>(bits);
}

/// The bit size of a value type, or nothing when it is not fixed or larger
/// than the widest integer. Aggregates nest as deep as the types that were
/// built; the walk follows that nesting.
static std::optional<unsigned> bitSizeOf(Type type) {
  auto sumMembers =
      [](ArrayRef<StructLikeMember> members) -> std::optional<unsigned> {
    uint64_t total = 0;
    for (const StructLikeMember &member : members) {
      std::optional<unsigned> size = bitSizeOf(member.type);
      if (!size)
        return std::nullopt;
      total += *size;
    }
    return fitBits(total);
  };
  auto maxMember =
      [](ArrayRef<StructLikeMember> members) -> std::optional<unsigned> {
    unsigned largest = 0;
    for (const StructLikeMember &member : members) {
      std::optional<unsigned> size = bitSizeOf(member.type);
      if (!size)
        return std::nullopt;
      largest = std::max(largest, *size);
    }
    return largest;
  };
  auto times = [](unsigned count, Type element) -> std::optional<unsigned> {
    std::optional<unsigned> size = bitSizeOf(element);
    if (!size)
      return std::nullopt;
    return fitBits(static_cast<uint64_t>(count) * *size);
  };
  return TypeSwitch<Type, std::optional<unsigned>>(type)
      .Case([](IntType t) { return t.getWidth(); })
      .Case([](TimeType) { return 64u; })
      .Case([](VoidType) { return 0u; })
      .Case([](RealType t) { return static_cast<unsigned>(t.getWidth()); })
      .Case([&](ArrayType t) { return times(t.getSize(), t.getElementType()); })
      .Case([&](UnpackedArrayType t) {
        return times(t.getSize(), t.getElementType());
      })
      .Case<StructType, UnpackedStructType>(
          [&](auto t) { return sumMembers(t.getMembers()); })
      .Case<UnionType, UnpackedUnionType>(
          [&](auto t) { return maxMember(t.getMembers()); })
      .Default([](Type) { return std::nullopt; });
}

static bool isFourValued(Type type) {
  auto anyMember = [](ArrayRef<StructLikeMember> members) {
    return llvm::any_of(members, [](const StructLikeMember &member) {
      return isFourValued(member.type);
    });
  };
  return TypeSwitch<Type, bool>(type)
      .Case([](IntType t) { return t.isFourValued(); })
      .Case([](TimeType) { return true; })
      .Case<ArrayType, OpenArrayType, UnpackedArrayType, OpenUnpackedArrayType,
            QueueType, AssocArrayType>(
          [](auto t) { return isFourValued(t.getElementType()); })
      .Case<StructType, UnpackedStructType, UnionType, UnpackedUnionType>(
          [&](auto t) { return anyMember(t.getMembers()); })
      .Default([](Type) { return false; });
}

std::optional<unsigned> UnpackedType::getBitSize() const {
  return bitSizeOf(*this);
}

Domain UnpackedType::getDomain() const {
  return isFourValued(*this) ? Domain::FourValued : Domain::TwoValued;
}

IntType PackedType::getSimpleBitVector() const {
  if (auto intType = dyn_cast<IntType>(*this))
    return intType;
  std::optional<unsigned> size = getBitSize();
  if (!size)
    return {};
  return IntType::get(getContext(), *size, getDomain());
}

static bool holdsTime(Type type) {
  auto anyMember = [](ArrayRef<StructLikeMember> members) {
    return llvm::any_of(members, [](const StructLikeMember &member) {
      return holdsTime(member.type);
    });
  };
  return TypeSwitch<Type, bool>(type)
      .Case([](TimeType) { return true; })
      .Case<ArrayType, OpenArrayType>(
          [](auto t) { return holdsTime(t.getElementType()); })
      .Case<StructType, UnionType>(
          [&](auto t) { return anyMember(t.getMembers()); })
      .Default([](Type) { return false; });
}

bool PackedType::containsTimeType() const { return holdsTime(*this); }

//===----------------------------------------------------------------------===//
// Struct and union types
//===----------------------------------------------------------------------===//

/// Parses `<{name: type, ...}>`.
static ParseResult parseMembers(AsmParser &parser,
                                SmallVectorImpl<StructLikeMember> &members) {
  if (parser.parseLess() || parser.parseLBrace())
    return failure();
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
    if (!member.name)
      return emitError() << "member without a name";
    bool fits =
        packed ? isa<PackedType>(member.type) : isa<UnpackedType>(member.type);
    if (!fits)
      return emitError() << "member '" << member.name.getValue()
                         << "' has type " << member.type << ", expected "
                         << (packed ? "a packed" : "a value") << " type";
  }
  return success();
}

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
  if (keyword.size() < 2)
    return std::nullopt;
  char kind = keyword.front();
  unsigned width;
  if (keyword.drop_front().getAsInteger(10, width))
    return std::nullopt;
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
  SMLoc loc = parser.getCurrentLocation();
  StringRef mnemonic;
  Type type;
  OptionalParseResult result = generatedTypeParser(parser, &mnemonic, type);
  if (result.has_value())
    return type;
  if (std::optional<Type> shortType = parseShortType(parser, mnemonic))
    return *shortType;
  parser.emitError(loc, "unknown quarn type '") << mnemonic << "'";
  return {};
}

void QuarnDialect::printType(Type type, DialectAsmPrinter &printer) const {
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
