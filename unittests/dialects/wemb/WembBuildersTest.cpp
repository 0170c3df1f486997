//===- WembBuildersTest.cpp - Building wemb variables from C++ ------------===//

#include "wemb/WembDialect.h"
#include "wemb/WembOps.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/Verifier.h"
#include "mlir/Interfaces/SideEffectInterfaces.h"

#include "gtest/gtest.h"

using namespace mlir;

namespace {

TEST(WembBuildersTest, VariableWithoutScopeIsKept) {
  MLIRContext context;
  context.loadDialect<wemb::WembDialect>();
  Location loc = UnknownLoc::get(&context);
  OpBuilder builder(&context);
  OwningOpRef<ModuleOp> module = ModuleOp::create(loc);
  builder.setInsertionPointToEnd(module->getBody());
  Value constant =
      UnrealizedConversionCastOp::create(
          builder, loc, TypeRange{builder.getI32Type()}, ValueRange{})
          .getResult(0);

  // The name as a string or as an attribute, with no scope operand.
  auto fromText = wemb::VariableOp::create(builder, loc, "P::W", constant);
  auto fromAttr = wemb::VariableOp::create(
      builder, loc, builder.getStringAttr("W"), constant, Value());
  EXPECT_EQ(fromText.getName(), "P::W");
  EXPECT_EQ(fromAttr.getValue(), constant);
  EXPECT_FALSE(fromText.getScope());
  EXPECT_FALSE(fromAttr.getScope());

  EXPECT_TRUE(succeeded(verify(*module)));
  // Nothing reads a variable record; it must survive dead-code removal.
  EXPECT_FALSE(isOpTriviallyDead(fromText));
}

} // namespace
