//===- MlirDiagnosticClient.h - Front-end diagnostics into MLIR -*- C++ -*-===//
//
// The client the import attaches to the front end's diagnostic engine: it
// forwards every diagnostic into the MLIR context's diagnostic engine with
// converted locations, and notes for the macro expansions and include levels
// the diagnostic went through.
//
//===----------------------------------------------------------------------===//

#pragma once

#include "slang/diagnostics/DiagnosticClient.h"

namespace mlir {
class MLIRContext;
} // namespace mlir

namespace orvix {

class MlirDiagnosticClient : public slang::DiagnosticClient {
public:
  explicit MlirDiagnosticClient(mlir::MLIRContext *context)
      : context(context) {}

  void report(const slang::ReportedDiagnostic &diag) override;

private:
  mlir::MLIRContext *context;
};

} // namespace orvix
