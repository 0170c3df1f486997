//===- PlethBuildersTest.cpp - Building pleth operations from C++ ---------===//
//
// The bit-counting and sampled-value conversions build pleth operations with
// the argument lists below. Built over constants with create-or-fold, the
// whole computation must fold to the right constant.
//
//===----------------------------------------------------------------------===//

#include "pleth/PlethDialect.h"
#include "pleth/PlethOps.h"
#include "zov/ZovDialect.h"
#include "zov/ZovOps.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/Verifier.h"

#include "gtest/gtest.h"

using namespace mlir;

namespace {

class PlethBuildersTest : public ::testing::Test {
protected:
  PlethBuildersTest() : builder(&context), loc(UnknownLoc::get(&context)) {
    context.loadDialect<pleth::PlethDialect>();
    module = ModuleOp::create(loc);
    builder.setInsertionPointToEnd(module->getBody());
  }

  Value constant(unsigned width, int64_t value) {
    return zov::ConstantOp::create(builder, loc, builder.getIntegerType(width),
                                   value);
  }

  Value unknown(unsigned width) {
    return UnrealizedConversionCastOp::create(
               builder, loc, TypeRange{builder.getIntegerType(width)},
               ValueRange{})
        .getResult(0);
  }

  /// The constant a value folded to, if it did.
  static std::optional<uint64_t> folded(Value value) {
    if (auto op = value.getDefiningOp<zov::ConstantOp>())
      return op.getValueAttr().getValue().getZExtValue();
    return std::nullopt;
  }

  /// The number of set bits of an n-bit value, built bit by bit the way the
  /// importer converts `$countones`.
  Value countOnes(Value v, unsigned n) {
    unsigned w = llvm::Log2_32(n) + 1;
    Value sum;
    for (unsigned i = 0; i < n; ++i) {
      Value bit = builder.createOrFold<pleth::ExtractOp>(
          loc, builder.getI1Type(), v, i);
      Value widened = builder.createOrFold<pleth::ConcatOp>(
          loc, ValueRange{constant(w - 1, 0), bit});
      sum = sum ? builder.createOrFold<pleth::AddOp>(loc, sum, widened, false)
                : widened;
    }
    return sum;
  }

  /// At most one bit set (`$onehot0`), or exactly one (`$onehot`).
  Value oneHot(Value v, unsigned n, bool exactlyOne) {
    Value atMostOne = builder.createOrFold<pleth::ICmpOp>(
        loc, pleth::ICmpPredicate::eq,
        builder.createOrFold<pleth::AndOp>(
            loc, v,
            builder.createOrFold<pleth::SubOp>(loc, v, constant(n, 1), false),
            false),
        constant(n, 0), false);
    if (!exactlyOne)
      return atMostOne;
    Value nonZero = builder.createOrFold<pleth::ICmpOp>(
        loc, pleth::ICmpPredicate::ne, v, constant(n, 0), false);
    return builder.createOrFold<pleth::AndOp>(loc, atMostOne, nonZero, false);
  }

  MLIRContext context;
  OpBuilder builder;
  Location loc;
  OwningOpRef<ModuleOp> module;
};

TEST_F(PlethBuildersTest, PredicateValues) {
  EXPECT_EQ(static_cast<uint32_t>(pleth::ICmpPredicate::eq), 0u);
  EXPECT_EQ(static_cast<uint32_t>(pleth::ICmpPredicate::ne), 1u);
  EXPECT_EQ(static_cast<uint32_t>(pleth::ICmpPredicate::ult), 6u);
  EXPECT_EQ(static_cast<uint32_t>(pleth::ICmpPredicate::ugt), 8u);
}

TEST_F(PlethBuildersTest, CountOnesOfConstantsFolds) {
  struct Case {
    unsigned width;
    uint64_t value;
    uint64_t ones;
  };
  const Case cases[] = {
      {1, 0, 0}, {1, 1, 1}, {2, 3, 2}, {8, 0, 0}, {8, 0xB5, 5}, {8, 0xFF, 8},
  };
  for (const Case &c : cases) {
    Value count = countOnes(constant(c.width, c.value), c.width);
    EXPECT_EQ(folded(count), c.ones) << c.width << "'h" << c.value;
    EXPECT_EQ(count.getType().getIntOrFloatBitWidth(),
              llvm::Log2_32(c.width) + 1);
  }
  EXPECT_TRUE(succeeded(verify(*module)));
}

TEST_F(PlethBuildersTest, OneHotOfConstantsFolds) {
  struct Case {
    uint64_t value;
    bool atMostOne, exactlyOne;
  };
  const Case cases[] = {
      {0, true, false},  {1, true, true},      {0x40, true, true},
      {3, false, false}, {0x81, false, false},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(folded(oneHot(constant(8, c.value), 8, false)),
              uint64_t(c.atMostOne))
        << c.value;
    EXPECT_EQ(folded(oneHot(constant(8, c.value), 8, true)),
              uint64_t(c.exactlyOne))
        << c.value;
  }
  EXPECT_TRUE(succeeded(verify(*module)));
}

TEST_F(PlethBuildersTest, UnknownOperandsBuildOperations) {
  Value v = unknown(8);
  Value count = countOnes(v, 8);
  EXPECT_TRUE(count.getDefiningOp<pleth::AddOp>());
  EXPECT_EQ(count.getType(), builder.getIntegerType(4));

  Value r = oneHot(v, 8, true);
  Value u = unknown(1);
  auto mux = pleth::MuxOp::create(builder, loc, u, constant(1, 0), r, false);
  EXPECT_EQ(mux.getType(), builder.getI1Type());
  EXPECT_FALSE(mux.getTwoState());

  auto bit = pleth::ExtractOp::create(builder, loc, builder.getI1Type(), v, 7);
  EXPECT_EQ(bit.getLowBit(), 7u);
  auto joined = pleth::ConcatOp::create(builder, loc, ValueRange{v, bit});
  EXPECT_EQ(joined.getType(), builder.getIntegerType(9));
  EXPECT_TRUE(succeeded(verify(*module)));
}

TEST_F(PlethBuildersTest, SampledValueComparisons) {
  // Past value on the left, present value on the right.
  Value past = unknown(1), present = unknown(1);
  auto rose = pleth::ICmpOp::create(builder, loc, pleth::ICmpPredicate::ult,
                                    past, present, false);
  EXPECT_EQ(rose.getType(), builder.getI1Type());
  EXPECT_EQ(rose.getLhs(), past);
  EXPECT_EQ(rose.getPredicate(), pleth::ICmpPredicate::ult);
  EXPECT_TRUE(succeeded(verify(*module)));
}

} // namespace
