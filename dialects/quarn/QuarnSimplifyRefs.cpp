//===- QuarnSimplifyRefs.cpp - Forward single drivers to reads ------------===//
//
// Storage of a module that is only read, and driven continuously by one
// value, holds that value at all times; storage that is only read holds its
// initial value. Its reads are replaced by the value, which leaves later
// passes fewer references to look through. The storage itself stays: it
// keeps the design's names.
//
//===----------------------------------------------------------------------===//

#include "quarn/QuarnPasses.h"

namespace quarn {
#define GEN_PASS_DEF_SIMPLIFYREFSPASS
#include "quarn/QuarnPasses.h.inc"
} // namespace quarn

using namespace mlir;
using namespace quarn;

namespace {

struct SimplifyRefsPass
    : public quarn::impl::SimplifyRefsPassBase<SimplifyRefsPass> {
  void runOnOperation() override;
};

/// Net kinds whose value equals their only driver's. The others resolve a
/// high-impedance driver to a fixed level or keep a charge.
bool followsSingleDriver(NetKind kind) {
  switch (kind) {
  case NetKind::Wire:
  case NetKind::Tri:
  case NetKind::UWire:
  case NetKind::WAnd:
  case NetKind::WOr:
  case NetKind::TriAnd:
  case NetKind::TriOr:
  case NetKind::Interconnect:
    return true;
  default:
    return false;
  }
}

/// The reads of `storage` and its continuous drivers, or failure when the
/// reference is used in any other way (written by a procedure, passed to an
/// instance, a call or a select, ...).
LogicalResult collectUses(Value storage, SmallVectorImpl<ReadOp> &reads,
                          SmallVectorImpl<Value> &drivers) {
  for (OpOperand &use : storage.getUses()) {
    Operation *user = use.getOwner();
    if (auto read = dyn_cast<ReadOp>(user)) {
      reads.push_back(read);
      continue;
    }
    auto assign = dyn_cast<ContinuousAssignOp>(user);
    if (!assign || assign.getDst() != storage ||
        assign->getParentOp() != storage.getDefiningOp()->getParentOp())
      return failure();
    drivers.push_back(assign.getSrc());
  }
  return success();
}

/// Replaces the reads by `value` unless the value is one of those reads.
void forward(ArrayRef<ReadOp> reads, Value value) {
  if (llvm::any_of(reads,
                   [&](ReadOp read) { return read.getResult() == value; }))
    return;
  for (ReadOp read : reads) {
    read.replaceAllUsesWith(value);
    read.erase();
  }
}

} // namespace

void SimplifyRefsPass::runOnOperation() {
  Block *body = getOperation().getBodyBlock();
  if (!body)
    return;
  for (Operation &op : *body) {
    SmallVector<ReadOp> reads;
    SmallVector<Value> drivers;
    if (auto net = dyn_cast<NetOp>(op)) {
      if (!followsSingleDriver(net.getKind()) ||
          failed(collectUses(net, reads, drivers)))
        continue;
      if (Value assignment = net.getAssignment())
        drivers.push_back(assignment);
      if (drivers.size() == 1)
        forward(reads, drivers.front());
      continue;
    }
    if (auto variable = dyn_cast<VariableOp>(op)) {
      if (failed(collectUses(variable, reads, drivers)))
        continue;
      Value initial = variable.getInitial();
      // An initial value only holds while nothing drives the variable.
      if (drivers.empty() && initial)
        forward(reads, initial);
      else if (drivers.size() == 1 && !initial)
        forward(reads, drivers.front());
    }
  }
}
