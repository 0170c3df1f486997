//===- QuarnSubroutineOps.td - Coroutines, DPI and classes -*- tablegen -*-===//

#ifndef QUARN_SUBROUTINE_OPS_TD
#define QUARN_SUBROUTINE_OPS_TD

//===----------------------------------------------------------------------===//
// Coroutines and DPI functions
//===----------------------------------------------------------------------===//

def CoroutineOp : QuarnOp<"coroutine", [
    IsolatedFromAbove, FunctionOpInterface, OpAsmOpInterface]> {
  let summary = "a task: a subroutine that may suspend";
  let description = [{
    The entry block's arguments are the subroutine's inputs: the object
    handle of a method, the formal arguments and the captured references.
    The builder leaves the body empty, which declares the coroutine.
  }];
  let arguments = (ins SymbolNameAttr:$sym_name,
                       TypeAttrOf<FunctionType>:$function_type,
                       OptionalAttr<StrAttr>:$sym_visibility,
                       OptionalAttr<DictArrayAttr>:$arg_attrs,
                       OptionalAttr<DictArrayAttr>:$res_attrs);
  let regions = (region AnyRegion:$body);
  let hasCustomAssemblyFormat = 1;
  let builders = [
    OpBuilder<(ins "::llvm::StringRef":$name,
                   "::mlir::FunctionType":$type), [{
      build($_builder, $_state, $_builder.getStringAttr(name), type);
    }]>,
    OpBuilder<(ins "::mlir::StringAttr":$name,
                   "::mlir::FunctionType":$type), [{
      build($_builder, $_state, name, ::mlir::TypeAttr::get(type),
            ::mlir::StringAttr(), ::mlir::ArrayAttr(), ::mlir::ArrayAttr());
    }]>
  ];
  let extraClassDeclaration = [{
    ::mlir::Region *getCallableRegion() {
      return isExternal() ? nullptr : &getBody();
    }
    ::llvm::ArrayRef<::mlir::Type> getArgumentTypes() {
      return getFunctionType().getInputs();
    }
    ::llvm::ArrayRef<::mlir::Type> getResultTypes() {
      return getFunctionType().getResults();
    }
    bool isDeclaration() { return isExternal(); }
    static ::llvm::StringRef getDefaultDialect() { return "quarn"; }
  }];
}

/// A direct call of a function-like symbol, by name.
class SymbolCallOp<string mnemonic, string calleeClass>
    : QuarnOp<mnemonic, [
        CallOpInterface, DeclareOpInterfaceMethods<SymbolUserOpInterface>]> {
  let arguments = (ins FlatSymbolRefAttr:$callee, Variadic<AnyType>:$inputs,
                       OptionalAttr<DictArrayAttr>:$arg_attrs,
                       OptionalAttr<DictArrayAttr>:$res_attrs);
  let results = (outs Variadic<AnyType>:$results);
  let assemblyFormat = [{
    $callee `(` $inputs `)` attr-dict `:` functional-type($inputs, $results)
  }];
  let builders = [
    OpBuilder<(ins "::mlir::TypeRange":$results,
                   "::mlir::FlatSymbolRefAttr":$callee,
                   "::mlir::ValueRange":$inputs), [{
      build($_builder, $_state, results, callee, inputs, ::mlir::ArrayAttr(),
            ::mlir::ArrayAttr());
    }]>,
    OpBuilder<(ins "::mlir::TypeRange":$results, "::llvm::StringRef":$callee,
                   "::mlir::ValueRange":$inputs), [{
      build($_builder, $_state, results,
            ::mlir::FlatSymbolRefAttr::get($_builder.getContext(), callee),
            inputs);
    }]>,
    OpBuilder<(ins calleeClass:$callee, "::mlir::ValueRange":$inputs), [{
      build($_builder, $_state, callee.getFunctionType().getResults(),
            ::mlir::FlatSymbolRefAttr::get(callee.getSymNameAttr()), inputs);
    }]>
  ];
  let extraClassDeclaration = [{
    ::mlir::CallInterfaceCallable getCallableForCallee() {
      return getCalleeAttr();
    }
    void setCalleeFromCallable(::mlir::CallInterfaceCallable callee) {
      setCalleeAttr(::llvm::cast<::mlir::FlatSymbolRefAttr>(
          ::llvm::cast<::mlir::SymbolRefAttr>(callee)));
    }
    ::mlir::Operation::operand_range getArgOperands() { return getInputs(); }
    ::mlir::MutableOperandRange getArgOperandsMutable() {
      return getInputsMutable();
    }
  }];
}

def CallCoroutineOp : SymbolCallOp<"call_coroutine", "CoroutineOp"> {
  let summary = "a call of a coroutine";
}

def DPIFuncOp : QuarnOp<"dpi_func", [
    IsolatedFromAbove, FunctionOpInterface]> {
  let summary = "a function imported through the DPI";
  let description = [{
    The records list the arguments in order and then the return value. The
    function type takes the input and inout arguments and gives the output
    and inout arguments, then the return value. The body is always empty.
  }];
  let arguments = (ins SymbolNameAttr:$sym_name,
                       TypeAttrOf<FunctionType>:$function_type,
                       TypedArrayAttrBase<DPIArgAttr, "DPI arguments">:$args,
                       StrAttr:$verilogName,
                       OptionalAttr<StrAttr>:$sym_visibility,
                       OptionalAttr<DictArrayAttr>:$arg_attrs,
                       OptionalAttr<DictArrayAttr>:$res_attrs);
  let regions = (region AnyRegion:$body);
  let hasCustomAssemblyFormat = 1;
  let hasVerifier = 1;
  let builders = [
    OpBuilder<(ins "::mlir::StringAttr":$name,
                   "::llvm::ArrayRef<DPIArgInfo>":$records,
                   "::mlir::ArrayAttr":$argAttrs,
                   "::mlir::StringAttr":$verilogName)>
  ];
  let extraClassDeclaration = [{
    ::mlir::Region *getCallableRegion() { return nullptr; }
    ::llvm::ArrayRef<::mlir::Type> getArgumentTypes() {
      return getFunctionType().getInputs();
    }
    ::llvm::ArrayRef<::mlir::Type> getResultTypes() {
      return getFunctionType().getResults();
    }
    /// A DPI import is complete without a body: the foreign code provides
    /// it. It is therefore not a mere declaration and may be public.
    bool isDeclaration() { return false; }
    /// The function type that the records describe.
    static ::mlir::FunctionType
    getTypeOfRecords(::mlir::MLIRContext *context,
                     ::llvm::ArrayRef<DPIArgInfo> records);
  }];
}

def FuncDPICallOp : SymbolCallOp<"call_dpi", "DPIFuncOp"> {
  let summary = "a call of a DPI function";
}

//===----------------------------------------------------------------------===//
// Classes
//===----------------------------------------------------------------------===//

def ClassDeclOp : QuarnOp<"class", [
    Symbol, NoTerminator, NoRegionArguments,
    DeclareOpInterfaceMethods<SymbolUserOpInterface>]> {
  let summary = "the declaration of a class";
  let description = [{
    The body is empty until the properties are declared, then holds one
    `quarn.class_property` per instance property and one
    `quarn.class_method` per virtual method.
  }];
  let arguments = (ins SymbolNameAttr:$sym_name,
                       OptionalAttr<SymbolRefAttr>:$base,
                       OptionalAttr<SymbolRefArrayAttr>:$implementedInterfaces,
                       OptionalAttr<StrAttr>:$sym_visibility);
  let regions = (region MaxSizedRegion<1>:$body);
  let assemblyFormat = [{
    custom<SymbolHeader>($sym_visibility, $sym_name)
    (`extends` $base^)? (`implements` $implementedInterfaces^)?
    attr-dict-with-keyword ($body^)?
  }];
  let builders = [
    OpBuilder<(ins "::llvm::StringRef":$name,
                   CArg<"::mlir::SymbolRefAttr", "{}">:$base,
                   CArg<"::mlir::ArrayAttr", "{}">:$implementedInterfaces), [{
      build($_builder, $_state, $_builder.getStringAttr(name), base,
            implementedInterfaces);
    }]>,
    OpBuilder<(ins "::mlir::StringAttr":$name,
                   "::mlir::SymbolRefAttr":$base,
                   CArg<"::mlir::ArrayAttr", "{}">:$implementedInterfaces), [{
      build($_builder, $_state, name, base, implementedInterfaces,
            ::mlir::StringAttr());
    }]>
  ];
}

def ClassPropertyDeclOp : QuarnOp<"class_property", [HasParent<"ClassDeclOp">]> {
  let summary = "an instance property of a class";
  let arguments = (ins SymbolNameAttr:$sym_name,
                       TypeAttrOf<UnpackedType>:$type);
  let assemblyFormat = "$sym_name `:` $type attr-dict";
  let builders = [
    OpBuilder<(ins "::llvm::StringRef":$name, "::mlir::Type":$type), [{
      build($_builder, $_state, $_builder.getStringAttr(name), type);
    }]>,
    OpBuilder<(ins "::mlir::StringAttr":$name, "::mlir::Type":$type), [{
      build($_builder, $_state, name, ::mlir::TypeAttr::get(type));
    }]>
  ];
}

def ClassMethodDeclOp : QuarnOp<"class_method", [
    HasParent<"ClassDeclOp">,
    DeclareOpInterfaceMethods<SymbolUserOpInterface>]> {
  let summary = "a virtual method of a class and its implementation";
  let description = [{
    A pure virtual method has no implementation.
  }];
  let arguments = (ins SymbolNameAttr:$sym_name,
                       TypeAttrOf<FunctionType>:$function_type,
                       OptionalAttr<SymbolRefAttr>:$impl);
  let assemblyFormat = "$sym_name `:` $function_type (`->` $impl^)? attr-dict";
  let builders = [
    OpBuilder<(ins "::llvm::StringRef":$name, "::mlir::FunctionType":$type,
                   CArg<"::mlir::SymbolRefAttr", "{}">:$impl), [{
      build($_builder, $_state, $_builder.getStringAttr(name), type, impl);
    }]>,
    OpBuilder<(ins "::mlir::StringAttr":$name, "::mlir::FunctionType":$type,
                   CArg<"::mlir::SymbolRefAttr", "{}">:$impl), [{
      build($_builder, $_state, name, ::mlir::TypeAttr::get(type), impl);
    }]>
  ];
}

def ClassNewOp : QuarnOp<"class_new", [
    MemoryEffects<[MemAlloc<DefaultResource>, MemWrite<DefaultResource>]>]> {
  let summary = "a new object of a class";
  let results = (outs ClassHandleType:$result);
  let assemblyFormat = "attr-dict `:` type($result)";
}

def ClassPropertyRefOp : QuarnOp<"class_property_ref", [
    Pure, DeclareOpInterfaceMethods<SymbolUserOpInterface>]> {
  let summary = "a reference to a property of an object";
  let description = [{
    The handle has the type of the class that declares the property.
  }];
  let arguments = (ins ClassHandleType:$instance,
                       FlatSymbolRefAttr:$property);
  let results = (outs RefType:$result);
  let assemblyFormat = [{
    $instance `[` $property `]` attr-dict `:` type($instance) `->`
    type($result)
  }];
}

def ClassUpcastOp : QuarnOp<"class_upcast", [
    Pure, DeclareOpInterfaceMethods<SymbolUserOpInterface>]> {
  let summary = "a handle seen as a handle of a base class";
  let arguments = (ins ClassHandleType:$instance);
  let results = (outs ClassHandleType:$result);
  let assemblyFormat = [{
    $instance attr-dict `:` type($instance) `->` type($result)
  }];
}

def VTableLoadMethodOp : QuarnOp<"vtable_load_method", [Pure]> {
  let summary = "the implementation of a virtual method for an object";
  let arguments = (ins ClassHandleType:$object, SymbolRefAttr:$methodSym);
  let results = (outs FunctionType:$result);
  let assemblyFormat = [{
    $object `:` type($object) `[` $methodSym `]` attr-dict `:` type($result)
  }];
}

#endif // QUARN_SUBROUTINE_OPS_TD
