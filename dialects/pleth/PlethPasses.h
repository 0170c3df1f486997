//===- PlethPasses.h - Passes producing pleth operations --------*- C++ -*-===//

#ifndef PLETH_PLETHPASSES_H
#define PLETH_PLETHPASSES_H

#include "mlir/Pass/Pass.h"

#include <memory>

namespace pleth {

#define GEN_PASS_DECL
#include "pleth/PlethPasses.h.inc"

#define GEN_PASS_REGISTRATION
#include "pleth/PlethPasses.h.inc"

} // namespace pleth

/// The pass that maps arith operations to pleth operations; `twoState` marks
/// the operations it makes as two-state.
std::unique_ptr<mlir::Pass> createMapArithToPlethPass(bool twoState);

#endif // PLETH_PLETHPASSES_H
