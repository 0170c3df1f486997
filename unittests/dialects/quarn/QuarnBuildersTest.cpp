//===- QuarnBuildersTest.cpp - Building quarn operations from C++ ---------===//
//
// Builds operations with the builder argument lists the importer uses and
// checks that the result verifies.
//
//===----------------------------------------------------------------------===//

#include "quarn/QuarnOps.h"
#include "zov/ZovDialect.h"

#include "mlir/Dialect/Func/IR/FuncOps.h"
#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/IR/Verifier.h"

#include <gtest/gtest.h>

using namespace mlir;
using namespace quarn;

namespace {

class QuarnBuildersTest : public ::testing::Test {
protected:
  QuarnBuildersTest() : builder(&context) {
    context.loadDialect<QuarnDialect, zov::ZovDialect, func::FuncDialect>();
    loc = builder.getUnknownLoc();
    module = ModuleOp::create(loc);
    builder.setInsertionPointToEnd(module->getBody());
  }

  IntType i(unsigned w) { return IntType::getInt(&context, w); }
  IntType l(unsigned w) { return IntType::getLogic(&context, w); }

  MLIRContext context;
  OpBuilder builder;
  Location loc = UnknownLoc::get(&context);
  OwningOpRef<ModuleOp> module;
};

TEST_F(QuarnBuildersTest, ConstantBuilders) {
  auto minusOne = ConstantOp::create(builder, loc, i(32), -1, true);
  EXPECT_TRUE(minusOne.getValue().getValue().getValue().isAllOnes());
  auto big = ConstantOp::create(builder, loc, i(32), 4294967295ll);
  EXPECT_TRUE(big.getValue().getValue().getValue().isAllOnes());
  auto fromAPInt = ConstantOp::create(builder, loc, l(4), APInt(4, 9));
  EXPECT_EQ(fromAPInt.getValue().getValue(), FVInt(4, 9));
  auto x = ConstantOp::create(builder, loc, l(1), FVInt::getAllX(1));
  EXPECT_EQ(x.getValue().getValue().getBit(0), FVBit::X);
  auto flag = ConstantOp::create(builder, loc, Domain::FourValued, true);
  EXPECT_EQ(flag.getType(), l(1));
  EXPECT_EQ(flag.getValue().getValue(), FVInt(1, 1));
  auto time = ConstantTimeOp::create(builder, loc, 1000000);
  EXPECT_EQ(time.getValue(), 1000000u);
  auto real = ConstantRealOp::create(builder, loc, builder.getF32FloatAttr(2));
  EXPECT_EQ(real.getType(), RealType::get(&context, RealWidth::f32));
  auto f64 = RealType::get(&context, RealWidth::f64);
  auto typed = ConstantRealOp::create(builder, loc, f64, 0.5);
  EXPECT_EQ(typed.getType(), f64);
  EXPECT_TRUE(typed.getValueAttr().getType().isF64());
  // The short forms without the optional parts.
  Value bit = ConstantOp::create(builder, loc, Domain::TwoValued, true);
  AssertOp::create(builder, loc, DeferAssert::Final, bit);
  EXPECT_TRUE(succeeded(verify(*module)));
}

TEST_F(QuarnBuildersTest, ModuleWithForwardInitialisers) {
  auto str = [&](StringRef s) { return builder.getStringAttr(s); };
  auto type = zov::ModuleType::get(
      &context, {{str("a"), l(8), zov::PortDirection::Input},
                 {str("y"), l(8), zov::PortDirection::Output}});
  auto svModule = SVModuleOp::create(builder, loc, "top", type);
  EXPECT_TRUE(svModule.getBody().empty());
  Block *body = new Block();
  for (Type input : type.getInputTypes())
    body->addArgument(input, loc);
  svModule.getBody().push_back(body);

  OpBuilder::InsertionGuard guard(builder);
  builder.setInsertionPointToEnd(body);
  auto net =
      NetOp::create(builder, loc, RefType::get(l(8)), str("y"), NetKind::Wire);
  auto variable = VariableOp::create(builder, loc, RefType::get(l(8)),
                                     StringAttr(), Value());
  // The initialisers come after the storage, as in a module body.
  Value init = ConstantOp::create(builder, loc, l(8), 3);
  net.getAssignmentMutable().assign(init);
  variable.getInitialMutable().assign(init);
  ContinuousAssignOp::create(builder, loc, net, body->getArgument(0));
  Value read = ReadOp::create(builder, loc, net);
  EXPECT_EQ(read.getType(), l(8));
  auto proc = ProcedureOp::create(builder, loc, ProcedureKind::AlwaysComb);
  builder.setInsertionPointToEnd(&proc.getBody().emplaceBlock());
  auto fork = ForkJoinOp::create(builder, loc, JoinKind::JoinNone, 2);
  EXPECT_EQ(fork.getBranches().size(), 2u);
  for (Region &branch : fork.getBranches()) {
    OpBuilder::InsertionGuard branchGuard(builder);
    builder.setInsertionPointToEnd(&branch.emplaceBlock());
    CompleteOp::create(builder, loc);
  }
  ReturnOp::create(builder, loc);
  builder.setInsertionPointToEnd(body);
  OutputOp::create(builder, loc, ValueRange{read});
  EXPECT_TRUE(succeeded(verify(*module)));
}

TEST_F(QuarnBuildersTest, SubroutinesAndGlobals) {
  auto global = GlobalVariableOp::create(builder, loc, "P::x", i(32));
  auto task = CoroutineOp::create(builder, loc, "P::t",
                                  builder.getFunctionType({i(32)}, {}));
  task.setPrivate();
  SmallVector<DPIArgInfo> records = {
      {builder.getStringAttr("a"), i(32), 0},
      {builder.getStringAttr("b"), l(8), 1},
      {builder.getStringAttr("c"), i(1), 2},
      {builder.getStringAttr("return"), i(64), 3}};
  auto dpi =
      DPIFuncOp::create(builder, loc, builder.getStringAttr("P::f"), records,
                        ArrayAttr(), builder.getStringAttr("f"));
  dpi.setPrivate();
  EXPECT_EQ(dpi.getFunctionType(),
            builder.getFunctionType({i(32), i(1)}, {l(8), i(1), i(64)}));

  auto caller = func::FuncOp::create(builder, loc, "caller",
                                     builder.getFunctionType({}, {}));
  OpBuilder::InsertionGuard guard(builder);
  builder.setInsertionPointToEnd(caller.addEntryBlock());
  auto ref = GetGlobalVariableOp::create(builder, loc, global);
  EXPECT_EQ(ref.getType(), RefType::get(i(32)));
  Value value = ReadOp::create(builder, loc, ref);
  auto byOp = CallCoroutineOp::create(builder, loc, task, ValueRange{value});
  auto byName = CallCoroutineOp::create(builder, loc, TypeRange{}, "P::t",
                                        ValueRange{value});
  EXPECT_EQ(byOp.getCalleeAttr(), byName.getCalleeAttr());
  // Calls resolve to their callee through the call interfaces.
  auto call = cast<CallOpInterface>(byName.getOperation());
  EXPECT_EQ(call.resolveCallable(), task.getOperation());
  EXPECT_EQ(call.getArgOperands().size(), 1u);
  Value bit = ConstantOp::create(builder, loc, Domain::TwoValued, false);
  auto dpiCall = FuncDPICallOp::create(
      builder, loc, dpi.getFunctionType().getResults(),
      FlatSymbolRefAttr::get(dpi.getSymNameAttr()), ValueRange{value, bit});
  EXPECT_EQ(dpiCall.getNumResults(), 3u);
  func::ReturnOp::create(builder, loc);

  // The coroutine is defined after its callers exist.
  OpBuilder::InsertionGuard bodyGuard(builder);
  Block *entry = task.addEntryBlock();
  builder.setInsertionPointToEnd(entry);
  ReturnOp::create(builder, loc);
  EXPECT_TRUE(succeeded(verify(*module)));
}

TEST_F(QuarnBuildersTest, ConstantsMaterializeThroughTheDialect) {
  auto *dialect = context.getLoadedDialect<QuarnDialect>();
  auto xx = FVIntegerAttr::get(&context, FVInt::getAllX(2));
  auto f32 = RealType::get(&context, RealWidth::f32);
  auto f64 = RealType::get(&context, RealWidth::f64);
  auto time = TimeType::get(&context);
  struct Case {
    Attribute value;
    Type type;
    StringRef opName; // empty: nothing can be made
  } cases[] = {
      {xx, l(2), "quarn.constant"},
      // X bits do not fit a two-valued type, nor a value another width.
      {xx, i(2), ""},
      {xx, l(3), ""},
      {builder.getIntegerAttr(builder.getIntegerType(8), 5), i(8),
       "quarn.constant"},
      {builder.getIntegerAttr(builder.getIntegerType(8), 5), i(9), ""},
      {builder.getStringAttr("ab"), i(16), "quarn.constant_string"},
      {builder.getStringAttr("ab"), l(16), ""},
      {builder.getF32FloatAttr(1), f32, "quarn.constant_real"},
      {builder.getF64FloatAttr(1), f32, ""},
      {builder.getF64FloatAttr(1), f64, "quarn.constant_real"},
      {builder.getI64IntegerAttr(10), time, "quarn.constant_time"},
      {builder.getI32IntegerAttr(10), time, ""},
      {builder.getIntegerAttr(builder.getIntegerType(3), 2),
       builder.getIntegerType(3), "zov.constant"},
      {builder.getIntegerAttr(builder.getIntegerType(3), 2),
       builder.getIntegerType(4), ""},
      {builder.getUnitAttr(), StringType::get(&context), ""},
  };
  for (auto [index, c] : llvm::enumerate(cases)) {
    Operation *op = dialect->materializeConstant(builder, c.value, c.type, loc);
    if (c.opName.empty()) {
      EXPECT_FALSE(op) << "case " << index;
      continue;
    }
    ASSERT_TRUE(op) << "case " << index;
    EXPECT_EQ(op->getName().getStringRef(), c.opName);
    EXPECT_EQ(op->getResult(0).getType(), c.type);
  }
  EXPECT_TRUE(succeeded(verify(*module)));
}

} // namespace
