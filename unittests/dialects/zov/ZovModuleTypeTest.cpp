//===- ZovModuleTypeTest.cpp - Queries of the zov module type -------------===//

#include "zov/ZovDialect.h"
#include "zov/ZovOps.h"
#include "zov/ZovTypes.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/IR/Verifier.h"

#include <gtest/gtest.h>

using namespace mlir;
using namespace zov;

namespace {

// Builds zov module types from short port lists and checks the queries that split the ports by
// direction, the identity of such types, and the module operation created from one. The fixture's
// `port` helper makes a name, an integer type and a direction into one entry. The last test goes a
// step further, turning a type into a module with a body and verifying it.
class ZovModuleTypeTest : public ::testing::Test {
protected:
  // The builder only refers to the context, so `context` is declared before it. Loading the
  // dialect here lets the tests request module types at once.
  ZovModuleTypeTest() : builder(&context) { context.loadDialect<ZovDialect>(); }

  ModulePort port(StringRef name, unsigned width, PortDirection dir) {
    return {builder.getStringAttr(name), builder.getIntegerType(width), dir};
  }

  MLIRContext context;
  Builder builder;
};

// Inputs and outputs interleave in port order; each query keeps the order
// of its own direction.
TEST_F(ZovModuleTypeTest, QueriesFollowPortOrder) {
  // The five widths all differ, so each number identifies its port. Inputs sit at positions 0, 2
  // and 4, giving widths 1, 3, 5, and outputs at 1 and 3, giving 2, 4.
  auto type = ModuleType::get(&context, {port("a", 1, PortDirection::Input),
                                         port("y", 2, PortDirection::Output),
                                         port("b", 3, PortDirection::Input),
                                         port("z", 4, PortDirection::Output),
                                         port("c", 5, PortDirection::Input)});
  EXPECT_EQ(type.getNumPorts(), 5u);
  EXPECT_EQ(type.getNumInputs(), 3u);
  EXPECT_EQ(type.getNumOutputs(), 2u);
  auto widths = [](ArrayRef<Type> types) {
    SmallVector<unsigned> result;
    for (Type t : types)
      result.push_back(t.getIntOrFloatBitWidth());
    return result;
  };
  EXPECT_EQ(widths(type.getInputTypes()), (SmallVector<unsigned>{1, 3, 5}));
  EXPECT_EQ(widths(type.getOutputTypes()), (SmallVector<unsigned>{2, 4}));
  // The names arrive as generic attributes, so each is cast back to a string attribute; the cast
  // asserts if an element is of another kind.
  auto names = [](ArrayRef<Attribute> attrs) {
    SmallVector<StringRef> result;
    for (Attribute a : attrs)
      result.push_back(cast<StringAttr>(a).getValue());
    return result;
  };
  EXPECT_EQ(names(type.getInputNames()),
            (SmallVector<StringRef>{"a", "b", "c"}));
  EXPECT_EQ(names(type.getOutputNames()), (SmallVector<StringRef>{"y", "z"}));
  // The names fit an array attribute as instances carry them.
  EXPECT_EQ(builder.getArrayAttr(type.getOutputNames()).size(), 2u);
}

TEST_F(ZovModuleTypeTest, DirectionValuesAreFixed) {
  // These numbers are fixed because integer casts of a direction depend on them; a new direction
  // must not shift the existing two.
  EXPECT_EQ(static_cast<uint32_t>(PortDirection::Input), 0u);
  EXPECT_EQ(static_cast<uint32_t>(PortDirection::Output), 1u);
}

TEST_F(ZovModuleTypeTest, TypesAreUniquedByPorts) {
  // Name and direction both belong to the type's identity. Changing either one while keeping the
  // width gives a different type.
  auto a = ModuleType::get(&context, {port("a", 1, PortDirection::Input)});
  EXPECT_EQ(a, ModuleType::get(&context, {port("a", 1, PortDirection::Input)}));
  EXPECT_NE(a,
            ModuleType::get(&context, {port("a", 1, PortDirection::Output)}));
  EXPECT_NE(a, ModuleType::get(&context, {port("b", 1, PortDirection::Input)}));
}

TEST_F(ZovModuleTypeTest, ModuleBuilderAddsInputArguments) {
  OpBuilder opBuilder(&context);
  Location loc = opBuilder.getUnknownLoc();
  OwningOpRef<ModuleOp> top = ModuleOp::create(loc);
  opBuilder.setInsertionPointToEnd(top->getBody());
  auto type = ModuleType::get(&context, {port("a", 8, PortDirection::Input),
                                         port("y", 8, PortDirection::Output)});
  // The builder creates the body block and adds an argument for the input `a` only. The output `y`
  // gets none, since its value leaves through the output operation, hence one argument for two
  // ports.
  auto module = HardwareModuleOp::create(opBuilder, loc, "m", type);
  EXPECT_EQ(module.getBodyBlock()->getNumArguments(), 1u);
  // Moves from the top module into the new body; otherwise the constant and the output would be
  // placed beside the module instead of inside it.
  opBuilder.setInsertionPointToEnd(module.getBodyBlock());
  Value zero =
      zov::ConstantOp::create(opBuilder, loc, opBuilder.getIntegerType(8), 0);
  // The operand list must match the output ports in number and type: one 8-bit value for `y`. It
  // comes last because it ends the block.
  OutputOp::create(opBuilder, loc, ValueRange{zero});
  EXPECT_TRUE(succeeded(verify(*top)));
}

} // namespace
