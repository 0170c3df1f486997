//===- QuarnStructureOps.cpp - Modules, storage, assignments --------------===//

#include "quarn/QuarnOps.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/SymbolTable.h"

using namespace mlir;
using namespace quarn;

//===----------------------------------------------------------------------===//
// SVModuleOp and OutputOp
//===----------------------------------------------------------------------===//

LogicalResult SVModuleOp::verifyRegions() {
  // A module without a body block has no arguments to compare, so it passes.
  Block *body = getBodyBlock();
  if (!body)
    return success();
  SmallVector<Type> inputs = getModuleType().getInputTypes();
  // The comparison covers count, order and type at once: input ports `i8, l4` need exactly the
  // block arguments `i8, l4`, in that order.
  if (TypeRange(inputs) != body->getArgumentTypes())
    return emitOpError("body arguments do not match the input ports of ")
           << getModuleType();
  return success();
}

LogicalResult OutputOp::verify() {
  // The cast asserts instead of reporting an error, so the operation must already be known to sit
  // directly inside a module.
  auto module = cast<SVModuleOp>((*this)->getParentOp());
  SmallVector<Type> outputs = module.getModuleType().getOutputTypes();
  // Only an excess is rejected: two values for a module with three outputs pass. The test must
  // precede the loop, which uses each value's position as an index into `outputs`.
  if (getOutputs().size() > outputs.size())
    return emitOpError("has ")
           << getOutputs().size() << " values but the module has only "
           << outputs.size() << " outputs";
  for (auto [index, value] : llvm::enumerate(getOutputs()))
    if (value.getType() != outputs[index])
      return emitOpError("value #")
             << index << " has type " << value.getType()
             << " but the output port has type " << outputs[index];
  return success();
}

//===----------------------------------------------------------------------===//
// InstanceOp
//===----------------------------------------------------------------------===//

/// Checks that `actual` has exactly the types of `expected`; `what` names
/// one of the values.
static LogicalResult checkTypes(Operation *op, StringRef what, TypeRange actual,
                                ArrayRef<Type> expected) {
  // The counts are compared first because `llvm::zip` stops at the shorter range: with two values
  // against three ports, the third port would go unnoticed.
  if (actual.size() != expected.size())
    return op->emitOpError("has ")
           << actual.size() << " " << what << "s but the module has "
           << expected.size();
  for (auto [index, types] : llvm::enumerate(llvm::zip(actual, expected)))
    if (std::get<0>(types) != std::get<1>(types))
      return op->emitOpError()
             << what << " #" << index << " has type " << std::get<0>(types)
             << " but the module's port has type " << std::get<1>(types);
  return success();
}

LogicalResult InstanceOp::verifySymbolUses(SymbolTableCollection &symbolTable) {
  auto module = symbolTable.lookupNearestSymbolFrom<SVModuleOp>(
      *this, getModuleNameAttr());
  // The typed lookup gives null both for a missing symbol and for a symbol of another kind, so one
  // message covers the two cases.
  if (!module)
    return emitOpError("refers to ")
           << getModuleNameAttr() << ", which is not a quarn.module";
  zov::ModuleType type = module.getModuleType();
  if (failed(checkTypes(*this, "input", getInputs().getTypes(),
                        type.getInputTypes())) ||
      failed(checkTypes(*this, "output", getOutputs().getTypes(),
                        type.getOutputTypes())))
    return failure();
  // The counts must agree so that each value has a name. The names themselves are not compared
  // with the module's port names.
  if (getInputNames().size() != getInputs().size() ||
      getOutputNames().size() != getOutputs().size())
    return emitOpError("needs one name per input and per output");
  return success();
}

//===----------------------------------------------------------------------===//
// NetOp and VariableOp
//===----------------------------------------------------------------------===//

/// The value a storage operation starts with must have the stored type.
static LogicalResult verifyStoredValue(Operation *op, Value value,
                                       Type refType) {
  if (!value)
    return success();
  // Storage is handled through a reference, so the value is compared with the type behind it: a
  // reference to `l8` needs an `l8`, and an `i8` is rejected.
  Type nested = cast<RefType>(refType).getNestedType();
  if (value.getType() != nested)
    return op->emitOpError("value of type ")
           << value.getType() << " does not match the stored type " << nested;
  return success();
}

LogicalResult NetOp::verify() {
  return verifyStoredValue(*this, getAssignment(), getType());
}

void NetOp::getAsmResultNames(OpAsmSetValueNameFn setNameFn) {
  // A net with an empty name suggests none, which leaves the printer to number its result.
  if (!getName().empty())
    setNameFn(getResult(), getName());
}

LogicalResult VariableOp::verify() {
  return verifyStoredValue(*this, getInitial(), getType());
}

void VariableOp::getAsmResultNames(OpAsmSetValueNameFn setNameFn) {
  // Unlike a net's name, this one may be absent as well as empty, and either case leaves the
  // result numbered.
  if (std::optional<StringRef> name = getName(); name && !name->empty())
    setNameFn(getResult(), *name);
}

//===----------------------------------------------------------------------===//
// Global variables
//===----------------------------------------------------------------------===//

LogicalResult GlobalVariableOp::verifyRegions() {
  // An empty region means that the global has no initialiser.
  if (getInit().empty())
    return success();
  Block &block = getInit().front();
  // `back()` is invalid on an empty block, so emptiness is tested first. The type of the yielded
  // value is left to `YieldOp::verify`.
  if (block.empty() || !isa<YieldOp>(block.back()))
    return emitOpError("initialiser must end with quarn.yield");
  return success();
}

LogicalResult
GetGlobalVariableOp::verifySymbolUses(SymbolTableCollection &symbolTable) {
  auto global = symbolTable.lookupNearestSymbolFrom<GlobalVariableOp>(
      *this, getGlobalNameAttr());
  if (!global)
    return emitOpError("refers to ")
           << getGlobalNameAttr() << ", which is not a global variable";
  // The result is a reference while the global records the type of its value, so the nested type
  // is what has to match.
  if (getType().getNestedType() != global.getType())
    return emitOpError("result type ")
           << getType() << " does not match the global's type "
           << global.getType();
  return success();
}

LogicalResult YieldOp::verify() {
  Operation *parent = (*this)->getParentOp();
  Type expected;
  // A global states its value type itself, so it is tested before the general rule, which takes
  // the type of the parent's single result. Any other parent gives nothing to compare with.
  if (auto global = dyn_cast<GlobalVariableOp>(parent))
    expected = global.getType();
  else if (parent->getNumResults() == 1)
    expected = parent->getResult(0).getType();
  else
    return emitOpError("must end a global's initialiser or a region of an "
                       "operation with one result");
  if (getResult().getType() != expected)
    return emitOpError("yields type ")
           << getResult().getType() << " but " << expected << " is expected";
  return success();
}
