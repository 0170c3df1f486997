//===- AssertionInstanceTest.cpp - Named sequences, properties and lets ---===//

#include "AssertionTestSupport.h"

#include "slang/ast/EvalContext.h"

#include <gtest/gtest.h>

using namespace slang;
using namespace slang::ast;
using namespace slang::ast::testing;

namespace {

// Checks what happens when a named sequence, property or `let` is used: actual arguments take the
// place of formals, the body is bound for that use, and the result hangs below an instance node.
// The declarations here are shared by the substitution and error tables, which only add the items
// that use them, while other tests bring a module of their own. Results are observed as printed
// trees, as fields of the instance and its declaration, as folded constants, or as diagnostic
// codes.
constexpr std::string_view declarations = R"(
  sequence two(x, y);
    x ##1 y;
  endsequence
  sequence defaulted(x, y = c);
    x ##2 y;
  endsequence
  sequence wrapped(sequence s, z);
    s ##1 z;
  endsequence
  sequence clocked_by(ev, x);
    @(ev) x;
  endsequence
  property handshake(logic req, logic ack);
    @(posedge clk) req |=> two(ack, req);
  endproperty
  property typed_arg(bit [3:0] v);
    v[0];
  endproperty
  property nested;
    handshake(a, b);
  endproperty
  property inferred(x, event ev = $inferred_clock,
                    logic r = $inferred_disable);
    @(ev) disable iff (r) x;
  endproperty
)";

// The shared declarations refer to the ports `clk` and `c` by name, so those must stay in this
// header. They are also part of every module built here, so each must remain free of diagnostics,
// since callers compare the complete list of codes.
std::string moduleWith(std::string_view items) {
  return "module top(input logic clk, a, b, c, input logic [3:0] d);\n" +
         std::string(declarations) + std::string(items) + "\nendmodule\n";
}

struct InstanceCase {
  const char *name;
  const char *property;
  // An instance prints as its name followed by the expanded body in braces, so nested uses appear
  // as nested braces.
  const char *tree;
};

class Substitution : public ::testing::TestWithParam<InstanceCase> {};

// Expects no diagnostics and one assertion, then compares the expanded tree, in which the actuals
// appear where the body names its formals.
TEST_P(Substitution, ActualsReplaceFormals) {
  const InstanceCase &c = GetParam();
  Design design = elaborate(
      moduleWith("assert property (" + std::string(c.property) + ");"));
  EXPECT_EQ(design.codes(), "");
  auto assertions = design.assertions();
  ASSERT_EQ(assertions.size(), 1u);
  EXPECT_EQ(printAssertion(assertions[0]->propertySpec), c.tree);
}

// In `ByName`, x is `b` and y is `a`, so `x ##1 y` expands to b followed by a. In
// `ChainOfInstances`, `nested` calls handshake(a, b); there `req` is a and `ack` is b, and the
// body passes them on swapped as two(ack, req), which gives b ##1 a. An argument left out and one
// left empty both take the default, here `c` from the module. `ExpressionActualAsClock` shows that
// a plain expression passed for `ev` acts as a clock without an edge.
const InstanceCase instanceCases[] = {
    {"ByPosition", "two(a, b)", "two{Concat(##0 a, ##1 b)}"},
    {"ByName", "two(.y(a), .x(b))", "two{Concat(##0 b, ##1 a)}"},
    {"DefaultFilled", "defaulted(a)", "defaulted{Concat(##0 a, ##2 c)}"},
    {"EmptyArgumentTakesDefault", "defaulted(b, )",
     "defaulted{Concat(##0 b, ##2 c)}"},
    {"SequenceActual", "wrapped(a ##1 b, c)",
     "wrapped{Concat(##0 Concat(##0 a, ##1 b), ##1 c)}"},
    {"NamedSequenceActual", "wrapped(two(b, a), c)",
     "wrapped{Concat(##0 two{Concat(##0 b, ##1 a)}, ##1 c)}"},
    {"EventActual", "clocked_by(posedge clk, a)",
     "clocked_by{@(PosEdge clk) a}"},
    {"ExpressionActualAsClock", "clocked_by(clk, a)", "clocked_by{@(clk) a}"},
    {"PropertyWithNestedSequence", "handshake(b, c)",
     "handshake{@(PosEdge clk) NonOverlappedImplication(b, "
     "two{Concat(##0 c, ##1 b)})}"},
    {"ChainOfInstances", "nested",
     "nested{handshake{@(PosEdge clk) NonOverlappedImplication(a, "
     "two{Concat(##0 b, ##1 a)})}}"},
    {"TypedFormalConverts", "typed_arg(d)", "typed_arg{ElementSelect}"},
    {"Repeated", "two(a, b)[*2]", "two{Concat(##0 a, ##1 b)}[*2]"},
    // With neither a default clocking nor a default disable in scope the
    // inferred defaults leave the property to its context.
    {"InferredDefaultsVanish", "@(posedge clk) inferred(a)",
     "@(PosEdge clk) inferred{a}"},
    {"InferredDefaultsOverridden", "inferred(a, negedge clk, b)",
     "inferred{@(NegEdge clk) DisableIff(b, a)}"},
};

INSTANTIATE_TEST_SUITE_P(Assertions, Substitution,
                         ::testing::ValuesIn(instanceCases),
                         [](const auto &info) { return info.param.name; });

// Follows the links from a use back to what it names: the symbol, the type given to the instance
// expression, and the formals of the declaration.
TEST(AssertionInstances, InstanceKnowsItsDeclarationAndType) {
  Design design = elaborate(moduleWith(
      "assert property (handshake(a, b));\nassert property (two(a, b));"));
  ASSERT_EQ(design.codes(), "");
  auto assertions = design.assertions();
  ASSERT_EQ(assertions.size(), 2u);
  // No clock is written in the assertion, so the specification itself is the simple node that
  // wraps the instance expression.
  auto &first = assertions[0]->propertySpec.as<SimpleAssertionExpr>();
  auto &property = first.expr.as<AssertionInstanceExpression>();
  EXPECT_EQ(property.symbol.kind, SymbolKind::Property);
  EXPECT_EQ(property.type->kind, SymbolKind::PropertyType);
  EXPECT_FALSE(property.isRecursiveProperty);
  auto &second = assertions[1]->propertySpec.as<SimpleAssertionExpr>();
  // The kind of declaration decides the type of the instance: `two` is a sequence, `handshake`
  // above a property.
  EXPECT_EQ(second.expr.type->kind, SymbolKind::SequenceType);

  // Each use binds the body anew.
  auto &decl = property.symbol.as<PropertySymbol>();
  ASSERT_EQ(decl.ports.size(), 2u);
  EXPECT_EQ(decl.ports[0]->name, "req");
  EXPECT_FALSE(decl.ports[0]->isUntyped());
}

// Inspects the formals as declared; the sequence is never instantiated, so no actual influences
// the types seen here.
TEST(AssertionInstances, FormalsAreTypedUntypedAndInherited) {
  Design design = elaborate(R"(
module top(input logic a);
  sequence s(x, int y, z, local input bit w = 1'b1);
    x;
  endsequence
endmodule
)");
  ASSERT_EQ(design.codes(), "");
  const Symbol *found = design.top().find("s");
  ASSERT_NE(found, nullptr);
  auto &seq = found->as<SequenceSymbol>();
  ASSERT_EQ(seq.ports.size(), 4u);
  EXPECT_TRUE(seq.ports[0]->isUntyped());
  EXPECT_EQ(seq.ports[1]->getType().toString(), "int");
  // A formal without its own type takes the one before it.
  EXPECT_EQ(seq.ports[2]->getType().toString(), "int");
  // Only `w` is declared `local input`, which makes it a local variable that receives its value on
  // entry. It is also the one formal with a default, so the first formal serves as the
  // counterexample below.
  EXPECT_EQ(seq.ports[3]->localVarDirection, ArgumentDirection::In);
  EXPECT_NE(seq.ports[3]->defaultValueSyntax, nullptr);
  EXPECT_EQ(seq.ports[0]->defaultValueSyntax, nullptr);
}

// Expanding forever_a(a) reaches forever_a(x) inside its own body. That inner use is marked as
// recursive and left without a body, so binding ends after one level. A property may refer to
// itself in this way without a diagnostic, whereas the error table below rejects the same in a
// sequence.
TEST(AssertionInstances, RecursivePropertyIsNotExpandedAgain) {
  Design design = elaborate(R"(
module top(input logic clk, a);
  property forever_a(x);
    x and nexttime forever_a(x);
  endproperty
  assert property (@(posedge clk) forever_a(a));
endmodule
)");
  ASSERT_EQ(design.codes(), "");
  auto assertions = design.assertions();
  ASSERT_EQ(assertions.size(), 1u);
  EXPECT_EQ(printAssertion(assertions[0]->propertySpec),
            "@(PosEdge clk) forever_a{And(a, NextTime(forever_a{recursive}))}");
}

// The instance must expose the variables declared in the sequence body, here `v`, which the first
// element captures and the second compares.
TEST(AssertionInstances, LocalVariablesAreListed) {
  Design design = elaborate(R"(
module top(input logic clk, a, input logic [7:0] data);
  sequence capture;
    logic [7:0] v = 8'h0;
    (a, v = data) ##1 (data == v);
  endsequence
  assert property (@(posedge clk) capture);
endmodule
)");
  ASSERT_EQ(design.codes(), "");
  auto assertions = design.assertions();
  ASSERT_EQ(assertions.size(), 1u);
  // The clock written in the assertion forms the outermost node, so the instance lies one level
  // deeper than in an assertion without a clock.
  auto &clocked = assertions[0]->propertySpec.as<ClockingAssertionExpr>();
  auto &instance = clocked.expr.as<SimpleAssertionExpr>()
                       .expr.as<AssertionInstanceExpression>();
  ASSERT_EQ(instance.localVars.size(), 1u);
  EXPECT_EQ(instance.localVars[0]->kind, SymbolKind::LocalAssertionVar);
  EXPECT_EQ(instance.localVars[0]->name, "v");
}

struct LetCase {
  const char *name;
  const char *expr;
  // The folded value, kept in 64 bits although the parameter it is compared with is an `int`.
  int64_t value;
};

class LetValues : public ::testing::TestWithParam<LetCase> {};

// Places the expression in a `localparam` initializer, so the `let` has to be expanded and also
// evaluated as a constant. The declarations sit in this module rather than in the shared text.
TEST_P(LetValues, ExpandAndFold) {
  const LetCase &c = GetParam();
  Design design = elaborate(R"(
module top;
  let add(x, y = 10) = x + y;
  let twice(int v) = v * 2;
  let max(p, q) = p > q ? p : q;
  let plain = 7;
  localparam int result = )" +
                            std::string(c.expr) +
                            R"(;
endmodule
)");
  ASSERT_EQ(design.codes(), "");
  auto *param = design.top().find("result")->as_if<ParameterSymbol>();
  ASSERT_NE(param, nullptr);
  // A parameter whose initializer could not be evaluated holds no integer, so this is checked
  // before the value is read.
  ASSERT_TRUE(param->getValue().isInteger());
  EXPECT_EQ(param->getValue().integer().as<int64_t>(), c.value);
}

// `Default` computes 4 + 10 = 14 from the default of `y`. `Nested` passes two uses as actuals:
// add(1, 1) is 2 and twice(3) is 6, so max yields 6. `plain` has no formals and is used without
// parentheses.
const LetCase letCases[] = {
    {"Positional", "add(2, 3)", 5},
    {"Default", "add(4)", 14},
    {"Named", "add(.y(1), .x(2))", 3},
    {"Typed", "twice(21)", 42},
    {"Nested", "max(add(1, 1), twice(3))", 6},
    {"WithoutArguments", "plain + 1", 8},
};

INSTANTIATE_TEST_SUITE_P(Assertions, LetValues, ::testing::ValuesIn(letCases),
                         [](const auto &info) { return info.param.name; });

// A `let` may be used outside assertions. There the instance is an ordinary operand: both actuals
// are four bits wide, so the conditional in its body, and with it the instance, has type
// logic[3:0].
TEST(AssertionInstances, LetInContinuousAssignmentHasItsExpressionType) {
  Design design = elaborate(R"(
module top(input logic [3:0] a, b, output logic [3:0] y);
  let pick(p, q) = p > q ? p : q;
  assign y = pick(a, b);
endmodule
)");
  ASSERT_EQ(design.codes(), "");
  for (const Symbol &member : design.top().members()) {
    // The ports and the `let` are members of the module too, so members of other kinds are passed
    // over.
    auto *assign = member.as_if<ContinuousAssignSymbol>();
    if (!assign)
      continue;
    auto &rhs = assign->getAssignment()->as<AssignmentExpression>().right();
    auto *instance = rhs.as_if<AssertionInstanceExpression>();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->symbol.kind, SymbolKind::LetDecl);
    EXPECT_EQ(instance->type->toString(), "logic[3:0]");
    EXPECT_EQ(instance->body.kind, AssertionExprKind::Simple);
  }
}

struct InstanceErrorCase {
  const char *name;
  const char *items;
  const char *codes;
};

class InstanceErrors : public ::testing::TestWithParam<InstanceErrorCase> {};

// The items follow the shared declarations, so the expected codes can stem only from the items
// themselves or from how they use those declarations.
TEST_P(InstanceErrors, ReportsCodes) {
  const InstanceErrorCase &c = GetParam();
  Design design = elaborate(moduleWith(c.items));
  EXPECT_EQ(design.codes(), c.codes);
}

// `UnknownNamed` yields two codes because `.q` matches no formal and `y` is left without a value.
// Recursion is detected through any route back to a declaration still being expanded: its body,
// another `let`, or the default of its own formal. `FormalInLocalInitializer` expects no code and
// guards the lookup of `x` in the initializer of `v`. `SequenceIntoLetOutsideAssertion` passes a
// sequence through a `let`, which does not make it usable in a net declaration.
const InstanceErrorCase instanceErrorCases[] = {
    {"TooFew", "assert property (two(a));", "AssertionArgumentMissing"},
    {"TooMany", "assert property (two(a, b, c));", "TooManyArguments"},
    {"UnknownNamed", "assert property (two(.x(a), .q(b)));",
     "AssertionArgumentMissing NamedArgumentUnknown"},
    {"NamedTwice", "assert property (two(.x(a), .x(b), .y(c)));",
     "AssertionArgumentDuplicate"},
    {"SequenceOutsideAssertion", "wire w = two(a, b);",
     "AssertionInstanceOutsideAssertion"},
    {"PropertyOutsideAssertion", "initial if (nested) ;",
     "AssertionInstanceOutsideAssertion"},
    {"RecursiveSequence",
     "sequence again; a ##1 again; endsequence\nassert property (again);",
     "AssertionInstanceRecursive"},
    {"MutuallyRecursiveLets",
     "let f(x) = g(x);\nlet g(x) = f(x);\nwire w = f(a);",
     "AssertionInstanceRecursive"},
    {"DefaultNamesItsOwnSequence",
     "sequence selfish(x = selfish); x; endsequence\n"
     "assert property (selfish);",
     "AssertionInstanceRecursive"},
    {"DefaultNamesItsOwnLet", "let f(x = f()) = x;\nwire w = f();",
     "AssertionInstanceRecursive"},
    {"LetNamesItself", "let k = k;\nwire w = k;", "AssertionInstanceRecursive"},
    {"FormalInLocalInitializer",
     "sequence keep(x); logic v = x; (x, v = x) ##1 v; endsequence\n"
     "assert property (@(posedge clk) keep(a));",
     ""},
    {"SequenceIntoLetOutsideAssertion",
     "let id(x) = x;\nwire w = id(two(a, b));",
     "AssertionInstanceOutsideAssertion"},
    {"SequenceActualInBooleanPosition",
     "sequence usesAsValue(x); x && a; endsequence\n"
     "assert property (usesAsValue(b ##1 c));",
     "AssertionArgumentNotExpression"},
};

INSTANTIATE_TEST_SUITE_P(Assertions, InstanceErrors,
                         ::testing::ValuesIn(instanceErrorCases),
                         [](const auto &info) { return info.param.name; });

// Builds a chain in which s0 uses s1, s1 uses s2 and so on up to s200. No sequence repeats, so the
// check for recursion cannot end it; only a limit on nesting depth does, and it must report a
// diagnostic instead of exhausting the stack.
TEST(AssertionInstances, DeepChainsStopWithADiagnostic) {
  std::string text = "module top(input logic clk, a);\n";
  for (int i = 0; i < 200; ++i)
    text += "sequence s" + std::to_string(i) + "; a ##1 s" +
            std::to_string(i + 1) + "; endsequence\n";
  // Ends the chain with a sequence that uses no other, so that s199 names something declared and
  // depth remains the only problem.
  text += "sequence s200; a; endsequence\n";
  text += "assert property (@(posedge clk) s0);\nendmodule\n";
  Design design = elaborate(text);
  EXPECT_EQ(design.codes(), "AssertionInstanceTooDeep");
}

} // namespace
