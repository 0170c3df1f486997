//===- QuarnExprOps.td - quarn expression operations -------*- tablegen -*-===//
//
// The value-level operations of the quarn dialect: integer, real and handle
// arithmetic and comparisons, conversions, aggregates, dynamic containers,
// strings, format strings and the built-in tasks and functions.
//
// Integer operations carry no signedness: signed and unsigned forms are
// distinct operations. Operands of one operation may differ in domain; a
// result is four-valued when an operand that decides it is four-valued.
//
//===----------------------------------------------------------------------===//

#ifndef QUARN_EXPR_OPS_TD
#define QUARN_EXPR_OPS_TD

include "mlir/Interfaces/InferTypeOpInterface.td"
include "mlir/Interfaces/SideEffectInterfaces.td"

//===----------------------------------------------------------------------===//
// Type constraints
//===----------------------------------------------------------------------===//

class QE_TypeIs<string cls, string summary>
    : Type<CPred<"::llvm::isa<::quarn::" # cls # ">($_self)">, summary>;

def QE_Int : QE_TypeIs<"IntType", "quarn integer">;
def QE_Real : QE_TypeIs<"RealType", "quarn real">;
def QE_Queue : QE_TypeIs<"QueueType", "quarn queue">;
def QE_UArray : QE_TypeIs<"UnpackedArrayType", "quarn unpacked array">;
def QE_OpenUArray
    : QE_TypeIs<"OpenUnpackedArrayType", "quarn dynamic array">;
def QE_AssocArray : QE_TypeIs<"AssocArrayType", "quarn associative array">;
def QE_Ref : QE_TypeIs<"RefType", "quarn reference">;
def QE_Packed : QE_TypeIs<"PackedType", "quarn packed type">;
def QE_Unpacked : QE_TypeIs<"UnpackedType", "quarn value type">;
def QE_Handle
    : Type<CPred<"::llvm::isa<::quarn::ClassHandleType, ::quarn::ChandleType,"
                 " ::quarn::NullType, ::quarn::EventType>($_self)">,
           "quarn class handle, chandle or null">;
def QE_Struct
    : Type<CPred<"::llvm::isa<::quarn::StructType,"
                 " ::quarn::UnpackedStructType>($_self)">,
           "quarn struct">;
def QE_Union
    : Type<CPred<"::llvm::isa<::quarn::UnionType,"
                 " ::quarn::UnpackedUnionType>($_self)">,
           "quarn union">;
def QE_FixedArray
    : Type<CPred<"::llvm::isa<::quarn::ArrayType,"
                 " ::quarn::UnpackedArrayType>($_self)">,
           "quarn fixed-size array">;

def QE_Bit
    : Type<And<[QE_Int.predicate,
                CPred<"::llvm::cast<::quarn::IntType>($_self).getWidth() == 1">]>,
           "1-bit quarn integer">;
def QE_TwoValuedInt
    : Type<And<[QE_Int.predicate,
                CPred<"::llvm::cast<::quarn::IntType>($_self).getDomain() == "
                      "::quarn::Domain::TwoValued">]>,
           "two-valued quarn integer">;
def QE_Int64 : Type<And<[QE_Int.predicate,
                         CPred<"::llvm::cast<::quarn::IntType>($_self)"
                               ".getWidth() == 64">]>,
                    "64-bit quarn integer">;

class QE_RefTo<string cls, string summary>
    : Type<And<[QE_Ref.predicate,
                CPred<"::llvm::isa<::quarn::" # cls # ">(::llvm::cast<"
                      "::quarn::RefType>($_self).getNestedType())">]>,
           "reference to " # summary>;
def QE_QueueRef : QE_RefTo<"QueueType", "a quarn queue">;
def QE_AssocArrayRef : QE_RefTo<"AssocArrayType", "a quarn associative array">;
def QE_StringRef : QE_RefTo<"StringType", "a quarn string">;

// A quarn integer of fixed width and domain, so that builders and the parser
// need no result type.
class QE_FixedInt<int width, string domain>
    : Type<And<[QE_Int.predicate,
                CPred<"::llvm::cast<::quarn::IntType>($_self) == "
                      "::quarn::IntType::get($_self.getContext(), " # width #
                      ", ::quarn::Domain::" # domain # ")">]>,
           width # "-bit " # !if(!eq(domain, "TwoValued"), "two", "four") #
           "-valued quarn integer">,
      BuildableType<"::quarn::IntType::get($_builder.getContext(), " # width #
                    ", ::quarn::Domain::" # domain # ")">;
def QE_Bit2 : QE_FixedInt<1, "TwoValued">;
def QE_Int8Two : QE_FixedInt<8, "TwoValued">;
def QE_Int32Two : QE_FixedInt<32, "TwoValued">;
def QE_Int64Two : QE_FixedInt<64, "TwoValued">;
def QE_Int64Four : QE_FixedInt<64, "FourValued">;

class QE_Buildable<string cls, string summary>
    : QE_TypeIs<cls, summary>,
      BuildableType<"::quarn::" # cls # "::get($_builder.getContext())">;
// The types without parameters need not be spelled out in the assembly.
def QE_String
    : QE_Buildable<"StringType", "quarn string">;
def QE_FormatString
    : QE_Buildable<"FormatStringType", "quarn format string">;
def QE_Time
    : QE_Buildable<"TimeType", "quarn time">;
class QE_FixedReal<string width>
    : Type<And<[QE_Real.predicate,
                CPred<"::llvm::cast<::quarn::RealType>($_self).getWidth() == "
                      "::quarn::RealWidth::f" # width>]>,
           width # "-bit quarn real">,
      BuildableType<"::quarn::RealType::get($_builder.getContext(), "
                    "::quarn::RealWidth::f" # width # ")">;
def QE_Real32 : QE_FixedReal<"32">;
def QE_Real64 : QE_FixedReal<"64">;

//===----------------------------------------------------------------------===//
// Shared operation shapes
//===----------------------------------------------------------------------===//

class QE_Op<string mnemonic, list<Trait> traits = []>
    : QuarnOp<mnemonic, traits>;

// An integer operation over two operands. `resultWidth` and `resultDomain`
// are C++ expressions over the operand types `lhs` and `rhs`.
class QE_IntBinary<string mnemonic, string resultWidth, string resultDomain,
                   list<Trait> traits = []>
    : QE_Op<mnemonic, traits # [Pure, InferTypeOpAdaptor]> {
  let arguments = (ins QE_Int:$lhs, QE_Int:$rhs);
  let results = (outs QE_Int:$result);
  let assemblyFormat = "$lhs `,` $rhs attr-dict `:` type($lhs) `,` type($rhs)";
  let extraClassDefinition = [{
    ::llvm::LogicalResult $cppClass::inferReturnTypes(
        ::mlir::MLIRContext *context, std::optional<::mlir::Location>,
        Adaptor adaptor, ::llvm::SmallVectorImpl<::mlir::Type> &inferred) {
      auto lhs = ::llvm::dyn_cast<::quarn::IntType>(adaptor.getLhs().getType());
      auto rhs = ::llvm::dyn_cast<::quarn::IntType>(adaptor.getRhs().getType());
      // Operands of other types are rejected by the operand constraints.
      if (!lhs || !rhs) {
        inferred.push_back(adaptor.getLhs().getType());
        return ::mlir::success();
      }
      inferred.push_back(::quarn::IntType::get(context, }] # resultWidth #
      [{, }] # resultDomain # [{));
      return ::mlir::success();
    }
  }];
}

defvar QE_JoinedDomain = "lhs.isFourValued() || rhs.isFourValued() ? "
                         "::quarn::Domain::FourValued : "
                         "::quarn::Domain::TwoValued";

// Arithmetic keeps the common width of its operands; `verify` checks that
// the widths agree.
class QE_IntArith<string mnemonic, list<Trait> traits = []>
    : QE_IntBinary<mnemonic, "lhs.getWidth()", QE_JoinedDomain,
                   traits # [Commutative]> {
  let hasVerifier = 1;
}
class QE_IntArithOrdered<string mnemonic, list<Trait> traits = []>
    : QE_IntBinary<mnemonic, "lhs.getWidth()", QE_JoinedDomain, traits> {
  let hasVerifier = 1;
}

// Bitwise operations tolerate operands of different widths (gate inputs are
// joined without a common type); the narrower one is zero-extended.
class QE_IntBitwise<string mnemonic>
    : QE_IntBinary<mnemonic, "std::max(lhs.getWidth(), rhs.getWidth())",
                   QE_JoinedDomain, [Commutative]>;

// Comparisons give one bit. The equalities that compare X and Z as values
// give a two-valued bit; the others give X when an operand bit is unknown.
class QE_IntCompare<string mnemonic, list<Trait> traits = []>
    : QE_IntBinary<mnemonic, "1", QE_JoinedDomain, traits>;
class QE_IntCaseCompare<string mnemonic, list<Trait> traits = []>
    : QE_IntBinary<mnemonic, "1", "::quarn::Domain::TwoValued", traits>;

class QE_RealBinary<string mnemonic, list<Trait> traits = []>
    : QE_Op<mnemonic, traits # [Pure, AllTypesMatch<["lhs", "rhs", "result"]>]> {
  let arguments = (ins QE_Real:$lhs, QE_Real:$rhs);
  let results = (outs QE_Real:$result);
  let assemblyFormat = "$lhs `,` $rhs attr-dict `:` type($result)";
}

class QE_RealCompare<string mnemonic, list<Trait> traits = []>
    : QE_Op<mnemonic, traits # [Pure]> {
  let arguments = (ins QE_Real:$lhs, QE_Real:$rhs);
  let results = (outs QE_Bit2:$result);
  let assemblyFormat = "$lhs `,` $rhs attr-dict `:` type($lhs) `,` type($rhs)";
}

class QE_HandleCompare<string mnemonic, list<Trait> traits = []>
    : QE_Op<mnemonic, traits # [Pure, Commutative]> {
  let arguments = (ins QE_Handle:$lhs, QE_Handle:$rhs);
  let results = (outs QE_Bit2:$result);
  let assemblyFormat = "$lhs `,` $rhs attr-dict `:` type($lhs) `,` type($rhs)";
}

// An operation from one value to a value of a type the caller names.
class QE_Cast<string mnemonic, Type input, Type result,
              list<Trait> traits = []>
    : QE_Op<mnemonic, traits # [Pure]> {
  let arguments = (ins input:$input);
  let results = (outs result:$result);
  let assemblyFormat = "$input attr-dict `:` type($input) `->` type($result)";
}

// An operation from one value to a value whose type follows from the
// input's type alone; `transform` maps the input type to the result type.
class QE_DerivedCast<string mnemonic, Type input, Type result,
                     string transform, list<Trait> traits = []>
    : QE_Op<mnemonic, traits # [Pure, TypesMatchWith<
          "the result type follows from the input type", "input", "result",
          transform>]> {
  let arguments = (ins input:$input);
  let results = (outs result:$result);
  let assemblyFormat = "$input attr-dict `:` type($input)";
}

// An operation from one value to a value of a fixed type.
class QE_FixedCast<string mnemonic, Type input, Type result,
                   list<Trait> traits = []>
    : QE_Op<mnemonic, traits # [Pure]> {
  let arguments = (ins input:$input);
  let results = (outs result:$result);
  let assemblyFormat = "$input attr-dict `:` type($input)";
}

//===----------------------------------------------------------------------===//
// Operation families
//===----------------------------------------------------------------------===//

include "quarn/QuarnExprArith.td"
include "quarn/QuarnExprConversions.td"
include "quarn/QuarnExprAggregates.td"
include "quarn/QuarnExprContainers.td"
include "quarn/QuarnExprStrings.td"
include "quarn/QuarnExprBuiltins.td"

#endif // QUARN_EXPR_OPS_TD
