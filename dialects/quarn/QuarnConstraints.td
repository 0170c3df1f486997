//===- QuarnConstraints.td - Type constraints of quarn ops -*- tablegen -*-===//
//
// Type constraints shared by the operation definitions.
//
//===----------------------------------------------------------------------===//

#ifndef QUARN_CONSTRAINTS_TD
#define QUARN_CONSTRAINTS_TD

include "quarn/QuarnTypes.td"

/// Any value type.
def UnpackedType : Type<CPred<"::llvm::isa<::quarn::UnpackedType>($_self)">,
                        "unpacked type", "::quarn::UnpackedType">;

/// Any packed value type.
def PackedType : Type<CPred<"::llvm::isa<::quarn::PackedType>($_self)">,
                      "packed type", "::quarn::PackedType">;

/// An integer of either domain of `width` bits.
class IntTypeOfWidth<int width>
    : Type<And<[IntType.predicate,
                CPred<"::llvm::cast<::quarn::IntType>($_self).getWidth() == "
                      # width>]>,
           width # "-bit integer", "::quarn::IntType">;

def OneBitIntType : IntTypeOfWidth<1>;

def TwoValuedIntType
    : Type<And<[IntType.predicate,
                CPred<"!::llvm::cast<::quarn::IntType>($_self)"
                      ".isFourValued()">]>,
           "two-valued integer", "::quarn::IntType">;

def FourValuedIntType
    : Type<And<[IntType.predicate,
                CPred<"::llvm::cast<::quarn::IntType>($_self)"
                      ".isFourValued()">]>,
           "four-valued integer", "::quarn::IntType">;

/// A reference to a value of one of `allowedTypes`.
class RefTypeOf<list<Type> allowedTypes>
    : Type<And<[RefType.predicate,
                SubstLeaves<"$_self",
                            "::llvm::cast<::quarn::RefType>($_self)"
                            ".getNestedType()",
                            AnyTypeOf<allowedTypes>.predicate>]>,
           "reference to " # AnyTypeOf<allowedTypes>.summary,
           "::quarn::RefType">;

/// A 64-bit or 32-bit real number.
def F64RealType
    : Type<And<[RealType.predicate,
                CPred<"::llvm::cast<::quarn::RealType>($_self).getWidth() == "
                      "::quarn::RealWidth::f64">]>,
           "64-bit real", "::quarn::RealType">;
def F32RealType
    : Type<And<[RealType.predicate,
                CPred<"::llvm::cast<::quarn::RealType>($_self).getWidth() == "
                      "::quarn::RealWidth::f32">]>,
           "32-bit real", "::quarn::RealType">;

/// A class handle, a chandle, or the null value they are compared with.
def HandleLikeType : AnyTypeOf<[ClassHandleType, ChandleType, NullType,
                                EventType]>;

#endif // QUARN_CONSTRAINTS_TD
