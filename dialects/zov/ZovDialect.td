//===- ZovDialect.td - The zov dialect definition ----------*- tablegen -*-===//

#ifndef ZOV_DIALECT_TD
#define ZOV_DIALECT_TD

include "mlir/IR/OpBase.td"

def ZovDialect : Dialect {
  let name = "zov";
  let cppNamespace = "::zov";
  let summary = "Core hardware modules and constants";
  let description = [{
    Hardware modules with typed input and output ports and constants of
    builtin integer types.
  }];
  let useDefaultTypePrinterParser = 1;
  let hasConstantMaterializer = 1;
  let extraClassDeclaration = [{
  private:
    void registerTypes();
  }];
}

class ZovOp<string mnemonic, list<Trait> traits = []>
    : Op<ZovDialect, mnemonic, traits>;

#endif // ZOV_DIALECT_TD
