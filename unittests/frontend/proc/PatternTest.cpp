//===- PatternTest.cpp - Tagged unions, case matches and if matches -------===//

#include "ProcTestSupport.h"

#include "slang/ast/ASTVisitor.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/EvalContext.h"
#include "slang/ast/Patterns.h"
#include "slang/ast/symbols/ParameterSymbols.h"
#include "slang/ast/types/AllTypes.h"

#include <gtest/gtest.h>

using namespace slang;
using namespace slang::ast;
using namespace slang::ast::testing;

namespace {

// Shared by all tests here. The order of members matters: the layout test depends on Idle, Byte
// and Burst having tags 0, 1 and 2, and ordered structure patterns match x before y.
const char *const types = R"(
  typedef union tagged packed {
    void Idle;
    bit [7:0] Byte;
    struct packed { bit [15:0] addr; bit [7:0] len; } Burst;
  } req_u;
  typedef union tagged { void None; int Val; } opt_u;
  typedef union packed { bit [7:0] a; bit [7:0] b; } plain_u;
  typedef struct packed { bit [3:0] x; bit [3:0] y; } pair_t;
  req_u r; opt_u o; plain_u p; pair_t s; int n, w;
)";

/// Prints patterns with the members and variables they name, and the
/// values of constants.
std::string print(const Pattern *pattern, Compilation &comp) {
  // A null pattern prints as a dash, so callers may pass an optional pattern without checking it.
  if (!pattern)
    return "-";
  switch (pattern->kind) {
  case PatternKind::Wildcard:
    return "*";
  case PatternKind::Constant: {
    const Expression &expr = pattern->as<ConstantPattern>().expr;
    // The constant is evaluated and printed in decimal, so 4'd2 and 8'd3 appear as =2 and =3
    // whatever their width or base in the source.
    EvalContext context(comp);
    return "=" +
           expr.eval(context).integer().toString(LiteralBase::Decimal, false);
  }
  case PatternKind::Variable: {
    auto &variable = pattern->as<VariablePattern>().variable;
    // The type is printed too, which shows that a variable takes the type of the value it matches:
    // .b under Byte becomes .b:bit[7:0].
    return "." + std::string(variable.name) + ":" +
           variable.getType().toString();
  }
  case PatternKind::Tagged: {
    auto &tagged = pattern->as<TaggedPattern>();
    std::string text = "tagged " + std::string(tagged.member.name);
    // Tested here and not left to the null case above, so a member without a value pattern prints
    // as tagged Idle with no trailing dash.
    if (tagged.valuePattern)
      text += " " + print(tagged.valuePattern, comp);
    return text;
  }
  case PatternKind::Structure: {
    std::string text = "{";
    for (auto &field : pattern->as<StructurePattern>().patterns) {
      // The text starts as an opening brace, so a length above 1 means a field has already been
      // written.
      if (text.size() > 1)
        text += ", ";
      // Field names come from the bound pattern, not the source. The ordered '{.*, 4'd2} therefore
      // prints as {x: *, y: =2}, which exposes the member each position was matched to.
      text +=
          std::string(field.field->name) + ": " + print(field.pattern, comp);
    }
    return text + "}";
  }
  // No default label: a newly added pattern kind can then draw a compiler warning about the
  // switch. An invalid pattern falls through to the return below.
  case PatternKind::Invalid:
    break;
  }
  return "invalid";
}

/// The first statement of the only procedure, which must be a case
/// matches or an if.
std::string printMatch(const Statement &stmt, Compilation &comp) {
  std::string text;
  if (auto *pcase = stmt.as_if<PatternCaseStatement>()) {
    for (auto &item : pcase->items) {
      text += print(item.pattern, comp);
      // Only the kind of the filter is printed: b != 0 shows up as BinaryOp.
      if (item.filter)
        text += " &&& " + std::string(toString(item.filter->kind));
      // An item whose statement is just a semicolon has a null stmt and is marked with a dash, as
      // in tagged Byte =3: -.
      text += item.stmt ? "; " : ": -; ";
    }
    return text + (pcase->defaultCase ? "default" : "no default");
  }
  // Anything that is not a pattern case must be an if; the cast fails on other statements.
  auto &cond = stmt.as<ConditionalStatement>();
  for (auto &part : cond.conditions) {
    if (!text.empty())
      text += " &&& ";
    // Parts without a pattern print as cond, so v > 3 and n in the guard test look alike; only
    // their number and position are checked.
    text += part.pattern ? std::string(toString(part.expr->kind)) +
                               " matches " + print(part.pattern, comp)
                         : "cond";
  }
  return text;
}

struct MatchCase {
  const char *name;
  std::string_view stmt;
  std::string_view printed;
};

class PatternBindTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(PatternBindTest, BindsTheExpectedPatterns) {
  const MatchCase &c = GetParam();
  std::string text = "module m;\n" + std::string(types) + "initial begin\n" +
                     std::string(c.stmt) + "\nend\nendmodule\n";
  Design d = elaborate(text);
  // A design with errors may lack the nodes cast to below, so the test stops here and prints the
  // source.
  ASSERT_EQ(d.codes(), "") << text;
  const Statement &body = *d.procedures()[0]->getBody();
  // The procedure body is a begin-end block holding either a statement list or a single statement.
  // Only the first statement is examined, so each case must put the match there.
  const Statement &first =
      body.as<BlockStatement>().body.kind == StatementKind::List
          ? *body.as<BlockStatement>().body.as<StatementList>().list[0]
          : body.as<BlockStatement>().body;
  EXPECT_EQ(printMatch(first, *d.comp), c.printed) << text;
}

// Together these cover tagged, structure, constant, variable and wildcard patterns. Named fields
// keep their source order: '{y: .v, x: .*} prints y first, while the ordered form follows the
// struct. The casez row shows that matches binds the same way under that keyword.
const MatchCase matchCases[] = {
    {"CaseOverTaggedMembers",
     "case (r) matches tagged Idle: n = 0; tagged Byte .b &&& b != 0: n = b; "
     "tagged Burst '{addr: .a, len: .l}: n = l; tagged Byte 8'd3: ; "
     "default: n = -1; endcase",
     "tagged Idle; tagged Byte .b:bit[7:0] &&& BinaryOp; tagged Burst "
     "{addr: .a:bit[15:0], len: .l:bit[7:0]}; tagged Byte =3: -; default"},
    {"CaseOverStructAndWildcards",
     "casez (s) matches '{.*, 4'd2}: n = 1; '{y: .v, x: .*}: n = v; .*: ; "
     "endcase",
     "{x: *, y: =2}; {y: .v:bit[3:0], x: *}; *: -; no default"},
    {"IfWithGuardAndPlainParts",
     "if (o matches tagged Val .v &&& v > 3 &&& n) n = v;",
     "NamedValue matches tagged Val .v:int &&& cond &&& cond"},
    {"IfWithTwoPatterns",
     "if (o matches tagged Val .v &&& r matches tagged Byte .b) n = v + b;",
     "NamedValue matches tagged Val .v:int &&& NamedValue matches tagged "
     "Byte .b:bit[7:0]"},
    {"IfWithoutMemberPattern", "if (o matches tagged None) n = 0;",
     "NamedValue matches tagged None"},
};

INSTANTIATE_TEST_SUITE_P(Patterns, PatternBindTest,
                         ::testing::ValuesIn(matchCases),
                         [](const auto &info) { return info.param.name; });

struct ErrorCase {
  const char *name;
  std::string_view stmt;
  // The full diagnostic string, so a case passes only if the fault causes no further reports.
  std::string_view codes;
};

class PatternErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(PatternErrorTest, ReportsTheExpectedDiagnostics) {
  const ErrorCase &c = GetParam();
  std::string text = "module m;\n" + std::string(types) + "initial begin\n" +
                     std::string(c.stmt) + "\nend\nendmodule\n";
  EXPECT_EQ(elaborate(text).codes(), c.codes) << text;
}

// The first rows break tagged expressions, the middle ones case and structure patterns, and the
// last two the scope of pattern variables. In VariableNotVisibleInElse the guard and the then
// branch also use a, so the single expected code proves that only the else use is rejected.
// BadValueIsReported checks that an undeclared operand is not followed by a BadAssignment.
const ErrorCase errorCases[] = {
    {"UnknownMember", "r = tagged Nope 1;", "UnknownMember"},
    {"ValueForVoidMember", "r = tagged Idle 1;", "TaggedVoidMemberValue"},
    {"MissingValue", "r = tagged Byte;", "TaggedMemberNeedsValue"},
    {"UntaggedUnion", "p = tagged a 1;", "TaggedNotTaggedUnion"},
    {"NoTargetType", "n = tagged Byte 1 + 1;", "TaggedUnionNeedsTarget"},
    {"ValueOfTheWrongType", "o = tagged Val o;", "BadAssignment"},
    {"BadValueIsReported", "o = tagged Val missing;", "UndeclaredIdentifier"},
    {"PatternOnVoidMember", "case (r) matches tagged Idle .x: n = 1; endcase",
     "TaggedVoidMemberValue"},
    {"PatternMemberUnknown", "case (r) matches tagged Nope: n = 1; endcase",
     "UnknownMember"},
    {"NonConstantPattern", "case (n) matches w: n = 1; endcase",
     "PatternNotConstant"},
    {"TwoDefaults", "case (n) matches .*: ; default: ; default: ; endcase",
     "MultipleDefaultCases"},
    {"RepeatedVariable", "if (s matches '{.a, .a}) n = 1;",
     "PatternVariableRepeated"},
    {"TooFewOrderedPatterns", "if (s matches '{.a}) n = 1;",
     "StructurePatternCount"},
    {"RepeatedNamedMember", "if (s matches '{x: .a, x: .b}) n = 1;",
     "StructurePatternRepeated"},
    {"UnknownNamedMember", "if (s matches '{z: .a}) n = 1;", "UnknownMember"},
    {"StructurePatternOnInt", "if (n matches '{.a}) n = 1;",
     "StructurePatternNotStruct"},
    {"TaggedPatternOnInt", "if (n matches tagged Byte) n = 1;",
     "TaggedNotTaggedUnion"},
    {"VariableNotVisibleInElse",
     "if (s matches '{x: .a, y: .*} &&& a == 1) n = a; else n = a;",
     "UndeclaredIdentifier"},
    {"VariableNotVisibleInOtherItems",
     "case (o) matches tagged Val .v: n = v; tagged None: n = v; endcase",
     "UndeclaredIdentifier"},
};

INSTANTIATE_TEST_SUITE_P(Patterns, PatternErrorTest,
                         ::testing::ValuesIn(errorCases),
                         [](const auto &info) { return info.param.name; });

// Reads the layout back from constant parameters. The packed union becomes one integer with the
// tag in the top bits and the member's value in the low bits; the unpacked one stays a union
// value.
TEST(TaggedUnionTest, PackedLayoutPutsTheTagAboveTheWidestMember) {
  Design d = elaborate(std::string("module m;") + types +
                       "localparam req_u B = tagged Byte 8'h7F;\n"
                       "localparam req_u I = tagged Idle;\n"
                       "localparam req_u U = tagged Burst 24'h123456;\n"
                       "localparam opt_u V = tagged Val 5;\n"
                       "endmodule\n");
  // The lookups below dereference what find returns, so elaboration must have succeeded first.
  ASSERT_EQ(d.codes(), "");
  auto &r = d.top().find<VariableSymbol>("r")->getType();
  // Three members need a two-bit tag over the 24 bits of Burst.
  EXPECT_EQ(r.getBitWidth(), 26u);
  auto hex = [&](std::string_view name) {
    return d.top().find<ParameterSymbol>(name)->getValue().integer().toString(
        LiteralBase::Hex, false);
  };
  // Byte is member 1, so its tag adds 1 << 24, or 1000000 in hex, to the value 7f. The 16 bits
  // between the 8-bit value and the tag read as zero.
  EXPECT_EQ(hex("B"), "100007f");
  // Idle has tag 0 and no value, so the whole integer is zero.
  EXPECT_EQ(hex("I"), "0");
  // Burst is member 2: 2 << 24 is 2000000 in hex, and the 24-bit value 123456 fills everything
  // below the tag.
  EXPECT_EQ(hex("U"), "2123456");

  const ConstantValue &v = d.top().find<ParameterSymbol>("V")->getValue();
  // opt_u is not packed, so its constant records the active member by index. Val is declared
  // second, after None, hence index 1.
  ASSERT_TRUE(v.isUnion());
  EXPECT_EQ(v.unionVal().activeMember, 1u);
  EXPECT_EQ(v.unionVal().value.integer().as<int32_t>(), 5);
}

// Checks that the default walk enters tagged expressions, case items and if conditions, and the
// patterns nested in them.
TEST(TaggedUnionTest, VisitorReachesPatternsAndTaggedValues) {
  Design d = elaborate(std::string("module m;") + types +
                       "initial begin\n"
                       "  o = tagged Val (n + 1);\n"
                       "  case (r) matches tagged Byte 8'd4: ; "
                       "tagged Burst '{.a, .*}: n = a; endcase\n"
                       "  if (o matches tagged Val .v) n = v;\n"
                       "end\nendmodule\n");
  ASSERT_EQ(d.codes(), "");
  struct Collector : ASTVisitor<Collector, VisitFlags::Statements |
                                               VisitFlags::Expressions> {
    std::string seen;
    void handle(const TaggedUnionExpression &expr) {
      seen += "tagged(" + std::string(expr.member.name) + ") ";
      // Without this call the walk would stop at the tagged expression, and the literal 1 inside n
      // + 1 would not be recorded.
      visitDefault(expr);
    }
    void handle(const IntegerLiteral &) { seen += "literal "; }
    void handle(const PatternVarSymbol &var) {
      seen += "var " + std::string(var.name) + " ";
    }
    void handle(const TaggedPattern &pattern) {
      seen += "pattern(" + std::string(pattern.member.name) + ") ";
      // Continues into the value pattern; the constant 8'd4 and the variables a and v are reached
      // through it.
      visitDefault(pattern);
    }
  } collector;
  d.top().visit(collector);
  // The wildcard in the Burst pattern leaves no entry, as no handler records it. Reads of n, a and
  // v are absent for the same reason: var entries come from the pattern variables' declarations,
  // not from their uses.
  EXPECT_EQ(collector.seen, "tagged(Val) literal pattern(Byte) literal "
                            "pattern(Burst) var a pattern(Val) var v ");
}

} // namespace
