//===- PlethDialect.td - Logic and arithmetic on integers --*- tablegen -*-===//

#ifndef PLETH_DIALECT_TD
#define PLETH_DIALECT_TD

include "mlir/IR/DialectBase.td"

def PlethDialect : Dialect {
  let name = "pleth";
  let cppNamespace = "::pleth";
  let summary = "Logic and arithmetic on builtin integers";
  let description = [{
    Combinational operations on signless builtin integers: addition,
    subtraction, bitwise and, comparison, bit extraction, concatenation and
    multiplexing. Operations marked `bin` are known to see two-valued
    operands only. Folded constants become `zov.constant` operations.
  }];
  let dependentDialects = ["::zov::ZovDialect"];
  let hasConstantMaterializer = 1;
}

#endif // PLETH_DIALECT_TD
