//===- SubroutineTest.cpp - Functions, tasks, calls and constant calls ----===//

#include "ProcTestSupport.h"

#include "slang/ast/AllExpressions.h"
#include "slang/ast/types/AllTypes.h"

#include <gtest/gtest.h>

#include <vector>

using namespace slang;
using namespace slang::ast;
using namespace slang::ast::testing;

namespace {

// Elaborates small SystemVerilog modules held in strings and checks how functions, tasks and calls
// are bound, which diagnostics they give and what constant calls evaluate to. The plain tests walk
// the symbols and bound trees reached from a Design, while the two parameterized suites paste a
// table row into a module text and compare the resulting codes string. Constant calls are read
// back through a localparam `P`, whose value is compared as text. An integer prints as decimal
// digits without a base prefix, and a failed evaluation becomes "<bad>", so a row can expect
// failure in the same column as a result.
std::string valueText(const ConstantValue &value) {
  if (value.bad())
    return "<bad>";
  return value.isInteger()
             ? value.integer().toString(LiteralBase::Decimal, false)
             : value.toString();
}

TEST(SubroutineTest, DeclarationsGiveArgumentsReturnVariableAndBody) {
  Design d = elaborate(R"(
module m;
  function automatic logic [7:0] f(input int a, b = 2, output logic o,
                                    ref int r, inout bit [3:0] io);
    int local_v = a;
    o = 1;
    return a + b;
  endfunction
  task t(x, input [3:0] y);
  endtask
endmodule
)");
  // An empty codes string means that elaboration reported nothing, so the checks below look at a
  // tree built from legal source.
  EXPECT_EQ(d.codes(), "");
  auto &f = *d.top().find<SubroutineSymbol>("f");
  EXPECT_EQ(f.subroutineKind, SubroutineKind::Function);
  EXPECT_EQ(f.defaultLifetime, VariableLifetime::Automatic);
  EXPECT_EQ(f.getReturnType().toString(), "logic[7:0]");
  // This has to be an ASSERT, because the loop below indexes five entries of both lists and would
  // read past the end of a shorter one.
  ASSERT_EQ(f.arguments.size(), 5u);
  struct Expected {
    std::string_view name;
    ArgumentDirection direction;
    std::string_view type;
    bool hasDefault;
  };
  const Expected expected[] = {
      {"a", ArgumentDirection::In, "int", false},
      // Without a direction or type, an argument repeats the previous one's.
      {"b", ArgumentDirection::In, "int", true},
      {"o", ArgumentDirection::Out, "logic", false},
      {"r", ArgumentDirection::Ref, "int", false},
      {"io", ArgumentDirection::InOut, "bit[3:0]", false},
  };
  // The argument name is streamed into the later checks, so a failure tells which of the five rows
  // was wrong.
  for (size_t i = 0; i < 5; ++i) {
    const FormalArgumentSymbol &arg = *f.arguments[i];
    EXPECT_EQ(arg.name, expected[i].name);
    EXPECT_EQ(arg.direction, expected[i].direction) << arg.name;
    EXPECT_EQ(arg.getType().toString(), expected[i].type) << arg.name;
    EXPECT_EQ(arg.getDefaultValue() != nullptr, expected[i].hasDefault)
        << arg.name;
  }
  // A function owns a variable with its own name and return type, which is what makes `f = value`
  // a way to set the result. The null check must stop the test before the pointer is dereferenced.
  ASSERT_NE(f.returnValVar, nullptr);
  EXPECT_EQ(f.returnValVar->name, "f");
  EXPECT_EQ(f.returnValVar->getType().toString(), "logic[7:0]");
  // The three statements are the declaration of `local_v`, the assignment to `o` and the return,
  // in source order.
  auto &body = f.getBody()->as<StatementList>();
  ASSERT_EQ(body.list.size(), 3u);
  EXPECT_EQ(body.list[0]->kind, StatementKind::VariableDeclaration);
  // `a + b` is an int sum, but the return statement holds it already converted to the function's
  // return type, so logic[7:0] is seen here and not int.
  EXPECT_EQ(body.list[2]->as<ReturnStatement>().expr->type->toString(),
            "logic[7:0]");

  auto &t = *d.top().find<SubroutineSymbol>("t");
  EXPECT_EQ(t.subroutineKind, SubroutineKind::Task);
  // A task has no result, which shows up twice: its return type is void and it has no result
  // variable.
  EXPECT_TRUE(t.getReturnType().isVoid());
  EXPECT_EQ(t.returnValVar, nullptr);
  // `t` is declared without `automatic` in a module, so its lifetime falls back to static, unlike
  // that of `f` above.
  EXPECT_EQ(t.defaultLifetime, VariableLifetime::Static);
  ASSERT_EQ(t.arguments.size(), 2u);
  // `x` is written with no type at all and becomes one-bit logic. For `y` the bare range `[3:0]`
  // is applied to an implied logic.
  EXPECT_EQ(t.arguments[0]->getType().toString(), "logic");
  EXPECT_EQ(t.arguments[1]->getType().toString(), "logic[3:0]");
}

TEST(SubroutineTest, CallsOrderArgumentsAndFillDefaults) {
  Design d = elaborate(R"(
module m;
  function int f(int a, int b = 5, output int o);
    o = a;
    return a + b;
  endfunction
  task t(input int x, inout int y);
  endtask
  int r, q;
  initial begin
    r = f(1, , q);
    r = f(.o(q), .a(2));
    t(r, q);
  end
endmodule
)");
  EXPECT_EQ(d.codes(), "");
  // The first procedure is the `initial` block. Its begin/end gives a block around a list, and the
  // indexes 0 to 2 passed to `callOf` are positions in that list.
  auto &block = d.procedures()[0]->getBody()->as<BlockStatement>();
  auto &list = block.body.as<StatementList>().list;
  // Finds the call in statement `i` in either form it takes here: `r = f(...)` holds it on the
  // right side of an assignment, while `t(r, q)` is the call itself.
  auto callOf = [&](size_t i) -> const CallExpression & {
    const Expression &e = list[i]->as<ExpressionStatement>().expr;
    if (auto *assign = e.as_if<AssignmentExpression>()) {
      const Expression *rhs = &assign->right();
      // A conversion may stand between the assignment and the call when their types differ, so any
      // chain of conversions is unwrapped before the cast.
      while (auto *conv = rhs->as_if<ConversionExpression>())
        rhs = &conv->operand();
      return rhs->as<CallExpression>();
    }
    return e.as<CallExpression>();
  };
  // The first call is positional with an empty slot, the second names `o` before `a` and omits
  // `b`. Both must end up with three arguments in declaration order: a, b, o.
  for (size_t i : {0, 1}) {
    const CallExpression &call = callOf(i);
    EXPECT_FALSE(call.isSystemCall());
    EXPECT_EQ(call.getSubroutineName(), "f");
    ASSERT_EQ(call.arguments().size(), 3u);
    // The left-out `b` takes its default.
    auto &b = call.arguments()[1]->as<IntegerLiteral>();
    EXPECT_EQ(b.getValue().as<int>(), 5);
    // An output argument is bound as an assignment whose left side is the caller's variable, so
    // the target `q` has to be read from `left()`.
    auto &out = call.arguments()[2]->as<AssignmentExpression>();
    EXPECT_EQ(out.left().as<NamedValueExpression>().symbol.name, "q");
  }
  const CallExpression &task = callOf(2);
  EXPECT_EQ(task.getSubroutineKind(), SubroutineKind::Task);
  EXPECT_TRUE(task.type->isVoid());
  // The input `x` is passed as the plain name `r`, but the inout `y` is written back to the caller
  // and therefore takes the assignment form, as outputs do.
  EXPECT_EQ(task.arguments()[0]->kind, ExpressionKind::NamedValue);
  EXPECT_EQ(task.arguments()[1]->kind, ExpressionKind::Assignment);
}

// One row of the call diagnostics table. `source` holds module items that may use the fixed
// declarations of the test body, and `codes` is the complete codes string expected, empty for
// legal code.
struct CallDiagCase {
  const char *name;
  std::string_view source;
  std::string_view codes;
};

class CallDiagTest : public ::testing::TestWithParam<CallDiagCase> {};

TEST_P(CallDiagTest, ReportsErrors) {
  const CallDiagCase &c = GetParam();
  // These declarations are shared by the rows: `f` needs one argument and has a default for the
  // second, `v` returns nothing, `t` has an output, and `x` is a variable to assign. A row must
  // choose other names for what it declares itself.
  std::string text = "module m;\n"
                     "function int f(int a, int b = 1); return a; endfunction\n"
                     "function void v(); endfunction\n"
                     "task t(output int o); endtask\n"
                     "int x;\n" +
                     std::string(c.source) + "\nendmodule\n";
  Design d = elaborate(text);
  // The whole string is compared, so an additional diagnostic fails the row just as a missing one
  // does.
  EXPECT_EQ(d.codes(), c.codes) << text;
}

// Rows with empty codes mark the legal side of a rule: `$display` may be called in a function
// although the user task `t` may not, a void function may stand as a statement although not in an
// expression, and a function may be called ahead of its declaration. In `MissingWithoutDefault`,
// `.b(2)` leaves `a` unset, and `a` has no default to fall back on.
const CallDiagCase callDiagCases[] = {
    {"TooManyArguments", "initial x = f(1, 2, 3);", "TooManyArguments"},
    {"MissingWithoutDefault", "initial x = f(.b(2));", "ArgumentMissing"},
    {"UnknownNamedArgument", "initial x = f(.c(1));", "NamedArgumentUnknown"},
    {"DuplicateNamedArgument", "initial x = f(.a(1), .a(2));",
     "NamedArgumentDuplicate"},
    {"PositionalAfterNamed", "initial x = f(.a(1), 2);", "MixedArgumentOrder"},
    {"TaskInExpression", "initial x = t(x);", "TaskInExpression"},
    {"VoidInExpression", "initial x = v();", "VoidInExpression"},
    {"TaskFromFunction", "function void g(); t(x); endfunction",
     "TaskFromFunction"},
    {"SystemTaskFromFunction",
     "function int g(int a); $display(\"%0d\", a); return a; endfunction", ""},
    {"OutputNeedsVariable", "initial t(x + 1);", "ArgumentNotLValue"},
    {"NotASubroutine", "initial x = x(1);", "NotASubroutine"},
    {"UndeclaredSubroutine", "initial x = nope(1);", "UndeclaredIdentifier"},
    {"VoidCallAsStatement", "initial v();", ""},
    {"FunctionCalledBeforeDeclaration",
     "initial x = later(1); function int later(int a); return a; endfunction",
     ""},
    {"ReturnValueFromTask", "task t2; return 1; endtask",
     "ReturnValueNotAllowed"},
    {"ReturnWithoutValue", "function int g(); return; endfunction",
     "ReturnMissingValue"},
    {"DelayInFunction", "function int g(); #1 return 1; endfunction",
     "TimingInFunction"},
    {"ForkInFunction",
     "function void g(); fork join fork join_none endfunction",
     "ForkInFunction"},
    {"NonblockingInFunction", "function void g(); x <= 1; endfunction",
     "NonblockingInFunction"},
    {"DPIRefArgument", "import \"DPI-C\" function void c(ref int a);",
     "DPIRefArgument"},
    {"DPIImportIsCallable",
     "import \"DPI-C\" context function int c(input int a, output int b);\n"
     "initial x = c(1, x);",
     ""},
    {"DPIExportOfDeclared", "export \"DPI-C\" function f;", ""},
    {"DPIExportOfUnknown", "export \"DPI-C\" task nothing;",
     "DPIExportUnknown"},
};

INSTANTIATE_TEST_SUITE_P(
    Calls, CallDiagTest, ::testing::ValuesIn(callDiagCases),
    [](const ::testing::TestParamInfo<CallDiagCase> &info) {
      // The row's name becomes part of the test name. GoogleTest requires such names to be unique
      // within the suite and free of spaces and punctuation.
      return std::string(info.param.name);
    });

TEST(SubroutineTest, OldStyleArgumentDeclarations) {
  Design d = elaborate(R"(
module m;
  function [7:0] f;
    input [7:0] a;
    input b, c;
    integer k;
    begin
      k = b + c;
      f = a + k;
    end
  endfunction
  task t;
    input [3:0] x;
    output reg [3:0] y;
    inout integer z;
    y = x;
  endtask
  localparam P = f(8'd10, 1'b1, 1'b1);
endmodule
)");
  EXPECT_EQ(d.codes(), "");
  struct Expected {
    std::string_view name;
    ArgumentDirection direction;
    std::string_view type;
  };
  struct Case {
    std::string_view subroutine;
    std::vector<Expected> arguments;
  };
  const Case cases[] = {
      {"f",
       {{"a", ArgumentDirection::In, "logic[7:0]"},
        {"b", ArgumentDirection::In, "logic"},
        {"c", ArgumentDirection::In, "logic"}}},
      {"t",
       {{"x", ArgumentDirection::In, "logic[3:0]"},
        {"y", ArgumentDirection::Out, "reg[3:0]"},
        {"z", ArgumentDirection::InOut, "integer"}}},
  };
  for (const Case &c : cases) {
    // Adds the subroutine's name to failures inside this iteration, since both iterations run the
    // same lines.
    SCOPED_TRACE(c.subroutine);
    auto *sub = d.top().find<SubroutineSymbol>(c.subroutine);
    ASSERT_NE(sub, nullptr);
    // `integer k` in `f` has no direction, so it is a local variable and must not be counted: `f`
    // has three arguments, a, b and c.
    ASSERT_EQ(sub->arguments.size(), c.arguments.size());
    for (size_t i = 0; i < c.arguments.size(); ++i) {
      const FormalArgumentSymbol &arg = *sub->arguments[i];
      EXPECT_EQ(arg.name, c.arguments[i].name);
      EXPECT_EQ(arg.direction, c.arguments[i].direction) << arg.name;
      EXPECT_EQ(arg.getType().toString(), c.arguments[i].type) << arg.name;
    }
  }
  EXPECT_EQ(d.top().find<SubroutineSymbol>("f")->getReturnType().toString(),
            "logic[7:0]");
  // Calling `f` at elaboration shows that the old-style arguments are usable as well as listed.
  // The sum `b + c` is widened to the integer `k`, so 1 + 1 gives 2 instead of wrapping in one
  // bit, and 10 + 2 gives 12.
  EXPECT_EQ(valueText(d.top().find<ParameterSymbol>("P")->getValue()), "12");

  // Arguments come from the header or from the items, never both.
  Design mixed = elaborate(R"(
module m;
  function int f(int a);
    input int b;
    return a;
  endfunction
endmodule
)");
  EXPECT_EQ(mixed.codes(), "MixedArgumentStyles");
}

TEST(SubroutineTest, DPIImportFlags) {
  Design d = elaborate(R"(
module m;
  import "DPI-C" context function int c_ctx(input int a);
  import "DPI-C" pure function int c_pure(input int a);
endmodule
)");
  EXPECT_EQ(d.codes(), "");
  auto &ctx = *d.top().find<SubroutineSymbol>("c_ctx");
  // `context` adds its flag to the one for the import itself, so both are tested on the same
  // symbol.
  EXPECT_TRUE(hasFlag(ctx.flags, MethodFlags::DPIImport));
  EXPECT_TRUE(hasFlag(ctx.flags, MethodFlags::DPIContext));
  // The implementation of an imported function lives in foreign code, so code that walks bodies
  // has to expect null here.
  EXPECT_EQ(ctx.getBody(), nullptr);
  auto &pure = *d.top().find<SubroutineSymbol>("c_pure");
  EXPECT_TRUE(hasFlag(pure.flags, MethodFlags::Pure));
}

// One row of the constant evaluation table. `functions` holds module items, `expr` is the
// initializer of `P`, `value` is the text form of its result, and `codes` is the start of the
// expected codes string.
struct ConstCallCase {
  const char *name;
  std::string_view functions;
  std::string_view expr;
  std::string_view value;
  std::string_view codes;
};

class ConstantFunctionTest : public ::testing::TestWithParam<ConstCallCase> {};

TEST_P(ConstantFunctionTest, EvaluatesCalls) {
  const ConstCallCase &c = GetParam();
  std::string text = "module m;\n" + std::string(c.functions) +
                     "\nlocalparam P = " + std::string(c.expr) +
                     ";\nendmodule\n";
  Design d = elaborate(text);
  auto *param = d.top().find<ParameterSymbol>("P");
  // The parameter must exist even in rows whose evaluation fails, because their "<bad>" is read
  // from it too.
  ASSERT_NE(param, nullptr);
  EXPECT_EQ(valueText(param->getValue()), c.value) << text;
  std::string codes = d.codes();
  // Only a prefix is compared, so further diagnostics that follow the expected one are tolerated.
  // For "ConstEvalStepLimit" the first 18 characters have to match.
  EXPECT_EQ(codes.substr(0, c.codes.size()), c.codes) << text;
  // An empty expectation is a prefix of any string and would pass the check above whatever was
  // reported, so successful rows need this full comparison.
  if (c.codes.empty())
    EXPECT_EQ(codes, "") << text;
}

// Some results worked out: `WhileBreakContinue` skips odd `i` and counts 2, 4, 6 and 8, giving 4.
// `ArrayOfBitsThroughTheResultVariable` joins 0011 and 1100 into 60. `ArrayOfStructs` has hi = 2
// and lo = 10 in `R[2]`, so 2 * 16 + 10 = 42. `PackedPartAssignments` sets 10, then bit 7 (128),
// then bits 6:5 to 01 (32), giving 170. `CaseInsideRanges` gives 2 * 100 + 3 * 10 + 1 = 231. The
// two endless rows rely on the evaluator's limits to finish at all.
const ConstCallCase constCallCases[] = {
    {"Recursion",
     "function automatic int fact(int n); if (n <= 1) return 1; "
     "return n * fact(n - 1); endfunction",
     "fact(5)", "120", ""},
    {"ResultVariable", "function int sq(int n); sq = n * n; endfunction",
     "sq(7)", "49", ""},
    {"LoopsAndLocals",
     "function int sum(int n); int s = 0; for (int i = 1; i <= n; i++) "
     "s += i; return s; endfunction",
     "sum(10)", "55", ""},
    {"WhileBreakContinue",
     "function int f(int n); int i = 0; int c = 0; while (1) begin i++; "
     "if (i > n) break; if (i % 2) continue; c++; end return c; endfunction",
     "f(9)", "4", ""},
    {"CaseAndRepeat",
     "function int f(int n); int r = 0; repeat (n) r = r + 2; "
     "case (r) 6: r = 100; default: r = 0; endcase return r; endfunction",
     "f(3)", "100", ""},
    {"CasezWildcards",
     "function int f(logic [3:0] v); casez (v) 4'b1???: return 1; "
     "4'b01??: return 2; default: return 3; endcase endfunction",
     "f(4'b0110)", "2", ""},
    {"DefaultArgument",
     "function int f(int a, int b = 10); return a + b; endfunction", "f(1)",
     "11", ""},
    {"NestedCalls",
     "function int inc(int a); return a + 1; endfunction\n"
     "function int twice(int a); return inc(inc(a)); endfunction",
     "twice(3)", "5", ""},
    {"EndlessLoopHitsStepLimit",
     "function int f(); int i = 0; forever i++; endfunction", "f()", "<bad>",
     "ConstEvalStepLimit"},
    {"EndlessRecursionHitsDepthLimit",
     "function automatic int f(int n); return f(n + 1); endfunction", "f(0)",
     "<bad>", "ConstEvalDepthExceeded"},
    {"NonConstantArgument",
     "function int f(int a); return a; endfunction\n"
     "int v;",
     "f(v)", "<bad>", "ExpressionNotConstant"},
    {"TaskIsNotConstant", "task t(); endtask", "t()", "<bad>",
     "TaskInExpression"},
    {"ReturnsAFixedArray",
     "typedef int tbl_t [4];\n"
     "function automatic tbl_t make(); tbl_t t; foreach (t[i]) t[i] = i * i; "
     "return t; endfunction\n"
     "localparam tbl_t T = make();",
     "T[3] + T[1]", "10", ""},
    {"ArrayOfBitsThroughTheResultVariable",
     "typedef logic [3:0] nib_t [0:1];\n"
     "function nib_t make(); make[0] = 4'h3; make[1] = 4'hC; endfunction\n"
     "localparam nib_t N = make();",
     "{N[0], N[1]}", "60", ""},
    {"ForeachOverPackedBits",
     "function automatic int popcount(logic [7:0] v); int c = 0; "
     "foreach (v[i]) c += v[i]; return c; endfunction",
     "popcount(8'b1011_0010)", "4", ""},
    {"TwoDimensionalForeach",
     "typedef int m_t [2][3];\n"
     "function automatic m_t make(); m_t m; foreach (m[i, j]) "
     "m[i][j] = i * 10 + j; return m; endfunction\n"
     "localparam m_t M = make();",
     "M[1][2] + M[0][1]", "13", ""},
    {"StructMembers",
     "typedef struct { int a; logic [3:0] b; } s_t;\n"
     "function automatic s_t make(int x); s_t s; s.a = x; s.b = 4'(x + 1); "
     "return s; endfunction\n"
     "localparam s_t S = make(6);",
     "S.a * 10 + S.b", "67", ""},
    {"ArrayOfStructs",
     "typedef struct packed { logic [3:0] hi, lo; } p_t;\n"
     "typedef p_t arr_t [3];\n"
     "function automatic arr_t make(); arr_t r; for (int i = 0; i < 3; i++) "
     "begin r[i].hi = 4'(i); r[i].lo = 4'(i + 8); end return r; "
     "endfunction\n"
     "localparam arr_t R = make();",
     "R[2]", "42", ""},
    {"PackedPartAssignments",
     "function automatic logic [7:0] f(); logic [7:0] v = 0; v[3:0] = 4'hA; "
     "v[7] = 1'b1; v[5 +: 2] = 2'b01; return v; endfunction",
     "f()", "170", ""},
    {"CompoundAssignmentToAnElement",
     "function automatic int f(); int t [2] = '{1, 2}; t[1] += 40; "
     "t[0]++; return t[0] + t[1]; endfunction",
     "f()", "44", ""},
    {"WritesOutsideTheArrayAreIgnored",
     "function automatic int f(); int t [2]; int k = 5; t[0] = 7; "
     "t[k] = 1; return t[0]; endfunction",
     "f()", "7", ""},
    {"CaseInsideRanges",
     "function automatic int f(logic [2:0] c); case (c) inside 3'd0: "
     "return 1; [3'd1:3'd3]: return 2; [3'b100:3'b111]: return 3; endcase "
     "return 0; endfunction",
     "f(3'd2) * 100 + f(3'd6) * 10 + f(3'd0)", "231", ""},
    {"ModuleVariableIsNotConstant",
     "int g;\nfunction int f(); return g; endfunction", "f()", "<bad>",
     "ExpressionNotConstant"},
    {"PatternMatchIsNotFolded",
     "function int f(int a); if (a matches 0) return 1; return 2; "
     "endfunction",
     "f(5)", "<bad>", "ExpressionNotConstant"},
};

INSTANTIATE_TEST_SUITE_P(
    Constant, ConstantFunctionTest, ::testing::ValuesIn(constCallCases),
    [](const ::testing::TestParamInfo<ConstCallCase> &info) {
      return std::string(info.param.name);
    });

} // namespace
