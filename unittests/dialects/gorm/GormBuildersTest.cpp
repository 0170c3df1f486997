//===- GormBuildersTest.cpp - Building gorm statements from C++ -----------===//
//
// The importer builds assertion statements with a property, an optional
// enable and no label; the statements must survive dead-code removal.
//
//===----------------------------------------------------------------------===//

#include "gorm/GormDialect.h"
#include "gorm/GormOps.h"
#include "sarn/SarnOps.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/Verifier.h"
#include "mlir/Interfaces/SideEffectInterfaces.h"

#include "gtest/gtest.h"

using namespace mlir;

namespace {

TEST(GormBuildersTest, AssertAndAssumeWithAndWithoutEnable) {
  MLIRContext context;
  context.loadDialect<gorm::GormDialect>();
  // The statements consume sarn values, so sarn comes along.
  ASSERT_TRUE(context.getLoadedDialect<sarn::SarnDialect>());

  Location loc = UnknownLoc::get(&context);
  OpBuilder builder(&context);
  OwningOpRef<ModuleOp> module = ModuleOp::create(loc);
  builder.setInsertionPointToEnd(module->getBody());
  auto make = [&](Type type) {
    return UnrealizedConversionCastOp::create(builder, loc, TypeRange{type},
                                              ValueRange{})
        .getResult(0);
  };
  Value a = make(builder.getI1Type());
  Value b = make(builder.getI1Type());
  Value clk = make(builder.getI1Type());
  Value enable = make(builder.getI1Type());

  Value property = sarn::ClockOp::create(
      builder, loc, sarn::ImplicationOp::create(builder, loc, a, b),
      sarn::ClockEdge::Pos, clk);
  auto assertion =
      gorm::AssertOp::create(builder, loc, property, enable, StringAttr());
  EXPECT_EQ(assertion.getProperty(), property);
  EXPECT_EQ(assertion.getEnable(), enable);
  EXPECT_FALSE(assertion.getLabel());

  auto assumption =
      gorm::AssumeOp::create(builder, loc, a, Value(), StringAttr());
  EXPECT_FALSE(assumption.getEnable());

  EXPECT_TRUE(succeeded(verify(*module)));
  EXPECT_FALSE(isOpTriviallyDead(assertion));
  EXPECT_FALSE(isOpTriviallyDead(assumption));
}

} // namespace
