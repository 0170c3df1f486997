//===- CovergroupTest.cpp - Covergroup declarations and instances ---------===//

#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/syntax/SyntaxTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace slang;
using namespace slang::ast;

namespace {

// Checks how covergroup declarations, their instances and their errors come out of elaboration.
// Source snippets are wrapped in a small module, elaborated once, and kept together with the
// diagnostics that produced. The tests first look at the diagnostics and then walk from the module
// body to the symbol or initializer they care about. The compilation is held by the returned
// object and owns the symbols, so references taken from the body are good only as long as that
// object lives.
struct Design {
  std::unique_ptr<Compilation> comp;
  Diagnostics diagnostics;

  const InstanceBodySymbol &body() {
    return comp->getRoot().topInstances[0]->body;
  }
};

// Pastes the snippet into a module that declares clk, a and b, so snippets can use those ports
// without declaring them. Asking for the diagnostics drives elaboration of the whole design, which
// is why it happens here, before a test inspects symbols.
Design elaborate(const std::string &members) {
  Design design;
  design.comp = std::make_unique<Compilation>();
  design.comp->addSyntaxTree(syntax::SyntaxTree::fromText(
      "module top(input logic clk, input logic [3:0] a, b); " + members +
      " endmodule"));
  design.diagnostics = design.comp->getAllDiagnostics();
  return design;
}

// Writes each member as kind, colon, name in declaration order, so one vector comparison covers
// kind, name, count and order. A member without a name ends in the colon, as in "Coverpoint:".
std::vector<std::string> memberNames(const Scope &scope) {
  std::vector<std::string> names;
  for (const Symbol &member : scope.members())
    names.push_back(std::string(toString(member.kind)) + ":" +
                    std::string(member.name));
  return names;
}

// Shared by the tests that need a full covergroup. The adjacent literals join into one string, and
// the space after endgroup keeps it apart from the instance code that tests append.
const char *const covergroup =
    "covergroup cg_t(int lim) @(posedge clk);"
    "  option.per_instance = 1;"
    "  cp_a: coverpoint a iff (b != 0) {"
    "    bins lo = {[0:3]}; bins hi[] = {[4:15]};"
    "    ignore_bins z = {7}; illegal_bins w = default;"
    "    bins t = (1 => 2 => 3); }"
    "  coverpoint b;"
    "  coverpoint a + b;"
    "  x: cross cp_a, b { bins c = binsof(cp_a) intersect {1}; }"
    "endgroup ";

TEST(CovergroupTest, DeclarationBuildsTypeBodyPointsCrossesAndBins) {
  Design d = elaborate(covergroup);
  ASSERT_TRUE(d.diagnostics.empty()) << d.diagnostics.size();
  const Symbol *found = d.body().find("cg_t");
  ASSERT_NE(found, nullptr);
  ASSERT_EQ(found->kind, SymbolKind::CovergroupType);
  const auto &type = found->as<CovergroupType>();
  EXPECT_TRUE(type.isCovergroup());
  EXPECT_EQ(type.toString(), "cg_t");

  ASSERT_EQ(
      memberNames(type),
      (std::vector<std::string>{"CovergroupBody:cg_t", "FormalArgument:lim"}));
  // The comparison above has already shown that the first member is the body, so taking begin()
  // and casting is valid here.
  const auto &body = type.members().begin()->as<CovergroupBodySymbol>();
  // An unlabelled coverpoint of a plain variable takes its name; one of
  // another expression has none.
  EXPECT_EQ(memberNames(body),
            (std::vector<std::string>{"Coverpoint:cp_a", "Coverpoint:b",
                                      "Coverpoint:", "CoverCross:x"}));
  const auto *point = body.find<CoverpointSymbol>("cp_a");
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(memberNames(*point),
            (std::vector<std::string>{"CoverageBin:lo", "CoverageBin:hi",
                                      "CoverageBin:z", "CoverageBin:w",
                                      "CoverageBin:t"}));
  const auto *cross = body.find<CoverCrossSymbol>("x");
  ASSERT_NE(cross, nullptr);
  ASSERT_EQ(memberNames(*cross), (std::vector<std::string>{"CoverCrossBody:"}));
  // The types of the functions that compute cross bins come first.
  EXPECT_EQ(
      memberNames(cross->members().begin()->as<CoverCrossBodySymbol>()),
      (std::vector<std::string>{"TypeAlias:CrossValType",
                                "TypeAlias:CrossQueueType", "CoverageBin:c"}));
}

TEST(CovergroupTest, InstancesAndBuiltInMethods) {
  // A null type marks a case whose call is a statement: there is no variable r to look up, and the
  // loop stops after checking cg itself.
  struct Case {
    const char *code, *type;
  };
  const Case cases[] = {
      {"cg_t cg = new(3); real r = cg.get_coverage();", "real"},
      {"cg_t cg = new(3); real r = cg.get_inst_coverage();", "real"},
      {"cg_t cg = new(1); initial cg.sample();", nullptr},
      {"cg_t cg = new(1); initial begin cg.start(); cg.stop(); end", nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.code);
    Design d = elaborate(std::string(covergroup) + c.code);
    EXPECT_TRUE(d.diagnostics.empty()) << d.diagnostics.size();
    const auto *var = d.body().find<VariableSymbol>("cg");
    ASSERT_NE(var, nullptr);
    EXPECT_TRUE(var->getType().isCovergroup());
    const Expression *init = var->getInitializer();
    ASSERT_NE(init, nullptr);
    EXPECT_EQ(init->kind, ExpressionKind::NewCovergroup);
    if (!c.type)
      continue;
    const auto *r = d.body().find<VariableSymbol>("r");
    ASSERT_NE(r, nullptr);
    const Expression *call = r->getInitializer();
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->kind, ExpressionKind::Call);
    EXPECT_EQ(call->type->toString(), c.type);
  }
}

TEST(CovergroupTest, NewArgumentsCount) {
  Design d = elaborate(std::string(covergroup) + "cg_t cg = new(3);");
  ASSERT_TRUE(d.diagnostics.empty());
  const auto &init = d.body()
                         .find<VariableSymbol>("cg")
                         ->getInitializer()
                         ->as<NewCovergroupExpression>();
  // The argument count is asserted before element 0 is read. The literal 3 is bound to the formal
  // lim, hence the type int.
  ASSERT_EQ(init.arguments().size(), 1u);
  EXPECT_EQ(init.arguments()[0]->type->toString(), "int");
}

TEST(CovergroupTest, Errors) {
  struct Case {
    const char *code;
    DiagCode expected;
  };
  const Case cases[] = {
      {"cg_t cg = new(1, 2);", diag::CovergroupTooManyArguments},
      {"cg_t cg = new(.lim(1));", diag::CovergroupNewArgument},
      {"cg_t cg = new(3); initial cg.frob();", diag::UnknownMethod},
      {"cg_t cg = new(3); initial cg.start(1);", diag::TooManyArguments},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.code);
    Design d = elaborate(std::string(covergroup) + c.code);
    ASSERT_FALSE(d.diagnostics.empty());
    // Compares the first diagnostic, so the expected error has to be reported ahead of others that
    // may follow from the same mistake.
    EXPECT_EQ(d.diagnostics[0].code, c.expected);
  }
}

// Looks at the expression a coverpoint samples and at its optional iff guard. The types come from
// the operands: a and b are both four bits wide, so a + b is logic[3:0], while s keeps the
// bit[2:0] given in the sample prototype.
TEST(CovergroupTest, CoverpointExpressions) {
  struct Case {
    const char *members, *point, *type;
    bool hasIff;
  };
  const Case cases[] = {
      // An unlabelled coverpoint named `b` still samples the port `b`.
      {"coverpoint b iff (a != 0);", "b", "logic[3:0]", true},
      {"c: coverpoint a + b;", "c", "logic[3:0]", false},
      // The covergroup's and `sample`'s formal arguments are visible.
      {"c: coverpoint lim;", "c", "int", false},
      {"c: coverpoint s iff (lim > 1);", "c", "bit[2:0]", true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.members);
    Design d = elaborate(
        std::string("covergroup g(int lim) with function sample(bit [2:0] "
                    "s); ") +
        c.members + " endgroup");
    ASSERT_TRUE(d.diagnostics.empty()) << d.diagnostics.size();
    const auto &type = d.body().find("g")->as<CovergroupType>();
    const auto &body = type.members().begin()->as<CovergroupBodySymbol>();
    const auto *point = body.find<CoverpointSymbol>(c.point);
    ASSERT_NE(point, nullptr);
    const Expression *expr = point->getCoverageExpr();
    ASSERT_NE(expr, nullptr);
    EXPECT_EQ(expr->type->toString(), c.type);
    // Turns the pointer into a yes or no, so a guard that appears without an iff clause fails just
    // as a lost one does.
    EXPECT_EQ(point->getIffExpr() != nullptr, c.hasIff);
  }
}

TEST(CovergroupTest, CoverpointErrors) {
  struct Case {
    const char *members;
    DiagCode expected;
  };
  const Case cases[] = {
      {"coverpoint nope;", diag::UndeclaredIdentifier},
      {"coverpoint a iff (nope);", diag::UndeclaredIdentifier},
      {"coverpoint r;", diag::CoverpointNotIntegral},
      {"coverpoint str;", diag::CoverpointNotIntegral},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.members);
    // Declares r and str before the covergroup, so the last two cases name variables that exist
    // and fail on their type instead of on lookup.
    Design d = elaborate(std::string("real r; string str; covergroup g; ") +
                         c.members + " endgroup");
    // Exactly one diagnostic is wanted: a bad coverpoint must not set off follow-on errors.
    ASSERT_EQ(d.diagnostics.size(), 1u);
    EXPECT_EQ(d.diagnostics[0].code, c.expected);
  }
}

// Inside a class, cg names both the covergroup and the property that holds it. The constructor
// assigns new() to it and hit() calls sample through it, so elaborating without diagnostics shows
// that both uses resolve.
TEST(CovergroupTest, EmbeddedInClassIsPropertyOfItsOwnType) {
  Design d =
      elaborate("class C; bit [1:0] p;"
                "  covergroup cg with function sample(bit [1:0] port);"
                "    coverpoint port; endgroup"
                "  function new; cg = new(); endfunction"
                "  function void hit(bit [1:0] v); cg.sample(v); endfunction "
                "endclass");
  ASSERT_TRUE(d.diagnostics.empty()) << d.diagnostics.size();
  const auto *cls = d.body().find<ClassType>("C");
  ASSERT_NE(cls, nullptr);
  const auto *property = cls->find<ClassPropertySymbol>("cg");
  ASSERT_NE(property, nullptr);
  const Type &type = property->getType();
  ASSERT_EQ(type.kind, SymbolKind::CovergroupType);
  // The covergroup has no arguments of its own, so the one formal listed is port, taken from the
  // sample prototype.
  EXPECT_EQ(
      memberNames(type.as<CovergroupType>()),
      (std::vector<std::string>{"CovergroupBody:cg", "FormalArgument:port"}));
}

} // namespace
