//===- QuarnTypesTest.cpp - Queries of the quarn types --------------------===//

#include "quarn/QuarnTypes.h"
#include "quarn/QuarnDialect.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/MLIRContext.h"

#include <gtest/gtest.h>

using namespace mlir;
using namespace quarn;

namespace {

// Checks what the quarn types report about themselves: bit size, value domain, packed or unpacked
// class, flattening to a plain bit vector, and whether a time type is inside. The fixture owns one
// context and short factories for integer types and names, and the tests combine these into
// arrays, structs and unions. Results are compared with ==, which works because the context hands
// out one instance per distinct type. Sizes and domains of aggregates are derived from their
// members, so most expected values below are small sums, products or maxima.
class QuarnTypesTest : public ::testing::Test {
protected:
  // The dialect has to be loaded before the first `get`, since MLIR aborts when a type is
  // requested whose dialect is not in the context.
  QuarnTypesTest() { context.loadDialect<QuarnDialect>(); }

  // `i` gives the two-valued and `l` the four-valued integer. Both have the same C++ class, so
  // only the domain tells `i(8)` from `l(8)`.
  IntType i(unsigned w) { return IntType::getInt(&context, w); }
  IntType l(unsigned w) { return IntType::getLogic(&context, w); }
  StringAttr name(StringRef n) { return StringAttr::get(&context, n); }

  MLIRContext context;
};

TEST_F(QuarnTypesTest, BitSizeAndDomain) {
  auto time = TimeType::get(&context);
  auto str = StringType::get(&context);
  // A struct adds its members, 3 + 5 = 8 bits, and the single four-valued member `b` makes the
  // whole struct four-valued. The union below overlays its members instead, so it takes the
  // widest: max(3, 7) = 7.
  auto packedStruct =
      StructType::get(&context, {{name("a"), i(3)}, {name("b"), l(5)}});
  auto packedUnion =
      UnionType::get(&context, {{name("a"), i(3)}, {name("b"), i(7)}});
  // `bits` is nullopt where no fixed size exists. Nested arrays multiply, 2 * 3 * 2 = 12. The last
  // two rows guard against wrapping: 2^20 * 2^20 is 2^40, and 4294967295 * 2 would wrap to
  // 4294967294 in 32 bits, so both must give nullopt. A reference to `l(8)` is two-valued, so it
  // does not take over the domain of its target.
  struct Case {
    Type type;
    std::optional<unsigned> bits;
    Domain domain;
  } cases[] = {
      {i(8), 8, Domain::TwoValued},
      {l(1), 1, Domain::FourValued},
      {time, 64, Domain::FourValued},
      {VoidType::get(&context), 0, Domain::TwoValued},
      {RealType::get(&context, RealWidth::f32), 32, Domain::TwoValued},
      {ArrayType::get(&context, 4, l(3)), 12, Domain::FourValued},
      {ArrayType::get(&context, 2, ArrayType::get(&context, 3, i(2))), 12,
       Domain::TwoValued},
      {OpenArrayType::get(&context, l(8)), std::nullopt, Domain::FourValued},
      {packedStruct, 8, Domain::FourValued},
      {packedUnion, 7, Domain::TwoValued},
      {UnpackedArrayType::get(&context, 3, i(4)), 12, Domain::TwoValued},
      {UnpackedStructType::get(&context, {{name("s"), str}}), std::nullopt,
       Domain::TwoValued},
      {str, std::nullopt, Domain::TwoValued},
      {QueueType::get(&context, l(8), 0), std::nullopt, Domain::FourValued},
      {RefType::get(l(8)), std::nullopt, Domain::TwoValued},
      // Sizes beyond the widest integer are not representable.
      {ArrayType::get(&context, 1u << 20, i(1u << 20)), std::nullopt,
       Domain::TwoValued},
      {UnpackedArrayType::get(&context, 4294967295u, i(2)), std::nullopt,
       Domain::TwoValued},
  };
  for (const Case &c : cases) {
    // UnpackedType is the common base that carries both queries. Packed types pass this cast too,
    // which lets one loop cover both groups.
    auto type = dyn_cast<UnpackedType>(c.type);
    ASSERT_TRUE(type);
    EXPECT_EQ(type.getBitSize(), c.bits);
    EXPECT_EQ(type.getDomain(), c.domain);
  }
}

TEST_F(QuarnTypesTest, Classification) {
  // Packed types are a subset of the unpacked ones, so each entry must satisfy both checks.
  // Structs and unions without members stay packed.
  Type packed[] = {i(1),
                   TimeType::get(&context),
                   VoidType::get(&context),
                   ArrayType::get(&context, 2, i(1)),
                   OpenArrayType::get(&context, i(1)),
                   StructType::get(&context, {}),
                   UnionType::get(&context, {})};
  for (Type type : packed) {
    EXPECT_TRUE(isa<PackedType>(type));
    EXPECT_TRUE(isa<UnpackedType>(type));
  }
  Type unpackedOnly[] = {
      RealType::get(&context, RealWidth::f64),
      ChandleType::get(&context),
      StringType::get(&context),
      EventType::get(&context),
      RefType::get(i(1)),
      UnpackedArrayType::get(&context, 2, i(1)),
      OpenUnpackedArrayType::get(&context, i(1)),
      AssocArrayType::get(&context, i(1), i(8)),
      QueueType::get(&context, i(1), 3),
      UnpackedStructType::get(&context, {}),
      UnpackedUnionType::get(&context, {}),
      ClassHandleType::get(&context, SymbolRefAttr::get(&context, "C"))};
  for (Type type : unpackedOnly) {
    EXPECT_FALSE(isa<PackedType>(type));
    EXPECT_TRUE(isa<UnpackedType>(type));
  }
  // These two lie outside the hierarchy altogether, so code that casts to UnpackedType must be
  // ready for a null result.
  for (Type type :
       {Type(NullType::get(&context)), Type(FormatStringType::get(&context))})
    EXPECT_FALSE(isa<UnpackedType>(type));
}

TEST_F(QuarnTypesTest, SimpleBitVectorAndTime) {
  auto time = TimeType::get(&context);
  // The expected vector has 64 + 8 = 72 bits. It is four-valued although `x` is two-valued,
  // because the time member brings in the four-valued domain.
  auto withTime =
      StructType::get(&context, {{name("t"), time}, {name("x"), i(8)}});
  EXPECT_EQ(cast<PackedType>(i(5)).getSimpleBitVector(), i(5));
  EXPECT_EQ(cast<PackedType>(Type(time)).getSimpleBitVector(), l(64));
  EXPECT_EQ(cast<PackedType>(Type(withTime)).getSimpleBitVector(), l(72));
  EXPECT_EQ(cast<PackedType>(Type(ArrayType::get(&context, 3, i(4))))
                .getSimpleBitVector(),
            i(12));
  // An open array has no size to flatten, so the result is a null type and must be tested before
  // use.
  EXPECT_FALSE(cast<PackedType>(Type(OpenArrayType::get(&context, i(4))))
                   .getSimpleBitVector());

  EXPECT_TRUE(cast<PackedType>(Type(time)).containsTimeType());
  EXPECT_TRUE(cast<PackedType>(Type(withTime)).containsTimeType());
  EXPECT_TRUE(cast<PackedType>(Type(ArrayType::get(&context, 2, withTime)))
                  .containsTimeType());
  // Width alone does not count: a 64-bit integer is as wide as a time but is not one.
  EXPECT_FALSE(cast<PackedType>(Type(i(64))).containsTimeType());
}

// The queries walk aggregates with their own stack: nesting as deep as a
// generated design may have does not exhaust the call stack.
TEST_F(QuarnTypesTest, DeeplyNestedAggregates) {
  Type type = l(1);
  // Even steps wrap the type in a one-member struct and odd steps in a one-element array. Neither
  // adds bits, so after 200000 layers the size is still 1 and the domain still that of the
  // innermost `l(1)`.
  for (unsigned i = 0; i < 200000; ++i)
    type = i % 2 ? Type(ArrayType::get(&context, 1, cast<PackedType>(type)))
                 : Type(StructType::get(&context, {{name("m"), type}}));
  auto packed = cast<PackedType>(type);
  EXPECT_EQ(packed.getBitSize(), 1u);
  EXPECT_EQ(packed.getDomain(), Domain::FourValued);
  EXPECT_FALSE(packed.containsTimeType());
  EXPECT_EQ(packed.getSimpleBitVector(), l(1));
}

TEST_F(QuarnTypesTest, TypesAreUniqued) {
  EXPECT_EQ(IntType::get(&context, 8, Domain::FourValued), l(8));
  EXPECT_NE(i(8), l(8));
  EXPECT_EQ(StructType::get(&context, {{name("a"), i(1)}}),
            StructType::get(&context, {{name("a"), i(1)}}));
  // Field names are part of a struct's identity, so two structs with equal layouts but different
  // names are different types.
  EXPECT_NE(StructType::get(&context, {{name("a"), i(1)}}),
            StructType::get(&context, {{name("b"), i(1)}}));
  EXPECT_EQ(RefType::get(i(3)).getNestedType(), i(3));
}

} // namespace
