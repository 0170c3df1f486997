//===- Statements.cpp - Procedural statements and system tasks ------------===//
//
// The entry points through which procedures convert their statements. This
// build converts no statement: each one fails with an error at the
// statement that names its kind.
//
//===----------------------------------------------------------------------===//

#include "ImportVerilogInternals.h"

#include "mlir/IR/Diagnostics.h"

using namespace orvix;
using namespace orvix::ImportVerilog;

llvm::LogicalResult
Context::convertStatement(const slang::ast::Statement &stmt) {
  mlir::emitError(convertLocation(stmt.sourceRange))
      << "unsupported statement: " << slang::ast::toString(stmt.kind);
  return llvm::failure();
}

llvm::LogicalResult Context::flushPendingMonitors() {
  // Only `$monitor` statements queue entries, and no statement converts.
  if (pendingMonitors.empty())
    return llvm::success();
  mlir::emitError(pendingMonitors.front().loc)
      << "unsupported system task: $monitor";
  return llvm::failure();
}
