//===- QuarnMemorySlots.cpp - Promotion of local variables ----------------===//
//
// Local variables of procedures and subroutines behave like stack slots:
// blocking assignments store to them and reads load from them. This lets
// the generic promotion to SSA values work on them.
//
//===----------------------------------------------------------------------===//

#include "quarn/QuarnOps.h"

#include "mlir/IR/Builders.h"

using namespace mlir;
using namespace quarn;

//===----------------------------------------------------------------------===//
// VariableOp
//===----------------------------------------------------------------------===//

/// True when the only uses of `ref` are reads and the destinations of
/// blocking assignments in `region`.
static bool isLocallyReadAndWritten(Value ref, Region *region) {
  for (OpOperand &use : ref.getUses()) {
    Operation *user = use.getOwner();
    if (user->getParentRegion() != region)
      return false;
    if (isa<ReadOp>(user))
      continue;
    auto assign = dyn_cast<BlockingAssignOp>(user);
    if (!assign || assign.getSrc() == ref)
      return false;
  }
  return true;
}

SmallVector<MemorySlot> VariableOp::getPromotableSlots() {
  // Module storage is seen by every process of the module.
  if (isa<SVModuleOp>((*this)->getParentOp()))
    return {};
  Type nested = getType().getNestedType();
  // Without an initial value the variable starts as the default value of
  // its type, which is only known here for integers.
  if (!getInitial() && !isa<IntType>(nested))
    return {};
  if (!isLocallyReadAndWritten(getResult(), (*this)->getParentRegion()))
    return {};
  return {MemorySlot{getResult(), nested}};
}

Value VariableOp::getDefaultValue(const MemorySlot &slot, OpBuilder &builder) {
  if (Value initial = getInitial())
    return initial;
  // Integers start with every bit X, or 0 when they are two-valued.
  auto type = cast<IntType>(slot.elemType);
  FVInt start = type.isFourValued() ? FVInt::getAllX(type.getWidth())
                                    : FVInt::getZero(type.getWidth());
  return ConstantOp::create(builder, getLoc(), type, start);
}

void VariableOp::handleBlockArgument(const MemorySlot &, BlockArgument,
                                     OpBuilder &) {}

std::optional<PromotableAllocationOpInterface>
VariableOp::handlePromotionComplete(const MemorySlot &, Value defaultValue,
                                    OpBuilder &) {
  bool ownDefault = defaultValue && defaultValue != getInitial();
  this->erase();
  if (ownDefault && defaultValue.use_empty())
    defaultValue.getDefiningOp()->erase();
  return std::nullopt;
}

//===----------------------------------------------------------------------===//
// ReadOp
//===----------------------------------------------------------------------===//

bool ReadOp::loadsFrom(const MemorySlot &slot) {
  return getInput() == slot.ptr;
}

bool ReadOp::storesTo(const MemorySlot &) { return false; }

Value ReadOp::getStored(const MemorySlot &, OpBuilder &, Value,
                        const DataLayout &) {
  return {};
}

bool ReadOp::canUsesBeRemoved(const MemorySlot &slot,
                              const SmallPtrSetImpl<OpOperand *> &blockingUses,
                              SmallVectorImpl<OpOperand *> &,
                              const DataLayout &) {
  return blockingUses.size() == 1 &&
         (*blockingUses.begin())->get() == slot.ptr &&
         getType() == slot.elemType;
}

DeletionKind ReadOp::removeBlockingUses(const MemorySlot &,
                                        const SmallPtrSetImpl<OpOperand *> &,
                                        OpBuilder &, Value reachingDefinition,
                                        const DataLayout &) {
  getResult().replaceAllUsesWith(reachingDefinition);
  return DeletionKind::Delete;
}

//===----------------------------------------------------------------------===//
// BlockingAssignOp
//===----------------------------------------------------------------------===//

bool BlockingAssignOp::loadsFrom(const MemorySlot &) { return false; }

bool BlockingAssignOp::storesTo(const MemorySlot &slot) {
  return getDst() == slot.ptr;
}

Value BlockingAssignOp::getStored(const MemorySlot &, OpBuilder &, Value,
                                  const DataLayout &) {
  return getSrc();
}

bool BlockingAssignOp::canUsesBeRemoved(
    const MemorySlot &slot, const SmallPtrSetImpl<OpOperand *> &blockingUses,
    SmallVectorImpl<OpOperand *> &, const DataLayout &) {
  // Storing the slot's own reference would let it escape.
  return blockingUses.size() == 1 &&
         (*blockingUses.begin())->get() == slot.ptr && getDst() == slot.ptr &&
         getSrc() != slot.ptr && getSrc().getType() == slot.elemType;
}

DeletionKind
BlockingAssignOp::removeBlockingUses(const MemorySlot &,
                                     const SmallPtrSetImpl<OpOperand *> &,
                                     OpBuilder &, Value, const DataLayout &) {
  return DeletionKind::Delete;
}
