//===- QuarnDialect.td - The quarn dialect definition ------*- tablegen -*-===//

#ifndef QUARN_DIALECT_TD
#define QUARN_DIALECT_TD

include "mlir/IR/OpBase.td"

def QuarnDialect : Dialect {
  let name = "quarn";
  let cppNamespace = "::quarn";
  let summary = "SystemVerilog designs as imported from source";
  let description = [{
    Modules, storage, procedures, subroutines, classes and the expressions of
    SystemVerilog, with its two- and four-valued integers, its unpacked
    aggregates and its dynamic containers.
  }];
  let dependentDialects = ["::zov::ZovDialect"];
  let useDefaultTypePrinterParser = 0;
  let useDefaultAttributePrinterParser = 1;
  let hasConstantMaterializer = 1;
  let extraClassDeclaration = [{
    ::mlir::Type parseType(::mlir::DialectAsmParser &parser) const override;
    void printType(::mlir::Type type,
                   ::mlir::DialectAsmPrinter &printer) const override;

  private:
    void registerTypes();
    void registerAttributes();
  }];
}

/// The base of every quarn operation.
class QuarnOp<string mnemonic, list<Trait> traits = []>
    : Op<QuarnDialect, mnemonic, traits>;

#endif // QUARN_DIALECT_TD
