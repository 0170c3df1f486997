//===- AssignmentPatternTest.cpp - '{...} values from source text ---------===//

#include "slang/ast/ASTVisitor.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/EvalContext.h"
#include "slang/ast/types/AllTypes.h"
#include "slang/syntax/SyntaxTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace slang;
using namespace slang::ast;

namespace {

// Kept apart from the rest of the source because InvalidPatternsAreReported adds its length to
// positions within `members`. Text put before the members anywhere else would shift the expected
// offsets.
constexpr std::string_view prefix = "module top; ";

// The compilation sits behind a pointer, so its address stays the same when a Design is moved. The
// diagnostics and the symbols found through body() must not be used after the Design is gone.
struct Design {
  std::unique_ptr<Compilation> comp;
  Diagnostics diagnostics;

  // Takes the first top-level instance. That is the right one only while the source declares a
  // single top module.
  const InstanceBodySymbol &body() {
    return comp->getRoot().topInstances[0]->body;
  }
};

Design elaborate(const std::string &members) {
  Design design;
  design.comp = std::make_unique<Compilation>();
  design.comp->addSyntaxTree(syntax::SyntaxTree::fromText(
      std::string(prefix) + members + " endmodule"));
  // Diagnostics are collected before returning, so a test can check them first and then inspect
  // the design.
  design.diagnostics = design.comp->getAllDiagnostics();
  return design;
}

/// An integer as sized binary, so that the position of every bit shows;
/// an aggregate as its elements in order, integers among them in decimal.
std::string valueText(const ConstantValue &value, bool nested = false) {
  // The base prefix is printed only at the outer level. Leading zeros are dropped there, so the
  // eight bits 0001 0010 read `8'b10010`. Inside an aggregate the same value reads `18`.
  if (value.isInteger())
    return value.integer().toString(
        nested ? LiteralBase::Decimal : LiteralBase::Binary, !nested);
  if (value.isUnpacked()) {
    std::string text = "[";
    for (const ConstantValue &element : value.elements()) {
      // A size of one means that only the opening bracket is there, so the first element gets no
      // comma.
      if (text.size() > 1)
        text += ",";
      text += valueText(element, /*nested=*/true);
    }
    return text + "]";
  }
  // Values that are neither integers nor unpacked aggregates use their own printed form.
  return value.toString();
}

// Put in front of each constant case. `swap` uses a pattern as its return value and is also called
// with one as its argument.
const char *types = R"(
  typedef struct packed { logic [3:0] a; logic [3:0] b; } ps_t;
  typedef struct packed signed { bit [1:0] hi; bit [1:0] lo; } ss_t;
  typedef struct { int x; byte b; int y [2]; } us_t;
  typedef int arr3_t [3];
  typedef byte byte_t;
  typedef struct { byte_t m; int n; } named_t;
  typedef struct { int i; ps_t p; } outer_t;
  function automatic ps_t swap(ps_t v); return '{a: v.b, b: v.a}; endfunction
)";

TEST(AssignmentPatternTest, ConstantValues) {
  struct Case {
    const char *decl, *value;
  };
  // In `'{x: 1, int: 2, default: 0}`, `x` is matched by name, the two elements of `y` by the `int`
  // key, and the byte `b` by the default, giving `[1,0,[2,2]]`. `swap` turns 1, 2 into 2, 1, which
  // is 0010 0001. For a byte, 300 wraps to 300 - 256 = 44. `int P = '{default: 1}` sets each of
  // the 32 bits, so the result is -1 rather than 1.
  const Case cases[] = {
      // The first element is the leftmost, most significant part, whatever
      // the direction of the range.
      {"bit [3:0] P = '{1'b1, 1'b0, 1'b0, 1'b0};", "4'b1000"},
      {"bit [0:3] P = '{1'b1, 1'b0, 1'b0, 1'b0};", "4'b1000"},
      {"ps_t P = '{4'h1, 4'h2};", "8'b10010"},
      {"logic [1:0][3:0] P = '{4'h3, 4'h4};", "8'b110100"},
      // An index key names the element, not its position.
      {"bit [3:0] P = '{0: 1, default: 0};", "4'b1"},
      {"bit [0:3] P = '{0: 1, default: 0};", "4'b1000"},
      {"int P [2:0] = '{0: 7, default: 1};", "[1,1,7]"},
      {"int P [0:2] = '{0: 7, default: 1};", "[7,1,1]"},
      // Member keys in any order land in member order.
      {"ps_t P = '{b: 4'h2, a: 4'h1};", "8'b10010"},
      {"ps_t P = '{b: 4'h3, default: 4'hf};", "8'b11110011"},
      {"ss_t P = '{hi: 2'b11, lo: 2'b01};", "4'sb1101"},
      // A member name wins over a type key, a type key over the default.
      {"us_t P = '{x: 1, int: 2, default: 0};", "[1,0,[2,2]]"},
      // Keys reach into unpacked members that the default cannot fill.
      {"us_t P = '{int: 5, default: 0};", "[5,0,[5,5]]"},
      {"us_t P = '{default: 1};", "[1,1,[1,1]]"},
      {"int P [2][2] = '{default: 3};", "[[3,3],[3,3]]"},
      {"named_t P = '{byte_t: 4, int: 5};", "[4,5]"},
      {"outer_t P = '{default: 0, ps_t: 8'hab};", "[0,171]"},
      // Integer types are vectors of bits.
      {"int P = '{default: 1};", "32'sb11111111111111111111111111111111"},
      {"integer P = '{31: 1'bx, default: 0};",
       "32'sbx0000000000000000000000000000000"},
      // Replications repeat the items in order.
      {"bit [3:0] P = '{2{1'b1, 1'b0}};", "4'b1010"},
      {"int P [4] = '{2{1, 2}};", "[1,2,1,2]"},
      {"arr3_t P = '{3{4}};", "[4,4,4]"},
      // Nested patterns take their element's type.
      {"int P [2][2] = '{'{1, 2}, '{3, 4}};", "[[1,2],[3,4]]"},
      {"us_t P = '{x: 1, b: 2, y: '{3, 4}};", "[1,2,[3,4]]"},
      // A written type, a cast, and a call with a pattern argument.
      {"ps_t P = ps_t'{4'h5, 4'h6};", "8'b1010110"},
      {"arr3_t P = arr3_t'('{7, 8, 9});", "[7,8,9]"},
      {"ps_t P = swap('{4'h1, 4'h2});", "8'b100001"},
      // Elements take their element's width and sign.
      {"byte P [2] = '{-1, 300};", "[-1,44]"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.decl);
    Design d = elaborate(std::string(types) + "localparam " + c.decl);
    // Diagnostics are recorded without stopping, so the value below is still compared and shown.
    for (const Diagnostic &diag : d.diagnostics)
      ADD_FAILURE() << "diagnostic " << toString(diag.code);
    const auto *param = d.body().find<ParameterSymbol>("P");
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(valueText(param->getValue()), c.value);
  }
}

TEST(AssignmentPatternTest, OpenArraysTakeAnyNumberOfElements) {
  Design d = elaborate("int d [] = '{1, 2, 3}; int q [$:1] = '{4, 5, 6}; "
                       "int e [] = '{}; int r [$] = '{2{7}};");
  // The streamed message is evaluated only on failure, when the list has a first entry to read.
  ASSERT_TRUE(d.diagnostics.empty()) << toString(d.diagnostics[0].code);
  struct Case {
    const char *name;
    size_t size;
  };
  // A bounded queue keeps only the elements up to its bound.
  const Case cases[] = {{"d", 3}, {"q", 2}, {"e", 0}, {"r", 2}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const auto *var = d.body().find<VariableSymbol>(c.name);
    ASSERT_NE(var, nullptr);
    const Expression *init = var->getInitializer();
    ASSERT_NE(init, nullptr);
    // The base class check accepts each pattern form, since `r` is replicated while the others are
    // simple lists.
    ASSERT_TRUE(AssignmentPatternExpressionBase::isKind(init->kind));
    // The pattern holds the variable's own type object, so no conversion stands between them.
    EXPECT_EQ(init->type, &var->getType());
    EvalContext context(*d.comp);
    EXPECT_EQ(init->eval(context).size(), c.size);
  }
}

// `s` is written with `b` before `a`, while its elements are expected in member order. The pattern
// therefore has `k` first and `v` second.
TEST(AssignmentPatternTest, ElementsAreResolvedInOrderAndConverted) {
  Design d = elaborate(std::string(types) + "logic x, y; bit [7:0] v; int k; "
                                            "ps_t s = '{b: v, a: k}; "
                                            "logic [1:0] w = '{x, y}; "
                                            "int r [4] = '{2{k, v}};");
  ASSERT_TRUE(d.diagnostics.empty()) << toString(d.diagnostics[0].code);

  // Each element is the member's value converted to the member's type.
  const auto &s = d.body()
                      .find<VariableSymbol>("s")
                      ->getInitializer()
                      ->as<StructuredAssignmentPatternExpression>();
  ASSERT_EQ(s.elements().size(), 2u);
  const char *structNames[] = {"k", "v"};
  for (size_t i = 0; i < 2; ++i) {
    const Expression *element = s.elements()[i];
    EXPECT_EQ(element->type->toString(), "logic[3:0]");
    const auto &conversion = element->as<ConversionExpression>();
    const Expression *operand = &conversion.operand();
    // Getting from a 32-bit `int` to four bits of `logic` may take more than one conversion. The
    // loop looks through any inner ones to find the name that was written.
    while (auto *inner = operand->as_if<ConversionExpression>())
      operand = &inner->operand();
    EXPECT_EQ(operand->as<NamedValueExpression>().symbol.name, structNames[i]);
  }

  const auto &w = d.body()
                      .find<VariableSymbol>("w")
                      ->getInitializer()
                      ->as<SimpleAssignmentPatternExpression>();
  ASSERT_EQ(w.elements().size(), 2u);
  // `x` and `y` already have the element type, a single `logic` bit, so they appear with no
  // conversion around them.
  EXPECT_EQ(w.elements()[0]->as<NamedValueExpression>().symbol.name, "x");
  EXPECT_EQ(w.elements()[1]->as<NamedValueExpression>().symbol.name, "y");

  // The replicated form holds one copy of its items and the count.
  const auto &r = d.body()
                      .find<VariableSymbol>("r")
                      ->getInitializer()
                      ->as<ReplicatedAssignmentPatternExpression>();
  // Two elements are held although the array has four. Code that needs the full list has to repeat
  // them `count()` times.
  ASSERT_EQ(r.elements().size(), 2u);
  EXPECT_EQ(r.elements()[0]->type->toString(), "int");
  // `v` is an eight-bit vector and is converted to the element type just as in a plain pattern.
  EXPECT_EQ(r.elements()[1]->type->toString(), "int");
  EvalContext context(*d.comp);
  EXPECT_EQ(r.count().eval(context).integer().as<int32_t>(), 2);
}

TEST(AssignmentPatternTest, DefaultsAreBoundOncePerElementType) {
  Design d = elaborate("int big [1000] = '{default: 0}; "
                       "int grid [4][3] = '{default: 1};");
  ASSERT_TRUE(d.diagnostics.empty()) << toString(d.diagnostics[0].code);
  const auto &big = d.body()
                        .find<VariableSymbol>("big")
                        ->getInitializer()
                        ->as<AssignmentPatternExpressionBase>();
  ASSERT_EQ(big.elements().size(), 1000u);
  // Equal addresses show that one bound expression serves all these positions. A large array
  // filled by its default does not need a separate expression for each element, and code that
  // changes an element in place would change the others too.
  EXPECT_EQ(big.elements().front(), big.elements().back());
  const auto &grid = d.body()
                         .find<VariableSymbol>("grid")
                         ->getInitializer()
                         ->as<AssignmentPatternExpressionBase>();
  ASSERT_EQ(grid.elements().size(), 4u);
  // The default cannot initialize a row directly, as a row is an array. It is pushed one level
  // down, so the row is itself a pattern with three elements.
  const auto &row = grid.elements()[0]->as<AssignmentPatternExpressionBase>();
  EXPECT_EQ(row.elements().size(), 3u);
  EXPECT_EQ(row.type->toString(), "int$[0:2]");
}

TEST(AssignmentPatternTest, EnumMembersTakeConditionalsOfThatEnum) {
  // Both branches are of the member's enum type, so the choice is too and
  // needs no cast.
  Design d = elaborate("typedef enum logic [1:0] {A, B} e_t; "
                       "typedef struct packed { e_t k; logic [1:0] v; } s_t; "
                       "logic c; s_t s; initial s = '{k: c ? A : B, v: 0};");
  for (const Diagnostic &diag : d.diagnostics)
    ADD_FAILURE() << "diagnostic " << toString(diag.code);
}

/// Counts the assignment patterns met by the walk and the names read
/// inside them.
struct PatternCounter
    : ASTVisitor<PatternCounter,
                 VisitFlags::Statements | VisitFlags::Expressions> {
  int patterns = 0;
  // How many patterns enclose the current node. Zero means that the walk is outside of them.
  int depth = 0;
  std::vector<std::string> names;

  // Shared by the handlers of the three pattern kinds. The depth is raised before the children are
  // walked and lowered afterwards, so names that follow the pattern are not taken for its
  // contents. A nested pattern is counted as well.
  template <typename T> void enter(const T &expr) {
    ++patterns;
    ++depth;
    visitDefault(expr);
    --depth;
  }
  void handle(const SimpleAssignmentPatternExpression &expr) { enter(expr); }
  void handle(const StructuredAssignmentPatternExpression &expr) {
    enter(expr);
  }
  void handle(const ReplicatedAssignmentPatternExpression &expr) {
    enter(expr);
  }
  void handle(const NamedValueExpression &expr) {
    // Leaves out names outside patterns. In `always @(a) v <= '{a, b}` the `a` of the event
    // control is ignored and only the one in the pattern is recorded.
    if (depth)
      names.push_back(std::string(expr.symbol.name));
  }
};

TEST(AssignmentPatternTest, AssociativeArraysKeepKeysAndDefault) {
  // `m` has constant keys with a duplicate, `n` has keys and values read from variables, and `W`
  // is folded to a constant.
  Design d = elaborate("int i, j, k; int m [string] = '{\"b\": 2, \"a\": 1, "
                       "\"b\": 3, default: -1}; int n [int] = '{j: k, "
                       "default: i}; localparam byte W [*] = '{4'd9: 3, 4'd9: "
                       "300};");
  ASSERT_TRUE(d.diagnostics.empty()) << toString(d.diagnostics[0].code);

  // Keys and values stay as written, each converted to its type.
  const auto &m = d.body()
                      .find<VariableSymbol>("m")
                      ->getInitializer()
                      ->as<StructuredAssignmentPatternExpression>();
  // The repeated key `"b"` still counts here. Duplicates are merged only when the pattern is
  // evaluated, so the tree holds three pairs.
  ASSERT_EQ(m.keys().size(), 3u);
  ASSERT_EQ(m.elements().size(), 3u);
  EXPECT_EQ(m.keys()[0]->type->toString(), "string");
  EXPECT_EQ(m.elements()[1]->type->toString(), "int");
  // The default is kept apart from the pairs and is not one of the three elements.
  ASSERT_NE(m.defaultValue(), nullptr);
  EXPECT_EQ(m.defaultValue()->type->toString(), "int");

  // A later entry for a key replaces an earlier one.
  const auto *w = d.body().find<ParameterSymbol>("W");
  ASSERT_NE(w, nullptr);
  const ConstantValue &value = w->getValue();
  ASSERT_TRUE(value.isMap());
  // Both entries use the key 9, so one remains. Its value is the later 300, reduced to a byte: 44,
  // or 101100 in binary.
  ASSERT_EQ(value.map().size(), 1u);
  EXPECT_EQ(valueText(value.map().begin()->second), "8'sb101100");
  // `W` gives no default, which the map represents by a bad value.
  EXPECT_TRUE(value.map().defaultValue.bad());

  // The walk reads each key before its value, and the default last.
  PatternCounter counter;
  d.comp->getRoot().visit(counter);
  // `m` and `W` contain only literals, so these names all come from `n`: key `j`, value `k`, then
  // default `i`.
  EXPECT_EQ(counter.names, (std::vector<std::string>{"j", "k", "i"}));
}

TEST(AssignmentPatternTest, ContextsGiveTheTargetType) {
  // Every assignment-like context gives its pattern a type; each design
  // holds one pattern that reads `a` and then `b`.
  const char *cases[] = {
      "int a, b; int v [2] = '{a, b};",
      "int a, b; int v [2]; assign v = '{a, b};",
      "int a, b; int v [2]; initial v = '{a, b};",
      "int a, b; int v [2]; always @(a) v <= '{a, b};",
      "int a, b; int v [4]; initial v = '{2{a, b}};",
      "int a, b; typedef int t [2]; int v [2]; initial v = t'('{a, b});",
      "int a, b; typedef int t [2]; "
      "function automatic t f(); return '{a, b}; endfunction",
      "int a, b; typedef int t [2]; int r; "
      "function automatic int g(t x); return x[0]; endfunction "
      "initial r = g('{a, b});",
      "int a, b; int c; initial c = 3 + '{2{a, b}};",
  };
  const Design wrong = elaborate(llvm::ArrayRef(cases).back());
  // A pattern in an operand has no target type.
  ASSERT_FALSE(wrong.diagnostics.empty());
  EXPECT_EQ(wrong.diagnostics[0].code, diag::PatternWithoutTargetType);

  for (const char *members : llvm::ArrayRef(cases).drop_back()) {
    SCOPED_TRACE(members);
    Design d = elaborate(members);
    for (const Diagnostic &diag : d.diagnostics)
      ADD_FAILURE() << "diagnostic " << toString(diag.code);
    PatternCounter counter;
    d.comp->getRoot().visit(counter);
    // The replicated `'{2{a, b}}` also counts as one pattern, and its items are walked once rather
    // than twice.
    EXPECT_EQ(counter.patterns, 1);
    EXPECT_EQ(counter.names, (std::vector<std::string>{"a", "b"}));
  }
}

TEST(AssignmentPatternTest, PortsAndMemberDefaultsGiveTheTargetType) {
  // Builds its own compilation because elaborate() wraps its text in a single module, while a port
  // connection needs a second one.
  Compilation comp;
  comp.addSyntaxTree(syntax::SyntaxTree::fromText(R"(
    module leaf (input int p [2]); endmodule
    module top;
      typedef struct { int m [2] = '{default: 7}; } s_t;
      s_t s;
      leaf u (.p('{3, 4}));
    endmodule
  )"));
  Diagnostics diagnostics = comp.getAllDiagnostics();
  ASSERT_TRUE(diagnostics.empty()) << toString(diagnostics[0].code);
  const InstanceSymbol *top = nullptr;
  // Looks `top` up by name, so the test does not depend on the order of the top-level instances.
  for (const InstanceSymbol *instance : comp.getRoot().topInstances)
    if (instance->name == "top")
      top = instance;
  ASSERT_NE(top, nullptr);

  const auto *leaf = top->body.find<InstanceSymbol>("u");
  ASSERT_NE(leaf, nullptr);
  ASSERT_EQ(leaf->getPortConnections().size(), 1u);
  const Expression *connected = leaf->getPortConnections()[0]->getExpression();
  ASSERT_NE(connected, nullptr);
  // The connection is the pattern itself, typed by the port `p` of the instantiated module.
  EXPECT_EQ(connected->kind, ExpressionKind::SimpleAssignmentPattern);

  const auto *var = top->body.find<VariableSymbol>("s");
  ASSERT_NE(var, nullptr);
  // The variable's type is the alias `s_t`. The cast to UnpackedStructType works only on the
  // canonical type behind it.
  const auto &structType =
      var->getType().getCanonicalType().as<UnpackedStructType>();
  const FieldSymbol *field = structType.find<FieldSymbol>("m");
  ASSERT_NE(field, nullptr);
  const Expression *init = field->getInitializer();
  ASSERT_NE(init, nullptr);
  // `'{default: 7}` uses a key, which makes it a structured pattern rather than a simple one.
  EXPECT_EQ(init->kind, ExpressionKind::StructuredAssignmentPattern);
  EvalContext context(comp);
  // The member has two elements and no other key, so the default supplies both.
  EXPECT_EQ(valueText(init->eval(context)), "[7,7]");
}

TEST(AssignmentPatternTest, InvalidPatternsAreReported) {
  struct Case {
    const char *members;
    DiagCode code;
    /// The text the diagnostic points at: its first occurrence in
    /// `members`.
    const char *at;
  };
  // In the struct `int a; byte b; byte c; int d`, `'{2{1, 2}}` would give the item 1 to both `a`
  // and `c`, whose types differ, so it is rejected. `'{byte: 1}` matches no element of an `int`
  // array and there is no default, so elements are missing. Each `at` text must first occur at the
  // intended spot: for a repeated key it includes the second value, as in `1: 2`, to pass over the
  // first entry.
  const Case cases[] = {
      {"localparam P = '{1, 2};", diag::PatternWithoutTargetType, "'{"},
      {"int c; initial c = '{1} + 1;", diag::PatternWithoutTargetType, "'{"},
      {"localparam real P = '{1};", diag::PatternBadTargetType, "'{"},
      {"typedef enum {A, B} e_t; localparam e_t P = '{default: 0};",
       diag::PatternBadTargetType, "'{"},
      {"typedef union packed { int i; bit [31:0] b; } u_t; "
       "localparam u_t P = '{0};",
       diag::PatternBadTargetType, "'{"},
      {"logic s = '{1'b1};", diag::PatternBadTargetType, "'{"},
      {"int m [string] = '{1, 2};", diag::PatternPositionalAssociative, "'{"},
      {"int m [int] = '{int: 1};", diag::PatternBadAssociativeKey, "int:"},
      {"int m [*] = '{1.5: 1};", diag::IndexMustBeIntegral, "1.5"},
      {"int m [int] = '{default: 1, default: 2};", diag::PatternDuplicateKey,
       "default: 2"},
      {"int d [] = '{0: 1};", diag::PatternKeyedOpenArray, "'{"},
      {"int d [$] = '{default: 1};", diag::PatternKeyedOpenArray, "'{"},
      {"localparam int P [3] = '{1, 2};", diag::PatternElementCount, "'{"},
      {"localparam int P [3] = '{1, 2, 3, 4};", diag::PatternElementCount,
       "'{"},
      {"localparam bit [3:0] P = '{3{1'b1}};", diag::PatternElementCount, "'{"},
      {"localparam int P [3] = '{0{1, 2, 3}};", diag::PatternReplicationCount,
       "0{"},
      {"localparam int P [3] = '{-1{1}};", diag::PatternReplicationCount, "-1"},
      {"int n; localparam int P [3] = '{n{1}};", diag::ExpressionNotConstant,
       "n{"},
      {"int n; localparam int P [3] = '{n: 1, default: 0};",
       diag::ExpressionNotConstant, "n:"},
      {"localparam int P [3] = '{1: 1, 1: 2, default: 0};",
       diag::PatternDuplicateKey, "1: 2"},
      {"localparam int P [3] = '{default: 1, default: 2};",
       diag::PatternDuplicateKey, "default: 2"},
      {"localparam int P [3] = '{3: 1, default: 0};",
       diag::PatternIndexOutOfRange, "3:"},
      {"localparam int P [3] = '{0: 1, 1: 2};", diag::PatternMissingElement,
       "'{"},
      {"localparam int P [3] = '{byte: 1};", diag::PatternMissingElement, "'{"},
      {"typedef struct { int a; int b; } s_t; "
       "localparam s_t P = '{a: 1, a: 2, b: 3};",
       diag::PatternDuplicateKey, "a: 2"},
      {"typedef struct { int a; int b; } s_t; localparam s_t P = '{a: 1};",
       diag::PatternMissingMember, "'{"},
      {"typedef struct { int a; int b; } s_t; "
       "localparam s_t P = '{c: 1, default: 0};",
       diag::UnknownMember, "c:"},
      {"typedef struct { int a; int b; } s_t; "
       "localparam s_t P = '{0: 1, default: 0};",
       diag::PatternBadStructKey, "0:"},
      {"typedef struct { int a; byte b; byte c; int d; } s_t; "
       "localparam s_t P = '{2{1, 2}};",
       diag::PatternReplicatedMemberTypes, "'{"},
      {"typedef struct { int a; int b [2]; } s_t; "
       "localparam s_t P = '{a: 1, b: 2};",
       diag::BadAssignment, "2}"},
      // Member defaults are checked where their struct is declared.
      {"typedef struct { int m [2] = '{1}; } s_t;", diag::PatternElementCount,
       "'{"},
      {"struct { int m [2] = '{1, 2, 3}; } v;", diag::PatternElementCount,
       "'{"},
      {"int big [0:20000000] = '{default: 0};", diag::PatternTooLarge, "'{"},
      {"int d [] = '{20000000{1}};", diag::PatternTooLarge, "'{"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.members);
    Design d = elaborate(c.members);
    // Stops the case when nothing was reported, since the checks below read the first diagnostic.
    ASSERT_FALSE(d.diagnostics.empty());
    // Comparing the names instead of the codes makes a failure readable.
    EXPECT_EQ(toString(d.diagnostics[0].code), toString(c.code));
    std::string members = c.members;
    // Offsets count from the start of the whole source. For `logic s = '{1'b1};` the pattern
    // begins at 10 within the members and the prefix has 12 characters, so 22 is expected.
    EXPECT_EQ(d.diagnostics[0].location.offset(),
              prefix.size() + members.find(c.at));
  }
}

} // namespace
