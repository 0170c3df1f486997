//===- WembDialect.td - Records of source-level values -----*- tablegen -*-===//

#ifndef WEMB_DIALECT_TD
#define WEMB_DIALECT_TD

include "mlir/IR/DialectBase.td"

def WembDialect : Dialect {
  let name = "wemb";
  let cppNamespace = "::wemb";
  let summary = "Records of source-level values";
  let description = [{
    Operations that keep what the source called a value, such as the name
    and value of a parameter, for tools that show the design in terms of its
    source.
  }];
}

#endif // WEMB_DIALECT_TD
