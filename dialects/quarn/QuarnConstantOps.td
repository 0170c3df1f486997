//===- QuarnConstantOps.td - Constants ---------------------*- tablegen -*-===//

#ifndef QUARN_CONSTANT_OPS_TD
#define QUARN_CONSTANT_OPS_TD

def ConstantOp : QuarnOp<"constant", [ConstantLike, Pure]> {
  let summary = "an integer constant, possibly with X and Z bits";
  let description = [{
    `quarn.constant 42 : !quarn.i8`, `quarn.constant b1x0z : !quarn.l4`.
  }];
  let arguments = (ins FVIntegerAttr:$value);
  let results = (outs IntType:$result);
  let hasCustomAssemblyFormat = 1;
  let hasVerifier = 1;
  let hasFolder = 1;
  let builders = [
    OpBuilder<(ins "IntType":$type, "int64_t":$value,
                   CArg<"bool", "false">:$isSigned)>,
    OpBuilder<(ins "IntType":$type, "const ::llvm::APInt &":$value)>,
    OpBuilder<(ins "IntType":$type, "const ::orvix::FVInt &":$value)>,
    OpBuilder<(ins "::quarn::Domain":$domain, "bool":$value)>
  ];
}

/// A 32-bit or 64-bit float attribute, the value of a real constant.
def RealConstantAttr
    : Attr<And<[CPred<"::llvm::isa<::mlir::FloatAttr>($_self)">,
                CPred<"::llvm::cast<::mlir::FloatAttr>($_self).getType()"
                      ".isF32() || ::llvm::cast<::mlir::FloatAttr>($_self)"
                      ".getType().isF64()">]>,
           "32-bit or 64-bit float attribute"> {
  let storageType = "::mlir::FloatAttr";
  let returnType = "::llvm::APFloat";
  let convertFromStorage = "$_self.getValue()";
}

def ConstantRealOp : QuarnOp<"constant_real", [
    ConstantLike, Pure, DeclareOpInterfaceMethods<InferTypeOpInterface>]> {
  let summary = "a real constant of the width of its float attribute";
  let arguments = (ins RealConstantAttr:$value);
  let results = (outs RealType:$result);
  let assemblyFormat = "$value attr-dict";
  let builders = [
    OpBuilder<(ins "RealType":$type, "double":$value), [{
      ::mlir::Type floatType = type.getWidth() == RealWidth::f32
                                   ? $_builder.getF32Type()
                                   : $_builder.getF64Type();
      build($_builder, $_state, type,
            $_builder.getFloatAttr(floatType, value));
    }]>
  ];
  let hasFolder = 1;
}

def ConstantStringOp : QuarnOp<"constant_string", [ConstantLike, Pure]> {
  let summary = "the characters of a string literal as a two-valued integer";
  let arguments = (ins StrAttr:$value);
  let results = (outs TwoValuedIntType:$result);
  let assemblyFormat = "$value attr-dict `:` type($result)";
  let hasFolder = 1;
}

def ConstantTimeOp : QuarnOp<"constant_time", [ConstantLike, Pure]> {
  let summary = "a time constant in femtoseconds";
  let arguments = (ins I64Attr:$value);
  let results = (outs TimeType:$result);
  let assemblyFormat = "$value `fs` attr-dict";
  let builders = [
    OpBuilder<(ins "uint64_t":$femtoseconds), [{
      build($_builder, $_state, TimeType::get($_builder.getContext()),
            $_builder.getI64IntegerAttr(femtoseconds));
    }]>
  ];
  let hasFolder = 1;
}

def NullOp : QuarnOp<"null", [Pure]> {
  let summary = "the null value of a handle";
  let results = (outs HandleLikeType:$result);
  let assemblyFormat = "attr-dict `:` type($result)";
}

#endif // QUARN_CONSTANT_OPS_TD
