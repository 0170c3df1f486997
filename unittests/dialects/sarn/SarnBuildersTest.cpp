//===- SarnBuildersTest.cpp - Building sarn operations from C++ -----------===//
//
// The importer builds sarn operations with `create` and the argument lists
// below; these tests pin those builders, the inferred result types and the
// enumerator values.
//
//===----------------------------------------------------------------------===//

#include "sarn/SarnDialect.h"
#include "sarn/SarnOps.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/Verifier.h"

#include "gtest/gtest.h"

using namespace mlir;

namespace {

// Builds sarn operations one after another into a single module and checks the result type and
// attributes of each, then runs the verifier over the module. The fixture prepares four operands
// without a real source: two i1 values, a sequence and a property. Operations pile up at the end
// of the module body, so the closing `verify` in a test covers all that the test built. Two checks
// therefore work together: the getters show what the builder stored, and the verifier shows that
// the stored form is legal.
class SarnBuildersTest : public ::testing::Test {
protected:
  // The order matters. The dialect is loaded before sarn types are requested, and the insertion
  // point is set before `value` creates its first operation, which would otherwise end up in no
  // block.
  SarnBuildersTest() : builder(&context), loc(UnknownLoc::get(&context)) {
    context.loadDialect<sarn::SarnDialect>();
    module = ModuleOp::create(loc);
    builder.setInsertionPointToEnd(module->getBody());
    boolean = value(builder.getI1Type());
    clock = value(builder.getI1Type());
    sequence = value(sarn::SequenceType::get(&context));
    property = value(sarn::PropertyType::get(&context));
  }

  /// A value of the given type with no defining computation.
  Value value(Type type) {
    // The builtin cast accepts an empty operand list and a free choice of result type, so it can
    // stand for a boolean, sequence or property without further dialects.
    return UnrealizedConversionCastOp::create(builder, loc, TypeRange{type},
                                              ValueRange{})
        .getResult(0);
  }

  Type sequenceType() { return sarn::SequenceType::get(&context); }
  Type propertyType() { return sarn::PropertyType::get(&context); }

  // Declared first so that it is destroyed last: the builder, the location and the operations
  // owned by `module` all refer to it.
  MLIRContext context;
  OpBuilder builder;
  Location loc;
  OwningOpRef<ModuleOp> module;
  Value boolean, clock, sequence, property;
};

TEST_F(SarnBuildersTest, TwoOperandResultTypes) {
  // `sequenceOpResult` is the type expected from and, or and intersect. It is a property as soon
  // as one operand is a property and a sequence otherwise, so even two booleans give a sequence.
  struct Case {
    Value lhs, rhs;
    Type sequenceOpResult;
  };
  const Case cases[] = {
      {boolean, boolean, sequenceType()},  {boolean, sequence, sequenceType()},
      {sequence, boolean, sequenceType()}, {sequence, property, propertyType()},
      {property, boolean, propertyType()}, {property, property, propertyType()},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(sarn::AndOp::create(builder, loc, c.lhs, c.rhs).getType(),
              c.sequenceOpResult);
    EXPECT_EQ(sarn::OrOp::create(builder, loc, c.lhs, c.rhs).getType(),
              c.sequenceOpResult);
    EXPECT_EQ(sarn::IntersectOp::create(builder, loc, c.lhs, c.rhs).getType(),
              c.sequenceOpResult);
    // These always give a property, whatever the operands are.
    EXPECT_EQ(sarn::UntilOp::create(builder, loc, c.lhs, c.rhs).getType(),
              propertyType());
    EXPECT_EQ(sarn::ImplicationOp::create(builder, loc, c.lhs, c.rhs).getType(),
              propertyType());
  }
  EXPECT_TRUE(succeeded(verify(*module)));
}

TEST_F(SarnBuildersTest, DelaysAndRepetitions) {
  // A null attribute leaves the optional upper bound out, which differs from passing a bound of 0.
  IntegerAttr none;
  // The two numbers are stored separately: the getters give back 2 and 3 unchanged, not a sum such
  // as 5. A boolean input is promoted to a sequence.
  auto delay =
      sarn::DelayOp::create(builder, loc, boolean, builder.getI64IntegerAttr(2),
                            builder.getI64IntegerAttr(3));
  EXPECT_EQ(delay.getDelay(), 2u);
  EXPECT_EQ(delay.getLength(), std::optional<uint64_t>(3));
  EXPECT_EQ(delay.getType(), sequenceType());

  // Without a length the getter is empty, and the property input makes the result a property
  // rather than a sequence.
  auto unbounded = sarn::DelayOp::create(builder, loc, property,
                                         builder.getI64IntegerAttr(1), none);
  EXPECT_FALSE(unbounded.getLength());
  EXPECT_EQ(unbounded.getType(), propertyType());

  // A base of 0 without an upper count is legal, and repeating a property keeps the property type.
  auto always = sarn::RepeatOp::create(builder, loc, property,
                                       builder.getI64IntegerAttr(0), none);
  EXPECT_FALSE(always.getMore());
  EXPECT_EQ(always.getType(), propertyType());

  auto gotoRepeat = sarn::GoToRepeatOp::create(builder, loc, boolean,
                                               builder.getI64IntegerAttr(1),
                                               builder.getI64IntegerAttr(4));
  EXPECT_EQ(gotoRepeat.getMore(), 4u);
  // Here the second count is present but 0, a valid value that the verifier has to accept.
  auto nonConsecutive = sarn::NonConsecutiveRepeatOp::create(
      builder, loc, boolean, builder.getI64IntegerAttr(2),
      builder.getI64IntegerAttr(0));
  EXPECT_EQ(nonConsecutive.getBase(), 2u);

  // Negation gives a property even for a sequence, and `EventuallyOp` does so even for a plain
  // boolean, so neither result can be used where a sequence is required.
  EXPECT_EQ(sarn::NotOp::create(builder, loc, sequence).getType(),
            propertyType());
  EXPECT_EQ(sarn::EventuallyOp::create(builder, loc, boolean).getType(),
            propertyType());
  EXPECT_TRUE(succeeded(verify(*module)));
}

TEST_F(SarnBuildersTest, ConcatFoldsASingleSequence) {
  // `createOrFold` returns the existing value when the operation folds, so the one-element case
  // must give exactly `delayed` and leave no concatenation behind.
  Value delayed =
      sarn::DelayOp::create(builder, loc, boolean, builder.getI64IntegerAttr(1),
                            builder.getI64IntegerAttr(0));
  EXPECT_EQ(builder.createOrFold<sarn::ConcatOp>(loc, ValueRange{delayed}),
            delayed);

  Value joined =
      builder.createOrFold<sarn::ConcatOp>(loc, ValueRange{delayed, sequence});
  // With two inputs there is nothing to fold to, so a real operation must define the value. The
  // assertion is fatal because the type check after it makes sense only for that operation.
  ASSERT_TRUE(joined.getDefiningOp<sarn::ConcatOp>());
  EXPECT_EQ(joined.getType(), sequenceType());

  // Built plainly, a concatenation of one element stays.
  auto plain = sarn::ConcatOp::create(builder, loc, ValueRange{delayed});
  EXPECT_EQ(plain.getInputs().size(), 1u);
  EXPECT_TRUE(succeeded(verify(*module)));
}

TEST_F(SarnBuildersTest, ClockEdges) {
  // The numbers are pinned because code that stores or casts the enumerator as an integer would
  // change meaning if the cases were reordered.
  EXPECT_EQ(static_cast<uint32_t>(sarn::ClockEdge::Pos), 0u);
  EXPECT_EQ(static_cast<uint32_t>(sarn::ClockEdge::Neg), 1u);
  EXPECT_EQ(static_cast<uint32_t>(sarn::ClockEdge::Both), 2u);

  // The arguments are input, edge, clock. The result follows the input: a clocked sequence stays a
  // sequence, and the property below stays a property.
  auto clocked = sarn::ClockOp::create(builder, loc, sequence,
                                       sarn::ClockEdge::Neg, clock);
  EXPECT_EQ(clocked.getEdge(), sarn::ClockEdge::Neg);
  EXPECT_EQ(clocked.getClock(), clock);
  EXPECT_EQ(clocked.getType(), sequenceType());
  EXPECT_EQ(sarn::ClockOp::create(builder, loc, property, sarn::ClockEdge::Both,
                                  clock)
                .getType(),
            propertyType());
  EXPECT_TRUE(succeeded(verify(*module)));
}

TEST_F(SarnBuildersTest, PastAndSampledKeepTheInputType) {
  // An 8-bit input shows that the result type is copied from the operand and not fixed to i1.
  Value byte = value(builder.getIntegerType(8));
  auto clocked = sarn::PastOp::create(builder, loc, byte, 1, clock);
  EXPECT_EQ(clocked.getType(), byte.getType());
  EXPECT_EQ(clocked.getDelay(), 1u);
  EXPECT_EQ(clocked.getClock(), clock);

  // A null Value omits the optional clock operand, and the getter then returns a null Value that
  // callers have to test.
  auto unclocked = sarn::PastOp::create(builder, loc, byte, 1, Value());
  EXPECT_FALSE(unclocked.getClock());

  EXPECT_EQ(sarn::SampledOp::create(builder, loc, byte).getType(),
            byte.getType());
  EXPECT_TRUE(succeeded(verify(*module)));
}

} // namespace
