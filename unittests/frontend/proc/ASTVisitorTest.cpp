//===- ASTVisitorTest.cpp - Default walk of the elaborated design ---------===//

#include "ProcTestSupport.h"

#include "slang/ast/ASTVisitor.h"

#include <gtest/gtest.h>

using namespace slang;
using namespace slang::ast;
using namespace slang::ast::testing;

namespace {

constexpr std::string_view design = R"(
module leaf(input logic a);
  logic l;
  initial l = a;
endmodule
module top;
  logic x, y;
  int n = 3;
  function int f(int p, int d = 7);
    int t = p;
    return t + d;
  endfunction
  leaf u1(.a(x));
  always @(posedge x iff y) begin
    y <= #1 x;
    if (x) n = f(n);
  end
  assign y = x & n[0];
endmodule
)";

/// Records the names read and the kinds met, in visiting order.
template <VisitFlags Flags>
struct Recorder : public ASTVisitor<Recorder<Flags>, Flags> {
  std::vector<std::string> events;

  void handle(const NamedValueExpression &expr) {
    events.push_back(std::string(expr.symbol.name));
  }
  void handle(const CallExpression &call) {
    events.push_back("call " + std::string(call.getSubroutineName()));
    this->visitDefault(call);
  }
  void handle(const SignalEventControl &event) {
    events.push_back("@" + std::string(toString(event.edge)));
    this->visitDefault(event);
  }
  void handle(const ProceduralBlockSymbol &block) {
    events.push_back(std::string(toString(block.procedureKind)));
    this->visitDefault(block);
  }
  void handle(const SubroutineSymbol &subroutine) {
    events.push_back("sub " + std::string(subroutine.name));
    this->visitDefault(subroutine);
  }
  void handle(const InstanceSymbol &instance) {
    events.push_back("inst " + std::string(instance.name));
    this->visitDefault(instance);
  }
  void handle(const FormalArgumentSymbol &arg) {
    events.push_back("arg " + std::string(arg.name));
    this->visitDefault(arg);
  }
  void handle(const IntegerLiteral &literal) {
    events.push_back(std::to_string(literal.getValue().as<int>().value_or(-1)));
  }
};

std::string join(const std::vector<std::string> &items) {
  std::string out;
  for (const std::string &item : items)
    out += (out.empty() ? "" : " ") + item;
  return out;
}

TEST(ASTVisitorTest, WalksStatementsAndExpressionsInSourceOrder) {
  Design d = elaborate(design);
  EXPECT_EQ(d.codes(), "");
  Recorder<VisitFlags::Statements | VisitFlags::Expressions> recorder;
  d.comp->getRoot().visit(recorder);
  EXPECT_EQ(join(recorder.events),
            // The variable initializer, then the subroutine: body first
            // (the local's declaration runs its initializer), then its
            // members with the default value and the local's initializer.
            "inst top 3 sub f p t d arg p arg d 7 p "
            // The instance: its port connection, then its body.
            "inst u1 x Initial l a "
            // The procedure: the event with its condition, then the body;
            // an assignment's target comes before its timing and value; a
            // call's arguments include the defaults filled in.
            "Always @PosEdge x y y 1 x x n call f n 7 "
            // The continuous assignment.
            "y x n 0");
}

TEST(ASTVisitorTest, StatementsWithoutExpressions) {
  Design d = elaborate(design);
  Recorder<VisitFlags::Statements> recorder;
  d.comp->getRoot().visit(recorder);
  EXPECT_EQ(join(recorder.events),
            "inst top sub f arg p arg d inst u1 Initial Always @PosEdge");
}

TEST(ASTVisitorTest, SymbolsOnly) {
  Design d = elaborate(design);
  Recorder<VisitFlags::None> recorder;
  d.comp->getRoot().visit(recorder);
  EXPECT_EQ(join(recorder.events),
            "inst top sub f arg p arg d inst u1 Initial Always");
}

} // namespace
