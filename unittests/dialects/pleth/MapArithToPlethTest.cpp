//===- MapArithToPlethTest.cpp - The arith-to-pleth pass factory ----------===//
//
// The lowering pipeline adds the pass through its factory, with its one flag
// set, to a manager nested on hardware modules.
//
//===----------------------------------------------------------------------===//

#include "pleth/PlethOps.h"
#include "pleth/PlethPasses.h"
#include "zov/ZovDialect.h"

#include "mlir/Dialect/Arith/IR/Arith.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/Parser/Parser.h"
#include "mlir/Pass/PassManager.h"

#include "gtest/gtest.h"

using namespace mlir;

namespace {

constexpr const char *moduleText = R"mlir(
zov.module @m : !zov.module<input a: i8, input b: i8, output y: i1> {
^bb0(%a: i8, %b: i8):
  %sum = arith.addi %a, %b : i8
  %lt = arith.cmpi ugt, %sum, %b : i8
  zov.output %lt : i1
}
)mlir";

TEST(MapArithToPlethTest, FactoryFlagMarksTwoState) {
  for (bool twoState : {false, true}) {
    MLIRContext context;
    context.loadDialect<arith::ArithDialect, zov::ZovDialect>();
    OwningOpRef<ModuleOp> module =
        parseSourceString<ModuleOp>(moduleText, &context);
    ASSERT_TRUE(module);

    PassManager pm(&context);
    pm.nest("zov.module").addPass(createMapArithToPlethPass(twoState));
    ASSERT_TRUE(succeeded(pm.run(*module)));

    unsigned arithOps = 0, plethOps = 0;
    module->walk([&](Operation *op) {
      if (isa<arith::ArithDialect>(op->getDialect()))
        ++arithOps;
      if (auto add = dyn_cast<pleth::AddOp>(op)) {
        ++plethOps;
        EXPECT_EQ(add.getTwoState(), twoState);
      }
      if (auto cmp = dyn_cast<pleth::ICmpOp>(op)) {
        ++plethOps;
        EXPECT_EQ(cmp.getPredicate(), pleth::ICmpPredicate::ugt);
        EXPECT_EQ(cmp.getTwoState(), twoState);
      }
    });
    EXPECT_EQ(arithOps, 0u);
    EXPECT_EQ(plethOps, 2u);
  }
}

} // namespace
