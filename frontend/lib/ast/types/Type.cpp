//===- Type.cpp - Classification queries of types -------------------------===//

#include "slang/ast/symbols/VariableSymbols.h"
#include "slang/ast/types/AllTypes.h"

namespace slang::ast {

// Answers questions about a type by first resolving it to its canonical type, so an alias gives
// the same answer as the type it names. resolveCanonical follows the alias chain and stores the
// result in `canonical`, and the queries then test the kind or read fields of the resolved object.
// Integral types carry width, signedness and four-state flags fixed at construction, while
// unpacked types derive their four-state answer from their elements or fields. Queries that don't
// apply to a type return a neutral value such as 0, false or a null pointer, so callers must check
// the kind where that difference matters.
PredefinedIntegerType::PredefinedIntegerType(Kind integerKind, bool isSigned)
    : IntegralType(SymbolKind::PredefinedIntegerType, "", SourceLocation(),
                   getWidth(integerKind), isSigned,
                   isFourStateKind(integerKind)),
      integerKind(integerKind) {}

// The constructor passes this width to the IntegralType base, where getBitWidth later reads it.
// `integer` is 32 bits wide like `int`, and `time` is 64 like `longint`.
bitwidth_t PredefinedIntegerType::getWidth(Kind kind) {
  switch (kind) {
  case ShortInt:
    return 16;
  case Int:
  case Integer:
    return 32;
  case LongInt:
  case Time:
    return 64;
  case Byte:
    return 8;
  }
  // Reached only for a value outside the listed enumerators.
  return 32;
}

// Type::isIntegral rests on this list, so a new packed kind must be added here to count as
// integral. Enums are included, whatever their base type.
bool IntegralType::isKind(SymbolKind kind) {
  switch (kind) {
  case SymbolKind::ScalarType:
  case SymbolKind::PredefinedIntegerType:
  case SymbolKind::EnumType:
  case SymbolKind::PackedArrayType:
  case SymbolKind::PackedStructType:
  case SymbolKind::PackedUnionType:
    return true;
  default:
    return false;
  }
}

// Strips every packed dimension, resolving aliases at each step, and tests what is left. `logic
// [3:0][7:0]` and a plain `logic` both pass, while `int` and a packed array of structs do not.
bool IntegralType::isScalarVector() const {
  const Type *current = this;
  while (auto *array = current->as_if<PackedArrayType>())
    current = &array->elementType.getCanonicalType();
  return current->kind == SymbolKind::ScalarType;
}

// Lists the kinds that are told apart by kind alone here. ErrorType is among them, but the scalar
// and predefined integer types belong to IntegralType.
bool SimpleType::isKind(SymbolKind kind) {
  switch (kind) {
  case SymbolKind::VoidType:
  case SymbolKind::NullType:
  case SymbolKind::CHandleType:
  case SymbolKind::StringType:
  case SymbolKind::EventType:
  case SymbolKind::UnboundedType:
  case SymbolKind::TypeRefType:
  case SymbolKind::UntypedType:
  case SymbolKind::SequenceType:
  case SymbolKind::PropertyType:
  case SymbolKind::ErrorType:
    return true;
  default:
    return false;
  }
}

void Type::resolveCanonical() const {
  // A chain of aliases through forward typedefs could loop back to itself;
  // it is cut off and resolved to the error type.
  constexpr unsigned maxAliasChain = 1024;
  const Type *current = this;
  for (unsigned steps = 0; current->isAlias(); ++steps) {
    auto &alias = current->as<TypeAliasSymbol>();
    // An alias resolved earlier already holds the end of its chain, so the walk can stop here.
    if (alias.canonical) {
      current = alias.canonical;
      break;
    }
    // Up to 1024 aliases in a row resolve normally; if the type reached after 1024 steps is still
    // an alias, the result is the error type. Without this limit a cycle would never end.
    if (steps == maxAliasChain) {
      current = &alias.targetType.getErrorType();
      break;
    }
    current = &alias.targetType.getType();
  }
  // Only the type the call started from is updated; aliases passed on the way keep their own
  // `canonical` as it was. A type that is not an alias becomes its own canonical type.
  canonical = current;
}

// `shortreal` gives 32 and the other floating kinds 64. A result of 0 means the type has no width
// here, as for strings, classes and unpacked aggregates.
bitwidth_t Type::getBitWidth() const {
  const Type &type = getCanonicalType();
  if (auto *integral = type.as_if<IntegralType>())
    return integral->bitWidth;
  if (auto *floating = type.as_if<FloatingType>())
    return floating->floatKind == FloatingType::ShortReal ? 32 : 64;
  return 0;
}

bool Type::isSigned() const {
  const Type &type = getCanonicalType();
  if (auto *integral = type.as_if<IntegralType>())
    return integral->signedFlag;
  // Floating types count as signed; everything else that is not integral counts as unsigned.
  return type.isFloating();
}

bool Type::isFourState() const {
  const Type &type = getCanonicalType();
  if (auto *integral = type.as_if<IntegralType>())
    return integral->fourStateFlag;
  // Packed arrays have already returned through their own flag, so this serves unpacked arrays.
  // Only the element counts: the index type of an associative array has no influence.
  if (const Type *element = type.getArrayElementType())
    return element->isFourState();
  if (type.isUnpackedStruct() || type.isUnpackedUnion()) {
    // One four-state field makes the whole struct or union four-state. Nested aggregates are
    // covered because the field's type is asked the same question.
    for (const Symbol &member : type.scopeOrNull()->members()) {
      if (auto *field = member.as_if<FieldSymbol>();
          field && field->getType().isFourState())
        return true;
    }
  }
  return false;
}

bool Type::isIntegral() const {
  return IntegralType::isKind(getCanonicalType().kind);
}

// Stricter than isScalarVector on dimensions, but it admits predefined integers: `int` and `logic
// [7:0]` pass, `logic [3:0][7:0]` does not, because its element is another array. Enums and packed
// structs fail as well.
bool Type::isSimpleBitVector() const {
  const Type &type = getCanonicalType();
  if (type.kind == SymbolKind::ScalarType ||
      type.kind == SymbolKind::PredefinedIntegerType)
    return true;
  auto *array = type.as_if<PackedArrayType>();
  return array && array->elementType.getCanonicalType().isScalar();
}

bool Type::isScalar() const {
  return getCanonicalType().kind == SymbolKind::ScalarType;
}
bool Type::isPredefinedInteger() const {
  return getCanonicalType().kind == SymbolKind::PredefinedIntegerType;
}
bool Type::isFloating() const {
  return getCanonicalType().kind == SymbolKind::FloatingType;
}
bool Type::isEnum() const {
  return getCanonicalType().kind == SymbolKind::EnumType;
}
bool Type::isPackedArray() const {
  return getCanonicalType().kind == SymbolKind::PackedArrayType;
}
// A DPI open array is counted here whether or not its `isPacked` flag is set. TypePrinter has a
// narrower test of its own that leaves it out.
bool Type::isUnpackedArray() const {
  switch (getCanonicalType().kind) {
  case SymbolKind::FixedSizeUnpackedArrayType:
  case SymbolKind::DynamicArrayType:
  case SymbolKind::DPIOpenArrayType:
  case SymbolKind::AssociativeArrayType:
  case SymbolKind::QueueType:
    return true;
  default:
    return false;
  }
}
bool Type::isFixedSizeUnpackedArray() const {
  return getCanonicalType().kind == SymbolKind::FixedSizeUnpackedArrayType;
}
bool Type::isDynamicArray() const {
  return getCanonicalType().kind == SymbolKind::DynamicArrayType;
}
bool Type::isAssociativeArray() const {
  return getCanonicalType().kind == SymbolKind::AssociativeArrayType;
}
bool Type::isQueue() const {
  return getCanonicalType().kind == SymbolKind::QueueType;
}
// Covers packed and unpacked structs alike; use isUnpackedStruct where the packed form, which is
// also integral, must be kept out.
bool Type::isStruct() const {
  SymbolKind k = getCanonicalType().kind;
  return k == SymbolKind::PackedStructType ||
         k == SymbolKind::UnpackedStructType;
}
bool Type::isUnpackedStruct() const {
  return getCanonicalType().kind == SymbolKind::UnpackedStructType;
}
bool Type::isUnion() const {
  SymbolKind k = getCanonicalType().kind;
  return k == SymbolKind::PackedUnionType || k == SymbolKind::UnpackedUnionType;
}
bool Type::isUnpackedUnion() const {
  return getCanonicalType().kind == SymbolKind::UnpackedUnionType;
}
bool Type::isPackedStructOrUnion() const {
  SymbolKind k = getCanonicalType().kind;
  return k == SymbolKind::PackedStructType || k == SymbolKind::PackedUnionType;
}
bool Type::isClass() const {
  return getCanonicalType().kind == SymbolKind::ClassType;
}
bool Type::isString() const {
  return getCanonicalType().kind == SymbolKind::StringType;
}
bool Type::isCHandle() const {
  return getCanonicalType().kind == SymbolKind::CHandleType;
}
bool Type::isVoid() const {
  return getCanonicalType().kind == SymbolKind::VoidType;
}
bool Type::isNull() const {
  return getCanonicalType().kind == SymbolKind::NullType;
}
bool Type::isEvent() const {
  return getCanonicalType().kind == SymbolKind::EventType;
}
bool Type::isVirtualInterface() const {
  return getCanonicalType().kind == SymbolKind::VirtualInterfaceType;
}
bool Type::isCovergroup() const {
  return getCanonicalType().kind == SymbolKind::CovergroupType;
}
bool Type::isUnbounded() const {
  return getCanonicalType().kind == SymbolKind::UnboundedType;
}
bool Type::isTypeRefType() const {
  return getCanonicalType().kind == SymbolKind::TypeRefType;
}
bool Type::isUntyped() const {
  return getCanonicalType().kind == SymbolKind::UntypedType;
}
bool Type::isSequenceType() const {
  return getCanonicalType().kind == SymbolKind::SequenceType;
}
bool Type::isPropertyType() const {
  return getCanonicalType().kind == SymbolKind::PropertyType;
}
// Also true for an alias whose chain resolveCanonical cut off.
bool Type::isError() const {
  return getCanonicalType().kind == SymbolKind::ErrorType;
}

// Packed structs, unions and arrays are excluded, since they behave as integral values.
bool Type::isUnpackedAggregate() const {
  return isUnpackedArray() || isUnpackedStruct() || isUnpackedUnion();
}

ConstantRange Type::getFixedRange() const {
  const Type &type = getCanonicalType();
  // Must come before the IntegralType case, because packed arrays are integral too and would lose
  // their declared bounds: `logic [0:7]` has to give [0:7], not [7:0]. With several dimensions
  // only the outermost range is returned.
  if (auto *packed = type.as_if<PackedArrayType>())
    return packed->range;
  if (auto *unpacked = type.as_if<FixedSizeUnpackedArrayType>())
    return unpacked->range;
  if (auto *integral = type.as_if<IntegralType>())
    return ConstantRange(int32_t(integral->bitWidth) - 1, 0);
  // Dynamic arrays, queues and all other types without fixed bounds get the default range, so
  // check the kind before relying on the result.
  return ConstantRange();
}

// Peels off one dimension only. The element is returned as declared, not in canonical form, so an
// alias keeps its name; callers that need the underlying type must resolve it themselves. Types
// that are not arrays, including strings and `int`, give null.
const Type *Type::getArrayElementType() const {
  const Type &type = getCanonicalType();
  switch (type.kind) {
  case SymbolKind::PackedArrayType:
    return &type.as<PackedArrayType>().elementType;
  case SymbolKind::FixedSizeUnpackedArrayType:
    return &type.as<FixedSizeUnpackedArrayType>().elementType;
  case SymbolKind::DynamicArrayType:
    return &type.as<DynamicArrayType>().elementType;
  case SymbolKind::DPIOpenArrayType:
    return &type.as<DPIOpenArrayType>().elementType;
  case SymbolKind::AssociativeArrayType:
    return &type.as<AssociativeArrayType>().elementType;
  case SymbolKind::QueueType:
    return &type.as<QueueType>().elementType;
  default:
    return nullptr;
  }
}

// Null has two meanings: the type is not an associative array, or it is one with a wildcard index
// `[*]`. Callers that need to tell these apart must test isAssociativeArray first.
const Type *Type::getAssociativeIndexType() const {
  auto *assoc = getCanonicalType().as_if<AssociativeArrayType>();
  return assoc ? assoc->indexType : nullptr;
}

} // namespace slang::ast
