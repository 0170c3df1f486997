//===- GormOps.td - Concurrent assertion statements --------*- tablegen -*-===//

#ifndef GORM_OPS_TD
#define GORM_OPS_TD

include "gorm/GormDialect.td"
include "sarn/SarnTypes.td"
include "mlir/IR/OpBase.td"
include "mlir/Interfaces/SideEffectInterfaces.td"

// An assertion statement reports the property's outcome, so it is never dead
// even though it has no results.
class GormAssertionOp<string mnemonic>
    : Op<GormDialect, mnemonic, [MemoryEffects<[MemWrite]>]> {
  let arguments = (ins SarnValue:$property, Optional<I1>:$enable,
                       OptionalAttr<StrAttr>:$label);
  let assemblyFormat = [{
    $property (`if` $enable^)? (`label` $label^)? attr-dict `:` type($property)
  }];
}

def AssertOp : GormAssertionOp<"assert"> {
  let summary = "The property must hold while the assertion is enabled";
}

def AssumeOp : GormAssertionOp<"assume"> {
  let summary = "The property is assumed to hold while enabled";
}

#endif // GORM_OPS_TD
