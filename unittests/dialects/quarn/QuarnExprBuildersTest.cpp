//===- QuarnExprBuildersTest.cpp - Building quarn expressions from C++ ----===//
//
// Builds the expression operations with the argument lists the importer
// passes, checks the result types they infer and the values `createOrFold`
// gives, and verifies the module.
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
using orvix::FVInt;

namespace {

class QuarnExprBuildersTest : public ::testing::Test {
protected:
  QuarnExprBuildersTest() : builder(&context) {
    context.loadDialect<QuarnDialect, zov::ZovDialect, func::FuncDialect>();
    module = ModuleOp::create(loc);
    // Values come from the arguments of a function whose body is the
    // insertion point.
    builder.setInsertionPointToEnd(module->getBody());
    func = func::FuncOp::create(builder, loc, "f",
                                builder.getFunctionType({}, {}));
    builder.setInsertionPointToEnd(func.addEntryBlock());
  }

  void TearDown() override {
    func::ReturnOp::create(builder, loc);
    func.setFunctionType(
        builder.getFunctionType(func.getBody().front().getArgumentTypes(), {}));
    EXPECT_TRUE(succeeded(verify(*module)));
  }

  IntType i(unsigned w) { return IntType::getInt(&context, w); }
  IntType l(unsigned w) { return IntType::getLogic(&context, w); }
  RealType f64() { return RealType::get(&context, RealWidth::f64); }
  Type str() { return StringType::get(&context); }

  /// A value of `type` without a defining operation.
  Value arg(Type type) { return func.getBody().addArgument(type, loc); }
  Value constant(IntType type, int64_t value) {
    return ConstantOp::create(builder, loc, type, value, /*isSigned=*/true);
  }
  /// The constant a folded value is, if it is one.
  std::optional<FVInt> folded(Value value) {
    if (auto op = value.getDefiningOp<ConstantOp>())
      return op.getValue().getValue();
    return std::nullopt;
  }

  MLIRContext context;
  OpBuilder builder;
  Location loc = UnknownLoc::get(&context);
  OwningOpRef<ModuleOp> module;
  func::FuncOp func;
};

TEST_F(QuarnExprBuildersTest, InferredIntegerResults) {
  Value a = arg(i(32)), b = arg(i(32)), x = arg(l(1)), bit = arg(i(1));
  // Domains join; comparisons give one bit; case equality never gives X.
  EXPECT_EQ(AddOp::create(builder, loc, a, b).getType(), i(32));
  EXPECT_EQ(SubOp::create(builder, loc, arg(l(32)), b).getType(), l(32));
  EXPECT_EQ(EqOp::create(builder, loc, a, b).getType(), i(1));
  EXPECT_EQ(UltOp::create(builder, loc, a, arg(l(32))).getType(), l(1));
  EXPECT_EQ(CaseEqOp::create(builder, loc, bit, x).getType(), i(1));
  EXPECT_EQ(AndOp::create(builder, loc, bit, x).getType(), l(1));
  EXPECT_EQ(ReduceXorOp::create(builder, loc, arg(l(8))).getType(), l(1));
  EXPECT_EQ(ShlOp::create(builder, loc, a, arg(l(5))).getType(), i(32));
  EXPECT_EQ(NotOp::create(builder, loc, x).getType(), l(1));
  // A monitor condition: a two-valued bit fit for a builtin integer.
  Value cond =
      AndOp::create(builder, loc, EqOp::create(builder, loc, a, b), bit);
  EXPECT_EQ(ToBuiltinIntOp::create(builder, loc, cond).getType(),
            builder.getI1Type());
}

TEST_F(QuarnExprBuildersTest, TimeScalingFolds) {
  // Time units to femtoseconds and back, as the implicit conversions build
  // them: a factor of one vanishes, constants fold.
  Value units = arg(l(64));
  Value one = constant(l(64), 1);
  EXPECT_EQ(builder.createOrFold<MulOp>(loc, units, one), units);
  EXPECT_EQ(builder.createOrFold<DivUOp>(loc, units, one), units);
  Value fs = builder.createOrFold<MulOp>(loc, constant(l(64), 3),
                                         constant(l(64), 1000000));
  EXPECT_EQ(folded(fs), FVInt(64, 3000000));
  Value back = builder.createOrFold<DivUOp>(loc, fs, constant(l(64), 1000));
  EXPECT_EQ(folded(back), FVInt(64, 3000));

  Value time = LogicToTimeOp::create(builder, loc, units);
  EXPECT_EQ(time.getType(), TimeType::get(&context));
  EXPECT_EQ(builder.createOrFold<TimeToLogicOp>(loc, time), units);

  Value real = arg(f64());
  auto unit = ConstantRealOp::create(builder, loc, f64(), 1.0);
  EXPECT_EQ(builder.createOrFold<MulRealOp>(loc, real, unit), real);
}

TEST_F(QuarnExprBuildersTest, ConversionFolds) {
  // Resizes and domain changes of constants give constants, so that case
  // items stay recognisable.
  Value c = constant(i(8), -2);
  EXPECT_EQ(folded(builder.createOrFold<SExtOp>(loc, i(16), c)),
            FVInt(16, -2, true));
  EXPECT_EQ(folded(builder.createOrFold<ZExtOp>(loc, i(16), c)),
            FVInt(16, 254));
  EXPECT_EQ(folded(builder.createOrFold<TruncOp>(loc, i(4), c)), FVInt(4, 14));
  EXPECT_EQ(folded(builder.createOrFold<IntToLogicOp>(loc, c)), FVInt(8, 254));
  Value x = ConstantOp::create(builder, loc, l(2), FVInt::getAllX(2));
  EXPECT_EQ(folded(builder.createOrFold<LogicToIntOp>(loc, x)), FVInt(2, 0));

  // Conversions to the type a value has give the value.
  Value v = arg(i(8));
  EXPECT_EQ(builder.createOrFold<LogicToIntOp>(loc, v), v);
  EXPECT_EQ(builder.createOrFold<PackedToSBVOp>(loc, v), v);
  EXPECT_EQ(builder.createOrFold<BoolCastOp>(loc, arg(l(1))).getType(), l(1));

  Value s = arg(str());
  Value format = builder.createOrFold<FormatStringOp>(loc, s);
  EXPECT_EQ(format.getType(), FormatStringType::get(&context));
  EXPECT_EQ(builder.createOrFold<FormatStringToStringOp>(loc, format), s);
}

TEST_F(QuarnExprBuildersTest, ExplicitConversionResults) {
  auto packed = ArrayType::get(&context, 2, l(4));
  Value bits = PackedToSBVOp::create(builder, loc, arg(packed));
  EXPECT_EQ(bits.getType(), l(8));
  EXPECT_EQ(SBVToPackedOp::create(builder, loc, packed, bits).getType(),
            packed);
  EXPECT_EQ(RealToIntOp::create(builder, loc, i(1025), arg(f64())).getType(),
            i(1025));
  EXPECT_EQ(UIntToRealOp::create(builder, loc, f64(), arg(i(64))).getType(),
            f64());
  EXPECT_EQ(IntToStringOp::create(builder, loc, arg(i(40))).getType(), str());
  EXPECT_EQ(StringToIntOp::create(builder, loc, i(8), arg(str())).getType(),
            i(8));
  EXPECT_EQ(BoolCastOp::create(builder, loc, arg(f64())).getType(), i(1));
  EXPECT_EQ(FromBuiltinIntOp::create(builder, loc, arg(builder.getI4Type()))
                .getType(),
            i(4));
  EXPECT_EQ(ConversionOp::create(builder, loc, str(), arg(f64())).getType(),
            str());
}

TEST_F(QuarnExprBuildersTest, Aggregates) {
  Value a = arg(i(8)), b = arg(l(1));
  EXPECT_EQ(ConcatOp::create(builder, loc, ValueRange{a, b}).getType(), l(9));
  EXPECT_EQ(ConcatOp::create(builder, loc, l(16), ValueRange{a, a}).getType(),
            l(16));
  Value ref = arg(RefType::get(l(4)));
  EXPECT_EQ(ConcatRefOp::create(builder, loc, ValueRange{ref, ref}).getType(),
            RefType::get(l(8)));
  EXPECT_EQ(ConcatRefOp::create(builder, loc, ValueRange{}).getType(),
            RefType::get(i(0)));
  EXPECT_EQ(ExtractOp::create(builder, loc, i(4), a, 2).getLowBit(), 2u);
  ExtractRefOp::create(builder, loc, RefType::get(l(1)), ref, 3);
  DynExtractOp::create(builder, loc, i(1), a, arg(i(3)));
  ReplicateOp::create(builder, loc, l(3), b);

  auto name = builder.getStringAttr("m");
  auto structType = StructType::get(&context, {{name, i(8)}});
  Value s = StructCreateOp::create(builder, loc, structType, ValueRange{a});
  EXPECT_EQ(StructExtractOp::create(builder, loc, i(8), "m", s).getType(),
            i(8));
  auto array = UnpackedArrayType::get(&context, 2, i(8));
  ArrayCreateOp::create(builder, loc, array, ValueRange{a, a});

  // The branches get their blocks after the operation is made.
  auto cond = ConditionalOp::create(builder, loc, i(8), b);
  for (Region *region : {&cond.getTrueRegion(), &cond.getFalseRegion()}) {
    OpBuilder::InsertionGuard guard(builder);
    builder.setInsertionPointToEnd(&region->emplaceBlock());
    YieldOp::create(builder, loc, a);
  }
}

TEST_F(QuarnExprBuildersTest, ContainersAndStrings) {
  auto queue = QueueType::get(&context, l(8), 0);
  Value q = arg(queue), qref = arg(RefType::get(queue)), e = arg(l(8));
  Value index = arg(i(32));
  EXPECT_EQ(QueueSizeBIOp::create(builder, loc, q).getType(), i(32));
  QueueConcatOp::create(builder, loc, queue, ValueRange{});
  QueuePushBackOp::create(builder, loc, qref, e);
  EXPECT_EQ(QueuePopFrontOp::create(builder, loc, qref).getType(), l(8));
  DynQueueExtractOp::create(builder, loc, l(8), q, index, index);
  QueueCmpOp::create(builder, loc, UArrayCmpPredicate::eq, q, q);
  UrandomRangeBIOp::create(builder, loc, index, index);
  UrandomRangeBIOp::create(builder, loc, index, index,
                           arg(RefType::get(i(32))));

  Value s = arg(str());
  EXPECT_EQ(
      StringCmpOp::create(builder, loc, StringCmpPredicate::lt, s, s).getType(),
      i(1));
  EXPECT_EQ(StringGetOp::create(builder, loc, s, arg(l(4))).getType(), i(8));
  StringAtoiOp::create(builder, loc, l(32), s);
  FOpenBIOp::create(builder, loc, s);
  FOpenBIOp::create(builder, loc, s,
                    FOpenModeAttr::get(&context, FOpenMode::ReadUpdate));
}

TEST_F(QuarnExprBuildersTest, FormatsAndTasks) {
  Value literal = FormatLiteralOp::create(builder, loc, "x=");
  Value number = FormatIntOp::create(
      builder, loc, arg(l(8)), IntFormat::Decimal, IntAlign::Right,
      IntPadding::Space, builder.getI32IntegerAttr(5), /*isSigned=*/true);
  FormatRealOp::create(builder, loc, arg(f64()), RealFormat::General,
                       IntAlign::Left, IntegerAttr(),
                       builder.getI32IntegerAttr(1));
  FormatHierPathOp::create(builder, loc, /*upper=*/false);
  Value message =
      FormatConcatOp::create(builder, loc, ValueRange{literal, number});
  DisplayBIOp::create(builder, loc, message);
  SeverityBIOp::create(builder, loc, Severity::Error, message);
  FinishMessageBIOp::create(builder, loc, /*withStats=*/false);
  FinishBIOp::create(builder, loc, 0);
  FFlushBIOp::create(builder, loc);
  EXPECT_EQ(PlusArgsTestBIOp::create(builder, loc, i(1), "verbose").getType(),
            i(1));
  auto plusargs = PlusArgsValueBIOp::create(builder, loc, i(1), l(8), "n=%d");
  EXPECT_EQ(plusargs.getValue().getType(), l(8));
  EXPECT_EQ(SqrtBIOp::create(builder, loc, arg(f64())).getType(), f64());
  EXPECT_EQ(RealtobitsBIOp::create(builder, loc, arg(f64())).getType(), i(64));
}

} // namespace
