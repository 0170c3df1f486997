//===- quarn-opt.cpp - Optimizer driver for the hardware dialects ---------===//
//
// An mlir-opt style driver with this project's dialects, the upstream func
// and cf dialects, and the upstream passes registered.
//
//===----------------------------------------------------------------------===//

#include "gorm/GormDialect.h"
#include "pleth/PlethDialect.h"
#include "pleth/PlethPasses.h"
#include "quarn/QuarnDialect.h"
#include "quarn/QuarnPasses.h"
#include "sarn/SarnDialect.h"
#include "wemb/WembDialect.h"
#include "zov/ZovDialect.h"

#include "mlir/Dialect/Arith/IR/Arith.h"
#include "mlir/Dialect/ControlFlow/IR/ControlFlow.h"
#include "mlir/Dialect/Func/IR/FuncOps.h"
#include "mlir/IR/DialectRegistry.h"
#include "mlir/Tools/mlir-opt/MlirOptMain.h"
#include "mlir/Transforms/Passes.h"

int main(int argc, char **argv) {
  mlir::DialectRegistry registry;
  registry.insert<mlir::func::FuncDialect, mlir::cf::ControlFlowDialect>();
  // The arith operations that later map to pleth ones.
  registry.insert<mlir::arith::ArithDialect>();
  registry.insert<quarn::QuarnDialect, zov::ZovDialect>();
  registry.insert<gorm::GormDialect, pleth::PlethDialect, sarn::SarnDialect,
                  wemb::WembDialect>();
  mlir::registerTransformsPasses();
  pleth::registerPlethPasses();
  quarn::registerQuarnPasses();
  return mlir::asMainReturnCode(mlir::MlirOptMain(
      argc, argv, "Optimizer driver for the hardware dialects\n", registry));
}
