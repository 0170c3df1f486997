//===- TypeTest.cpp - Types built programmatically ------------------------===//

#include "slang/ast/Compilation.h"
#include "slang/ast/symbols/VariableSymbols.h"

#include <gtest/gtest.h>

using namespace slang;
using namespace slang::ast;

namespace {

// Builds types straight from a Compilation, without source text, and checks their printed form,
// width, flags, identity and relations to each other. The helpers of the fixture shorten the
// creation calls and return references into its compilation, which the tests compare by address or
// place in tables and loop over. Structs and unions are created empty and then filled by
// withFields(). References taken in a test are valid only as long as its fixture object.
class TypeTest : public ::testing::Test {
protected:
  // gtest constructs a new fixture object for each test, so types interned by one test are not
  // seen by the next.
  Compilation comp;

  // Bounds are given as a declaration writes them. When calls nest, the outer call supplies the
  // leftmost range: packed(packed(bit(), 7, 0), 3, 0) prints as bit[3:0][7:0].
  const Type &packed(const Type &element, int32_t left, int32_t right,
                     bool isSigned = false) {
    return comp.getPackedArrayType(element, ConstantRange(left, right),
                                   isSigned);
  }
  // The printed form puts a `$` between the element and the unpacked ranges, so
  // unpacked(intType(), 0, 7) prints as int$[0:7].
  const Type &unpacked(const Type &element, int32_t left, int32_t right) {
    return comp.getFixedSizeUnpackedArrayType(element,
                                              ConstantRange(left, right));
  }
  // The sign is passed explicitly and overrides the usual one of the keyword: P::Int with false
  // gives `int unsigned`.
  const Type &predefined(PredefinedIntegerType::Kind kind, bool isSigned) {
    return comp.getPredefinedType(kind, isSigned);
  }
  const Type &logic() { return comp.getLogicType(); }
  const Type &bit() { return comp.getBitType(); }
  const Type &intType() { return comp.getIntType(); }

  // The symbol comes first and its target second, because the target is stored in the symbol. The
  // alias is not added to a scope; a test that needs a parent for it adds it to one itself.
  TypeAliasSymbol &alias(std::string_view name, const Type &target) {
    auto &result = comp.emplace<TypeAliasSymbol>(name, SourceLocation());
    result.targetType.setType(target);
    return result;
  }

  /// Adds fields of the given types, named a, b, c ...; packed offsets
  /// count from the last field up.
  template <typename TStruct>
  TStruct &withFields(TStruct &aggregate,
                      std::initializer_list<const Type *> types) {
    // There is one name per field, so a caller may pass at most four types.
    static constexpr std::string_view names[] = {"a", "b", "c", "d"};
    // Serves both as the index into the names and as the field's position, so list order is
    // declaration order.
    uint32_t index = 0;
    for (const Type *type : types) {
      auto &field =
          comp.emplace<FieldSymbol>(names[index], SourceLocation(), 0, index);
      field.setType(*type);
      aggregate.addMember(field);
      ++index;
    }
    // Returning the argument lets a caller create an aggregate and fill it in one expression.
    return aggregate;
  }
};

TEST_F(TypeTest, PropertiesAndPrintedForms) {
  // The alias appears alone and as an array element. The array prints as char_t[1:0] yet is 2 * 8
  // = 16 bits wide: printing keeps the alias name while the width looks through it.
  auto &charAlias = alias("char_t", packed(bit(), 7, 0));
  struct Case {
    const Type *type;
    const char *printed;
    // Types without a packed form, such as strings, handles and unpacked arrays, report width 0
    // whatever they contain. Floating types report 64 or 32 bits although they are not integral.
    bitwidth_t width;
    // An unpacked array takes its four-state flag from its element, so one of logic is four-state
    // and one of int is not. The sign is not passed up: an unpacked array of int is not signed.
    bool isSigned, isFourState, isIntegral;
  };
  using P = PredefinedIntegerType;
  // Width counts both bounds, so logic[3:-4] has 3 - (-4) + 1 = 8 bits. For queues, a bound of 0
  // prints as `$` and 7 as `$:7`; an associative array with a null index type prints as `[*]`.
  const Case cases[] = {
      {&bit(), "bit", 1, false, false, true},
      {&logic(), "logic", 1, false, true, true},
      {&comp.getRegType(), "reg", 1, false, true, true},
      {&comp.getScalarType(ScalarType::Logic, true), "logic signed", 1, true,
       true, true},
      {&intType(), "int", 32, true, false, true},
      {&predefined(P::Int, false), "int unsigned", 32, false, false, true},
      {&comp.getIntegerType(), "integer", 32, true, true, true},
      {&comp.getTimeType(), "time", 64, false, true, true},
      {&predefined(P::Time, true), "time signed", 64, true, true, true},
      {&predefined(P::Byte, true), "byte", 8, true, false, true},
      {&predefined(P::ShortInt, true), "shortint", 16, true, false, true},
      {&predefined(P::LongInt, true), "longint", 64, true, false, true},
      {&comp.getRealType(), "real", 64, true, false, false},
      {&comp.getShortRealType(), "shortreal", 32, true, false, false},
      {&comp.getFloatingType(FloatingType::RealTime), "realtime", 64, true,
       false, false},
      {&packed(logic(), 7, 0), "logic[7:0]", 8, false, true, true},
      {&packed(logic(), 7, 0, true), "logic signed[7:0]", 8, true, true, true},
      {&packed(logic(), 3, -4), "logic[3:-4]", 8, false, true, true},
      {&packed(packed(bit(), 7, 0), 3, 0), "bit[3:0][7:0]", 32, false, false,
       true},
      {&packed(charAlias, 1, 0), "char_t[1:0]", 16, false, false, true},
      {&charAlias, "char_t", 8, false, false, true},
      {&unpacked(intType(), 0, 7), "int$[0:7]", 0, false, false, false},
      {&unpacked(logic(), 3, 0), "logic$[3:0]", 0, false, true, false},
      {&unpacked(unpacked(intType(), 0, 3), 0, 1), "int$[0:1][0:3]", 0, false,
       false, false},
      {&comp.getDynamicArrayType(packed(logic(), 7, 0)), "logic[7:0]$[]", 0,
       false, true, false},
      {&comp.getQueueType(intType(), 0), "int$[$]", 0, false, false, false},
      {&comp.getQueueType(intType(), 7), "int$[$:7]", 0, false, false, false},
      {&comp.getAssociativeArrayType(intType(), &comp.getStringType()),
       "int$[string]", 0, false, false, false},
      {&comp.getAssociativeArrayType(intType(), nullptr), "int$[*]", 0, false,
       false, false},
      {&comp.getDPIOpenArrayType(logic(), true), "logic[]", 0, false, true,
       false},
      {&comp.getDPIOpenArrayType(intType(), false), "int$[]", 0, false, false,
       false},
      {&comp.getStringType(), "string", 0, false, false, false},
      {&comp.getCHandleType(), "chandle", 0, false, false, false},
      {&comp.getEventType(), "event", 0, false, false, false},
      {&comp.getVoidType(), "void", 0, false, false, false},
      {&comp.getNullType(), "null", 0, false, false, false},
      {&comp.getUnboundedType(), "$", 0, false, false, false},
      {&comp.getErrorType(), "<error>", 0, false, false, false},
      {&comp.getWireNetType(), "wire", 0, false, false, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.printed);
    EXPECT_EQ(c.type->toString(), c.printed);
    EXPECT_EQ(c.type->getBitWidth(), c.width);
    EXPECT_EQ(c.type->isSigned(), c.isSigned);
    EXPECT_EQ(c.type->isFourState(), c.isFourState);
    EXPECT_EQ(c.type->isIntegral(), c.isIntegral);
  }
}

// Compares addresses, not structure: asking twice for the same type must return the same object.
// Element type, sign and the order of the bounds are all part of the identity, so [7:0] and [0:7]
// are two types although both have eight bits.
TEST_F(TypeTest, DerivedTypesAreInterned) {
  EXPECT_EQ(&packed(logic(), 7, 0), &packed(logic(), 7, 0));
  EXPECT_NE(&packed(logic(), 7, 0), &packed(logic(), 0, 7));
  EXPECT_NE(&packed(logic(), 7, 0), &packed(logic(), 7, 0, true));
  EXPECT_NE(&packed(logic(), 7, 0), &packed(bit(), 7, 0));
  EXPECT_EQ(&unpacked(intType(), 0, 3), &unpacked(intType(), 0, 3));
  EXPECT_NE(&unpacked(intType(), 0, 3), &unpacked(intType(), 3, 0));
  EXPECT_EQ(&comp.getQueueType(intType(), 0), &comp.getQueueType(intType(), 0));
  // The bound belongs to the identity too: an unbounded queue, given as 0, is not the queue
  // bounded at 3.
  EXPECT_NE(&comp.getQueueType(intType(), 0), &comp.getQueueType(intType(), 3));
  EXPECT_EQ(&comp.getAssociativeArrayType(intType(), nullptr),
            &comp.getAssociativeArrayType(intType(), nullptr));
  // A null index type stands for the wildcard index and must not fall together with an index of
  // type int.
  EXPECT_NE(&comp.getAssociativeArrayType(intType(), nullptr),
            &comp.getAssociativeArrayType(intType(), &intType()));
  EXPECT_EQ(&comp.getDynamicArrayType(intType()),
            &comp.getDynamicArrayType(intType()));
  // The arguments are width, sign and four-state. The result must be the very object that packed()
  // returns, or address comparison would fail between types made in different ways.
  EXPECT_EQ(&comp.getType(8, false, true), &packed(logic(), 7, 0));
  // Width 1 gives the scalar type itself and not an array with range [0:0].
  EXPECT_EQ(&comp.getType(1, false, false), &bit());
  EXPECT_EQ(&comp.getType(16, true, false), &packed(bit(), 15, 0, true));
}

TEST_F(TypeTest, AliasesResolveToTheirTargets) {
  const Type &vector = packed(logic(), 7, 0);
  auto &first = alias("first_t", vector);
  // An alias of an alias, so that reaching the vector takes two steps: second_t to first_t, then
  // first_t to logic[7:0].
  auto &second = alias("second_t", first);

  EXPECT_TRUE(second.isAlias());
  EXPECT_FALSE(second.getCanonicalType().isAlias());
  EXPECT_EQ(&second.getCanonicalType(), &vector);
  // The kind and the printed name describe the alias itself, while isPackedArray(), the range and
  // the element type answer for its target. Code that switches on `kind` therefore needs the
  // canonical type first.
  EXPECT_EQ(second.kind, SymbolKind::TypeAlias);
  EXPECT_TRUE(second.isPackedArray());
  EXPECT_EQ(second.getFixedRange(), ConstantRange(7, 0));
  EXPECT_EQ(second.getArrayElementType(), &logic());
  EXPECT_EQ(second.toString(), "second_t");
}

TEST_F(TypeTest, AliasCycleResolvesToError) {
  // Forward typedefs can name each other before either has a target.
  auto &a = comp.emplace<TypeAliasSymbol>("a_t", SourceLocation());
  // alias() needs a target to point at, so a_t is created bare and receives its own target last.
  auto &b = alias("b_t", a);
  // Gives both aliases a parent scope before either is resolved.
  auto &holder = comp.emplace<UnpackedStructType>(comp, SourceLocation());
  holder.addMember(a);
  holder.addMember(b);
  // This closes the loop: a_t leads to b_t and b_t back to a_t. Following targets would not end by
  // itself, so resolution has to notice the cycle and return the error type.
  a.targetType.setType(b);
  EXPECT_TRUE(a.getCanonicalType().isError());
}

TEST_F(TypeTest, FixedRanges) {
  struct Case {
    const Type *type;
    ConstantRange range;
    uint32_t width;
  };
  // Ranges keep left and right as written, so [0:3] and [3:0] differ as ranges but are both 4
  // wide. Types that are not arrays have a range as well: int reports [31:0] and a scalar [0:0].
  const Case cases[] = {
      {&unpacked(intType(), 0, 3), {0, 3}, 4},
      {&unpacked(intType(), 3, 0), {3, 0}, 4},
      {&packed(logic(), 3, -4), {3, -4}, 8},
      {&intType(), {31, 0}, 32},
      {&logic(), {0, 0}, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.type->toString());
    EXPECT_EQ(c.type->getFixedRange(), c.range);
    EXPECT_EQ(c.type->getFixedRange().width(), c.width);
  }
}

// Each row compares one pair of types under four relations of growing leniency.
TEST_F(TypeTest, Relations) {
  using P = PredefinedIntegerType;
  // The width is passed in, not added up from the fields, so it has to agree with them: 4 + 4 = 8.
  auto &packedStruct = withFields(
      comp.emplace<PackedStructType>(comp, 8, false, false, SourceLocation()),
      {&packed(bit(), 3, 0), &packed(bit(), 3, 0)});
  auto &aliasOfInt = alias("int_t", intType());

  struct Case {
    // The left type receives a value of the right one, as the arrow in the trace text shows.
    const Type *lhs, *rhs;
    // Ordered from strictest to loosest. In each row of the table a true is followed by true in
    // the columns after it.
    bool matching, equivalent, assignable, castable;
  };
  // int matches bit signed[31:0], which has the same bits, states and sign. Moving to logic or
  // dropping the sign leaves assignment but ends equivalence. Bounds alone matter less: logic[7:0]
  // and logic[8:1] do not match but are equivalent. For fixed unpacked arrays the element count
  // decides, so [0:3] is equivalent to [1:4], while [0:4] has five elements and cannot even be
  // cast. Between int and string only a cast works.
  const Case cases[] = {
      {&intType(), &aliasOfInt, true, true, true, true},
      {&intType(), &packed(bit(), 31, 0, true), true, true, true, true},
      {&intType(), &packed(logic(), 31, 0, true), false, false, true, true},
      {&comp.getIntegerType(), &packed(logic(), 31, 0, true), true, true, true,
       true},
      {&predefined(P::Byte, true), &packed(bit(), 7, 0, true), true, true, true,
       true},
      {&comp.getRegType(), &logic(), true, true, true, true},
      {&intType(), &predefined(P::Int, false), false, false, true, true},
      {&packed(logic(), 7, 0), &packed(logic(), 8, 1), false, true, true, true},
      {&packed(bit(), 7, 0), &packed(bit(), 0, 7), false, true, true, true},
      {&packed(bit(), 7, 0), &packedStruct, false, true, true, true},
      {&intType(), &comp.getRealType(), false, false, true, true},
      {&unpacked(intType(), 0, 3), &unpacked(intType(), 0, 3), true, true, true,
       true},
      {&unpacked(intType(), 0, 3), &unpacked(intType(), 1, 4), false, true,
       true, true},
      {&unpacked(intType(), 0, 3), &unpacked(intType(), 0, 4), false, false,
       false, false},
      {&unpacked(intType(), 0, 3), &unpacked(comp.getIntegerType(), 0, 3),
       false, false, false, false},
      {&comp.getDynamicArrayType(intType()), &unpacked(intType(), 0, 3), false,
       false, true, true},
      {&comp.getQueueType(intType(), 0),
       &comp.getDynamicArrayType(packed(bit(), 31, 0, true)), false, false,
       true, true},
      {&comp.getDynamicArrayType(packed(bit(), 31, 0)),
       &comp.getDynamicArrayType(predefined(P::Int, false)), true, true, true,
       true},
      {&comp.getAssociativeArrayType(intType(), nullptr),
       &comp.getAssociativeArrayType(intType(), &intType()), false, false,
       false, false},
      {&comp.getStringType(), &intType(), false, false, false, true},
      {&intType(), &comp.getStringType(), false, false, false, true},
      {&comp.getCHandleType(), &comp.getNullType(), false, false, true, true},
      {&comp.getEventType(), &comp.getNullType(), false, false, true, true},
      {&intType(), &comp.getNullType(), false, false, false, false},
      {&comp.getCHandleType(), &intType(), false, false, false, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.lhs->toString() + " <- " + c.rhs->toString());
    EXPECT_EQ(c.lhs->isMatching(*c.rhs), c.matching);
    EXPECT_EQ(c.lhs->isEquivalent(*c.rhs), c.equivalent);
    EXPECT_EQ(c.lhs->isAssignmentCompatible(*c.rhs), c.assignable);
    EXPECT_EQ(c.lhs->isCastCompatible(*c.rhs), c.castable);
  }
}

TEST_F(TypeTest, AggregatesPrintTheirBodiesAndPropagateFourState) {
  // The width has to equal the sum of the fields, 4 + 1 = 5.
  auto &packedStruct = withFields(
      comp.emplace<PackedStructType>(comp, 5, true, true, SourceLocation()),
      {&packed(logic(), 3, 0), &bit()});
  EXPECT_EQ(packedStruct.toString(),
            "struct packed signed{logic[3:0] a;bit b;}");
  EXPECT_TRUE(packedStruct.isIntegral());
  EXPECT_EQ(packedStruct.getBitWidth(), 5u);

  auto &twoState =
      withFields(comp.emplace<UnpackedStructType>(comp, SourceLocation()),
                 {&bit(), &intType()});
  // One logic array inside one field is enough to make the whole struct four-state; the int beside
  // it does not change that.
  auto &fourState =
      withFields(comp.emplace<UnpackedStructType>(comp, SourceLocation()),
                 {&intType(), &unpacked(logic(), 0, 1)});
  EXPECT_EQ(twoState.toString(), "struct{bit a;int b;}");
  EXPECT_FALSE(twoState.isFourState());
  EXPECT_TRUE(fourState.isFourState());
  EXPECT_FALSE(fourState.isIntegral());
  EXPECT_TRUE(fourState.isUnpackedStruct());
  EXPECT_FALSE(twoState.isEquivalent(fourState));
  // Distinct declarations are distinct types even with identical bodies.
  auto &sameBody =
      withFields(comp.emplace<UnpackedStructType>(comp, SourceLocation()),
                 {&bit(), &intType()});
  EXPECT_FALSE(twoState.isMatching(sameBody));

  // The `true` makes the union a tagged one, which shows in its printed form.
  auto &tagged =
      withFields(comp.emplace<UnpackedUnionType>(comp, true, SourceLocation()),
                 {&intType(), &comp.getRealType()});
  EXPECT_EQ(tagged.toString(), "union tagged{int a;real b;}");
  EXPECT_TRUE(tagged.isUnion());
}

TEST_F(TypeTest, BuiltInNetTypes) {
  struct Case {
    NetKind kind;
    const char *name;
    // A built-in net carries a scalar by default, interconnect carries the untyped type, and the
    // unknown kind carries the error type.
    SymbolKind dataTypeKind;
  };
  // The unknown kind still yields a net type object, one that reports itself as an error, so
  // getNetType() can return a reference.
  const Case cases[] = {
      {NetKind::Wire, "wire", SymbolKind::ScalarType},
      {NetKind::Supply0, "supply0", SymbolKind::ScalarType},
      {NetKind::TriReg, "trireg", SymbolKind::ScalarType},
      {NetKind::UWire, "uwire", SymbolKind::ScalarType},
      {NetKind::Interconnect, "interconnect", SymbolKind::UntypedType},
      {NetKind::Unknown, "<error>", SymbolKind::ErrorType},
  };
  for (const Case &c : cases) {
    const NetType &net = comp.getNetType(c.kind);
    EXPECT_EQ(net.kind, SymbolKind::NetType);
    EXPECT_EQ(net.netKind, c.kind);
    EXPECT_EQ(net.name, c.name);
    EXPECT_EQ(net.getDataType().kind, c.dataTypeKind);
  }
  EXPECT_TRUE(comp.getNetType(NetKind::Unknown).isError());
  // The data type of a wire is the shared logic object, not a copy of it, so comparing addresses
  // works here too.
  EXPECT_EQ(&comp.getWireNetType().getDataType(), &logic());
}

TEST_F(TypeTest, DeclarationWithoutTypeHasErrorType) {
  auto &holder = comp.emplace<UnpackedStructType>(comp, SourceLocation());
  auto &var = comp.emplace<VariableSymbol>("v", SourceLocation(),
                                           VariableLifetime::Static);
  // The variable gets a parent scope before its type is first asked for.
  holder.addMember(var);
  // A variable with no type yet answers with the error type instead of failing, and setType() then
  // replaces that answer.
  EXPECT_TRUE(var.getType().isError());
  var.setType(intType());
  EXPECT_EQ(&var.getType(), &intType());
  // The pointer and the reference accessor must lead to one and the same declared type object.
  EXPECT_EQ(var.getDeclaredType(), &var.getDeclaredTypeRef());
}

} // namespace
