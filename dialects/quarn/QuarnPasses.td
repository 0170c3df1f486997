//===- QuarnPasses.td - Passes over quarn code -------------*- tablegen -*-===//

#ifndef QUARN_PASSES_TD
#define QUARN_PASSES_TD

include "mlir/Pass/PassBase.td"

def VTablesPass : Pass<"quarn-vtables", "::mlir::ModuleOp"> {
  let summary = "Resolve virtual method loads through the classes' tables";
  let description = [{
    Builds the virtual table of every class, its base classes' entries
    overridden by its own, and replaces each `quarn.vtable_load_method`
    whose method has the same implementation in the object's class and in
    every class derived from it by a direct reference to that function.
  }];
  let dependentDialects = ["::mlir::func::FuncDialect"];
}

def SimplifyRefsPass : Pass<"quarn-simplify-refs", "::quarn::SVModuleOp"> {
  let summary = "Replace reads of storage that has a single driver";
  let description = [{
    A net or variable of a module that is only read and driven by exactly one
    continuous assignment (or by its own assignment operand) always holds the
    driving value, and a variable that is only read holds its initial value.
    Reads of such storage are replaced by that value.
  }];
}

#endif // QUARN_PASSES_TD
