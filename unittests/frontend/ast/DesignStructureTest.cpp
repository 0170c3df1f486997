//===- DesignStructureTest.cpp - Primitives, ports, defparams, specify ----===//

#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/TimingControl.h"
#include "slang/syntax/SyntaxTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace slang;
using namespace slang::ast;

namespace {

// Checks the structural parts of elaborated designs: primitives and gates, ports, defparams,
// implicit nets, specify blocks, configs, instance body sharing, package exports, net aliases and
// checkers. Source text goes through a compilation that collects its diagnostics, and the tests
// then look up symbols in the top instance's body. Tests of valid code require an empty diagnostic
// list before they inspect symbols, while error tests search the list for one code. The
// compilation owns the symbols, so the object holding it must outlive the references taken from
// it.
struct Design {
  std::unique_ptr<Compilation> comp;
  Diagnostics diagnostics;

  const InstanceSymbol &top(size_t index = 0) {
    return *comp->getRoot().topInstances[index];
  }
  // Searches the whole list, so an error case still passes when its source also causes other
  // diagnostics or reports them in a different order.
  bool has(DiagCode code) const {
    return std::any_of(diagnostics.begin(), diagnostics.end(),
                       [&](const Diagnostic &d) { return d.code == code; });
  }
  // Supplies text for failure messages. The empty check comes first because there is no element 0
  // when nothing was reported.
  std::string first() const {
    return diagnostics.empty() ? ""
                               : std::string(toString(diagnostics[0].code));
  }
};

// Elaborates with default options. The diagnostics are collected before returning because that
// drives elaboration of the whole design, so tests see finished symbols.
Design elaborate(std::string_view text) {
  Design design;
  CompilationOptions options;
  design.comp = std::make_unique<Compilation>(Bag(options));
  design.comp->addSyntaxTree(syntax::SyntaxTree::fromText(text));
  design.diagnostics = design.comp->getAllDiagnostics();
  return design;
}

// Looks a symbol up by name as the type the caller expects, and prints the name on failure so a
// loop over cases shows which lookup went wrong.
template <typename T>
const T &member(const Scope &scope, std::string_view name) {
  const T *symbol = scope.find<T>(name);
  EXPECT_NE(symbol, nullptr) << name;
  return *symbol;
}

// Folds a value that is not an integer, or does not convert to int64_t, into -1. A test should
// therefore not expect -1 as a real result, since it could not tell the two apart.
int64_t intValue(const ConstantValue &value) {
  return value.isInteger() ? value.integer().as<int64_t>().value_or(-1) : -1;
}

// One primitive of each form. Rows of mux have inputs and an output, so "0 1 ? : 1" means s=0,
// a=1, b ignored, out=1. Rows of dff have the current state in between, and "-" as output keeps
// that state. The reg output makes dff sequential and allows its initial value.
constexpr std::string_view udps = R"(
primitive mux (out, s, a, b);
  output out;
  input s, a, b;
  table
    0 0 ? : 0;
    0 1 ? : 1;
    1 ? 0 : 0;
    1 ? 1 : 1;
  endtable
endprimitive
primitive dff (output reg q = 1'b1, input clk, d);
  table
    r 0 : ? : 0;
    (01) 1 : ? : 1;
    f ? : ? : -;
    ? * : ? : -;
  endtable
endprimitive
)";

TEST(DesignStructureTest, UserDefinedPrimitivesAndTheirInstances) {
  Design d = elaborate(std::string(udps) + R"(
module top (input s, a, b, clk, output y, q);
  mux #(2, 3) u1 (y, s, a, b);
  dff #4 u2 (q, clk, a);
endmodule
)");
  ASSERT_TRUE(d.diagnostics.empty()) << d.first();
  const PrimitiveSymbol *mux = d.comp->getPrimitive("mux");
  const PrimitiveSymbol *dff = d.comp->getPrimitive("dff");
  ASSERT_TRUE(mux && dff);
  EXPECT_EQ(mux->primitiveKind, PrimitiveKind::UserDefined);
  EXPECT_FALSE(mux->isSequential);
  EXPECT_TRUE(dff->isSequential);
  // Ports keep header order with the output first, so index 0 is out and index 3 is b.
  ASSERT_EQ(mux->ports.size(), 4u);
  EXPECT_EQ(mux->ports[0]->direction, ArgumentDirection::Out);
  EXPECT_EQ(mux->ports[3]->name, "b");
  ASSERT_NE(dff->initialValue, nullptr);
  EXPECT_EQ(intValue(*dff->initialValue), 1);

  const Scope &body = d.top().body;
  auto &u1 = member<PrimitiveInstanceSymbol>(body, "u1");
  auto &u2 = member<PrimitiveInstanceSymbol>(body, "u2");
  // Compares addresses: the instance must refer to the very symbol that the compilation returns
  // for the name, not to an equal one.
  EXPECT_EQ(&u1.primitiveType, mux);
  EXPECT_EQ(u1.getPortConnections().size(), 4u);
  EXPECT_EQ(u1.getPortConnections()[0]->kind, ExpressionKind::Assignment);
  // A list such as #(2, 3) becomes a Delay3Control with the third expression left null, whereas
  // the single #4 on u2 becomes a plain Delay. The null test comes first because as_if needs an
  // object to work on.
  auto *list = u1.getDelay() ? u1.getDelay()->as_if<Delay3Control>() : nullptr;
  ASSERT_NE(list, nullptr);
  EXPECT_NE(list->expr2, nullptr);
  EXPECT_EQ(list->expr3, nullptr);
  ASSERT_NE(u2.getDelay(), nullptr);
  EXPECT_EQ(u2.getDelay()->kind, TimingControlKind::Delay);
}

// Each case breaks one rule of primitive declarations. The row form depends on the output: "0 : 0
// : 1" has a state field that a combinational primitive may not have, and "0 : 1" lacks the one
// that a reg output requires. The width case gives one input symbol for two inputs.
TEST(DesignStructureTest, PrimitiveTablesAreChecked) {
  struct Case {
    std::string_view source;
    DiagCode expected;
  };
  const Case cases[] = {
      {"primitive p (o, a, b); output o; input a, b;\n"
       "table 0 : 1; endtable endprimitive",
       diag::UdpRowWidth},
      {"primitive p (o, a); output o; input a;\n"
       "table r : 1; endtable endprimitive",
       diag::UdpInvalidSymbol},
      {"primitive p (o, a); output o; input a;\n"
       "table 0 : - ; endtable endprimitive",
       diag::UdpInvalidSymbol},
      {"primitive p (o, a); output o; input a;\n"
       "table 0 : 0 : 1; endtable endprimitive",
       diag::UdpRowFormCombinational},
      {"primitive p (o, a); output o; reg o; input a;\n"
       "table 0 : 1; endtable endprimitive",
       diag::UdpRowFormSequential},
      {"primitive p (o, a, b); output o; reg o; input a, b;\n"
       "table r f : ? : 1; endtable endprimitive",
       diag::UdpMultipleEdges},
      {"primitive p (o, a); output o; reg o; input a;\n"
       "table (0z) : ? : 1; endtable endprimitive",
       diag::UdpInvalidSymbol},
      {"primitive p (o, a); output o; reg o; input a;\n"
       "table 0 : 2 : 1; endtable endprimitive",
       diag::UdpInvalidSymbol},
      {"primitive p (a, o); input a; output o;\n"
       "table 0 : 1; endtable endprimitive",
       diag::UdpFirstPortNotOutput},
      {"primitive p (o, a); output o; input a; initial o = 0;\n"
       "table 0 : 1; endtable endprimitive",
       diag::UdpInitialCombinational},
      {"primitive p (o, a); output o; reg o; input a; initial o = 2;\n"
       "table 0 : ? : 1; endtable endprimitive",
       diag::UdpInitialValue},
      {"primitive p (o, a); output o; reg o; input a; initial a = 0;\n"
       "table 0 : ? : 1; endtable endprimitive",
       diag::UdpInitialTarget},
      {"primitive p (o, a); output o;\n"
       "table 0 : 1; endtable endprimitive",
       diag::UdpPortUndeclared},
      {"module p; endmodule\n"
       "primitive p (o, a); output o; input a; table 0 : 1; endtable "
       "endprimitive",
       diag::DuplicateDefinition},
  };
  for (const Case &c : cases) {
    Design d = elaborate(c.source);
    EXPECT_TRUE(d.has(c.expected)) << c.source << "\nfirst: " << d.first();
  }
}

TEST(DesignStructureTest, GateDelaysAndStrengths) {
  Design d = elaborate(R"(
module top (input a, b, en, output y1, y2, y3, y4, inout p);
  and #(1, 2) g1 (y1, a, b);
  nor (strong0, pull1) #2 g2 (y2, a, b);
  bufif1 #(1:2:3, 2, 3) g3 (y3, a, en);
  pullup (pull1) g4 (p);
  not g5 (y4, a);
endmodule
)");
  ASSERT_TRUE(d.diagnostics.empty()) << d.first();
  const Scope &body = d.top().body;
  // The field values is compared only for a Delay3 control, so the 1 for g2 and the zeros of g4
  // and g5 are not read. An empty optional means that the source gives no delay or no strength for
  // that level.
  struct Case {
    std::string_view name;
    std::optional<TimingControlKind> delay;
    int values;
    std::optional<DriveStrength> for0, for1;
  };
  const Case cases[] = {
      {"g1", TimingControlKind::Delay3, 2, std::nullopt, std::nullopt},
      {"g2", TimingControlKind::Delay, 1, DriveStrength::Strong,
       DriveStrength::Pull},
      {"g3", TimingControlKind::Delay3, 3, std::nullopt, std::nullopt},
      {"g4", std::nullopt, 0, std::nullopt, DriveStrength::Pull},
      {"g5", std::nullopt, 0, std::nullopt, std::nullopt},
  };
  for (const Case &c : cases) {
    auto &gate = member<PrimitiveInstanceSymbol>(body, c.name);
    const TimingControl *delay = gate.getDelay();
    // Wraps the kind in an optional so that a missing delay can be compared with the table like
    // any other result, without dereferencing null.
    EXPECT_EQ(delay ? std::optional(delay->kind) : std::nullopt, c.delay)
        << c.name;
    // The first expression is counted as present and the other two by their null checks: g1 with
    // #(1, 2) gives 1 + 1 + 0 = 2, and g3 gives 1 + 1 + 1 = 3.
    if (auto *list = delay ? delay->as_if<Delay3Control>() : nullptr)
      EXPECT_EQ(1 + (list->expr2 != nullptr) + (list->expr3 != nullptr),
                c.values)
          << c.name;
    auto [for0, for1] = gate.getDriveStrength();
    EXPECT_EQ(for0, c.for0) << c.name;
    EXPECT_EQ(for1, c.for1) << c.name;
  }
  // min:typ:max keeps all three values; the typical one counts.
  auto &g3 = member<PrimitiveInstanceSymbol>(body, "g3");
  // The first of g3's three delays is the one written 1:2:3. It must stay a min:typ:max expression
  // instead of being reduced to one literal.
  auto &rise = g3.getDelay()->as<Delay3Control>().expr1;
  ASSERT_EQ(rise.kind, ExpressionKind::MinTypMax);
  EXPECT_EQ(rise.as<MinTypMaxExpression>().max().kind,
            ExpressionKind::IntegerLiteral);
}

TEST(DesignStructureTest, GateArraysSplitWideTerminals) {
  Design d = elaborate(R"(
module top (input [3:0] a, b, input en, output [3:0] y);
  and g [3:0] (y, a, en);
endmodule
)");
  ASSERT_TRUE(d.diagnostics.empty()) << d.first();
  // A gate with a range becomes an array symbol whose members are the single gates, so the
  // terminals have to be read from the elements.
  auto &array = member<InstanceArraySymbol>(d.top().body, "g");
  std::vector<const PrimitiveInstanceSymbol *> elements;
  for (const Symbol &element : array.members())
    elements.push_back(&element.as<PrimitiveInstanceSymbol>());
  ASSERT_EQ(elements.size(), 4u);
  // The leftmost element takes the leftmost bit; a one-bit terminal goes
  // to every element.
  auto terminals = elements[0]->getPortConnections();
  // An output terminal is stored as an assignment to the connected net, so the net is found on the
  // left side. For element 0 that is y[3].
  auto &out = terminals[0]->as<AssignmentExpression>().left();
  ASSERT_EQ(out.kind, ExpressionKind::ElementSelect);
  EXPECT_EQ(intValue(out.as<ElementSelectExpression>()
                         .selector()
                         .as<IntegerLiteral>()
                         .getValue()),
            3);
  EXPECT_EQ(terminals[2]->kind, ExpressionKind::NamedValue);
}

TEST(DesignStructureTest, BadGateDelaysAndStrengthsAreReported) {
  struct Case {
    std::string_view items;
    DiagCode expected;
  };
  // The limits differ by gate: "and" takes two delays, so three are too many, while pullup and
  // tran take none. A strength pair needs one value for 0 and one for 1, and not highz for both.
  // The array case connects the three-bit w3 to two one-bit terminals, which fits neither one bit
  // for each element nor one shared bit.
  const Case cases[] = {
      {"and #(1, 2, 3) g (y, a, b);", diag::PrimitiveDelayTooManyValues},
      {"pullup #1 g (y);", diag::PrimitiveDelayNotAllowed},
      {"tran #1 g (y, a);", diag::PrimitiveDelayNotAllowed},
      {"nmos (strong0, strong1) g (y, a, b);",
       diag::PrimitiveStrengthNotAllowed},
      {"and (strong0, weak0) g (y, a, b);", diag::InvalidDriveStrengthPair},
      {"and (highz0, highz1) g (y, a, b);", diag::InvalidDriveStrengthPair},
      {"and (pull1) g (y, a, b);", diag::PrimitiveStrengthNotAllowed},
      {"and g [1:0] (w3, a, b);", diag::PrimitiveArrayTerminalWidth},
      {"and g (y);", diag::WrongNumberOfTerminalsAtLeast},
      {"wire (medium) m;", diag::ChargeStrengthNotTrireg},
      {"assign (weak1, weak1) y = a;", diag::InvalidDriveStrengthPair},
  };
  for (const Case &c : cases) {
    // The net w3 is declared for the array width case; the other cases leave it unused.
    std::string source = "module top (input a, b, output y);\n"
                         "  wire [2:0] w3;\n  " +
                         std::string(c.items) + "\nendmodule\n";
    Design d = elaborate(source);
    EXPECT_TRUE(d.has(c.expected)) << c.items << "\nfirst: " << d.first();
  }
}

TEST(DesignStructureTest, NetAndAssignmentDelaysAndStrengths) {
  Design d = elaborate(R"(
module top (input a);
  localparam int D = 7;
  trireg (large) #(0, 0, 50) t;
  wire (strong1, weak0) #(D) w = a;
  wire x;
  assign (pull0, pull1) #D x = a;
endmodule
)");
  ASSERT_TRUE(d.diagnostics.empty()) << d.first();
  const Scope &body = d.top().body;
  auto &t = member<NetSymbol>(body, "t");
  EXPECT_EQ(t.chargeStrength, ChargeStrength::Large);
  ASSERT_NE(t.getDelay(), nullptr);
  // The third value of #(0, 0, 50) must survive as its own expression even though the first two
  // are zero.
  EXPECT_NE(t.getDelay()->as<Delay3Control>().expr3, nullptr);
  auto &w = member<NetSymbol>(body, "w");
  // Strengths are returned as the pair for 0, then for 1, whatever order the source uses. Here
  // (strong1, weak0) is written the other way round, so first is Weak and second is Strong.
  EXPECT_EQ(w.getDriveStrength().first, DriveStrength::Weak);
  EXPECT_EQ(w.getDriveStrength().second, DriveStrength::Strong);
  const ContinuousAssignSymbol *assign = nullptr;
  // A continuous assignment is found by kind, not by name. The loop keeps the last match, which is
  // the assign to x at the end of the module.
  for (const Symbol &m : body.members())
    if (auto *a = m.as_if<ContinuousAssignSymbol>())
      assign = a;
  ASSERT_NE(assign, nullptr);
  ASSERT_NE(assign->getDelay(), nullptr);
  EXPECT_EQ(assign->getDelay()->kind, TimingControlKind::Delay);
  EXPECT_EQ(assign->getDriveStrength().first, DriveStrength::Pull);
}

TEST(DesignStructureTest, ExplicitPortExpressionsAndMultiPorts) {
  Design d = elaborate(R"(
module adder (.a(x), .sum({hi, lo}), .lsb(v[0]), .nc(), , v);
  input [3:0] x;
  output [1:0] hi, lo;
  input [3:0] v;
  assign {hi, lo} = x;
endmodule
module top (input [3:0] a, output [3:0] s);
  adder u (.a, .sum(s), .lsb(), .v(a));
endmodule
)");
  ASSERT_TRUE(d.diagnostics.empty()) << d.first();
  const InstanceSymbol &u = member<InstanceSymbol>(d.top().body, "u");
  auto ports = u.body.getPortList();
  // The empty place between two commas in the header counts as a port position, so there are six
  // entries and v has index 5.
  ASSERT_EQ(ports.size(), 6u);
  struct Case {
    size_t index;
    SymbolKind kind;
    std::string_view name;
    bool hasExpr;
    bool hasInternal;
  };
  // The flags tell the port forms apart. A whole variable as in .a(x) has both an expression and
  // an internal symbol, the select v[0] has an expression but no single symbol, .nc() has neither,
  // and plain v has just the symbol. The flags of the multi-port row are not read, because the
  // cast to PortSymbol yields null there.
  const Case cases[] = {
      {0, SymbolKind::Port, "a", true, true},
      {1, SymbolKind::MultiPort, "sum", false, false},
      {2, SymbolKind::Port, "lsb", true, false},
      {3, SymbolKind::Port, "nc", false, false},
      {5, SymbolKind::Port, "v", false, true},
  };
  for (const Case &c : cases) {
    ASSERT_NE(ports[c.index], nullptr) << c.index;
    EXPECT_EQ(ports[c.index]->kind, c.kind) << c.index;
    EXPECT_EQ(ports[c.index]->name, c.name) << c.index;
    if (auto *port = ports[c.index]->as_if<PortSymbol>()) {
      EXPECT_EQ(port->getInternalExpr() != nullptr, c.hasExpr) << c.index;
      EXPECT_EQ(port->internalSymbol != nullptr, c.hasInternal) << c.index;
    }
  }
  // The empty position is represented by null, which is why the table leaves out index 4.
  EXPECT_EQ(ports[4], nullptr);
  EXPECT_EQ(ports[0]->as<PortSymbol>().getType().getBitWidth(), 4u);
  EXPECT_EQ(ports[2]->as<PortSymbol>().getType().getBitWidth(), 1u);
  auto &sum = ports[1]->as<MultiPortSymbol>();
  // The concatenation {hi, lo} becomes two member ports. Their two bits each add up to the width
  // of 4, and both being outputs gives the group its direction.
  ASSERT_EQ(sum.ports.size(), 2u);
  EXPECT_EQ(sum.ports[0]->name, "hi");
  EXPECT_EQ(sum.direction, ArgumentDirection::Out);
  EXPECT_EQ(sum.getType().getBitWidth(), 4u);
  // The multi-port's connection drives `s` as a whole.
  const PortConnection *conn = u.getPortConnection(sum);
  ASSERT_NE(conn, nullptr);
  ASSERT_NE(conn->getExpression(), nullptr);
  EXPECT_EQ(conn->getExpression()->kind, ExpressionKind::Assignment);
}

TEST(DesignStructureTest, DefParamsChangeParametersBeforeBodiesElaborate) {
  Design d = elaborate(R"(
module leaf #(parameter int W = 1) ();
  localparam int S = W * 2;
  for (genvar i = 0; i < S; i++) begin : g
    logic b;
  end
endmodule
module mid;
  leaf l ();
endmodule
module top;
  defparam m.l.W = 3;
  mid m ();
  leaf plain ();
  defparam plain.W = 2;
endmodule
)");
  ASSERT_TRUE(d.diagnostics.empty()) << d.first();
  const Scope &body = d.top().body;
  auto &m = member<InstanceSymbol>(body, "m");
  auto &l = member<InstanceSymbol>(m.body, "l");
  auto &plain = member<InstanceSymbol>(body, "plain");
  // The override must be in place before the body is built: W = 3 gives S = 3 * 2 = 6 and thus six
  // generate blocks. With the default W = 1 there would be two.
  EXPECT_EQ(intValue(member<ParameterSymbol>(l.body, "W").getValue()), 3);
  EXPECT_EQ(member<GenerateBlockArraySymbol>(l.body, "g").entries.size(), 6u);
  EXPECT_EQ(intValue(member<ParameterSymbol>(plain.body, "W").getValue()), 2);
  const DefParamSymbol *first = nullptr;
  // Two defparams are in the body, and the check on first keeps the earlier one, m.l.W, which is
  // the one compared below.
  for (const Symbol &s : body.members())
    if (auto *dp = s.as_if<DefParamSymbol>(); dp && !first)
      first = dp;
  ASSERT_NE(first, nullptr);
  // The target is the parameter symbol inside the elaborated leaf, two levels down, and is
  // compared by address.
  EXPECT_EQ(first->getTarget(), l.body.find("W"));
}

TEST(DesignStructureTest, BadDefParamTargetsAreReported) {
  struct Case {
    std::string_view defparam;
    DiagCode expected;
  };
  // The targets fail in different ways: a missing member, a missing instance, a localparam, and a
  // variable that is no parameter. The localparam has its own code because the name resolves to a
  // parameter that may not be overridden.
  const Case cases[] = {
      {"defparam u.NOPE = 1;", diag::DefParamBadTarget},
      {"defparam nothing.W = 1;", diag::DefParamBadTarget},
      {"defparam u.L = 1;", diag::DefParamLocal},
      {"defparam u.b = 1;", diag::DefParamBadTarget},
  };
  for (const Case &c : cases) {
    std::string source = "module leaf #(parameter W = 1) ();\n"
                         "  localparam L = 2; logic b;\nendmodule\n"
                         "module top;\n  leaf u ();\n  " +
                         std::string(c.defparam) + "\nendmodule\n";
    Design d = elaborate(source);
    EXPECT_TRUE(d.has(c.expected)) << c.defparam << "\nfirst: " << d.first();
  }
}

// The left side n is not declared, so the directive in force decides whether it becomes a net and
// of which kind. The directive goes on a line before the module because it affects the source that
// follows it.
TEST(DesignStructureTest, DefaultNetTypeDecidesImplicitNets) {
  struct Case {
    std::string_view directive;
    bool undeclared;
    NetKind kind;
  };
  const Case cases[] = {
      {"", false, NetKind::Wire},
      {"`default_nettype tri1", false, NetKind::Tri1},
      {"`default_nettype none", true, NetKind::Unknown},
  };
  for (const Case &c : cases) {
    std::string source = std::string(c.directive) +
                         "\nmodule top (input wire a);\n"
                         "  assign n = a;\nendmodule\n";
    Design d = elaborate(source);
    EXPECT_EQ(d.has(diag::UndeclaredIdentifier), c.undeclared) << c.directive;
    // The net kind is compared only if n was created. If it was not, the case passes just when an
    // undeclared name was expected, so the Unknown kind in the last row is a filler.
    if (auto *net = d.top().body.find<NetSymbol>("n"))
      EXPECT_EQ(net->netType.netKind, c.kind) << c.directive;
    else
      EXPECT_TRUE(c.undeclared) << c.directive;
  }
}

TEST(DesignStructureTest, SpecifyBlocksKeepTheirItems) {
  Design d = elaborate(R"(
module gate_cell (output Y, input A, B);
  specparam tOuter = 2;
  specify
    specparam tPD = 1:2:3, tX = tPD + tOuter;
    showcancelled Y;
    (A => Y) = (tPD, tX);
    if (B) (A *> Y) = tX;
    (posedge A => (Y +: B)) = 1;
    $setup(A, posedge B &&& A, tPD);
  endspecify
  assign Y = A & B;
endmodule
)");
  ASSERT_TRUE(d.diagnostics.empty()) << d.first();
  const SpecifyBlockSymbol *block = nullptr;
  for (const Symbol &s : d.top().body.members())
    if (auto *b = s.as_if<SpecifyBlockSymbol>())
      block = b;
  ASSERT_NE(block, nullptr);
  std::vector<SymbolKind> kinds;
  for (const Symbol &s : block->members())
    kinds.push_back(s.kind);
  // Items keep source order. One specparam declaration with two names gives two symbols, and the
  // three path forms share one kind.
  const std::vector<SymbolKind> expected = {
      SymbolKind::Specparam,        SymbolKind::Specparam,
      SymbolKind::PulseStyle,       SymbolKind::TimingPath,
      SymbolKind::TimingPath,       SymbolKind::TimingPath,
      SymbolKind::SystemTimingCheck};
  EXPECT_EQ(kinds, expected);
  // The typical value of 1:2:3 is used, so tX = 2 + 2 = 4. Taking the minimum or maximum would
  // give 3 or 5. It also shows that tOuter is visible from inside the block.
  EXPECT_EQ(intValue(member<SpecparamSymbol>(*block, "tX").getValue()), 4);
  std::vector<const TimingPathSymbol *> paths;
  for (const Symbol &s : block->members())
    if (auto *p = s.as_if<TimingPathSymbol>())
      paths.push_back(p);
  // The paths are in source order: => is a parallel connection, *> a full one. The second carries
  // the if (B) condition and the third the posedge on its source.
  EXPECT_FALSE(paths[0]->isFullPath);
  EXPECT_EQ(paths[0]->getDelays().size(), 2u);
  EXPECT_TRUE(paths[1]->isFullPath);
  EXPECT_NE(paths[1]->getCondition(), nullptr);
  EXPECT_NE(paths[2]->getEdgeSourceExpr(), nullptr);
  // The timing check is found under its system task name. An event with a condition is one
  // argument, so A, posedge B &&& A, and tPD make three.
  auto &check = member<SystemTimingCheckSymbol>(*block, "$setup");
  EXPECT_EQ(check.getArguments().size(), 3u);
}

// Z is neither a port nor a declared net, so using it as a path output must be reported instead of
// creating it implicitly.
TEST(DesignStructureTest, SpecifyTerminalsMustExist) {
  Design d = elaborate(R"(
module gate_cell (output Y, input A);
  specify
    (A => Z) = 1;
  endspecify
endmodule
)");
  EXPECT_TRUE(d.has(diag::UndeclaredIdentifier));
}

TEST(DesignStructureTest, ConfigBlocksAreKept) {
  Design d = elaborate(R"(
module top; endmodule
config cfg;
  design work.top;
  default liblist work;
  instance top.u liblist work;
endconfig
)");
  ASSERT_TRUE(d.diagnostics.empty()) << d.first();
  const ConfigBlockSymbol *config = nullptr;
  // The config is declared outside the modules, so it is searched for in the compilation units and
  // not in the body of top.
  for (const CompilationUnitSymbol *unit : d.comp->getRoot().compilationUnits)
    if (auto *c = unit->find<ConfigBlockSymbol>("cfg"))
      config = c;
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(toString(config->kind), "ConfigBlock");
}

} // namespace

namespace {

// Bodies are shared when the evaluated parameters match, not their spelling: b's explicit 1 equals
// a's default, and d's 2 equals c's TWO. The first of a kind, such as a or c, has no canonical
// body. The type parameter separates e. A defparam on the instance keeps f apart, one further down
// keeps w2 apart, and the users of an interface port keep their own bodies too.
TEST(DesignStructureTest, InstancesWithEqualParametersShareOneBody) {
  constexpr std::string_view source = R"(
interface bus_if; logic v; endinterface
module leaf #(parameter int W = 1, parameter type T = logic) ();
  T [W-1:0] data;
endmodule
module user (bus_if bus); endmodule
module wrap; leaf l (); endmodule
module top;
  localparam int TWO = 2;
  leaf a ();
  leaf #(.W(1)) b ();
  leaf #(.W(TWO)) c ();
  leaf #(.W(2)) d ();
  leaf #(.T(bit)) e ();
  leaf #(.W(2)) f ();
  defparam f.W = 2;
  bus_if i1 ();
  bus_if i2 ();
  user u1 (.bus(i1));
  user u2 (.bus(i2));
  wrap w1 ();
  wrap w2 ();
  defparam w2.l.W = 5;
endmodule
)";
  struct Case {
    std::string_view instance;
    std::string_view sharesBodyOf; // empty: keeps its own body
  };
  const Case cases[] = {
      {"a", ""}, {"b", "a"}, {"c", ""},  {"d", "c"}, {"e", ""},
      {"f", ""}, {"u1", ""}, {"u2", ""}, {"w1", ""}, {"w2", ""},
  };
  // The second pass turns sharing off and expects null for the whole table, so the matches in the
  // first pass are shown to come from the cache.
  for (bool caching : {true, false}) {
    // The design is built by hand here because elaborate() takes no options and this test has to
    // set a compilation flag.
    Design d;
    CompilationOptions options;
    if (!caching)
      options.flags = CompilationFlags::DisableInstanceCaching;
    d.comp = std::make_unique<Compilation>(Bag(options));
    d.comp->addSyntaxTree(syntax::SyntaxTree::fromText(source));
    d.diagnostics = d.comp->getAllDiagnostics();
    ASSERT_TRUE(d.diagnostics.empty()) << d.first();
    const Scope &body = d.top().body;
    for (const Case &c : cases) {
      auto &instance = member<InstanceSymbol>(body, c.instance);
      const InstanceBodySymbol *expected =
          c.sharesBodyOf.empty() || !caching
              ? nullptr
              : &member<InstanceSymbol>(body, c.sharesBodyOf).body;
      EXPECT_EQ(instance.getCanonicalBody(), expected)
          << c.instance << (caching ? "" : " without caching");
    }
  }
}

} // namespace

#include "slang/ast/ASTVisitor.h"

namespace {

TEST(DesignStructureTest, VisitorReachesSpecifyItemsAndDelayCorners) {
  Design d = elaborate(R"(
module gate_cell (output Y, input A, B);
  localparam int L = 1, T = 2, H = 3;
  specify
    if (B) (A => Y) = (L:T:H);
    $hold(posedge A, B, 1);
  endspecify
  and #(L:T:H) g (Y, A, B);
endmodule
)");
  ASSERT_TRUE(d.diagnostics.empty()) << d.first();
  // The visitor records the names that expressions refer to, in visiting order. The Expressions
  // flag is what makes it descend from symbols into their expressions.
  struct Names : ASTVisitor<Names, VisitFlags::Expressions> {
    std::vector<std::string> seen;
    void handle(const NamedValueExpression &expr) {
      seen.push_back(std::string(expr.symbol.name));
    }
  } names;
  d.comp->getRoot().visit(names);
  // Path: condition, input, output, three corners; check: two terminals;
  // gate: three corners, output, two inputs.
  const std::vector<std::string> expected = {"B", "A", "Y", "L", "T", "H", "A",
                                             "B", "Y", "A", "B", "L", "T", "H"};
  // Order matters in this comparison. The path gives B, A, Y, L, T, H and the check gives A, B.
  // For the gate the terminals Y, A, B come before the delay corners L, T, H. Literals, such as
  // the limit 1 in the check, add no names.
  EXPECT_EQ(names.seen, expected);
}

} // namespace

namespace {

TEST(DesignStructureTest, PackageExportsChainImports) {
  Design d = elaborate(R"(
package base;
  localparam int A = 1, B = 2, C = 3;
endpackage
package named;
  import base::A;
  export base::A;
endpackage
package whole;
  import base::*;
  export base::*;
endpackage
package every;
  import base::*;
  export *::*;
endpackage
package silent;
  import base::*;
endpackage
module top;
  localparam int X = named::A + whole::B + every::C;
endmodule
)");
  ASSERT_TRUE(d.diagnostics.empty()) << d.first();
  // The sum takes one constant through each form of export: 1 by name, 2 by a package wildcard and
  // 3 by *::*, giving 6. A lookup that reached the wrong constant would change the result.
  EXPECT_EQ(intValue(member<ParameterSymbol>(d.top().body, "X").getValue()), 6);

  struct Case {
    std::string_view use;
    bool found;
  };
  const Case cases[] = {
      {"named::B", false},  // only A is exported
      {"silent::A", false}, // imports are not passed on without export
      {"every::A", true},
  };
  for (const Case &c : cases) {
    std::string source = R"(
package base; localparam int A = 1, B = 2; endpackage
package named; import base::A; export base::A; endpackage
package silent; import base::*; endpackage
package every; import base::*; export *::*; endpackage
module top; localparam int X = )" +
                         std::string(c.use) + ";\nendmodule\n";
    Design cased = elaborate(source);
    // Success is judged by an empty diagnostic list, so a name that is found must also cause no
    // other complaint.
    EXPECT_EQ(cased.diagnostics.empty(), c.found)
        << c.use << "\nfirst: " << cased.first();
  }
}

// The packages a and b import and export each other, so looking for a name that neither has could
// go round without end. The search has to stop with an error of its own.
TEST(DesignStructureTest, PackageExportRingsEndInAnError) {
  Design d = elaborate(R"(
package a; import b::*; export *::*; endpackage
package b; import a::*; export *::*; endpackage
module top; localparam int X = a::missing; endmodule
)");
  EXPECT_TRUE(d.has(diag::PackageExportTooDeep)) << d.first();
}

TEST(DesignStructureTest, NetAliases) {
  struct Case {
    std::string_view alias;
    std::optional<DiagCode> expected;
  };
  // Widths must agree across the whole alias: {w2a, w2b} is 2 + 2 = 4 bits like w4, and w4[3:2] is
  // 2 bits like w2a. The last case has matching widths but names the variable v4, which is not a
  // net.
  const Case cases[] = {
      {"alias w4 = {w2a, w2b};", std::nullopt},
      {"alias w2a = w4[3:2] = w2b;", std::nullopt},
      {"alias w4 = w2a;", diag::NetAliasWidthMismatch},
      {"alias w4 = v4;", diag::NetAliasNotNet},
  };
  for (const Case &c : cases) {
    std::string source = "module top;\n  wire [3:0] w4; wire [1:0] w2a, w2b;\n"
                         "  logic [3:0] v4;\n  " +
                         std::string(c.alias) + "\nendmodule\n";
    Design d = elaborate(source);
    // An empty optional marks a valid alias, which must report nothing and then leave a symbol to
    // inspect.
    if (c.expected) {
      EXPECT_TRUE(d.has(*c.expected)) << c.alias << "\nfirst: " << d.first();
      continue;
    }
    EXPECT_TRUE(d.diagnostics.empty()) << c.alias << "\nfirst: " << d.first();
    const NetAliasSymbol *alias = nullptr;
    for (const Symbol &s : d.top().body.members())
      if (auto *a = s.as_if<NetAliasSymbol>())
        alias = a;
    ASSERT_NE(alias, nullptr) << c.alias;
    // The lower bound covers both valid cases, one with two references and one with three.
    EXPECT_GE(alias->getNetReferences().size(), 2u) << c.alias;
  }
}

} // namespace

namespace {

TEST(DesignStructureTest, CheckersAreDeclaredAndInstantiated) {
  // The checker is declared but not instantiated, which must still leave its symbol in the
  // compilation unit.
  Design declared = elaborate(R"(
checker req_ack (logic req, ack);
endchecker
module top; endmodule
)");
  ASSERT_TRUE(declared.diagnostics.empty()) << declared.first();
  const CheckerSymbol *checker = nullptr;
  for (const CompilationUnitSymbol *unit :
       declared.comp->getRoot().compilationUnits)
    if (auto *c = unit->find<CheckerSymbol>("req_ack"))
      checker = c;
  ASSERT_NE(checker, nullptr);

  // Each instance has a body of its own whose input formals stand for the
  // actuals, converted to the formal's type, and whose outputs drive theirs.
  Design instantiated = elaborate(R"(
checker req_ack (logic req, ack, output int seen = 0);
  always_comb seen = req + ack;
endchecker
module top; logic r, a; int n; req_ack c (r, a, n); req_ack d (.req(a), .ack(r)); endmodule
)");
  ASSERT_TRUE(instantiated.diagnostics.empty()) << instantiated.first();
  auto *c = instantiated.top().body.find<CheckerInstanceSymbol>("c");
  ASSERT_NE(c, nullptr);
  // The body and the checker declaration must point to the same syntax node, which ties the
  // instance to its declaration.
  EXPECT_EQ(
      &c->checker.getSyntax()->as<slang::syntax::CheckerDeclarationSyntax>(),
      c->body.getSyntax());
  // Connections follow the order of the formals: req, ack, seen. Inputs are assertion ports, while
  // the output is a real variable of the body.
  auto connections = c->getPortConnections();
  ASSERT_EQ(connections.size(), 3u);
  EXPECT_EQ(connections[0].formal.kind, SymbolKind::AssertionPort);
  ASSERT_NE(connections[0].expr, nullptr);
  EXPECT_EQ(connections[0].expr->type->toString(), "logic");
  EXPECT_EQ(connections[2].formal.kind, SymbolKind::Variable);
  ASSERT_NE(connections[2].expr, nullptr);
  EXPECT_EQ(connections[2].expr->kind, ExpressionKind::NamedValue);
  // The links upward are checked as well: the body knows its instance and counts as its own
  // containing instance, and the path is built from the names of top and c.
  EXPECT_EQ(c->body.getParentInstance(), c);
  EXPECT_EQ(c->body.getContainingInstance(), &c->body);
  EXPECT_EQ(c->getHierarchicalPath(), "top.c");

  // This instance connects by name and swaps r and a, so formals are matched by name and not by
  // position. The missing output still has an entry at index 2.
  auto *d = instantiated.top().body.find<CheckerInstanceSymbol>("d");
  ASSERT_NE(d, nullptr);
  // The output is left open: its connection has no actual.
  EXPECT_EQ(d->getPortConnections()[2].expr, nullptr);
  // The two instances have different actuals and must not end up with one body between them.
  EXPECT_NE(&d->body, &c->body);
}

} // namespace
