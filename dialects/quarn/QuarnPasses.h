//===- QuarnPasses.h - Passes over quarn code -------------------*- C++ -*-===//

#ifndef QUARN_QUARNPASSES_H
#define QUARN_QUARNPASSES_H

#include "quarn/QuarnOps.h"

#include "mlir/IR/BuiltinOps.h"
#include "mlir/Pass/Pass.h"

#include <memory>

namespace quarn {

#define GEN_PASS_DECL
#include "quarn/QuarnPasses.h.inc"

#define GEN_PASS_REGISTRATION
#include "quarn/QuarnPasses.h.inc"

} // namespace quarn

#endif // QUARN_QUARNPASSES_H
