//===- QuarnTypes.td - Types of the quarn dialect ----------*- tablegen -*-===//
//
// Every value type derives from `UnpackedType`; the packed ones from
// `PackedType`. `NullType` and `FormatStringType` are outside both.
//
//===----------------------------------------------------------------------===//

#ifndef QUARN_TYPES_TD
#define QUARN_TYPES_TD

include "quarn/QuarnDialect.td"
include "quarn/QuarnEnums.td"
include "mlir/IR/AttrTypeBase.td"
include "mlir/IR/BuiltinTypeInterfaces.td"

class QuarnTypeDef<string name, string base = "::mlir::Type",
                   list<Trait> traits = []>
    : TypeDef<QuarnDialect, name, traits, base>;

class UnpackedTypeDef<string name, list<Trait> traits = []>
    : QuarnTypeDef<name, "::quarn::UnpackedType", traits>;

class PackedTypeDef<string name, list<Trait> traits = []>
    : QuarnTypeDef<name, "::quarn::PackedType", traits>;

def StructLikeMembersParameter
    : ArrayRefParameter<"::quarn::StructLikeMember", "members">;

//===----------------------------------------------------------------------===//
// Packed types
//===----------------------------------------------------------------------===//

def IntType : PackedTypeDef<"Int"> {
  let typeName = "quarn.int";
  let summary = "an integer of a fixed width, two- or four-valued";
  let description = [{
    Printed as `!quarn.i<width>` when two-valued and `!quarn.l<width>` when
    four-valued, for example `!quarn.i32` and `!quarn.l8`.
  }];
  let parameters = (ins "unsigned":$width, "::quarn::Domain":$domain);
  let genVerifyDecl = 1;
  let extraClassDeclaration = [{
    /// The widest integer, as wide as a builtin integer may be.
    static constexpr unsigned kMaxWidth = ::mlir::IntegerType::kMaxWidth;

    static IntType getInt(::mlir::MLIRContext *context, unsigned width) {
      return get(context, width, ::quarn::Domain::TwoValued);
    }
    static IntType getLogic(::mlir::MLIRContext *context, unsigned width) {
      return get(context, width, ::quarn::Domain::FourValued);
    }
    bool isFourValued() const {
      return getDomain() == ::quarn::Domain::FourValued;
    }
  }];
}

def TimeType : PackedTypeDef<"Time"> {
  let mnemonic = "time";
  let summary = "a simulation time in femtoseconds";
}

def VoidType : PackedTypeDef<"Void"> {
  let mnemonic = "void";
  let summary = "the type of no value";
}

def ArrayType : PackedTypeDef<"Array"> {
  let mnemonic = "array";
  let summary = "a packed array of a fixed size";
  let parameters = (ins "unsigned":$size, "::quarn::PackedType":$elementType);
  let assemblyFormat = "`<` $size `x` $elementType `>`";
}

def OpenArrayType : PackedTypeDef<"OpenArray"> {
  let mnemonic = "open_array";
  let summary = "a packed array of no fixed size";
  let parameters = (ins "::quarn::PackedType":$elementType);
  let assemblyFormat = "`<` $elementType `>`";
}

def StructType : PackedTypeDef<"Struct"> {
  let mnemonic = "struct";
  let summary = "a packed struct";
  let parameters = (ins StructLikeMembersParameter:$members);
  let hasCustomAssemblyFormat = 1;
  let genVerifyDecl = 1;
}

def UnionType : PackedTypeDef<"Union"> {
  let mnemonic = "union";
  let summary = "a packed union";
  let parameters = (ins StructLikeMembersParameter:$members);
  let hasCustomAssemblyFormat = 1;
  let genVerifyDecl = 1;
}

//===----------------------------------------------------------------------===//
// Unpacked types
//===----------------------------------------------------------------------===//

def RealType : UnpackedTypeDef<"Real"> {
  let typeName = "quarn.real";
  let summary = "a real number of 32 or 64 bits";
  let description = [{
    Printed as `!quarn.f32` (shortreal) or `!quarn.f64` (real).
  }];
  let parameters = (ins "::quarn::RealWidth":$width);
}

def ChandleType : UnpackedTypeDef<"Chandle"> {
  let mnemonic = "chandle";
  let summary = "an opaque handle of foreign code";
}

def StringType : UnpackedTypeDef<"String"> {
  let mnemonic = "string";
  let summary = "a string of dynamic length";
}

def EventType : UnpackedTypeDef<"Event"> {
  let mnemonic = "event";
  let summary = "a named event";
}

def RefType : UnpackedTypeDef<"Ref"> {
  let mnemonic = "ref";
  let summary = "a reference to storage";
  let parameters = (ins "::quarn::UnpackedType":$nestedType);
  let assemblyFormat = "`<` $nestedType `>`";
  let builders = [
    TypeBuilderWithInferredContext<(ins "::quarn::UnpackedType":$nestedType), [{
      return $_get(nestedType.getContext(), nestedType);
    }]>
  ];
}

def UnpackedArrayType : UnpackedTypeDef<"UnpackedArray"> {
  let mnemonic = "uarray";
  let summary = "an unpacked array of a fixed size";
  let parameters = (ins "unsigned":$size,
                        "::quarn::UnpackedType":$elementType);
  let assemblyFormat = "`<` $size `x` $elementType `>`";
}

def OpenUnpackedArrayType : UnpackedTypeDef<"OpenUnpackedArray"> {
  let mnemonic = "open_uarray";
  let summary = "a dynamic or open unpacked array";
  let parameters = (ins "::quarn::UnpackedType":$elementType);
  let assemblyFormat = "`<` $elementType `>`";
}

def AssocArrayType : UnpackedTypeDef<"AssocArray"> {
  let mnemonic = "assoc_array";
  let summary = "an associative array";
  let parameters = (ins "::quarn::UnpackedType":$elementType,
                        "::quarn::UnpackedType":$indexType);
  let assemblyFormat = "`<` $elementType `,` $indexType `>`";
}

def QueueType : UnpackedTypeDef<"Queue"> {
  let mnemonic = "queue";
  let summary = "a queue with an optional bound (0: unbounded)";
  let parameters = (ins "::quarn::UnpackedType":$elementType,
                        "unsigned":$bound);
  let assemblyFormat = "`<` $elementType `,` $bound `>`";
}

def UnpackedStructType : UnpackedTypeDef<"UnpackedStruct"> {
  let mnemonic = "ustruct";
  let summary = "an unpacked struct";
  let parameters = (ins StructLikeMembersParameter:$members);
  let hasCustomAssemblyFormat = 1;
  let genVerifyDecl = 1;
}

def UnpackedUnionType : UnpackedTypeDef<"UnpackedUnion"> {
  let mnemonic = "uunion";
  let summary = "an unpacked union";
  let parameters = (ins StructLikeMembersParameter:$members);
  let hasCustomAssemblyFormat = 1;
  let genVerifyDecl = 1;
}

def ClassHandleType : UnpackedTypeDef<"ClassHandle"> {
  let mnemonic = "class";
  let summary = "a handle of an object of a declared class";
  let parameters = (ins "::mlir::SymbolRefAttr":$classSym);
  let assemblyFormat = "`<` $classSym `>`";
}

//===----------------------------------------------------------------------===//
// Types outside the value types
//===----------------------------------------------------------------------===//

def NullType : QuarnTypeDef<"Null"> {
  let mnemonic = "null";
  let summary = "the type of the null literal";
}

def FormatStringType : QuarnTypeDef<"FormatString"> {
  let mnemonic = "format_string";
  let summary = "a formatted message";
}

#endif // QUARN_TYPES_TD
