//===- quarn-translate.cpp - Translations into and out of MLIR ------------===//
//
// An mlir-translate style driver with the Verilog import registered as the
// "import-verilog" translation.
//
//===----------------------------------------------------------------------===//

#include "orvix/ImportVerilog.h"

#include "mlir/Support/LogicalResult.h"
#include "mlir/Tools/mlir-translate/MlirTranslateMain.h"

int main(int argc, char **argv) {
  orvix::registerFromVerilogTranslation();
  return mlir::failed(
             mlir::mlirTranslateMain(argc, argv, "Quarn translation driver\n"))
             ? 1
             : 0;
}
