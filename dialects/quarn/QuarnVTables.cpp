//===- QuarnVTables.cpp - Resolve virtual method loads --------------------===//
//
// Every class gets a virtual table: the implementations of its base class,
// overridden by its own method declarations. A method load on an object
// whose static class and every class below it agree on one implementation
// does not need a table at run time: it becomes a reference to that
// function.
//
//===----------------------------------------------------------------------===//

#include "quarn/QuarnPasses.h"

#include "mlir/Dialect/Func/IR/FuncOps.h"
#include "mlir/IR/Builders.h"
#include "mlir/IR/SymbolTable.h"
#include "llvm/ADT/DenseMap.h"
#include "llvm/ADT/SetVector.h"

#include <map>

namespace quarn {
#define GEN_PASS_DEF_VTABLESPASS
#include "quarn/QuarnPasses.h.inc"
} // namespace quarn

using namespace mlir;
using namespace quarn;

namespace {

/// Method name to implementing function; a null entry is a pure virtual
/// method.
using VTable = llvm::DenseMap<StringAttr, SymbolRefAttr>;

class VTableBuilder {
public:
  explicit VTableBuilder(ModuleOp module) : module(module) {}

  /// The table of `decl`, or failure after a diagnostic when the base chain
  /// is broken or cyclic.
  FailureOr<const VTable *> getTable(ClassDeclOp decl);

private:
  ModuleOp module;
  /// Node-based, so that pointers to tables stay valid as tables are added.
  std::map<Operation *, VTable> tables;
};

FailureOr<const VTable *> VTableBuilder::getTable(ClassDeclOp decl) {
  // Walk up the base chain to the first class with a known table, then fill
  // the tables in from there down, so that long chains need no recursion.
  SmallVector<ClassDeclOp> chain;
  llvm::SmallPtrSet<Operation *, 8> onChain;
  const VTable *inherited = nullptr;
  for (ClassDeclOp current = decl; current;) {
    auto known = tables.find(current);
    if (known != tables.end()) {
      inherited = &known->second;
      break;
    }
    if (!onChain.insert(current).second)
      return current.emitError("class ")
             << current.getSymNameAttr() << " is its own base class";
    chain.push_back(current);
    SymbolRefAttr baseSym = current.getBaseAttr();
    if (!baseSym)
      break;
    current =
        SymbolTable::lookupNearestSymbolFrom<ClassDeclOp>(module, baseSym);
    if (!current)
      return chain.back().emitError("base class ")
             << baseSym << " is not declared";
  }
  for (ClassDeclOp current : llvm::reverse(chain)) {
    VTable table = inherited ? *inherited : VTable();
    if (!current.getBody().empty())
      for (auto method :
           current.getBody().front().getOps<ClassMethodDeclOp>()) {
        SymbolRefAttr impl = method.getImplAttr();
        // A pure declaration does not hide an inherited implementation.
        if (impl || !table.count(method.getSymNameAttr()))
          table[method.getSymNameAttr()] = impl;
      }
    inherited = &(tables[current] = std::move(table));
  }
  return inherited;
}

struct VTablesPass : public quarn::impl::VTablesPassBase<VTablesPass> {
  void runOnOperation() override;
};

} // namespace

void VTablesPass::runOnOperation() {
  ModuleOp module = getOperation();
  VTableBuilder builder(module);

  // The classes directly below each class or interface class.
  llvm::DenseMap<Operation *, SmallVector<ClassDeclOp>> derived;
  for (auto decl : module.getOps<ClassDeclOp>()) {
    SmallVector<SymbolRefAttr> parents;
    if (SymbolRefAttr base = decl.getBaseAttr())
      parents.push_back(base);
    if (ArrayAttr interfaces = decl.getImplementedInterfacesAttr())
      llvm::append_range(parents, interfaces.getAsRange<SymbolRefAttr>());
    for (SymbolRefAttr parentSym : parents)
      if (auto parent = SymbolTable::lookupNearestSymbolFrom<ClassDeclOp>(
              module, parentSym))
        derived[parent].push_back(decl);
    if (failed(builder.getTable(decl)))
      return signalPassFailure();
  }

  SmallVector<VTableLoadMethodOp> loads;
  module.walk([&](VTableLoadMethodOp load) { loads.push_back(load); });
  for (VTableLoadMethodOp load : loads) {
    auto decl = SymbolTable::lookupNearestSymbolFrom<ClassDeclOp>(
        module, load.getObject().getType().getClassSym());
    if (!decl)
      continue;
    // The object's dynamic class is its static class or one below it.
    llvm::SetVector<Operation *> classes;
    classes.insert(decl);
    for (unsigned i = 0; i < classes.size(); ++i)
      for (ClassDeclOp below : derived.lookup(classes[i]))
        classes.insert(below);

    StringAttr method = load.getMethodSym().getLeafReference();
    SymbolRefAttr common;
    bool unique = true;
    for (Operation *cls : classes) {
      FailureOr<const VTable *> table =
          builder.getTable(cast<ClassDeclOp>(cls));
      if (failed(table))
        return signalPassFailure();
      SymbolRefAttr impl = (*table)->lookup(method);
      // Classes with a pure method are abstract and have no objects.
      if (!impl)
        continue;
      if (common && impl != common)
        unique = false;
      common = impl;
    }
    if (!unique || !common)
      continue;
    auto func =
        SymbolTable::lookupNearestSymbolFrom<func::FuncOp>(module, common);
    if (!func || func.getFunctionType() != load.getType())
      continue;
    OpBuilder rewriter(load);
    Value direct =
        func::ConstantOp::create(rewriter, load.getLoc(), load.getType(),
                                 FlatSymbolRefAttr::get(func.getSymNameAttr()));
    load.replaceAllUsesWith(direct);
    load.erase();
  }
}
