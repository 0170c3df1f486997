//===- ZovTypes.td - Types of the zov dialect --------------*- tablegen -*-===//

#ifndef ZOV_TYPES_TD
#define ZOV_TYPES_TD

include "zov/ZovDialect.td"
include "mlir/IR/AttrTypeBase.td"

def ModuleType : TypeDef<ZovDialect, "Module"> {
  let mnemonic = "module";
  let summary = "The ordered ports of a hardware module";
  let description = [{
    Each port has a name, a type and a direction. Example:
    `!zov.module<input a: i8, output b: i1>`.
  }];
  let parameters = (ins ArrayRefParameter<"::zov::ModulePort", "ports">:$ports);
  let hasCustomAssemblyFormat = 1;
  let genVerifyDecl = 1;
  let extraClassDeclaration = [{
    size_t getNumPorts() const { return getPorts().size(); }
    unsigned getNumInputs() const;
    unsigned getNumOutputs() const;
    /// The types and names of the input (output) ports, in port order.
    ::llvm::SmallVector<::mlir::Type> getInputTypes() const;
    ::llvm::SmallVector<::mlir::Type> getOutputTypes() const;
    ::llvm::SmallVector<::mlir::Attribute> getInputNames() const;
    ::llvm::SmallVector<::mlir::Attribute> getOutputNames() const;
  }];
}

#endif // ZOV_TYPES_TD
