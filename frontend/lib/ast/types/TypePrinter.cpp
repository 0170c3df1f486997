//===- TypePrinter.cpp - The printed form of types ------------------------===//
//
// Types print as users write them, compacted: packed dimensions follow the
// element (`logic[7:0]`), unpacked dimensions follow a `$` (`int$[0:7]`),
// and anonymous aggregates print their bodies.
//
//===----------------------------------------------------------------------===//

#include "slang/ast/symbols/InstanceSymbols.h"
#include "slang/ast/symbols/MemberSymbols.h"
#include "slang/ast/symbols/VariableSymbols.h"
#include "slang/ast/types/AllTypes.h"

#include <string>

namespace slang::ast {

namespace {

// Builds the text of a type by recursive descent, with every step appending to one shared buffer.
// Dispatch is on the type's own kind, not its canonical kind, so an alias prints as its name and
// the walk stops there. Array printers first walk to the innermost element, print it, and then go
// over the dimensions again from the outside in, which keeps the ranges in declaration order.
// Aggregates print their fields through the same entry point, so nested types expand in place.
// Type::toString uses a fresh printer for each call and takes its buffer.
class TypePrinter {
public:
  std::string buffer;

  void print(const Type &type) {
    switch (type.kind) {
    case SymbolKind::ScalarType:
      printScalar(type.as<ScalarType>());
      return;
    case SymbolKind::PredefinedIntegerType:
      printPredefined(type.as<PredefinedIntegerType>());
      return;
    case SymbolKind::FloatingType:
      printFloating(type.as<FloatingType>());
      return;
    case SymbolKind::PackedArrayType:
      printPackedArray(type.as<PackedArrayType>());
      return;
    case SymbolKind::FixedSizeUnpackedArrayType:
    case SymbolKind::DynamicArrayType:
    case SymbolKind::AssociativeArrayType:
    case SymbolKind::QueueType:
      printUnpackedArray(type);
      return;
    case SymbolKind::DPIOpenArrayType:
      printDPIOpenArray(type.as<DPIOpenArrayType>());
      return;
    case SymbolKind::PackedStructType:
      // Signing follows the keyword, giving `struct packed signed{...}`. The unpacked forms below
      // pass an empty string, as they have no signing to show.
      printAggregate("struct packed",
                     type.as<PackedStructType>().signedFlag ? " signed" : "",
                     type.as<PackedStructType>());
      return;
    case SymbolKind::UnpackedStructType:
      printAggregate("struct", "", type.as<UnpackedStructType>());
      return;
    case SymbolKind::PackedUnionType: {
      auto &u = type.as<PackedUnionType>();
      // The qualifiers are added in a fixed order, so a tagged signed union starts with `union
      // tagged packed signed{`.
      std::string keyword = "union";
      if (u.isSoft)
        keyword += " soft";
      if (u.isTagged)
        keyword += " tagged";
      keyword += " packed";
      printAggregate(keyword, u.signedFlag ? " signed" : "", u);
      return;
    }
    case SymbolKind::UnpackedUnionType: {
      auto &u = type.as<UnpackedUnionType>();
      printAggregate(u.isTagged ? "union tagged" : "union", "", u);
      return;
    }
    case SymbolKind::EnumType:
      printEnum(type.as<EnumType>());
      return;
    case SymbolKind::VirtualInterfaceType: {
      auto &vi = type.as<VirtualInterfaceType>();
      buffer += "virtual ";
      buffer += vi.iface.getDefinition().name;
      // Without a modport only the interface's definition name follows `virtual`; with one the
      // result has the form `virtual bus.master`.
      if (vi.modport) {
        buffer += '.';
        buffer += vi.modport->name;
      }
      return;
    }
    case SymbolKind::VoidType:
      buffer += "void";
      return;
    case SymbolKind::NullType:
      buffer += "null";
      return;
    case SymbolKind::CHandleType:
      buffer += "chandle";
      return;
    case SymbolKind::StringType:
      buffer += "string";
      return;
    case SymbolKind::EventType:
      buffer += "event";
      return;
    case SymbolKind::UnboundedType:
      buffer += "$";
      return;
    case SymbolKind::TypeRefType:
      buffer += "type reference";
      return;
    case SymbolKind::UntypedType:
      buffer += "untyped";
      return;
    case SymbolKind::SequenceType:
      buffer += "sequence";
      return;
    case SymbolKind::PropertyType:
      buffer += "property";
      return;
    case SymbolKind::ErrorType:
      buffer += "<error>";
      return;
    default:
      // Named types: aliases, classes, covergroups, net types.
      buffer += type.name;
      return;
    }
  }

private:
  void printScalar(const ScalarType &type) {
    switch (type.scalarKind) {
    case ScalarType::Bit:
      buffer += "bit";
      break;
    case ScalarType::Logic:
      buffer += "logic";
      break;
    case ScalarType::Reg:
      buffer += "reg";
      break;
    }
    // Scalars are unsigned by default, so only the signed case is spelled out.
    if (type.signedFlag)
      buffer += " signed";
  }

  void printPredefined(const PredefinedIntegerType &type) {
    // Indexed directly by `integerKind`, so the order here must match the enumerators of
    // PredefinedIntegerType::Kind. Adding or moving a kind means changing this table as well.
    static constexpr std::string_view keywords[] = {
        "shortint", "int", "longint", "byte", "integer", "time"};
    buffer += keywords[type.integerKind];
    // Signing is printed only where it differs from the keyword's default: a signed `int` prints
    // as `int`, an unsigned one as `int unsigned`.
    if (type.signedFlag !=
        PredefinedIntegerType::isDefaultSigned(type.integerKind))
      buffer += type.signedFlag ? " signed" : " unsigned";
  }

  void printFloating(const FloatingType &type) {
    // Indexed by `floatKind`, so it has to stay in step with that enumeration too.
    static constexpr std::string_view keywords[] = {"real", "shortreal",
                                                    "realtime"};
    buffer += keywords[type.floatKind];
  }

  // Bounds are printed as declared, without reordering, so `[7:0]` and `[0:7]` stay distinct.
  void printRange(ConstantRange range) {
    buffer += '[';
    buffer += std::to_string(range.left);
    buffer += ':';
    buffer += std::to_string(range.right);
    buffer += ']';
  }

  void printPackedArray(const PackedArrayType &type) {
    // Anonymous nested packed dimensions print after one element name.
    const Type *element = &type.elementType;
    while (auto *inner = element->as_if<PackedArrayType>())
      element = &inner->elementType;
    print(*element);
    // A signed element has already shown its signing, or carries it behind an alias name, so the
    // word is added only when the array is signed and the element is not. A signed vector of plain
    // `logic` prints as `logic signed[7:0]`.
    if (type.signedFlag && !element->isSigned())
      buffer += " signed";
    // Starts again at the outermost array: `logic [3:0][7:0]` prints `logic`, then `[3:0]`, then
    // `[7:0]`. The walk ends at the same element as the one above, so a named packed element keeps
    // its own dimensions hidden behind its name.
    for (const Type *dim = &type; auto *array = dim->as_if<PackedArrayType>();
         dim = &array->elementType)
      printRange(array->range);
  }

  // Type::isUnpackedArray would not do here: it looks through aliases, which would expand a named
  // array type, and it accepts DPI open arrays, which have their own printer.
  static bool isUnpackedDimension(const Type &type) {
    switch (type.kind) {
    case SymbolKind::FixedSizeUnpackedArrayType:
    case SymbolKind::DynamicArrayType:
    case SymbolKind::AssociativeArrayType:
    case SymbolKind::QueueType:
      return true;
    default:
      return false;
    }
  }

  void printUnpackedArray(const Type &type) {
    const Type *element = &type;
    // getArrayElementType returns a pointer for each kind that isUnpackedDimension accepts, so the
    // dereference in this loop and the next cannot meet null.
    while (isUnpackedDimension(*element))
      element = element->getArrayElementType();
    print(*element);
    // One `$` separates the element from all the unpacked dimensions: a fixed array [0:1] of
    // dynamic arrays of `int` prints as `int$[0:1][]`.
    buffer += '$';
    for (const Type *dim = &type; isUnpackedDimension(*dim);
         dim = dim->getArrayElementType()) {
      switch (dim->kind) {
      case SymbolKind::FixedSizeUnpackedArrayType:
        printRange(dim->as<FixedSizeUnpackedArrayType>().range);
        break;
      case SymbolKind::DynamicArrayType:
        buffer += "[]";
        break;
      case SymbolKind::AssociativeArrayType:
        // A null index type is the wildcard form. Otherwise the index is printed in full between
        // the brackets, as in `int$[string]`.
        if (const Type *index = dim->as<AssociativeArrayType>().indexType) {
          buffer += '[';
          print(*index);
          buffer += ']';
        } else {
          buffer += "[*]";
        }
        break;
      default: {
        auto &queue = dim->as<QueueType>();
        buffer += "[$";
        // An unbounded queue prints as `[$]`, one with a maximum bound of 7 as `[$:7]`.
        if (queue.isBounded())
          buffer += ":" + std::to_string(queue.maxBound);
        buffer += ']';
        break;
      }
      }
    }
  }

  // The `$` marks the dimension as unpacked, so an open array of `int` prints as `int$[]`, while a
  // packed one of `logic` prints as `logic[]`.
  void printDPIOpenArray(const DPIOpenArrayType &type) {
    print(type.elementType);
    buffer += type.isPacked ? "[]" : "$[]";
  }

  // Lists each name with its value, separated by commas. The base type is not printed, so enums
  // that differ only in that can look alike apart from how their values are formatted.
  void printEnum(const EnumType &type) {
    buffer += "enum{";
    bool first = true;
    for (const EnumValueSymbol &value : type.values()) {
      if (!first)
        buffer += ',';
      first = false;
      buffer += value.name;
      buffer += '=';
      buffer += value.getValue().toString();
    }
    buffer += '}';
  }

  void printAggregate(std::string_view keyword, std::string_view signing,
                      const Scope &scope) {
    buffer += keyword;
    buffer += signing;
    buffer += '{';
    for (const Symbol &member : scope.members()) {
      // Members of the scope that are not fields are skipped. Every field ends in a semicolon,
      // including the last, as in `struct{int a;logic[7:0] b;}`.
      if (auto *field = member.as_if<FieldSymbol>()) {
        print(field->getType());
        buffer += ' ';
        buffer += field->name;
        buffer += ';';
      }
    }
    buffer += '}';
  }
};

} // namespace

// Passes the type itself and not its canonical type, which is what lets a typedef appear under its
// name.
std::string Type::toString() const {
  TypePrinter printer;
  printer.print(*this);
  // A member of a local object is not moved implicitly on return, so std::move is needed to avoid
  // copying the string.
  return std::move(printer.buffer);
}

} // namespace slang::ast
