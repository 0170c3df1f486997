//===- WembOps.td - Records of source-level values ---------*- tablegen -*-===//

#ifndef WEMB_OPS_TD
#define WEMB_OPS_TD

include "wemb/WembDialect.td"
include "mlir/IR/OpBase.td"
include "mlir/Interfaces/SideEffectInterfaces.td"

def VariableOp : Op<WembDialect, "variable", [MemoryEffects<[MemWrite]>]> {
  let summary = "A named source-level variable and its value";
  let description = [{
    Records that the source names `value` as `name`, for example a parameter
    and its elaborated value. The optional scope is a value that stands for
    the scope the name is declared in. The record has no results and is
    kept even though nothing uses it.
  }];
  let arguments = (ins StrAttr:$name, AnyType:$value,
                       Optional<AnyType>:$scope);
  let assemblyFormat = [{
    $name `=` $value `:` type($value) (`scope` $scope^ `:` type($scope))?
    attr-dict
  }];
  let hasVerifier = 1;
  let builders = [
    OpBuilder<(ins "::llvm::StringRef":$name, "::mlir::Value":$value), [{
      build($_builder, $_state, name, value, ::mlir::Value());
    }]>,
    OpBuilder<(ins "::mlir::StringAttr":$name, "::mlir::Value":$value), [{
      build($_builder, $_state, name, value, ::mlir::Value());
    }]>
  ];
}

#endif // WEMB_OPS_TD
