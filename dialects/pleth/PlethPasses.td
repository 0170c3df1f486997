//===- PlethPasses.td - Passes producing pleth operations --*- tablegen -*-===//

#ifndef PLETH_PASSES_TD
#define PLETH_PASSES_TD

include "mlir/Pass/PassBase.td"

def MapArithToPleth : Pass<"map-arith-to-pleth"> {
  let summary = "Map arith operations on integers to pleth operations";
  let description = [{
    Replaces the arith operations that have a pleth counterpart on signless
    integers: constants become `zov.constant`; `addi`, `subi`, `andi`,
    `cmpi` and `select` become `pleth.add`, `pleth.sub`, `pleth.and`,
    `pleth.icmp` and `pleth.mux`; `trunci` becomes a `pleth.extract` of the
    low bits and `extui` a `pleth.concat` with zero bits above. Other arith
    operations, and operations on index, float or vector types, stay.
  }];
  let dependentDialects = ["::pleth::PlethDialect", "::zov::ZovDialect"];
  let options = [
    Option<"twoState", "two-state", "bool", /*default=*/"false",
           "Mark the pleth operations as two-state: arith values never "
           "hold unknown bits">
  ];
}

#endif // PLETH_PASSES_TD
