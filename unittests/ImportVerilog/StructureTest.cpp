//===- StructureTest.cpp - Imports into a caller's module
//------------------===//

#include "orvix/ImportVerilog.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/Diagnostics.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/IR/OwningOpRef.h"
#include "mlir/IR/SymbolTable.h"
#include "mlir/Support/Timing.h"

#include "llvm/Support/MemoryBuffer.h"
#include "llvm/Support/SourceMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace orvix;

namespace {

/// The kind and symbol name of every top-level operation, in order.
std::vector<std::pair<std::string, std::string>>
listTopLevel(mlir::ModuleOp module) {
  std::vector<std::pair<std::string, std::string>> ops;
  for (mlir::Operation &op : *module.getBody()) {
    auto name = op.getAttrOfType<mlir::StringAttr>(
        mlir::SymbolTable::getSymbolAttrName());
    ops.emplace_back(op.getName().getStringRef().str(), name ? name.str() : "");
  }
  return ops;
}

struct Import {
  mlir::MLIRContext context;
  mlir::OwningOpRef<mlir::ModuleOp> module{
      mlir::ModuleOp::create(mlir::UnknownLoc::get(&context))};
  std::vector<std::string> errors;

  bool run(const std::string &source) {
    mlir::ScopedDiagnosticHandler handler(&context, [&](mlir::Diagnostic &d) {
      errors.push_back(d.str());
      return mlir::success();
    });
    llvm::SourceMgr sourceMgr;
    sourceMgr.AddNewSourceBuffer(
        llvm::MemoryBuffer::getMemBufferCopy(source, "design.sv"),
        llvm::SMLoc());
    mlir::TimingScope ts;
    return mlir::succeeded(
        importVerilog(sourceMgr, &context, ts, module.get(), nullptr));
  }
};

TEST(StructureTest, ClashingCallerSymbolKeepsItsName) {
  Import import;
  mlir::OpBuilder builder =
      mlir::OpBuilder::atBlockEnd(import.module->getBody());
  mlir::ModuleOp::create(builder, builder.getUnknownLoc(), "child");

  ASSERT_TRUE(import.run("module top; child c(); endmodule\n"
                         "module child; endmodule\n"));
  // The caller's operation keeps its name and its place before everything
  // the import adds.
  auto ops = listTopLevel(*import.module);
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[0], std::make_pair(std::string("builtin.module"),
                                   std::string("child")));
  EXPECT_EQ(ops[1].second, "top");
  EXPECT_EQ(ops[2].first, "quarn.module");
  EXPECT_NE(ops[2].second, "child");
  EXPECT_EQ(ops[2].second.rfind("child", 0), 0u) << ops[2].second;

  // The instance names the module by its new name.
  std::string instantiated;
  import.module->walk([&](mlir::Operation *op) {
    if (op->getName().getStringRef() == "quarn.instance")
      instantiated =
          op->getAttrOfType<mlir::FlatSymbolRefAttr>("moduleName").getValue().str();
});
EXPECT_EQ(instantiated, ops[2].second);
} // namespace

TEST(StructureTest, LoadsTheDialectsOfTheImportButNotPleth) {
  Import import;
  ASSERT_TRUE(import.run("module top; endmodule\n"));
  for (const char *name :
       {"quarn", "zov", "cf", "func", "gorm", "sarn", "wemb"})
    EXPECT_NE(import.context.getLoadedDialect(name), nullptr) << name;
  EXPECT_EQ(import.context.getLoadedDialect("pleth"), nullptr);
}

TEST(StructureTest, FailedConversionKeepsWhatWasBuilt) {
  Import import;
  EXPECT_FALSE(import.run("module a; endmodule\n"
                          "module b; interconnect i; endmodule\n"));
  ASSERT_EQ(import.errors.size(), 1u);
  EXPECT_EQ(import.errors[0], "unsupported net kind `interconnect`");
  // Both headers stand, and the body converted before the failure.
  auto ops = listTopLevel(*import.module);
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[0].second, "a");
  EXPECT_EQ(ops[1].second, "b");
  EXPECT_FALSE(import.module->getBody()->front().getRegion(0).front().empty());
}

} // namespace
