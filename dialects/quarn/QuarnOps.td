//===- QuarnOps.td - Operations of the quarn dialect -------*- tablegen -*-===//

#ifndef QUARN_OPS_TD
#define QUARN_OPS_TD

include "quarn/QuarnDialect.td"
include "quarn/QuarnEnums.td"
include "quarn/QuarnTypes.td"
include "quarn/QuarnAttributes.td"
include "quarn/QuarnConstraints.td"

include "mlir/IR/OpAsmInterface.td"
include "mlir/IR/RegionKindInterface.td"
include "mlir/IR/SymbolInterfaces.td"
include "mlir/Interfaces/CallInterfaces.td"
include "mlir/Interfaces/CastInterfaces.td"
include "mlir/Interfaces/ControlFlowInterfaces.td"
include "mlir/Interfaces/FunctionInterfaces.td"
include "mlir/Interfaces/InferTypeOpInterface.td"
include "mlir/Interfaces/MemorySlotInterfaces.td"
include "mlir/Interfaces/SideEffectInterfaces.td"

include "quarn/QuarnStructureOps.td"
include "quarn/QuarnProcedureOps.td"
include "quarn/QuarnSubroutineOps.td"
include "quarn/QuarnConstantOps.td"
include "quarn/QuarnAssertOps.td"

include "quarn/QuarnExprOps.td"

#endif // QUARN_OPS_TD
