//===- GormDialect.td - Concurrent assertion statements ----*- tablegen -*-===//

#ifndef GORM_DIALECT_TD
#define GORM_DIALECT_TD

include "mlir/IR/DialectBase.td"

def GormDialect : Dialect {
  let name = "gorm";
  let cppNamespace = "::gorm";
  let summary = "Concurrent assertion statements";
  let description = [{
    Statements that assert or assume a property built with the sarn
    dialect, optionally enabled by a boolean.
  }];
  let dependentDialects = ["::sarn::SarnDialect"];
}

#endif // GORM_DIALECT_TD
