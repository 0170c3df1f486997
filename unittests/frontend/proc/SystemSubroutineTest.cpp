//===- SystemSubroutineTest.cpp - System functions, tasks and methods -----===//

#include "ProcTestSupport.h"

#include "slang/ast/AllExpressions.h"
#include "slang/ast/SystemSubroutine.h"
#include "slang/ast/types/AllTypes.h"

#include <gtest/gtest.h>

using namespace slang;
using namespace slang::ast;
using namespace slang::ast::testing;

namespace {

/// Declarations the cases below use.
constexpr std::string_view prelude = R"(
  logic [7:0] v; int x; real r; string s; event ev;
  int arr [2:5][3]; int q [$]; int dyn []; int aa [string];
  typedef enum {A, B = 5, C} e_t; e_t en;
)";

// Gives the text that the fold table compares. Strings are put in quotes so that a string holding
// digits can't pass for an integer. An integer with unknown bits still counts as an integer, and
// prints as `x` when all of it is unknown. The bad case is tested first and gets a text of its
// own.
std::string valueText(const ConstantValue &value) {
  if (value.bad())
    return "<bad>";
  if (value.isInteger())
    return value.integer().toString(LiteralBase::Decimal, false);
  if (value.isString())
    return "\"" + value.str() + "\"";
  return value.toString();
}

// One row of the folding table: a constant expression, the text form of its value, and the printed
// name of the type that `P` takes from it. The type column separates results that print alike,
// such as an `int` and an `integer` 4.
struct FoldCase {
  std::string_view expr;
  std::string_view value;
  std::string_view type;
};

class SystemFoldTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(SystemFoldTest, FoldsConstantCalls) {
  const FoldCase &c = GetParam();
  // The prelude precedes `P`, so an expression can name its variables. Each row gets a module and
  // a Design of its own, and no row can affect another.
  std::string text = "module m;\n" + std::string(prelude) +
                     "\nlocalparam P = " + std::string(c.expr) +
                     ";\nendmodule\n";
  Design d = elaborate(text);
  EXPECT_EQ(d.codes(), "") << c.expr;
  auto *param = d.top().find<ParameterSymbol>("P");
  // The value and type checks below dereference the pointer, so a missing parameter has to end the
  // test here.
  ASSERT_NE(param, nullptr);
  EXPECT_EQ(valueText(param->getValue()), c.value) << c.expr;
  EXPECT_EQ(param->getType().toString(), c.type) << c.expr;
}

// `v`, `arr` and `en` are variables, yet queries on them fold because the answer depends on their
// type alone. `$bits(arr)` is 4 * 3 * 32 = 384, and `$dimensions(arr)` is 3 because the packed
// range of int is added to the two unpacked ones. `[3]` means `[0:2]`, which counts upward, hence
// the increment of -1. `v` has no second dimension, so `$left(v, 2)` is `x`. `$countbits` with 1
// and z finds three ones and one z, giving 4. `en.last()` is C, which follows B = 5 and is 6.
const FoldCase foldCases[] = {
    {"$clog2(256)", "8", "integer"},
    {"$clog2(257)", "9", "integer"},
    {"$clog2(1)", "0", "integer"},
    {"$clog2(0)", "0", "integer"},
    {"$countones(8'b1011_0001)", "4", "int"},
    {"$countbits(8'b10x1z0x1, 1'bx)", "2", "int"},
    {"$countbits(8'b10x1z0x1, 1'b1, 1'bz)", "4", "int"},
    {"$onehot(4'b0100)", "1", "bit"},
    {"$onehot(4'b0110)", "0", "bit"},
    {"$onehot0(4'b0000)", "1", "bit"},
    {"$isunknown(4'b10x1)", "1", "bit"},
    {"$isunknown(4'b1001)", "0", "bit"},
    {"$signed(4'b1111)", "-1", "logic signed[3:0]"},
    {"$unsigned(-8'sd1)", "255", "logic[7:0]"},
    {"$bits(v)", "8", "int"},
    {"$bits(arr)", "384", "int"},
    {"$left(arr)", "2", "integer"},
    {"$right(arr, 2)", "2", "integer"},
    {"$size(arr)", "4", "integer"},
    {"$size(arr, 2)", "3", "integer"},
    {"$high(v)", "7", "integer"},
    {"$low(v)", "0", "integer"},
    {"$increment(v)", "1", "integer"},
    {"$increment(arr, 2)", "-1", "integer"},
    {"$dimensions(arr)", "3", "integer"},
    {"$unpacked_dimensions(arr)", "2", "integer"},
    {"$left(v, 2)", "x", "integer"},
    {"$sqrt(16.0)", "4.0", "real"},
    {"$pow(2, 3)", "8.0", "real"},
    {"$floor(2.7)", "2.0", "real"},
    {"$ceil(2.1)", "3.0", "real"},
    {"$ln(1)", "0.0", "real"},
    {"$realtobits(1.0)", "4607182418800017408", "bit[63:0]"},
    {"$bitstoreal(64'h3FF0000000000000)", "1.0", "real"},
    {"$shortrealtobits(1.0)", "1065353216", "bit[31:0]"},
    {"$rtoi(3.9)", "3", "integer"},
    {"$itor(3)", "3.0", "real"},
    {"en.num()", "3", "int"},
    {"en.last()", "6", "e_t"},
    {"arr.size()", "4", "int"},
};

// No name generator is given: the expressions hold characters that test names can't contain, so
// GoogleTest numbers the rows, and the streamed expression identifies a failing one.
INSTANTIATE_TEST_SUITE_P(Calls, SystemFoldTest, ::testing::ValuesIn(foldCases));

// One row of the result type table. `id` is checked besides `type` because many of these calls
// share a type, and the type alone would not show that the right subroutine was found.
struct TypeCase {
  std::string_view expr;
  std::string_view type;
  KnownSystemName id;
};

class SystemTypeTest : public ::testing::TestWithParam<TypeCase> {};

/// The call in `initial <expr>;`, bound as a statement.
TEST_P(SystemTypeTest, GivesResultTypes) {
  const TypeCase &c = GetParam();
  std::string text = "module m;\n" + std::string(prelude) + "\ninitial " +
                     std::string(c.expr) + ";\nendmodule\n";
  Design d = elaborate(text);
  EXPECT_EQ(d.codes(), "") << c.expr;
  auto procedures = d.procedures();
  // The prelude declares no procedures, so the one found must be the `initial` added for this row.
  ASSERT_EQ(procedures.size(), 1u);
  // A single statement without begin/end is the body itself, with no block or list around it.
  // `as_if` gives null for another kind of statement, which lets the assertion report the row.
  auto *stmt = procedures[0]->getBody()->as_if<ExpressionStatement>();
  ASSERT_NE(stmt, nullptr) << c.expr;
  auto *call = stmt->expr.as_if<CallExpression>();
  ASSERT_NE(call, nullptr) << c.expr;
  // This must hold before the next line, because `std::get` throws if the variant holds a user
  // subroutine instead.
  ASSERT_TRUE(call->isSystemCall());
  auto &info = std::get<CallExpression::SystemCallInfo>(call->subroutine);
  EXPECT_EQ(info.subroutine->knownNameId, c.id) << c.expr;
  EXPECT_EQ(call->type->toString(), c.type) << c.expr;
}

// Several result types follow the operand: `$past(v, 2)` has the type of `v`, `q.pop_front()` that
// of an element, and `aa.find_index()` gives a queue of strings because `aa` is keyed by string.
// In the long `$display` row six specifiers take the six arguments, while `%m` and `%%` take none.
const TypeCase typeCases[] = {
    {"$time", "time", KnownSystemName::Time},
    {"$stime()", "bit[31:0]", KnownSystemName::STime},
    {"$realtime", "real", KnownSystemName::RealTime},
    {"$random(x)", "int", KnownSystemName::Random},
    {"$urandom", "int unsigned", KnownSystemName::URandom},
    {"$urandom_range(10, 2)", "int unsigned", KnownSystemName::URandomRange},
    {"$sformatf(\"%0d:%s\", x, s)", "string", KnownSystemName::SFormatF},
    {"$fopen(\"out.txt\", \"w\")", "integer", KnownSystemName::FOpen},
    {"$display(\"%d %h %b %s %t %e %m%%\", x, v, v, s, x, r)", "void",
     KnownSystemName::Display},
    {"$display(x,, \"tail %0d\", x)", "void", KnownSystemName::Display},
    {"$fdisplayh(x, v)", "void", KnownSystemName::FDisplayH},
    {"$swriteo(s, v)", "void", KnownSystemName::SWriteO},
    {"$sformat(s, \"%d\", x)", "void", KnownSystemName::SFormat},
    {"$fatal(1, \"bad %d\", x)", "void", KnownSystemName::Fatal},
    {"$finish", "void", KnownSystemName::Finish},
    {"$cast(x, r)", "int", KnownSystemName::Cast},
    {"$value$plusargs(\"n=%d\", x)", "int", KnownSystemName::ValuePlusArgs},
    {"$sampled(v)", "logic[7:0]", KnownSystemName::Sampled},
    {"$past(v, 2)", "logic[7:0]", KnownSystemName::Past},
    {"$rose(v)", "bit", KnownSystemName::Rose},
    {"q.pop_front()", "int", KnownSystemName::QueuePopFront},
    {"q.push_back(3)", "void", KnownSystemName::QueuePushBack},
    {"q.insert(0, 1)", "void", KnownSystemName::QueueInsert},
    {"dyn.size()", "int", KnownSystemName::ArraySize},
    {"dyn.delete()", "void", KnownSystemName::ArrayDelete},
    {"aa.exists(\"k\")", "int", KnownSystemName::AssocExists},
    {"aa.first(s)", "int", KnownSystemName::AssocFirst},
    {"aa.num()", "int", KnownSystemName::AssocNum},
    {"s.len()", "int", KnownSystemName::Len},
    {"s.itoa(x)", "void", KnownSystemName::IToA},
    {"s.putc(0, 8'd65)", "void", KnownSystemName::Putc},
    {"en.next()", "e_t", KnownSystemName::EnumNext},
    {"en.name()", "string", KnownSystemName::EnumName},
    {"ev.triggered()", "bit", KnownSystemName::Triggered},
    {"q.sum() with (item * 2)", "int", KnownSystemName::ArraySum},
    {"q.find() with (item > 3)", "int$[$]", KnownSystemName::ArrayFind},
    {"aa.find_index() with (item > 3)", "string$[$]",
     KnownSystemName::ArrayFindIndex},
    // Methods without arguments may leave out the parentheses.
    {"ev.triggered", "bit", KnownSystemName::Triggered},
    {"s.len", "int", KnownSystemName::Len},
    // The argument of a method with `with` names the iterator, and hides
    // any other declaration of that name.
    {"q.find(x) with (x > 3)", "int$[$]", KnownSystemName::ArrayFind},
    {"q.sum(v) with (v * 2)", "int", KnownSystemName::ArraySum},
};

INSTANTIATE_TEST_SUITE_P(Calls, SystemTypeTest, ::testing::ValuesIn(typeCases));

// One row of the error table: a statement without its semicolon, which the test appends, and the
// complete codes string it must give.
struct ErrorCase {
  std::string_view stmt;
  std::string_view codes;
};

class SystemErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(SystemErrorTest, ReportsErrors) {
  const ErrorCase &c = GetParam();
  std::string text = "module m;\n" + std::string(prelude) + "\ninitial " +
                     std::string(c.stmt) + ";\nendmodule\n";
  Design d = elaborate(text);
  EXPECT_EQ(d.codes(), c.codes) << c.stmt;
}

// The format rows count specifiers against arguments: "%d and %d" with just `x` is one short. A
// surplus argument is an error for `$sformatf`, whereas `$display` accepts values beyond its
// format string. The `with` rows use calls that don't iterate over elements, so there is nothing
// for `item` to stand for.
const ErrorCase errorCases[] = {
    {"x = $clog2()", "TooFewArguments"},
    {"x = $clog2(1, 2)", "TooManyArguments"},
    {"x = $clog2(s)", "BadSystemArgument"},
    {"r = $sqrt(s)", "BadSystemArgument"},
    {"x = $urandom_range(, 2)", "EmptyArgumentNotAllowed"},
    {"$nosuchtask(1)", "UnknownSystemName"},
    {"x = $time(1)", "TooManyArguments"},
    {"x = $display(\"a\")", "TaskInExpression"},
    {"$finish(s)", "BadSystemArgument"},
    {"$swrite(1, \"x\")", "ArgumentNotLValue"},
    {"$cast(1, r)", "ArgumentNotLValue"},
    {"$display(\"%d\")", "FormatTooFewArguments"},
    {"$display(\"%d and %d\", x)", "FormatTooFewArguments"},
    {"$display(\"%s\", r)", "FormatMismatchedType"},
    {"$display(\"%d\", r)", "FormatRealForInteger"},
    {"$display(\"%f\", s)", "FormatMismatchedType"},
    {"$display(\"%q\", x)", "FormatSpecifierUnknown"},
    {"$display(\"%5m\")", "FormatSpecifierWidthNotAllowed"},
    {"s = $sformatf(\"%d\", x, x)", "FormatTooManyArguments"},
    {"x = s.nosuch()", "UnknownMethod"},
    {"x = x.len()", "UnknownMethod"},
    {"x = q.pop_front(1)", "TooManyArguments"},
    {"x = s.getc()", "TooFewArguments"},
    {"x = s.len() with (item)", "IteratorNotAllowed"},
    {"x = $clog2(x) with (item)", "IteratorNotAllowed"},
};

INSTANTIATE_TEST_SUITE_P(Calls, SystemErrorTest,
                         ::testing::ValuesIn(errorCases));

TEST(SystemSubroutineTest, RegistryKnowsEveryNameOnce) {
  // Each name of a table is registered with its own id and spelling.
  const std::pair<std::string_view, KnownSystemName> names[] = {
      {"$display", KnownSystemName::Display},
      {"$displayb", KnownSystemName::DisplayB},
      {"$fwriteh", KnownSystemName::FWriteH},
      {"$monitoro", KnownSystemName::MonitorO},
      {"$swriteb", KnownSystemName::SWriteB},
      {"$test$plusargs", KnownSystemName::TestPlusArgs},
      {"$bitstoshortreal", KnownSystemName::BitsToShortReal},
      {"$printtimescale", KnownSystemName::PrintTimeScale},
      {"$exit", KnownSystemName::Exit},
      {"$feof", KnownSystemName::FEof},
  };
  // A lookup must return the entry with the same id and the same spelling. A table whose names and
  // ids had slipped against each other would fail here.
  for (auto [name, id] : names) {
    const SystemSubroutine *found = SystemSubroutine::find(name);
    ASSERT_NE(found, nullptr) << name;
    EXPECT_EQ(found->knownNameId, id) << name;
    EXPECT_EQ(found->name, name);
  }
  // The leading `$` is part of the name. `$root` has one too, but it names the top of the
  // hierarchy and is not a subroutine, so both lookups give null.
  EXPECT_EQ(SystemSubroutine::find("display"), nullptr);
  EXPECT_EQ(SystemSubroutine::find("$root"), nullptr);
  // Methods are looked up by kind of object together with name, so `len` is found for strings and
  // gives null for queues.
  const SystemSubroutine *len =
      SystemSubroutine::findMethod(MethodObjectKind::String, "len");
  ASSERT_NE(len, nullptr);
  EXPECT_TRUE(len->isMethod);
  EXPECT_EQ(SystemSubroutine::findMethod(MethodObjectKind::Queue, "len"),
            nullptr);
  EXPECT_EQ(toString(KnownSystemName::ArrayFindFirstIndex),
            "ArrayFindFirstIndex");
}

TEST(SystemSubroutineTest, OutputArgumentsAreAssignments) {
  Design d = elaborate(R"(
module m;
  string s; int x;
  initial $sformat(s, "%d", x);
endmodule
)");
  EXPECT_EQ(d.codes(), "");
  auto &call = d.procedures()[0]
                   ->getBody()
                   ->as<ExpressionStatement>()
                   .expr.as<CallExpression>();
  // The count includes the target string and the format, so the format is at index 1 and the value
  // to print at index 2.
  ASSERT_EQ(call.arguments().size(), 3u);
  auto &out = call.arguments()[0]->as<AssignmentExpression>();
  EXPECT_EQ(out.left().as<NamedValueExpression>().symbol.name, "s");
  // The caller supplies no value for an output. The right side is an empty placeholder, and code
  // that walks the arguments must not expect a real expression there.
  EXPECT_EQ(out.right().kind, ExpressionKind::EmptyArgument);
  EXPECT_EQ(call.arguments()[1]->kind, ExpressionKind::StringLiteral);
}

} // namespace
