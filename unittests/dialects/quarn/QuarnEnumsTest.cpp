//===- QuarnEnumsTest.cpp - Fixed values of the quarn enumerations --------===//
//
// Front-end enumerations are converted to these by value, so the numbers
// must not move.
//
//===----------------------------------------------------------------------===//

#include "quarn/QuarnEnums.h"

#include <gtest/gtest.h>

using namespace quarn;

namespace {

template <typename Enum> uint32_t value(Enum e) {
  return static_cast<uint32_t>(e);
}

TEST(QuarnEnumsTest, FixedValues) {
  struct Case {
    uint32_t actual;
    uint32_t expected;
    const char *name;
  } cases[] = {
      {value(Domain::TwoValued), 0, "two-valued"},
      {value(Domain::FourValued), 1, "four-valued"},
      {value(RealWidth::f32), 32, "f32"},
      {value(RealWidth::f64), 64, "f64"},
      {value(NetKind::Supply0), 0, "supply0"},
      {value(NetKind::TriReg), 5, "trireg"},
      {value(NetKind::UWire), 8, "uwire"},
      {value(NetKind::Wire), 9, "wire"},
      {value(NetKind::WOr), 11, "wor"},
      {value(NetKind::Interconnect), 12, "interconnect"},
      {value(NetKind::UserDefined), 13, "user-defined"},
      {value(NetKind::Unknown), 14, "unknown net"},
      {value(ProcedureKind::Initial), 0, "initial"},
      {value(ProcedureKind::AlwaysComb), 3, "always_comb"},
      {value(ProcedureKind::AlwaysFF), 5, "always_ff"},
      {value(Edge::AnyChange), 0, "any change"},
      {value(Edge::PosEdge), 1, "posedge"},
      {value(Edge::NegEdge), 2, "negedge"},
      {value(Edge::BothEdges), 3, "both edges"},
      {value(JoinKind::JoinNone), 2, "join_none"},
      {value(DeferAssert::Observed), 1, "deferred"},
      {value(DeferAssert::Final), 2, "final"},
      {value(IntFormat::Octal), 2, "octal"},
      {value(IntFormat::HexUpper), 4, "hex upper"},
      {value(RealFormat::General), 2, "general"},
      {value(IntAlign::Left), 1, "left"},
      {value(IntPadding::Zero), 1, "zero padding"},
      {value(FOpenMode::ReadUpdate), 3, "r+"},
      {value(FOpenMode::AppendUpdate), 5, "a+"},
      {value(Severity::Fatal), 3, "fatal"},
      {value(UArrayCmpPredicate::ne), 1, "array ne"},
      {value(StringCmpPredicate::ge), 5, "string ge"},
      {value(DPIArgDirection::InOut), 2, "inout"},
      {value(DPIArgDirection::Return), 3, "return"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(c.actual, c.expected) << c.name;
}

TEST(QuarnEnumsTest, NetKindsRoundTripThroughText) {
  for (uint32_t i = 0; i <= 14; ++i) {
    std::optional<NetKind> kind = symbolizeNetKind(i);
    ASSERT_TRUE(kind) << i;
    EXPECT_EQ(symbolizeNetKind(stringifyNetKind(*kind)), kind);
  }
  EXPECT_FALSE(symbolizeNetKind(15));
}

} // namespace
