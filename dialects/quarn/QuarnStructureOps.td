//===- QuarnStructureOps.td - Modules, storage, assignments -*- tablegen -*-===//

#ifndef QUARN_STRUCTURE_OPS_TD
#define QUARN_STRUCTURE_OPS_TD

include "zov/ZovTypes.td"

//===----------------------------------------------------------------------===//
// Modules and instances
//===----------------------------------------------------------------------===//

def SVModuleOp : QuarnOp<"module", [
    Symbol, IsolatedFromAbove, SingleBlock, RegionKindInterface]> {
  let summary = "a SystemVerilog module";
  let description = [{
    The body is a graph region: storage can take its initial value from an
    operation placed after it. Its block has one argument per input port of
    the module type and ends with `quarn.output`. The builder leaves the body
    empty; the block is added by whoever fills the module.
  }];
  let arguments = (ins SymbolNameAttr:$sym_name,
                       TypeAttrOf<ModuleType>:$module_type,
                       OptionalAttr<StrAttr>:$sym_visibility);
  let regions = (region MaxSizedRegion<1>:$body);
  let assemblyFormat = [{
    custom<SymbolHeader>($sym_visibility, $sym_name) `:` $module_type
    attr-dict-with-keyword $body
  }];
  let builders = [
    OpBuilder<(ins "::llvm::StringRef":$name, "::zov::ModuleType":$type), [{
      build($_builder, $_state, $_builder.getStringAttr(name), type);
    }]>,
    OpBuilder<(ins "::mlir::StringAttr":$name, "::zov::ModuleType":$type), [{
      build($_builder, $_state, name, ::mlir::TypeAttr::get(type),
            ::mlir::StringAttr());
    }]>
  ];
  let hasRegionVerifier = 1;
  let extraClassDeclaration = [{
    ::mlir::Block *getBodyBlock() {
      return getBody().empty() ? nullptr : &getBody().front();
    }
    static ::mlir::RegionKind getRegionKind(unsigned) {
      return ::mlir::RegionKind::Graph;
    }
  }];
}

def OutputOp : QuarnOp<"output", [
    Terminator, HasParent<"SVModuleOp">, Pure]> {
  let summary = "the output values of a module, in output port order";
  let description = [{
    It may carry fewer values than the module has outputs: trailing outputs
    without a value stay undriven.
  }];
  let arguments = (ins Variadic<AnyType>:$outputs);
  let assemblyFormat = "attr-dict ($outputs^ `:` type($outputs))?";
  let builders = [OpBuilder<(ins), "build($_builder, $_state, {});">];
  let hasVerifier = 1;
}

def InstanceOp : QuarnOp<"instance", [
    DeclareOpInterfaceMethods<SymbolUserOpInterface>]> {
  let summary = "an instance of a module";
  let arguments = (ins StrAttr:$instanceName,
                       FlatSymbolRefAttr:$moduleName,
                       Variadic<AnyType>:$inputs,
                       StrArrayAttr:$inputNames,
                       StrArrayAttr:$outputNames);
  let results = (outs Variadic<AnyType>:$outputs);
  let assemblyFormat = [{
    $instanceName $moduleName `(` $inputs `)` `inputs` $inputNames
    `outputs` $outputNames attr-dict `:` functional-type($inputs, $outputs)
  }];
}

//===----------------------------------------------------------------------===//
// Storage
//===----------------------------------------------------------------------===//

def NetOp : QuarnOp<"net", [
    DeclareOpInterfaceMethods<OpAsmOpInterface, ["getAsmResultNames"]>]> {
  let summary = "a net of a module";
  let description = [{
    The optional assignment drives the net; it is usually defined after the
    net in the module body.
  }];
  let arguments = (ins StrAttr:$name, NetKind:$kind,
                       Optional<UnpackedType>:$assignment);
  let results = (outs Res<RefType, "", [MemAlloc]>:$result);
  let builders = [
    OpBuilder<(ins "::mlir::Type":$type, "::mlir::StringAttr":$name,
                   "::quarn::NetKind":$kind), [{
      build($_builder, $_state, type, name, kind, ::mlir::Value());
    }]>
  ];
  let assemblyFormat = [{
    $kind $name (`=` $assignment^ `:` type($assignment))? attr-dict `:` type($result)
  }];
  let hasVerifier = 1;
}

def VariableOp : QuarnOp<"variable", [
    DeclareOpInterfaceMethods<OpAsmOpInterface, ["getAsmResultNames"]>,
    DeclareOpInterfaceMethods<PromotableAllocationOpInterface>]> {
  let summary = "a variable";
  let description = [{
    The name may be missing or empty for temporaries. The optional initial
    value may be defined after the variable in a module body.

    A variable of a procedure or subroutine that is only read and written by
    blocking assignments in its own region can be promoted to SSA values;
    module variables are shared between processes and never are.
  }];
  let arguments = (ins OptionalAttr<StrAttr>:$name,
                       Optional<UnpackedType>:$initial);
  let results = (outs Res<RefType, "", [MemAlloc]>:$result);
  let assemblyFormat = [{
    ($name^)? (`=` $initial^ `:` type($initial))? attr-dict `:` type($result)
  }];
  let hasVerifier = 1;
}

def ReadOp : QuarnOp<"read", [
    DeclareOpInterfaceMethods<PromotableMemOpInterface>,
    TypesMatchWith<"result is the nested type of the reference", "input",
                   "result", "::llvm::cast<RefType>($_self).getNestedType()">]> {
  let summary = "the current value of storage";
  let arguments = (ins Arg<RefType, "", [MemRead]>:$input);
  let results = (outs UnpackedType:$result);
  let assemblyFormat = "$input attr-dict `:` type($input)";
}

//===----------------------------------------------------------------------===//
// Assignments
//===----------------------------------------------------------------------===//

class AssignOp<string mnemonic, string summaryText,
               list<Trait> traits = []>
    : QuarnOp<mnemonic, !listconcat(traits, [
        TypesMatchWith<"source is the nested type of the destination", "dst",
                       "src", "::llvm::cast<RefType>($_self).getNestedType()">])> {
  let summary = summaryText;
  let arguments = (ins Arg<RefType, "", [MemWrite]>:$dst, UnpackedType:$src);
  let assemblyFormat = "$dst `,` $src attr-dict `:` type($dst)";
}

class DelayedAssignOp<string mnemonic, string summaryText>
    : QuarnOp<mnemonic, [
        TypesMatchWith<"source is the nested type of the destination", "dst",
                       "src", "::llvm::cast<RefType>($_self).getNestedType()">]> {
  let summary = summaryText;
  let arguments = (ins Arg<RefType, "", [MemWrite]>:$dst, UnpackedType:$src,
                       TimeType:$delay);
  let assemblyFormat = [{
    $dst `,` $src `after` $delay attr-dict `:` type($dst)
  }];
}

def ContinuousAssignOp : AssignOp<"assign", "a continuous assignment">;
def DelayedContinuousAssignOp
    : DelayedAssignOp<"delayed_assign", "a continuous assignment with a delay">;
def BlockingAssignOp
    : AssignOp<"blocking_assign", "a blocking assignment",
               [DeclareOpInterfaceMethods<PromotableMemOpInterface>]>;
def NonBlockingAssignOp
    : AssignOp<"nonblocking_assign", "a non-blocking assignment">;
def DelayedNonBlockingAssignOp
    : DelayedAssignOp<"delayed_nonblocking_assign",
                      "a non-blocking assignment with an intra-assignment delay">;

//===----------------------------------------------------------------------===//
// Global variables
//===----------------------------------------------------------------------===//

def GlobalVariableOp : QuarnOp<"global_variable", [
    Symbol, IsolatedFromAbove]> {
  let summary = "a variable of a package, a compilation unit or a class";
  let description = [{
    The initialiser region is empty or holds one block that ends with
    `quarn.yield` of the initial value.
  }];
  let arguments = (ins SymbolNameAttr:$sym_name,
                       TypeAttrOf<UnpackedType>:$type,
                       OptionalAttr<StrAttr>:$sym_visibility);
  let regions = (region MaxSizedRegion<1>:$init);
  let assemblyFormat = [{
    custom<SymbolHeader>($sym_visibility, $sym_name) `:` $type
    attr-dict-with-keyword (`init` $init^)?
  }];
  let builders = [
    OpBuilder<(ins "::llvm::StringRef":$name, "::mlir::Type":$type), [{
      build($_builder, $_state, $_builder.getStringAttr(name), type);
    }]>,
    OpBuilder<(ins "::mlir::StringAttr":$name, "::mlir::Type":$type), [{
      build($_builder, $_state, name, ::mlir::TypeAttr::get(type),
            ::mlir::StringAttr());
    }]>
  ];
  let hasRegionVerifier = 1;
  let extraClassDeclaration = [{
    UnpackedType getValueType() {
      return ::llvm::cast<UnpackedType>(getType());
    }
  }];
}

def GetGlobalVariableOp : QuarnOp<"get_global_variable", [
    Pure, DeclareOpInterfaceMethods<SymbolUserOpInterface>]> {
  let summary = "a reference to a global variable";
  let arguments = (ins FlatSymbolRefAttr:$global_name);
  let results = (outs RefType:$result);
  let assemblyFormat = "$global_name attr-dict `:` type($result)";
  let builders = [
    OpBuilder<(ins "GlobalVariableOp":$global), [{
      build($_builder, $_state, RefType::get(global.getValueType()),
            ::mlir::FlatSymbolRefAttr::get(global.getSymNameAttr()));
    }]>
  ];
}

def YieldOp : QuarnOp<"yield", [Pure, Terminator, ReturnLike]> {
  let summary = "the value of an initialiser or of a conditional branch";
  let arguments = (ins UnpackedType:$result);
  let assemblyFormat = "$result attr-dict `:` type($result)";
  let hasVerifier = 1;
}

#endif // QUARN_STRUCTURE_OPS_TD
