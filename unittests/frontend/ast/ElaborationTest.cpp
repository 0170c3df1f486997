//===- ElaborationTest.cpp - Designs elaborated from source text ----------===//

#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/Lookup.h"
#include "slang/syntax/SyntaxTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace slang;
using namespace slang::ast;

namespace {

struct Design {
  std::unique_ptr<Compilation> comp;
  Diagnostics diagnostics;

  const RootSymbol &root() { return comp->getRoot(); }
  const InstanceSymbol &top(size_t index = 0) {
    return *root().topInstances[index];
  }

  std::vector<DiagCode> codes() const {
    std::vector<DiagCode> result;
    for (const Diagnostic &d : diagnostics)
      result.push_back(d.code);
    return result;
  }
};

Design elaborate(std::string_view text,
                 CompilationOptions options = CompilationOptions()) {
  Design design;
  design.comp = std::make_unique<Compilation>(Bag(options));
  design.comp->addSyntaxTree(syntax::SyntaxTree::fromText(text));
  design.diagnostics = design.comp->getAllDiagnostics();
  return design;
}

template <typename T>
const T &member(const Scope &scope, std::string_view name) {
  const T *symbol = scope.find<T>(name);
  EXPECT_NE(symbol, nullptr) << name;
  return *symbol;
}

std::string valueText(const ConstantValue &value) {
  return value.isInteger()
             ? value.integer().toString(LiteralBase::Decimal, true)
             : value.toString();
}

TEST(ElaborationTest, HierarchyWithParametersAndPorts) {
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
  EXPECT_EQ(&u1.getDefinition(), &u2.getDefinition());
  EXPECT_NE(&u1.body, &u2.body);

  struct ParamCase {
    const InstanceSymbol *instance;
    const char *name, *value, *type;
  };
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
  EXPECT_EQ(a.internalSymbol->kind, SymbolKind::Net);
  EXPECT_EQ(y.internalSymbol->kind, SymbolKind::Variable);
  EXPECT_EQ(u1.body.find("a"), a.internalSymbol);

  auto connections = u1.getPortConnections();
  ASSERT_EQ(connections.size(), 2u);
  ASSERT_NE(connections[0]->getExpression(), nullptr);
  EXPECT_EQ(connections[0]->getExpression()->kind, ExpressionKind::NamedValue);
  ASSERT_NE(connections[1]->getExpression(), nullptr);
  EXPECT_EQ(connections[1]->getExpression()->kind, ExpressionKind::Assignment);
  for (const PortConnection *conn : u2.getPortConnections())
    EXPECT_EQ(conn->getExpression(), nullptr);

  auto &assign = *u1.body.membersOfType<ContinuousAssignSymbol>().begin();
  ASSERT_NE(assign.getAssignment(), nullptr);
  EXPECT_EQ(assign.getAssignment()->kind, ExpressionKind::Assignment);
}

TEST(ElaborationTest, TopSelection) {
  struct Case {
    const char *text;
    std::vector<std::string> tops;
    std::vector<std::string> expected;
    std::vector<DiagCode> diagnostics;
  };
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
    EXPECT_EQ(names, c.expected);
    EXPECT_EQ(d.codes(), c.diagnostics);
  }

  // A design without tops is fine when only linting.
  CompilationOptions lint;
  lint.flags = CompilationFlags::LintMode;
  Design quiet =
      elaborate("module a; b u(); endmodule module b; a u(); endmodule", lint);
  EXPECT_TRUE(quiet.diagnostics.empty());
  EXPECT_EQ(getDefaultOptionName(diag::NoTopModules), "missing-top");
}

TEST(ElaborationTest, RecursiveInstantiationStopsAtTheDepthLimit) {
  CompilationOptions options;
  options.topModules = {"r"};
  options.maxInstanceDepth = 16;
  Design d = elaborate("module r; r inner(); endmodule", options);
  EXPECT_EQ(d.codes(), std::vector<DiagCode>{diag::MaxInstanceDepthExceeded});
}

TEST(ElaborationTest, UnknownModules) {
  const char *text = "module top; missing u(); endmodule";
  Design strict = elaborate(text);
  EXPECT_EQ(strict.codes(), std::vector<DiagCode>{diag::UnknownModule});

  CompilationOptions options;
  options.flags = CompilationFlags::IgnoreUnknownModules;
  Design lenient = elaborate(text, options);
  EXPECT_TRUE(lenient.diagnostics.empty());
  auto &placeholder = member<UninstantiatedDefSymbol>(lenient.top().body, "u");
  EXPECT_EQ(placeholder.definitionName, "missing");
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
    auto *value = body.find<ValueSymbol>(c.name);
    ASSERT_NE(value, nullptr) << c.name;
    EXPECT_EQ(value->getType().toString(), c.type) << c.name;
  }
  EXPECT_EQ(member<NetSymbol>(body, "t").netType.netKind, NetKind::Tri1);
  EXPECT_EQ(member<ValueSymbol>(body, "st").getType().getBitWidth(), 5u);

  struct EnumCase {
    const char *name, *value;
  };
  for (auto [name, value] : {EnumCase{"A", "32'sd0"}, EnumCase{"B", "32'sd5"},
                             EnumCase{"C", "32'sd6"}}) {
    // Enumerands are visible in the enclosing scope through lookup.
    const Symbol *found = Lookup::unqualified(body, name);
    ASSERT_NE(found, nullptr) << name;
    auto &enumerand = found->as<EnumValueSymbol>();
    EXPECT_EQ(valueText(enumerand.getValue()), value) << name;
    EXPECT_EQ(enumerand.getType().getCanonicalType().kind,
              SymbolKind::EnumType);
  }
}

TEST(ElaborationTest, DeclarationErrors) {
  struct Case {
    const char *body;
    DiagCode code;
  };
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
    EXPECT_EQ(codes.front(), c.code);
  }

  CompilationOptions options;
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
  EXPECT_FALSE(big.isUninstantiated);
  EXPECT_TRUE(little.isUninstantiated);
  EXPECT_EQ(big.constructIndex, 1u);

  auto &loop = member<GenerateBlockArraySymbol>(body, "g");
  ASSERT_EQ(loop.entries.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const GenerateBlockSymbol &entry = *loop.entries[i];
    ASSERT_NE(entry.arrayIndex, nullptr);
    EXPECT_EQ(entry.arrayIndex->toString(128, false), std::to_string(i));
    auto &w = member<NetSymbol>(entry, "w");
    EXPECT_EQ(w.getType().getBitWidth(), i + 1);
  }
  EXPECT_EQ(member<NetSymbol>(*loop.entries[1], "w").getHierarchicalPath(),
            "top.g[1].w");

  const GenerateBlockSymbol *unnamed = nullptr;
  for (const GenerateBlockSymbol &block :
       body.membersOfType<GenerateBlockSymbol>())
    if (block.name.empty())
      unnamed = &block;
  ASSERT_NE(unnamed, nullptr);
  EXPECT_EQ(unnamed->getExternalName(), "genblk3");
  EXPECT_NE(unnamed->find("unnamed"), nullptr);
}

TEST(ElaborationTest, EndlessGenerateLoopIsCutOff) {
  CompilationOptions options;
  options.maxGenerateSteps = 50;
  Design d = elaborate(
      "module top; for (genvar i = 0; i >= 0; i = i) begin end endmodule",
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
  EXPECT_EQ(member<ValueSymbol>(d.top().body, "v").getType().getBitWidth(), 3u);
  EXPECT_EQ(member<ValueSymbol>(d.top().body, "w").getType().getBitWidth(), 4u);
  const PackageSymbol *pkg = d.comp->getPackage("p");
  ASSERT_NE(pkg, nullptr);
  EXPECT_EQ(pkg->getParentScope(), d.root().compilationUnits[0]);

  Design duplicate = elaborate("module m; endmodule module m; endmodule");
  EXPECT_EQ(duplicate.codes(),
            std::vector<DiagCode>{diag::DuplicateDefinition});
}

} // namespace
