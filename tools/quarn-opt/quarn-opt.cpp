//===- quarn-opt.cpp - Optimizer driver for the hardware dialects ---------===//
//
// An mlir-opt style driver with this project's dialects, the upstream func
// and cf dialects, and the upstream passes registered.
//
//===----------------------------------------------------------------------===//

#include "quarn/QuarnDialect.h"
#include "quarn/QuarnPasses.h"
#include "zov/ZovDialect.h"

#include "mlir/Dialect/ControlFlow/IR/ControlFlow.h"
#include "mlir/Dialect/Func/IR/FuncOps.h"
#include "mlir/IR/DialectRegistry.h"
#include "mlir/Tools/mlir-opt/MlirOptMain.h"
#include "mlir/Transforms/Passes.h"

int main(int argc, char **argv) {
  mlir::DialectRegistry registry;
  registry.insert<mlir::func::FuncDialect, mlir::cf::ControlFlowDialect>();
  registry.insert<quarn::QuarnDialect, zov::ZovDialect>();
  mlir::registerTransformsPasses();
  quarn::registerQuarnPasses();
  return mlir::asMainReturnCode(mlir::MlirOptMain(
      argc, argv, "Optimizer driver for the hardware dialects\n", registry));
}
