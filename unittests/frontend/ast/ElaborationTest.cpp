//===- ElaborationTest.cpp - Designs elaborated from source text ----------===//

#include "slang/ast/ASTVisitor.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/EvalContext.h"
#include "slang/ast/Lookup.h"
#include "slang/syntax/SyntaxTree.h"
#include "slang/text/SourceManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace slang;
using namespace slang::ast;

namespace {

// Elaborates small SystemVerilog sources and checks the symbols, types, constants and diagnostics
// that come out. Most tests pass source text to elaborate, which builds a compilation around it,
// requests all diagnostics and returns both in a Design. The tests then start at a top instance's
// body, find symbols by name with member, and compare values as text through valueText or errors
// as lists of codes. The symbol references they hold point into the compilation, so the Design has
// to outlive them. The test that loads example files builds its compilation directly, because it
// needs a SourceManager of its own.
struct Design {
  // Held through a pointer so that the compilation keeps its address when a Design is returned or
  // moved. Symbols live inside it and refer back to it.
  std::unique_ptr<Compilation> comp;
  // Filled once by elaborate. Queries made on comp afterwards do not update this list.
  Diagnostics diagnostics;

  const RootSymbol &root() { return comp->getRoot(); }
  // The index is not range checked, so a test that expects several tops has to assert their number
  // before asking for a later one.
  const InstanceSymbol &top(size_t index = 0) {
    return *root().topInstances[index];
  }

  // Keeps order and duplicates. Comparing the result with a one-element vector therefore proves
  // both that the code was reported and that nothing else was, not even a second copy of the same
  // error.
  std::vector<DiagCode> codes() const {
    std::vector<DiagCode> result;
    for (const Diagnostic &d : diagnostics)
      result.push_back(d.code);
    return result;
  }
};

// Builds the whole design before returning. The tree must be added before the diagnostics are
// requested, because that request is what elaborates the hierarchy and resolves the lazily
// computed types and values.
Design elaborate(std::string_view text,
                 CompilationOptions options = CompilationOptions()) {
  Design design;
  // Options reach the compilation only through its constructor here, so limits, flags and top
  // names must be set before elaborate is called.
  design.comp = std::make_unique<Compilation>(Bag(options));
  design.comp->addSyntaxTree(syntax::SyntaxTree::fromText(text));
  design.diagnostics = design.comp->getAllDiagnostics();
  return design;
}

// Finds a direct member of scope that has the symbol class T. Parent scopes and imports are not
// searched, so finding a name also shows in which scope it was declared. The name must exist,
// since the result is a reference.
template <typename T>
const T &member(const Scope &scope, std::string_view name) {
  const T *symbol = scope.find<T>(name);
  EXPECT_NE(symbol, nullptr) << name;
  return *symbol;
}

// Integers are printed with width, sign and base, so a comparison checks the type of the value as
// well as its magnitude: 8 held in an int becomes 32'sd8, while 8 in a four-bit logic would be
// 4'd8. Other kinds of value use their default text.
std::string valueText(const ConstantValue &value) {
  return value.isInteger()
             ? value.integer().toString(LiteralBase::Decimal, true)
             : value.toString();
}

TEST(ElaborationTest, HierarchyWithParametersAndPorts) {
  // The two instances differ on purpose: u1 overrides W and connects both ports, while u2 keeps
  // the defaults and leaves both ports explicitly empty.
  Design d = elaborate(R"(
module leaf #(parameter W = 4, parameter logic [3:0] K = 5'd17)
             (input logic [W-1:0] a, output logic [W-1:0] y);
  localparam int Double = W * 2;
  assign y = a;
endmodule
module top;
  logic [7:0] x, z;
  leaf #(.W(8)) u1 (.a(x), .y(z));
  leaf u2 (.a(), .y());
endmodule
)");
  EXPECT_TRUE(d.diagnostics.empty()) << d.diagnostics.size();
  ASSERT_EQ(d.root().topInstances.size(), 1u);
  const InstanceSymbol &top = d.top();
  EXPECT_EQ(top.name, "top");
  EXPECT_EQ(d.root().compilationUnits.size(), 1u);

  auto &u1 = member<InstanceSymbol>(top.body, "u1");
  auto &u2 = member<InstanceSymbol>(top.body, "u2");
  EXPECT_EQ(u1.getHierarchicalPath(), "top.u1");
  // One definition serves both instances, but W is 8 in one and 4 in the other, so the parameter
  // values, port types and members must live in separate bodies.
  EXPECT_EQ(&u1.getDefinition(), &u2.getDefinition());
  EXPECT_NE(&u1.body, &u2.body);

  struct ParamCase {
    const InstanceSymbol *instance;
    const char *name, *value, *type;
  };
  // W has no declared type and takes int from its value. Double shows that the override reaches
  // dependent parameters: 8 * 2 is 16. K is declared with four bits, so its default 5'd17, binary
  // 10001, loses the top bit and becomes 1.
  const ParamCase params[] = {
      {&u1, "W", "32'sd8", "int"},
      {&u2, "W", "32'sd4", "int"},
      {&u1, "Double", "32'sd16", "int"},
      {&u2, "K", "4'd1", "logic[3:0]"},
  };
  for (const ParamCase &c : params) {
    SCOPED_TRACE(c.name);
    auto &param = member<ParameterSymbol>(c.instance->body, c.name);
    EXPECT_EQ(valueText(param.getValue()), c.value);
    EXPECT_EQ(param.getType().toString(), c.type);
  }

  auto ports = u1.body.getPortList();
  ASSERT_EQ(ports.size(), 2u);
  auto &a = ports[0]->as<PortSymbol>();
  auto &y = ports[1]->as<PortSymbol>();
  EXPECT_EQ(a.direction, ArgumentDirection::In);
  EXPECT_EQ(y.direction, ArgumentDirection::Out);
  EXPECT_EQ(a.getType().toString(), "logic[7:0]");
  ASSERT_NE(a.internalSymbol, nullptr);
  // Both ports are written as logic, yet they differ inside the module. An input without the var
  // keyword is a net by default, while an output with an explicit data type is a variable.
  EXPECT_EQ(a.internalSymbol->kind, SymbolKind::Net);
  EXPECT_EQ(y.internalSymbol->kind, SymbolKind::Variable);
  // Looking up a port's name in the body gives the internal net, not the PortSymbol. Ports are
  // reached through getPortList.
  EXPECT_EQ(u1.body.find("a"), a.internalSymbol);

  auto connections = u1.getPortConnections();
  ASSERT_EQ(connections.size(), 2u);
  ASSERT_NE(connections[0]->getExpression(), nullptr);
  EXPECT_EQ(connections[0]->getExpression()->kind, ExpressionKind::NamedValue);
  ASSERT_NE(connections[1]->getExpression(), nullptr);
  // An output drives the expression connected to it, so its connection is represented as an
  // assignment to z. The input above is simply the expression that is read.
  EXPECT_EQ(connections[1]->getExpression()->kind, ExpressionKind::Assignment);
  // Empty parentheses still produce a connection entry, but one with a null expression. Code that
  // walks connections has to test for that.
  for (const PortConnection *conn : u2.getPortConnections())
    EXPECT_EQ(conn->getExpression(), nullptr);

  // Taking the first element relies on leaf containing a continuous assignment. An empty range
  // must not be dereferenced.
  auto &assign = *u1.body.membersOfType<ContinuousAssignSymbol>().begin();
  ASSERT_NE(assign.getAssignment(), nullptr);
  EXPECT_EQ(assign.getAssignment()->kind, ExpressionKind::Assignment);
}

TEST(ElaborationTest, TopSelection) {
  // An empty tops list asks for automatic selection. A filled one names the modules to use
  // instead.
  struct Case {
    const char *text;
    std::vector<std::string> tops;
    std::vector<std::string> expected;
    std::vector<DiagCode> diagnostics;
  };
  // In the first row a instantiates b, which leaves a and c as tops. An interface is not chosen
  // automatically. In the third row a and b instantiate each other, so neither is free of a parent
  // and no top remains. Naming b explicitly excludes a, although a would qualify by itself, and
  // naming an undefined module is an error.
  const Case cases[] = {
      {"module a; b u(); endmodule module b; endmodule module c; endmodule",
       {},
       {"a", "c"},
       {}},
      {"module a; endmodule interface i; endinterface", {}, {"a"}, {}},
      {"module a; b u(); endmodule module b; a u(); endmodule",
       {},
       {},
       {diag::NoTopModules}},
      {"module a; endmodule module b; endmodule", {"b"}, {"b"}, {}},
      {"module a; endmodule", {"nope"}, {}, {diag::InvalidTopModule}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    CompilationOptions options;
    options.topModules = c.tops;
    Design d = elaborate(c.text, options);
    std::vector<std::string> names;
    for (const InstanceSymbol *inst : d.root().topInstances)
      names.emplace_back(inst->name);
    // The comparison is ordered, so it also fixes the order in which tops are listed.
    EXPECT_EQ(names, c.expected);
    EXPECT_EQ(d.codes(), c.diagnostics);
  }

  // A design without tops is fine when only linting.
  CompilationOptions lint;
  lint.flags = CompilationFlags::LintMode;
  // This is the same mutually recursive pair that reports NoTopModules in the table above. Only
  // the flag differs.
  Design quiet =
      elaborate("module a; b u(); endmodule module b; a u(); endmodule", lint);
  EXPECT_TRUE(quiet.diagnostics.empty());
  EXPECT_EQ(getDefaultOptionName(diag::NoTopModules), "missing-top");
}

TEST(ElaborationTest, RecursiveInstantiationStopsAtTheDepthLimit) {
  // The second form connects an undeclared name: looking for it while the
  // body is being built elaborates the inner instance early.
  for (const char *text : {
           "module r #(int N = 0); r #(N + 1) inner(); endmodule",
           "module r #(int N = 0)(input logic a); r #(N + 1) inner(.a(x)); "
           "endmodule",
       }) {
    CompilationOptions options;
    // The top has to be named because r is instantiated by itself and so would not be selected
    // automatically.
    options.topModules = {"r"};
    // The parameter grows by one at each level, which makes every nested instance a new
    // configuration. Nothing in the source ends the recursion, so the limit has to.
    options.maxInstanceDepth = 16;
    Design d = elaborate(text, options);
    // Exactly one error is expected, not one for each level. In the second form x becomes an
    // implicit net through the port connection, so it adds no undeclared identifier error.
    EXPECT_EQ(d.codes(), std::vector<DiagCode>{diag::MaxInstanceDepthExceeded})
        << text;
  }
}

TEST(ElaborationTest, ExponentialHierarchyStopsAtTheInstanceLimit) {
  // Each level instantiates two of the next: 2^21 - 1 instances in all,
  // though every level has one distinct body.
  std::string text = "module l20; endmodule\n";
  // Builds the chain from the bottom up. The first pass, for example, appends a module l19 that
  // holds two instances of l20, named a and b.
  for (int level = 19; level >= 0; --level)
    text += "module l" + std::to_string(level) + "; l" +
            std::to_string(level + 1) + " a(); l" + std::to_string(level + 1) +
            " b(); endmodule\n";
  CompilationOptions options;
  options.topModules = {"l0"};
  // The first nine levels hold 511 instances and a tenth brings the total to 1023, so the limit is
  // passed long before the bottom of the hierarchy. Counting distinct bodies instead would give 21
  // and miss the growth.
  options.maxInstances = 1000;
  Design limited = elaborate(text, options);
  EXPECT_EQ(limited.codes(), std::vector<DiagCode>{diag::MaxInstancesExceeded});

  // Instance arrays count each element.
  options.topModules = {"top"};
  // The array has 16 elements, which exceeds 10 although the source contains a single
  // instantiation statement.
  options.maxInstances = 10;
  Design array = elaborate(
      "module leaf; endmodule module top; leaf u [15:0] (); endmodule",
      options);
  EXPECT_EQ(array.codes(), std::vector<DiagCode>{diag::MaxInstancesExceeded});

  // Fifteen elements and top itself make 16. That equals the limit and is accepted, so the limit
  // is the highest permitted count, not the first rejected one.
  options.maxInstances = 16;
  Design fits = elaborate(
      "module leaf; endmodule module top; leaf u [14:0] (); endmodule",
      options);
  EXPECT_TRUE(fits.diagnostics.empty());
}

TEST(ElaborationTest, NetsOfUserDefinedNetTypes) {
  // The net n[0] has two continuous drivers with different values. That is legal here because its
  // net type has a resolution function, sum, which combines the real values of the drivers.
  Design d = elaborate(R"(
package p;
  function automatic real sum(input real drivers[]);
    sum = 0.0;
    foreach (drivers[i]) sum += drivers[i];
  endfunction
  nettype real summed with sum;
  nettype summed renamed;
endpackage
module leaf(input p::summed level, output real y);
  assign y = level;
endmodule
module top;
  import p::*;
  renamed n [2];
  real y;
  leaf u(.level(n[0]), .y(y));
  assign n[0] = 1.0;
  assign n[0] = 2.0;
endmodule
)");
  EXPECT_TRUE(d.diagnostics.empty()) << d.diagnostics.size();
  auto &pkg = *d.comp->getPackage("p");
  auto &summed = member<NetType>(pkg, "summed");
  auto &renamed = member<NetType>(pkg, "renamed");
  EXPECT_EQ(summed.netKind, NetKind::UserDefined);
  // A net type that is declared with its own data type has no alias target. The second nettype
  // declaration merely gives it another name, so it points back to the first and shares its
  // resolution function and data type.
  EXPECT_EQ(summed.getAliasTarget(), nullptr);
  EXPECT_EQ(renamed.getAliasTarget(), &summed);
  EXPECT_EQ(&renamed.getCanonical(), &summed);
  ASSERT_NE(summed.getResolutionFunction(), nullptr);
  EXPECT_EQ(summed.getResolutionFunction()->name, "sum");
  EXPECT_EQ(renamed.getResolutionFunction(), summed.getResolutionFunction());
  EXPECT_EQ(renamed.getDataType().toString(), "real");

  auto &n = member<NetSymbol>(d.top().body, "n");
  // The net keeps the name it was declared with, the alias renamed. Code that compares net types
  // must go through getCanonical, or it would treat renamed and summed as different.
  EXPECT_EQ(&n.netType, &renamed);
  // The unpacked size [2] is normalised to the range [0:1]. The dollar sign in the printed type
  // separates the element type from the unpacked dimensions.
  EXPECT_EQ(n.getType().toString(), "real$[0:1]");

  auto &u = member<InstanceSymbol>(d.top().body, "u");
  auto &level = member<NetSymbol>(u.body, "level");
  // The port names summed directly, so this side carries the original type while the net connected
  // to it carries the alias. The design has no diagnostics, so the two are compatible.
  EXPECT_EQ(&level.netType, &summed);
  EXPECT_EQ(level.getType().toString(), "real");
}

TEST(ElaborationTest, UnknownModules) {
  // The same text is elaborated twice, so the change in result comes from the flag alone.
  const char *text = "module top; missing u(); endmodule";
  Design strict = elaborate(text);
  EXPECT_EQ(strict.codes(), std::vector<DiagCode>{diag::UnknownModule});

  CompilationOptions options;
  options.flags = CompilationFlags::IgnoreUnknownModules;
  Design lenient = elaborate(text, options);
  EXPECT_TRUE(lenient.diagnostics.empty());
  // The instance is not dropped when its definition is unknown. A placeholder symbol stays in the
  // scope under the instance name and records the definition name that was written.
  auto &uninstantiated =
      member<UninstantiatedDefSymbol>(lenient.top().body, "u");
  EXPECT_EQ(uninstantiated.definitionName, "missing");
}

TEST(ElaborationTest, InstancesInUntakenBranchesStayUninstantiated) {
  // At N == 1 the untaken branch instantiates the definition with N == 1
  // again; elaborating it would double the instances at every level until
  // the depth limit.
  Design d = elaborate(R"(
module tree #(parameter int N = 4) (input logic [N-1:0] in,
                                    output logic [7:0] sum);
  if (N == 1) begin : leaf
    assign sum = 8'(in);
  end else begin : node
    logic [7:0] l, r;
    tree #(.N(N / 2)) u_left (.in(in[N/2-1:0]), .sum(l));
    tree #(.N(N - N / 2)) u_right (.in(in[N-1:N/2]), .sum(r));
    assign sum = l + r;
  end
endmodule
module top;
  logic [3:0] in;
  logic [7:0] sum;
  tree #(.N(4)) u (.in, .sum);
endmodule
)");
  EXPECT_TRUE(d.diagnostics.empty()) << d.diagnostics.size();

  // Counts real instances and placeholders separately. The visitor calls the handle overload that
  // matches a symbol's class, and symbols without an overload get the default traversal.
  struct Counter : ASTVisitor<Counter> {
    size_t instances = 0;
    size_t uninstantiated = 0;
    void handle(const InstanceSymbol &instance) {
      ++instances;
      // Providing a handler replaces the default traversal for that class, so the children must be
      // visited explicitly. Without this call the walk would end at top and count one instance.
      visitDefault(instance);
    }
    void handle(const UninstantiatedDefSymbol &) { ++uninstantiated; }
  } counter;
  d.root().visit(counter);
  // top and 1 + 2 + 4 trees; each of the 4 leaves keeps two uninstantiated
  // instances.
  EXPECT_EQ(counter.instances, 8u);
  EXPECT_EQ(counter.uninstantiated, 8u);

  // Follows one path down to a leaf: u has N = 4, its u_left has 4 / 2 = 2, and the u_right below
  // that has 2 - 2 / 2 = 1. The intermediate levels are inside blocks named node because N is not
  // 1 there.
  const Scope &leafBody =
      member<InstanceSymbol>(
          member<GenerateBlockSymbol>(
              member<InstanceSymbol>(
                  member<GenerateBlockSymbol>(
                      member<InstanceSymbol>(d.top().body, "u").body, "node"),
                  "u_left")
                  .body,
              "node"),
          "u_right")
          .body;
  // With N == 1 the leaf branch is taken, but the other block still exists in the tree. It is
  // marked uninstantiated, and the instances in it are placeholders.
  auto &node = member<GenerateBlockSymbol>(leafBody, "node");
  EXPECT_TRUE(node.isUninstantiated);
  EXPECT_EQ(member<UninstantiatedDefSymbol>(node, "u_left").definitionName,
            "tree");
}

TEST(ElaborationTest, DeclarationTypes) {
  Design d = elaborate(R"(
module top;
  wire [3:0] w;
  logic signed [7:0] s;
  int arr [4];
  bit [1:0][7:0] packedPair;
  int q [$:7];
  int dyn [];
  int assoc [string];
  typedef enum {A, B = 5, C} e_t;
  e_t e;
  typedef struct packed { logic [3:0] hi; bit lo; } s_t;
  s_t st;
  tri1 t;
  integer i;
  real r;
endmodule
)");
  EXPECT_TRUE(d.diagnostics.empty()) << d.diagnostics.size();
  const Scope &body = d.top().body;
  struct Case {
    const char *name;
    const char *type;
  };
  // Declared forms are normalised when printed. The size [4] becomes [0:3], unpacked dimensions
  // follow a dollar sign, and packed ones directly follow the element type. Typedefs print under
  // their alias name. The net t has no data type of its own, so it falls back to logic.
  const Case cases[] = {
      {"w", "logic[3:0]"},
      {"s", "logic signed[7:0]"},
      {"arr", "int$[0:3]"},
      {"packedPair", "bit[1:0][7:0]"},
      {"q", "int$[$:7]"},
      {"dyn", "int$[]"},
      {"assoc", "int$[string]"},
      {"e", "e_t"},
      {"st", "s_t"},
      {"t", "logic"},
      {"i", "integer"},
      {"r", "real"},
  };
  for (const Case &c : cases) {
    // ValueSymbol covers both nets and variables, so one lookup serves the whole table.
    auto *value = body.find<ValueSymbol>(c.name);
    ASSERT_NE(value, nullptr) << c.name;
    EXPECT_EQ(value->getType().toString(), c.type) << c.name;
  }
  // The data type of t is plain logic. The tri1 keyword survives only in the net type, so that has
  // to be checked separately.
  EXPECT_EQ(member<NetSymbol>(body, "t").netType.netKind, NetKind::Tri1);
  // The four bits of hi and the single bit of lo add up to five.
  EXPECT_EQ(member<ValueSymbol>(body, "st").getType().getBitWidth(), 5u);

  struct EnumCase {
    const char *name, *value;
  };
  // A starts at 0 and B is set to 5. C has no value and continues from its predecessor, which
  // gives 6.
  for (auto [name, value] : {EnumCase{"A", "32'sd0"}, EnumCase{"B", "32'sd5"},
                             EnumCase{"C", "32'sd6"}}) {
    // Enumerands are visible in the enclosing scope through lookup.
    const Symbol *found = Lookup::unqualified(body, name);
    ASSERT_NE(found, nullptr) << name;
    auto &enumerand = found->as<EnumValueSymbol>();
    EXPECT_EQ(valueText(enumerand.getValue()), value) << name;
    // Taking the canonical type looks through typedef names, so the check concerns the underlying
    // enum and not the alias e_t.
    EXPECT_EQ(enumerand.getType().getCanonicalType().kind,
              SymbolKind::EnumType);
  }
}

TEST(ElaborationTest, DeclarationErrors) {
  struct Case {
    const char *body;
    DiagCode code;
  };
  // A two-bit enum holds 0 to 3, so X = 5 does not fit, and neither does the implicit Y after X =
  // 3, which would be 4. A size such as [7] is accepted for unpacked dimensions, but packed ones
  // need both bounds. Bitwise and has no meaning for the real operand 1.5.
  const Case cases[] = {
      {"typedef enum {A = 1, B = 1} e_t;", diag::EnumValueDuplicate},
      {"typedef enum bit [1:0] {X = 5} e_t;", diag::EnumValueOverflow},
      {"typedef enum bit [1:0] {X = 3, Y} e_t;", diag::EnumValueOverflow},
      {"int [3:0] bad;", diag::PackedDimsOnPredefinedType},
      {"logic [7] bad;", diag::PackedDimRequiresRange},
      {"logic [undeclared:0] bad;", diag::UndeclaredIdentifier},
      {"wire w; assign w = nothing;", diag::UndeclaredIdentifier},
      {"wire a; assign a = b; wire b;", diag::UsedBeforeDeclared},
      {"localparam P = P;", diag::RecursiveDefinition},
      {"int v; localparam Q = v;", diag::ExpressionNotConstant},
      {"logic [3:0] x = 1.5 & 2;", diag::BadBinaryExpression},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.body);
    Design d = elaborate("module top; " + std::string(c.body) + " endmodule");
    std::vector<DiagCode> codes = d.codes();
    ASSERT_FALSE(codes.empty());
    // Only the leading code is compared, so follow-on diagnostics are tolerated. The required
    // error must still come first.
    EXPECT_EQ(codes.front(), c.code);
  }

  CompilationOptions options;
  // Elaborates the source that reports UsedBeforeDeclared in the table, so the flag alone makes
  // the later declaration of b acceptable.
  options.flags = CompilationFlags::AllowUseBeforeDeclare;
  Design allowed =
      elaborate("module top; wire a; assign a = b; wire b; endmodule", options);
  EXPECT_TRUE(allowed.diagnostics.empty());
}

TEST(ElaborationTest, ParameterOverrideErrors) {
  const char *leaf =
      "module leaf #(parameter A = 1, localparam L = 2) (); endmodule\n";
  struct Case {
    const char *instance;
    DiagCode code;
  };
  // A localparam in the header is not a slot that can be overridden. Two ordered values are
  // therefore one too many, since only A can take one, and naming L directly has its own error. An
  // unknown name and a repeated name are told apart as well.
  const Case cases[] = {
      {"leaf #(1, 2) u();", diag::TooManyParamAssignments},
      {"leaf #(.L(3)) u();", diag::AssignedToLocalParam},
      {"leaf #(.Z(3)) u();", diag::ParameterDoesNotExist},
      {"leaf #(.A(3), .A(4)) u();", diag::DuplicateParamAssignment},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.instance);
    Design d = elaborate(std::string(leaf) + "module top; " + c.instance +
                         " endmodule");
    // Unlike the declaration errors above, the whole list is compared, so a bad override must not
    // cause further errors.
    EXPECT_EQ(d.codes(), std::vector<DiagCode>{c.code});
  }
}

TEST(ElaborationTest, GenerateBlocks) {
  Design d = elaborate(R"(
module top #(parameter W = 8);
  if (W > 4) begin : big
    logic a;
  end else begin : little
    logic b;
  end
  for (genvar i = 0; i < 3; i++) begin : g
    wire [i:0] w;
  end
  if (W == 8) logic unnamed;
endmodule
)");
  EXPECT_TRUE(d.diagnostics.empty()) << d.diagnostics.size();
  const Scope &body = d.top().body;
  auto &big = member<GenerateBlockSymbol>(body, "big");
  auto &little = member<GenerateBlockSymbol>(body, "little");
  // Both branches appear as blocks in the module body. Code that walks the hierarchy has to check
  // isUninstantiated to tell the chosen branch from the other.
  EXPECT_FALSE(big.isUninstantiated);
  EXPECT_TRUE(little.isUninstantiated);
  // Generate constructs are numbered from 1 within their scope, and the if that holds big comes
  // first.
  EXPECT_EQ(big.constructIndex, 1u);

  auto &loop = member<GenerateBlockArraySymbol>(body, "g");
  ASSERT_EQ(loop.entries.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const GenerateBlockSymbol &entry = *loop.entries[i];
    ASSERT_NE(entry.arrayIndex, nullptr);
    EXPECT_EQ(entry.arrayIndex->toString(128, false), std::to_string(i));
    auto &w = member<NetSymbol>(entry, "w");
    // The genvar is a constant inside each copy of the block, so the range [i:0] gives widths of
    // 1, 2 and 3.
    EXPECT_EQ(w.getType().getBitWidth(), i + 1);
  }
  EXPECT_EQ(member<NetSymbol>(*loop.entries[1], "w").getHierarchicalPath(),
            "top.g[1].w");

  // A block without a label has an empty name and cannot be found by name, so the members are
  // searched instead.
  const GenerateBlockSymbol *unnamed = nullptr;
  for (const GenerateBlockSymbol &block :
       body.membersOfType<GenerateBlockSymbol>())
    if (block.name.empty())
      unnamed = &block;
  ASSERT_NE(unnamed, nullptr);
  // The external name is derived from the position of the construct: the first if is 1, the for
  // loop is 2 and this if is 3.
  EXPECT_EQ(unnamed->getExternalName(), "genblk3");
  // The branch has no begin and end, yet its declaration still lands in a block of its own and not
  // directly in the module. The variable is called unnamed, which is unrelated to the empty block
  // name.
  EXPECT_NE(unnamed->find("unnamed"), nullptr);
}

TEST(ElaborationTest, EndlessGenerateLoopIsCutOff) {
  CompilationOptions options;
  // The genvar starts at 0 and grows, so its condition stays true far beyond 50 steps. The limit
  // has to end the loop, and it must be reported once.
  options.maxGenerateSteps = 50;
  Design d = elaborate(
      "module top; for (genvar i = 0; i >= 0; i = i + 1) begin end endmodule",
      options);
  EXPECT_EQ(d.codes(), std::vector<DiagCode>{diag::MaxGenerateStepsExceeded});
}

TEST(ElaborationTest, PackagesAndImports) {
  Design d = elaborate(R"(
package p;
  parameter int N = 3;
  typedef logic [N-1:0] t;
endpackage
module top;
  import p::*;
  t v;
  logic [p::N:0] w;
endmodule
)");
  EXPECT_TRUE(d.diagnostics.empty()) << d.diagnostics.size();
  // With N = 3 the typedef has the range [2:0], three bits. The variable w uses N itself as its
  // upper bound, so [3:0] gives four.
  EXPECT_EQ(member<ValueSymbol>(d.top().body, "v").getType().getBitWidth(), 3u);
  EXPECT_EQ(member<ValueSymbol>(d.top().body, "w").getType().getBitWidth(), 4u);
  const PackageSymbol *pkg = d.comp->getPackage("p");
  ASSERT_NE(pkg, nullptr);
  // A package belongs to the compilation unit that declares it, not to the root next to the top
  // instances.
  EXPECT_EQ(pkg->getParentScope(), d.root().compilationUnits[0]);

  // The import stands in the module header, before the port list, because the type of a port
  // depends on it. An import in the body would come after the port that needs the name.
  Design header = elaborate(R"(
package q;
  typedef logic [5:0] six_t;
endpackage
module top import q::*; (input six_t a);
endmodule
)");
  EXPECT_TRUE(header.diagnostics.empty()) << header.diagnostics.size();
  EXPECT_EQ(header.top()
                .body.getPortList()[0]
                ->as<PortSymbol>()
                .getType()
                .getBitWidth(),
            6u);

  Design duplicate = elaborate("module m; endmodule module m; endmodule");
  EXPECT_EQ(duplicate.codes(),
            std::vector<DiagCode>{diag::DuplicateDefinition});
}

TEST(ElaborationTest, SelectsAndConcatenations) {
  // V and A hold the same bits, 1010 0101, but number them in opposite directions. In V index 0 is
  // the least significant bit, and in A it is the most significant.
  Design d = elaborate(R"(
module top;
  localparam logic [7:0] V = 8'hA5;
  localparam logic [0:7] A = 8'hA5;
  localparam B = V[0];
  localparam R = V[7:4];
  localparam U = V[0 +: 4];
  localparam D = V[7 -: 2];
  localparam AU = A[0 +: 4];
  localparam C = {V[3:0], 4'h0};
  localparam Rep = {2{V[1:0]}};
  localparam Z = {V, {0{1'b1}}};
  localparam X = V[4'bx];
  logic [3:0] arr [2];
  logic [3:0] elem;
  assign elem = arr[1];
endmodule
)");
  EXPECT_TRUE(d.diagnostics.empty()) << d.diagnostics.size();
  struct Case {
    const char *name, *value, *type;
  };
  // V[0 +: 4] covers bits 3 to 0, 0101, which is 5, while A[0 +: 4] covers the four leading bits,
  // 1010, which is 10. V[7 -: 2] is V[7:6], binary 10. C joins 0101 and 0000 into 80, and Rep
  // repeats 01 to give 0101. The zero replication adds no bits to Z, so it stays at 165. An
  // unknown index yields an unknown bit, not an error.
  const Case cases[] = {
      {"B", "1'd1", "logic"},        {"R", "4'd10", "logic[3:0]"},
      {"U", "4'd5", "logic[3:0]"},   {"D", "2'd2", "logic[1:0]"},
      {"AU", "4'd10", "logic[3:0]"}, {"C", "8'd80", "logic[7:0]"},
      {"Rep", "4'd5", "logic[3:0]"}, {"Z", "8'd165", "logic[7:0]"},
      {"X", "1'dx", "logic"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    auto &param = member<ParameterSymbol>(d.top().body, c.name);
    EXPECT_EQ(param.getType().toString(), c.type);
    const ConstantValue &value = param.getValue();
    ASSERT_TRUE(value.isInteger());
    EXPECT_EQ(value.integer().toString(LiteralBase::Decimal, true), c.value);
  }

  struct ErrorCase {
    const char *body;
    DiagCode code;
  };
  // The highest valid index of V is 8 - 1 = 7. A range select must run in the declared direction,
  // so [0:7] is rejected for a [7:0] vector. A zero replication is accepted inside a wider
  // concatenation, as for Z, but not alone, where it would leave no bits at all.
  const ErrorCase errors[] = {
      {"localparam logic [7:0] V = 0; localparam P = V[8];",
       diag::IndexOutOfBounds},
      {"localparam logic [7:0] V = 0; localparam P = V[0:7];",
       diag::RangeSelectReversed},
      {"localparam P = {0{1'b1}};", diag::ZeroReplicationOutsideConcatenation},
      {"localparam real F = 1.0; localparam P = F[0];",
       diag::BadIndexExpression},
      {"localparam P = {1.5};", diag::BadConcatenationOperand},
  };
  for (const ErrorCase &c : errors) {
    SCOPED_TRACE(c.body);
    Design e = elaborate("module top; " + std::string(c.body) + " endmodule");
    ASSERT_FALSE(e.codes().empty());
    EXPECT_EQ(e.codes().front(), c.code);
  }
}

TEST(ElaborationTest, Subroutines) {
  // Argument b is written without direction or type and takes both from a. It is the one argument
  // with a default value.
  Design d = elaborate(R"(
module top;
  function automatic logic [7:0] add(input logic [7:0] a, b = 8'd1,
                                     output int count);
  endfunction
  function void nothing(); endfunction
  task run(int cycles); endtask
endmodule
)");
  EXPECT_TRUE(d.diagnostics.empty()) << d.diagnostics.size();
  auto &add = member<SubroutineSymbol>(d.top().body, "add");
  EXPECT_EQ(add.subroutineKind, SubroutineKind::Function);
  EXPECT_EQ(add.defaultLifetime, VariableLifetime::Automatic);
  EXPECT_EQ(add.getReturnType().toString(), "logic[7:0]");
  ASSERT_EQ(add.arguments.size(), 3u);
  struct Case {
    const char *name;
    ArgumentDirection direction;
    const char *type;
    bool hasDefault;
  };
  const Case cases[] = {
      {"a", ArgumentDirection::In, "logic[7:0]", false},
      {"b", ArgumentDirection::In, "logic[7:0]", true},
      {"count", ArgumentDirection::Out, "int", false},
  };
  // The loop indexes the arguments and the table together, so the rows must follow declaration
  // order. The size assertion above keeps the access in range.
  for (size_t i = 0; i < 3; ++i) {
    const FormalArgumentSymbol &arg = *add.arguments[i];
    EXPECT_EQ(arg.name, cases[i].name);
    EXPECT_EQ(arg.direction, cases[i].direction);
    EXPECT_EQ(arg.getType().toString(), cases[i].type);
    EXPECT_EQ(arg.getDefaultValue() != nullptr, cases[i].hasDefault);
  }
  // A function that returns a value has an implicit variable with the function's own name, to
  // which the result can be assigned. The void function below has no result and so a null pointer
  // here.
  ASSERT_NE(add.returnValVar, nullptr);
  EXPECT_EQ(add.returnValVar->name, "add");

  auto &nothing = member<SubroutineSymbol>(d.top().body, "nothing");
  EXPECT_TRUE(nothing.getReturnType().isVoid());
  EXPECT_EQ(nothing.returnValVar, nullptr);
  auto &run = member<SubroutineSymbol>(d.top().body, "run");
  EXPECT_EQ(run.subroutineKind, SubroutineKind::Task);
  ASSERT_EQ(run.arguments.size(), 1u);
  EXPECT_EQ(run.arguments[0]->getType().toString(), "int");
}

TEST(ElaborationTest, NonAnsiPorts) {
  // The header lists only names, and direction and type follow in the body. Port q is completed by
  // two declarations, output and reg, which must merge into one port, and the fourth position is
  // left empty.
  Design d = elaborate(R"(
module leaf (a, b, q, , r);
  input a;
  input [3:0] b;
  output q;
  reg q;
  output reg [1:0] r;
endmodule
module top;
  wire a, q;
  wire [3:0] b;
  wire [1:0] r;
  leaf u (a, b, q, , r);
endmodule
)");
  EXPECT_TRUE(d.diagnostics.empty()) << d.diagnostics.size();
  auto &u = member<InstanceSymbol>(d.top().body, "u");
  auto ports = u.body.getPortList();
  ASSERT_EQ(ports.size(), 5u);
  // The empty position keeps its slot as a null entry, so later ports keep their index. Loops over
  // the port list have to allow for null.
  EXPECT_EQ(ports[3], nullptr);
  struct Case {
    size_t index;
    ArgumentDirection direction;
    SymbolKind internalKind;
    const char *type;
  };
  // Index 3 is skipped because it has no port symbol. The reg declaration turns q into a variable,
  // while a and b have no data type and remain nets.
  const Case cases[] = {
      {0, ArgumentDirection::In, SymbolKind::Net, "logic"},
      {1, ArgumentDirection::In, SymbolKind::Net, "logic[3:0]"},
      {2, ArgumentDirection::Out, SymbolKind::Variable, "reg"},
      {4, ArgumentDirection::Out, SymbolKind::Variable, "reg[1:0]"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.index);
    auto &port = ports[c.index]->as<PortSymbol>();
    EXPECT_EQ(port.direction, c.direction);
    ASSERT_NE(port.internalSymbol, nullptr);
    EXPECT_EQ(port.internalSymbol->kind, c.internalKind);
    EXPECT_EQ(port.getType().toString(), c.type);
  }
  // The list has five positions but only four connections, because the empty position gets none.
  // Indexes into the two lists therefore do not line up after it.
  EXPECT_EQ(u.getPortConnections().size(), 4u);

  // The name a is listed in the header but has no direction declared in the body.
  Design missing = elaborate("module m(a); endmodule");
  EXPECT_EQ(missing.codes(),
            std::vector<DiagCode>{diag::MissingPortDeclaration});
}

TEST(ElaborationTest, ExplicitAndMultiPortsTakeTheirDeclaredTypes) {
  // The parts' types come from declarations written after the port list.
  Design d = elaborate(R"(
module leaf (.a(a), .sum({hi, lo}));
  input wire [3:0] a;
  output wire [1:0] hi;
  output wire [2:0] lo;
endmodule
module top;
  wire [3:0] a;
  wire [4:0] sum;
  leaf u (.a, .sum(sum));
endmodule
)");
  EXPECT_TRUE(d.diagnostics.empty()) << d.diagnostics.size();
  auto &u = member<InstanceSymbol>(d.top().body, "u");
  // An explicit port takes the type of the expression inside it.
  auto ports = u.body.getPortList();
  ASSERT_EQ(ports.size(), 2u);
  EXPECT_EQ(ports[0]->as<PortSymbol>().getType().toString(), "logic[3:0]");
  // The concatenation {hi, lo} forms one external port with two parts. Each part keeps its own
  // type, and the combined port is 2 + 3 = 5 bits wide, which matches the net connected to it.
  auto &multi = ports[1]->as<MultiPortSymbol>();
  ASSERT_EQ(multi.ports.size(), 2u);
  EXPECT_EQ(multi.ports[0]->getType().toString(), "logic[1:0]");
  EXPECT_EQ(multi.ports[1]->getType().toString(), "logic[2:0]");
  EXPECT_EQ(multi.getType().getBitWidth(), 5u);
  // Connections are counted by external port, so the two-part port contributes one.
  EXPECT_EQ(u.getPortConnections().size(), 2u);
}

TEST(ElaborationTest, CastsAndMemberAccess) {
  Design d = elaborate(R"(
module top;
  typedef struct packed { logic [3:0] hi; logic [3:0] lo; } pair_t;
  typedef logic [2:0] three_t;
  localparam pair_t P = 8'hA5;
  localparam H = P.hi;
  localparam L = P.lo;
  localparam C = 4'(8'hFF);
  localparam W = 16'(8'hFF);
  localparam S = signed'(4'b1111);
  localparam I = int'(2.6);
  localparam T = three_t'(9);
endmodule
)");
  EXPECT_TRUE(d.diagnostics.empty()) << d.diagnostics.size();
  struct Case {
    const char *name, *value, *type;
  };
  // The first member of a packed struct is the most significant, so 8'hA5 splits into 10 and 5.
  // Casting to 4 bits keeps the low four ones, 15, and casting to 16 bits pads with zeros, 255.
  // The bits 1111 read as signed are -1. A real is rounded, not truncated, so 2.6 becomes 3. The
  // value 9 is 1001, and its low three bits are 1.
  const Case cases[] = {
      {"H", "4'd10", "logic[3:0]"},
      {"L", "4'd5", "logic[3:0]"},
      {"C", "4'd15", "logic[3:0]"},
      {"W", "16'd255", "logic[15:0]"},
      {"S", "-4'sd1", "logic signed[3:0]"},
      {"I", "32'sd3", "int"},
      {"T", "3'd1", "three_t"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    auto &param = member<ParameterSymbol>(d.top().body, c.name);
    EXPECT_EQ(param.getType().toString(), c.type);
    EXPECT_EQ(valueText(param.getValue()), c.value);
  }

  struct ErrorCase {
    const char *body;
    DiagCode code;
  };
  // Signedness cannot be applied to a real operand, and a size cast needs a width of at least one
  // bit.
  const ErrorCase errors[] = {
      {"typedef struct packed { logic a; } s_t; s_t v; wire w = v.b;",
       diag::UnknownMember},
      {"localparam X = signed'(1.5);", diag::BadCastType},
      {"localparam X = 0'(1);", diag::ValueOutOfRange},
  };
  for (const ErrorCase &c : errors) {
    SCOPED_TRACE(c.body);
    Design e = elaborate("module top; " + std::string(c.body) + " endmodule");
    ASSERT_FALSE(e.codes().empty());
    EXPECT_EQ(e.codes().front(), c.code);
  }
}

TEST(ElaborationTest, HierarchicalReferences) {
  // The references cross the hierarchy in different ways: up into a parent, down into a child,
  // from $root, into a generate block and through an interface port. Some targets belong to
  // instances whose bodies are elaborated separately from the referring scope.
  Design d = elaborate(R"(
interface bus_if;
  logic data;
endinterface
module leaf (bus_if bus);
  logic x;
  wire up = top.y;
  wire through = bus.data;
endmodule
module top;
  logic y;
  bus_if b();
  leaf u (.bus(b));
  for (genvar i = 0; i < 2; i++) begin : g
    logic w;
  end
  wire down = u.x;
  wire rooted = $root.top.u.x;
  wire gen = g[1].w;
endmodule
)");
  EXPECT_TRUE(d.diagnostics.empty()) << d.diagnostics.size();
  const Scope &top = d.top().body;
  auto &u = member<InstanceSymbol>(top, "u");
  struct Case {
    const Scope *scope;
    const char *net;
    const Symbol *target;
    size_t pathLength;
    bool viaIfacePort;
  };
  auto &loop = member<GenerateBlockArraySymbol>(top, "g");
  // The path length counts the symbols passed on the way to the target. $root itself is not
  // counted, so $root.top.u.x has three steps, and g[1] counts as one step. Only the reference
  // through bus enters by an interface port, and it must resolve to the data of the instance b
  // that is connected there.
  const Case cases[] = {
      {&top, "down", u.body.find("x"), 2, false},
      {&top, "rooted", u.body.find("x"), 3, false},
      {&top, "gen", loop.entries[1]->find("w"), 2, false},
      {&u.body, "up", top.find("y"), 2, false},
      {&u.body, "through", member<InstanceSymbol>(top, "b").body.find("data"),
       2, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.net);
    auto &net = member<NetSymbol>(*c.scope, c.net);
    const Expression *init = net.getInitializer();
    ASSERT_NE(init, nullptr);
    // An initializer may be wrapped in implicit conversions to the type of the net. They are
    // removed so that the check sees the reference itself.
    while (auto *conv = init->as_if<ConversionExpression>())
      init = &conv->operand();
    ASSERT_EQ(init->kind, ExpressionKind::HierarchicalValue);
    auto &hier = init->as<HierarchicalValueExpression>();
    // Comparing addresses shows that the reference leads to that particular symbol, not just to
    // one with the same name.
    EXPECT_EQ(&hier.symbol, c.target);
    EXPECT_EQ(hier.ref.path.size(), c.pathLength);
    EXPECT_EQ(hier.ref.isViaIfacePort(), c.viaIfacePort);
  }

  Design bad = elaborate("module top; wire w = nowhere.x; endmodule");
  EXPECT_EQ(bad.codes(), std::vector<DiagCode>{diag::UnknownHierarchicalName});
}

TEST(ElaborationTest, ImplicitNets) {
  // The order of statements matters: the connection to u creates from_port, and the assignment and
  // the gate then read it. An assignment target and a gate terminal also create nets for
  // undeclared names.
  Design d = elaborate(R"(
module leaf (input a, output y);
endmodule
module top;
  wire a;
  leaf u (.a(a), .y(from_port));
  assign from_assign = from_port;
  and g (from_gate, a, from_port);
  if (1) begin : inner
    assign in_block = a;
  end
endmodule
)");
  EXPECT_TRUE(d.diagnostics.empty()) << d.diagnostics.size();
  for (const char *name : {"from_port", "from_assign", "from_gate"}) {
    SCOPED_TRACE(name);
    auto &net = member<NetSymbol>(d.top().body, name);
    EXPECT_TRUE(net.isImplicit);
    EXPECT_EQ(net.getType().toString(), "logic");
    EXPECT_EQ(net.netType.netKind, NetKind::Wire);
  }
  auto &inner = member<GenerateBlockSymbol>(d.top().body, "inner");
  // The net is created in the generate block that contains the assignment. The lookup in inner
  // would fail if it had been added to top.
  EXPECT_TRUE(member<NetSymbol>(inner, "in_block").isImplicit);

  // A name read but never declared is still an error.
  Design bad = elaborate("module top; wire w; assign w = nothing; endmodule");
  EXPECT_EQ(bad.codes(), std::vector<DiagCode>{diag::UndeclaredIdentifier});
}

TEST(ElaborationTest, InstanceArrays) {
  // The first array receives signals that are four times as wide as its ports, so they are divided
  // among the elements. The second receives a signal of exactly one port's width.
  Design d = elaborate(R"(
module bit_cell (input logic [1:0] a, output logic y);
endmodule
module top;
  logic [7:0] bus;
  logic [3:0] ys;
  logic [1:0] shared;
  bit_cell u [3:0] (.a(bus), .y(ys));
  bit_cell v [2] (.a(shared), .y());
endmodule
)");
  EXPECT_TRUE(d.diagnostics.empty()) << d.diagnostics.size();
  auto &u = member<InstanceArraySymbol>(d.top().body, "u");
  EXPECT_EQ(u.range, ConstantRange(3, 0));
  std::vector<const InstanceSymbol *> elements;
  for (const InstanceSymbol &element : u.membersOfType<InstanceSymbol>())
    elements.push_back(&element);
  ASSERT_EQ(elements.size(), 4u);
  // Elements are stored from left to right as the range is written, so position 0 holds index 3.
  // Position and array index must not be confused.
  EXPECT_EQ(elements[0]->arrayPath.back(), 3);
  EXPECT_EQ(elements[0]->getHierarchicalPath(), "top.u[3]");

  // Element 3 takes bus[7:6], element 0 bus[1:0].
  EvalContext context(*d.comp);
  for (size_t i : {size_t(0), size_t(3)}) {
    const Expression *a = elements[i]->getPortConnections()[0]->getExpression();
    ASSERT_NE(a, nullptr);
    const Expression *select = a;
    // Removes implicit conversions around the slice so that the range select can be examined.
    while (auto *conv = select->as_if<ConversionExpression>())
      select = &conv->operand();
    ASSERT_EQ(select->kind, ExpressionKind::RangeSelect);
    auto &range = select->as<RangeSelectExpression>();
    // Position 0 is element 3, whose slice begins at bit 7. Position 3 is element 0, whose slice
    // begins at bit 1.
    int64_t expectedLeft = i == 0 ? 7 : 1;
    EXPECT_EQ(range.left().eval(context).integer().as<int64_t>(), expectedLeft);
  }

  auto &v = member<InstanceArraySymbol>(d.top().body, "v");
  // A single size means an ascending range from zero, so [2] gives 0 to 1.
  EXPECT_EQ(v.range, ConstantRange(0, 1));
  for (const InstanceSymbol &element : v.membersOfType<InstanceSymbol>()) {
    const Expression *a = element.getPortConnections()[0]->getExpression();
    ASSERT_NE(a, nullptr);
    // A signal as wide as the port is shared by all elements, so the connection is the plain name
    // without a select.
    EXPECT_EQ(a->kind, ExpressionKind::NamedValue);
  }

  // An array size of zero would give no elements and is rejected.
  Design bad =
      elaborate("module c; endmodule module top; c u [0] (); endmodule");
  EXPECT_EQ(bad.codes(),
            std::vector<DiagCode>{diag::InvalidInstanceArrayRange});
}

TEST(ElaborationTest, InterfacesAndModports) {
  Design d = elaborate(R"(
interface bus_if;
  logic [7:0] data;
  logic valid;
  modport source (output data, output valid);
  modport sink (input data, input .ok(valid));
endinterface
module consumer (bus_if.sink bus);
endmodule
module top;
  bus_if bus();
  consumer c (.bus(bus));
endmodule
)");
  EXPECT_TRUE(d.diagnostics.empty()) << d.diagnostics.size();
  auto &bus = member<InstanceSymbol>(d.top().body, "bus");
  EXPECT_TRUE(bus.isInterface());
  auto &sink = member<ModportSymbol>(bus.body, "sink");
  std::vector<std::string> names;
  for (const ModportPortSymbol &port :
       sink.membersOfType<ModportPortSymbol>()) {
    names.emplace_back(port.name);
    EXPECT_EQ(port.direction, ArgumentDirection::In);
  }
  // The port .ok(valid) is listed under its external name ok, and the order is that of the
  // declaration.
  EXPECT_EQ(names, (std::vector<std::string>{"data", "ok"}));
  auto &data = *sink.find<ModportPortSymbol>("data");
  // A plain modport port refers directly to the interface member of the same name and takes its
  // type from there.
  EXPECT_EQ(data.internalSymbol, bus.body.find("data"));
  EXPECT_EQ(data.getType().toString(), "logic[7:0]");
  auto &ok = *sink.find<ModportPortSymbol>("ok");
  // A port with an explicit expression has no single member behind it. Its meaning is in the
  // connection expression, so users of modport ports have to handle both forms.
  EXPECT_EQ(ok.internalSymbol, nullptr);
  ASSERT_NE(ok.getConnectionExpr(), nullptr);

  auto &c = member<InstanceSymbol>(d.top().body, "c");
  auto &port = c.body.getPortList()[0]->as<InterfacePortSymbol>();
  // The port stores the modport by name and the interface by definition. The actual interface
  // instance is known only through the connection.
  EXPECT_EQ(port.modport, "sink");
  EXPECT_EQ(port.interfaceDef, &bus.getDefinition());
  auto connections = c.getPortConnections();
  ASSERT_EQ(connections.size(), 1u);
  // The connection can be reached from both sides, from the instance and from the port inside its
  // body, and both must lead to the same interface instance.
  EXPECT_EQ(connections[0]->getIfaceConn().first, &bus);
  EXPECT_EQ(port.getConnection().first, &bus);

  Design bad =
      elaborate("interface i; logic a; modport m (input b); endinterface "
                "module top; i x(); endmodule");
  EXPECT_EQ(bad.codes(), std::vector<DiagCode>{diag::UnknownModportMember});
}

TEST(ElaborationTest, GatePrimitives) {
  Design d = elaborate(R"(
module top;
  wire a, b, y, z, n;
  and g1 (y, a, b);
  buf g2 (z, n, a);
  pullup (a);
endmodule
)");
  EXPECT_TRUE(d.diagnostics.empty()) << d.diagnostics.size();
  auto &g1 = member<PrimitiveInstanceSymbol>(d.top().body, "g1");
  EXPECT_EQ(g1.primitiveType.primitiveKind, PrimitiveKind::NInput);
  auto terminals = g1.getPortConnections();
  ASSERT_EQ(terminals.size(), 3u);
  // The first terminal of an and gate is its output and is represented as an assignment, like an
  // output port. The terminals after it are inputs and are plain expressions.
  EXPECT_EQ(terminals[0]->kind, ExpressionKind::Assignment);
  EXPECT_EQ(terminals[1]->kind, ExpressionKind::NamedValue);
  auto &g2 = member<PrimitiveInstanceSymbol>(d.top().body, "g2");
  auto outputs = g2.getPortConnections();
  ASSERT_EQ(outputs.size(), 3u);
  // A buf gate is the reverse: the last terminal is the input and all those before it are outputs,
  // so z and n are both assigned.
  EXPECT_EQ(outputs[0]->kind, ExpressionKind::Assignment);
  EXPECT_EQ(outputs[1]->kind, ExpressionKind::Assignment);
  EXPECT_EQ(outputs[2]->kind, ExpressionKind::NamedValue);

  struct Case {
    const char *gate;
    DiagCode code;
  };
  // Gates such as and accept a variable number of inputs and have only a minimum, which has its
  // own error. The others need an exact number: three terminals for bufif0 and one for pullup.
  const Case cases[] = {
      {"and g (a);", diag::WrongNumberOfTerminalsAtLeast},
      {"bufif0 g (a, b);", diag::WrongNumberOfTerminals},
      {"pullup g (a, b);", diag::WrongNumberOfTerminals},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.gate);
    Design e = elaborate("module top; wire a, b; " + std::string(c.gate) +
                         " endmodule");
    EXPECT_EQ(e.codes(), std::vector<DiagCode>{c.code});
  }
}

TEST(ElaborationTest, CaseGenerateAndTimeUnits) {
  Design d = elaborate(R"(
module top #(parameter int MODE = 2);
  timeunit 1ns / 10ps;
  case (MODE)
    0, 1: begin : low logic l; end
    2: begin : two logic t; end
    default: begin : other logic o; end
  endcase
endmodule
)");
  EXPECT_TRUE(d.diagnostics.empty()) << d.diagnostics.size();
  const Scope &body = d.top().body;
  // MODE is 2, so the second item is chosen. The blocks of the other items and of the default stay
  // in the tree, marked as uninstantiated.
  EXPECT_TRUE(member<GenerateBlockSymbol>(body, "low").isUninstantiated);
  EXPECT_FALSE(member<GenerateBlockSymbol>(body, "two").isUninstantiated);
  EXPECT_TRUE(member<GenerateBlockSymbol>(body, "other").isUninstantiated);

  // The block declares no time unit itself. It takes the one of the module around it.
  std::optional<TimeScale> scale =
      member<GenerateBlockSymbol>(body, "two").getTimeScale();
  ASSERT_TRUE(scale);
  EXPECT_EQ(scale->toString(), "1ns / 10ps");

  // A precision of 1ns could not express the unit of 1ps, so the precision may not be coarser than
  // the unit.
  Design coarse =
      elaborate("module top; timeunit 1ps; timeprecision 1ns; endmodule");
  EXPECT_EQ(coarse.codes(),
            std::vector<DiagCode>{diag::TimePrecisionCoarserThanUnit});
}

TEST(ElaborationTest, TimeLiteralsScaleToTheScopeTimeUnit) {
  Design d = elaborate(R"(
module scaled;
  timeunit 1ns / 10ps;
  localparam realtime Micro = 1.5us;
  localparam realtime Pico = 1234ps;
  localparam realtime Tiny = 4ps;
  localparam realtime Sum = 10ns + 2;
endmodule
module unscaled;
  localparam realtime Pico = 1600ps;
  localparam realtime Whole = 10ns;
endmodule
)");
  EXPECT_TRUE(d.diagnostics.empty()) << d.diagnostics.size();
  struct Case {
    size_t top;
    const char *name;
    double value;
  };
  // Values are in the scope's unit and rounded to its precision; a scope
  // without a time scale counts in whole nanoseconds.
  const Case cases[] = {
      {0, "Micro", 1500.0}, {0, "Pico", 1.23}, {0, "Tiny", 0.0},
      {0, "Sum", 12.0},     {1, "Pico", 2.0},  {1, "Whole", 10.0},
  };
  // The table selects modules by position, scaled first and unscaled second, so both must be
  // present before top is called with an index.
  ASSERT_EQ(d.root().topInstances.size(), 2u);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    auto &param = member<ParameterSymbol>(d.top(c.top).body, c.name);
    ConstantValue value = param.getValue();
    ASSERT_TRUE(value.isReal());
    EXPECT_DOUBLE_EQ(value.real(), c.value);
    EXPECT_EQ(param.getType().toString(), "realtime");
  }
}

TEST(ElaborationTest, StringLiteralsConvertToStrings) {
  // String literals appear as parameter values, in parentheses, as an initializer, as a return
  // value and as an assigned value. All of these have to accept the conversion without a
  // diagnostic.
  Design d = elaborate(R"(
module top;
  localparam string S = "x";
  localparam string Empty = "";
  localparam string Paren = ("ab");
  string s = "abc";
  function automatic string name();
    return "fn";
  endfunction
  initial s = "y";
endmodule
)");
  EXPECT_TRUE(d.diagnostics.empty()) << d.diagnostics.size();
  const Scope &body = d.top().body;
  struct Case {
    const char *name, *value;
  };
  const Case cases[] = {{"S", "x"}, {"Empty", ""}, {"Paren", "ab"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    ConstantValue value = member<ParameterSymbol>(body, c.name).getValue();
    ASSERT_TRUE(value.isString());
    EXPECT_EQ(value.str(), c.value);
  }
  const Expression *init = member<VariableSymbol>(body, "s").getInitializer();
  ASSERT_NE(init, nullptr);
  // The conversion is explicit in the tree: a conversion node of type string wraps the literal,
  // which keeps its own kind.
  ASSERT_EQ(init->kind, ExpressionKind::Conversion);
  EXPECT_TRUE(init->type->isString());
  EXPECT_EQ(init->as<ConversionExpression>().operand().kind,
            ExpressionKind::StringLiteral);

  // Only a literal converts implicitly: other integral values need a cast.
  for (const char *text : {"localparam string P = 8'h41;",
                           "localparam logic [7:0] B = 65; string t = B;"}) {
    SCOPED_TRACE(text);
    Design bad = elaborate("module top; " + std::string(text) + " endmodule");
    EXPECT_EQ(bad.codes(), std::vector<DiagCode>{diag::BadAssignment});
  }
}

TEST(ElaborationTest, ElaborationTasksAndTopOverrides) {
  // W is 4, so the first branch is taken and its error is reported. The $info call is in the
  // untaken branch and must stay silent, while the warning stands outside the condition.
  Design d = elaborate(R"(
module top #(parameter int W = 4, parameter R = 1.0, parameter N = 2);
  if (W < 8) $error("width too small");
  else $info("fine");
  $warning("careful");
endmodule
)");
  EXPECT_EQ(d.codes(), (std::vector<DiagCode>{diag::ElabTaskError,
                                              diag::ElabTaskWarning}));
  ASSERT_EQ(d.diagnostics.size(), 2u);
  // The first argument of the diagnostic carries the user's message text.
  EXPECT_EQ(std::get<std::string>(d.diagnostics[0].args[0]), "width too small");
  EXPECT_EQ(getDefaultOptionName(diag::ElabTaskWarning), "elab-task");

  CompilationOptions options;
  // The first three entries override parameters of top. The entry bad has no equals sign and
  // accounts for the one expected error. The entry missing=1 is well formed but matches no
  // parameter, and it adds no diagnostic.
  options.paramOverrides = {"W=16", "R=2.5", "N=4'b1010", "missing=1", "bad"};
  Design o = elaborate("module top #(parameter int W = 4, parameter R = 1.0, "
                       "parameter N = 2); endmodule",
                       options);
  EXPECT_EQ(o.codes(), std::vector<DiagCode>{diag::InvalidParamOverride});
  const Scope &body = o.top().body;
  EXPECT_EQ(valueText(member<ParameterSymbol>(body, "W").getValue()),
            "32'sd16");
  const ConstantValue &r = member<ParameterSymbol>(body, "R").getValue();
  ASSERT_TRUE(r.isReal());
  EXPECT_DOUBLE_EQ(r.real(), 2.5);
  auto &n = member<ParameterSymbol>(body, "N");
  // N has no declared type, so it takes the type of the override and becomes four bits wide,
  // whereas W is declared int and stays 32 bits wide. Binary 1010 is 10.
  EXPECT_EQ(n.getType().toString(), "logic[3:0]");
  EXPECT_EQ(valueText(n.getValue()), "4'd10");
  EXPECT_TRUE(n.isOverridden);
}

TEST(ElaborationTest, ExamplesElaborateWithoutDiagnostics) {
  for (const char *file : {"counter.sv", "adder_tree.sv", "traffic_light.sv"}) {
    SCOPED_TRACE(file);
    // The directory comes from a macro that the build has to define.
    std::string path = std::string(ORVIX_EXAMPLES_DIR) + "/" + file;
    // Declared before the tree and the compilation so that it is destroyed after them. Both depend
    // on the source text it manages.
    SourceManager sourceManager;
    auto tree = syntax::SyntaxTree::fromFile(path, sourceManager);
    // Loading can fail, for instance when the file is absent. The assertion leaves the test before
    // the result is dereferenced.
    ASSERT_TRUE(bool(tree));
    Compilation comp;
    comp.addSyntaxTree(*tree);
    Diagnostics diagnostics = comp.getAllDiagnostics();
    // Reports each diagnostic as a separate failure, so a broken example shows all its codes at
    // once.
    for (const Diagnostic &diagnostic : diagnostics)
      ADD_FAILURE() << toString(diagnostic.code);
    EXPECT_FALSE(comp.getRoot().topInstances.empty());
  }
}

} // namespace

namespace {

// The typedef has A = 0 and B = 1, so X must be 1 whichever way B is reached. The explicit import
// names the enum value itself and not its type, so it must work without importing e_t.
TEST(ElaborationTest, ImportedEnumValuesAreValues) {
  // The enum values of a package's typedef are reached through wildcard and
  // explicit imports as well as by their qualified names.
  struct Case {
    const char *name;
    const char *body;
  } cases[] = {
      {"wildcard", "import p::*; localparam int X = B;"},
      {"explicit", "import p::B; localparam int X = B;"},
      {"qualified", "localparam int X = p::B;"},
  };
  for (const Case &c : cases) {
    Design d = elaborate(std::string("package p; typedef enum {A, B} e_t; "
                                     "endpackage module top; ") +
                         c.body + " endmodule");
    EXPECT_TRUE(d.codes().empty()) << c.name;
    auto &param = member<ParameterSymbol>(d.top().body, "X");
    EXPECT_EQ(valueText(param.getValue()), "32'sd1") << c.name;
  }
}

} // namespace
