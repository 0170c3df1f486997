//===- SarnEnums.td - Enumerations of the sarn dialect -----*- tablegen -*-===//

#ifndef SARN_ENUMS_TD
#define SARN_ENUMS_TD

include "sarn/SarnDialect.td"
include "mlir/IR/EnumAttr.td"

def ClockEdgeAttr : I32EnumAttr<"ClockEdge", "clock edge", [
    I32EnumAttrCase<"Pos", 0, "posedge">,
    I32EnumAttrCase<"Neg", 1, "negedge">,
    I32EnumAttrCase<"Both", 2, "edge">
  ]> {
  let cppNamespace = "::sarn";
}

#endif // SARN_ENUMS_TD
