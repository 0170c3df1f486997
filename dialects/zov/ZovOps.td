//===- ZovOps.td - Operations of the zov dialect -----------*- tablegen -*-===//

#ifndef ZOV_OPS_TD
#define ZOV_OPS_TD

include "zov/ZovDialect.td"
include "zov/ZovTypes.td"
include "mlir/IR/BuiltinAttributes.td"
include "mlir/IR/RegionKindInterface.td"
include "mlir/IR/SymbolInterfaces.td"
include "mlir/Interfaces/SideEffectInterfaces.td"

def HardwareModuleOp : ZovOp<"module", [
    Symbol, IsolatedFromAbove, SingleBlock,
    RegionKindInterface]> {
  let summary = "A hardware module";
  let description = [{
    A module whose body is a graph region with one argument per input port,
    ended by `zov.output` with one value per output port.
  }];
  let arguments = (ins SymbolNameAttr:$sym_name,
                       TypeAttrOf<ModuleType>:$module_type,
                       OptionalAttr<StrAttr>:$sym_visibility);
  let regions = (region SizedRegion<1>:$body);
  let assemblyFormat = [{
    custom<SymbolHeader>($sym_visibility, $sym_name) `:` $module_type
    attr-dict-with-keyword
    $body
  }];
  let builders = [
    OpBuilder<(ins "::llvm::StringRef":$name, "ModuleType":$type)>
  ];
  let hasRegionVerifier = 1;
  let extraClassDeclaration = [{
    ::mlir::Block *getBodyBlock() { return &getBody().front(); }
    static ::mlir::RegionKind getRegionKind(unsigned) {
      return ::mlir::RegionKind::Graph;
    }
  }];
}

def OutputOp : ZovOp<"output", [
    Terminator, HasParent<"HardwareModuleOp">, Pure]> {
  let summary = "The output values of a hardware module";
  let arguments = (ins Variadic<AnyType>:$outputs);
  let assemblyFormat = "attr-dict ($outputs^ `:` type($outputs))?";
  let builders = [OpBuilder<(ins), "build($_builder, $_state, {});">];
  let hasVerifier = 1;
}

def ConstantOp : ZovOp<"constant", [
    ConstantLike, Pure, AllTypesMatch<["value", "result"]>]> {
  let summary = "A constant of a builtin integer type";
  let arguments = (ins Builtin_IntegerAttr:$value);
  let results = (outs AnySignlessInteger:$result);
  let assemblyFormat = "$value attr-dict";
  let builders = [
    OpBuilder<(ins "::mlir::IntegerType":$type, "int64_t":$value)>
  ];
  let hasFolder = 1;
}

#endif // ZOV_OPS_TD
