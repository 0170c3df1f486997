//===- QuarnPassesTest.cpp - The quarn passes in a pass manager -----------===//

#include "quarn/QuarnPasses.h"
#include "zov/ZovDialect.h"

#include "mlir/Dialect/Func/IR/FuncOps.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/Parser/Parser.h"
#include "mlir/Pass/PassManager.h"
#include "mlir/Transforms/Passes.h"

#include <gtest/gtest.h>

using namespace mlir;

namespace {

// The factories nest the way the import's clean-up pipeline uses them: the
// table pass on the top module, the reference pass on each quarn.module.
TEST(QuarnPassesTest, FactoriesRunInTheCleanUpNesting) {
  MLIRContext context;
  context
      .loadDialect<quarn::QuarnDialect, zov::ZovDialect, func::FuncDialect>();
  OwningOpRef<ModuleOp> module = parseSourceString<ModuleOp>(R"mlir(
    quarn.module @m : !zov.module<input a: !quarn.l1, output y: !quarn.l1> {
    ^bb0(%a: !quarn.l1):
      %n = quarn.net wire "n" : !quarn.ref<!quarn.l1>
      quarn.assign %n, %a : !quarn.ref<!quarn.l1>
      %r = quarn.read %n : !quarn.ref<!quarn.l1>
      quarn.output %r : !quarn.l1
    }
  )mlir",
                                                             &context);
  ASSERT_TRUE(module);

  PassManager pm(&context);
  pm.addPass(quarn::createVTablesPass());
  pm.addPass(createSymbolDCEPass());
  OpPassManager &perModule = pm.nest("quarn.module");
  perModule.addPass(quarn::createSimplifyRefsPass());
  ASSERT_TRUE(succeeded(pm.run(*module)));

  auto svModule = *module->getOps<quarn::SVModuleOp>().begin();
  auto output = cast<quarn::OutputOp>(svModule.getBodyBlock()->back());
  EXPECT_EQ(output.getOutputs().front(),
            svModule.getBodyBlock()->getArgument(0));
}

} // namespace
