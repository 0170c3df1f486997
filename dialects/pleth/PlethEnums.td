//===- PlethEnums.td - Enumerations of the pleth dialect ---*- tablegen -*-===//

#ifndef PLETH_ENUMS_TD
#define PLETH_ENUMS_TD

include "pleth/PlethDialect.td"
include "mlir/IR/EnumAttr.td"

def ICmpPredicateAttr : I32EnumAttr<"ICmpPredicate", "integer comparison", [
    I32EnumAttrCase<"eq", 0>,
    I32EnumAttrCase<"ne", 1>,
    I32EnumAttrCase<"slt", 2>,
    I32EnumAttrCase<"sle", 3>,
    I32EnumAttrCase<"sgt", 4>,
    I32EnumAttrCase<"sge", 5>,
    I32EnumAttrCase<"ult", 6>,
    I32EnumAttrCase<"ule", 7>,
    I32EnumAttrCase<"ugt", 8>,
    I32EnumAttrCase<"uge", 9>
  ]> {
  let cppNamespace = "::pleth";
}

#endif // PLETH_ENUMS_TD
