//===- ASTVisitorTest.cpp - The generic walk over a design ----------------===//

#include "slang/ast/ASTVisitor.h"
#include "slang/ast/Compilation.h"
#include "slang/syntax/SyntaxTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace slang;
using namespace slang::ast;

namespace {

/// Records the names read or written and the instances entered, in order.
template <VisitFlags Flags>
struct Recorder : ASTVisitor<Recorder<Flags>, Flags> {
  std::vector<std::string> events;

  // A named value has no operands to descend into, so there is no call to visitDefault.
  void handle(const NamedValueExpression &expr) {
    events.push_back(std::string(expr.symbol.name));
  }
  // The name is pushed before the children are walked. Port connections therefore appear between
  // `enter u1` and `body leaf`.
  void handle(const InstanceSymbol &instance) {
    events.push_back("enter " + std::string(instance.name));
    // A handler replaces the default walk, so without this call nothing below the instance would
    // be seen. `this->` is required because the base class depends on the template parameter.
    this->visitDefault(instance);
  }
  void handle(const InstanceBodySymbol &body) {
    events.push_back("body " + std::string(body.name));
    this->visitDefault(body);
  }
};

// `u1` and `u2` instantiate the same module with the same parameters, which lets `u2` use the body
// of `u1` as its canonical one.
const char *design = R"(
module leaf (input logic a, output logic y);
  assign y = ~a;
endmodule
module top;
  logic p, q, r;
  leaf u1 (.a(p), .y(q));
  leaf u2 (.a(q), .y(r));
  logic [1:0] init = {p, q};
endmodule
)";

TEST(ASTVisitorTest, WalksMembersAndExpressionsInOrder) {
  Compilation comp;
  comp.addSyntaxTree(syntax::SyntaxTree::fromText(design));
  ASSERT_TRUE(comp.getAllDiagnostics().empty());

  Recorder<VisitFlags::Expressions> withExpressions;
  comp.getRoot().visit(withExpressions);
  // In each leaf body `y` comes before `a`, since the left side of `assign y = ~a` is walked
  // first.
  const std::vector<std::string> expected = {
      "enter top", "body top",                             // the top instance
      "enter u1",  "p",        "q", "body leaf", "y", "a", // u1
      "enter u2",  "q",        "r", "body leaf", "y", "a", // u2
      "p",         "q"}; // init's concatenation
  EXPECT_EQ(withExpressions.events, expected);

  // Without the expression flag only the symbols are walked.
  Recorder<VisitFlags::None> symbolsOnly;
  comp.getRoot().visit(symbolsOnly);
  EXPECT_EQ(symbolsOnly.events,
            (std::vector<std::string>{"enter top", "body top", "enter u1",
                                      "body leaf", "enter u2", "body leaf"}));
}

TEST(ASTVisitorTest, CanonicalBodiesAreFollowedOnRequest) {
  Compilation comp;
  comp.addSyntaxTree(syntax::SyntaxTree::fromText(design));
  const RootSymbol &root = comp.getRoot();
  auto &u1 = *root.topInstances[0]->body.find<InstanceSymbol>("u1");
  auto &u2 = *root.topInstances[0]->body.find<InstanceSymbol>("u2");
  // Checked first, because the expectations on the collected bodies rest on `u2` having a
  // canonical body.
  ASSERT_EQ(u2.getCanonicalBody(), &u1.body);

  // With this flag the walk enters the canonical body in place of the instance's own one.
  struct BodyCollector
      : ASTVisitor<BodyCollector, VisitFlags::CanonicalInstances> {
    std::vector<const InstanceBodySymbol *> bodies;
    void handle(const InstanceBodySymbol &body) {
      bodies.push_back(&body);
      visitDefault(body);
    }
  } collector;
  root.visit(collector);
  // The three bodies are those of `top`, `u1` and `u2`. The last is reported as `u1.body`, so that
  // body appears twice.
  ASSERT_EQ(collector.bodies.size(), 3u);
  EXPECT_EQ(collector.bodies[1], &u1.body);
  EXPECT_EQ(collector.bodies[2], &u1.body);
}

TEST(ASTVisitorTest, BadExpressionsAreSkippedUnlessAsked) {
  Compilation comp;
  comp.addSyntaxTree(syntax::SyntaxTree::fromText(
      "module top; logic a; logic [3:0] v = a & 1.5; endmodule"));
  // The result is not checked, since `a & 1.5` is meant to fail: a bitwise operator does not
  // accept a real operand.
  comp.getAllDiagnostics();

  // A shared base gives both visitors the same counter, while their flags differ.
  struct Counter {
    unsigned named = 0;
  };
  struct Skipping : ASTVisitor<Skipping, VisitFlags::Expressions>, Counter {
    void handle(const NamedValueExpression &) { ++named; }
  } skipping;
  struct Entering : ASTVisitor<Entering, VisitFlags::Expressions |
                                             VisitFlags::BadExpressions>,
                    Counter {
    void handle(const NamedValueExpression &) { ++named; }
  } entering;
  comp.getRoot().visit(skipping);
  comp.getRoot().visit(entering);
  // The only name, `a`, sits inside the invalid expression. It is reached once if bad expressions
  // are entered and not at all otherwise.
  EXPECT_EQ(skipping.named, 0u);
  EXPECT_EQ(entering.named, 1u);
}

} // namespace
