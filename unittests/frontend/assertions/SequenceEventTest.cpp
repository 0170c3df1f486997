//===- SequenceEventTest.cpp - Sequences as events and their methods -----===//

#include "AssertionTestSupport.h"

#include "slang/ast/ASTVisitor.h"
#include "slang/ast/SystemSubroutine.h"

#include <gtest/gtest.h>

using namespace slang;
using namespace slang::ast;
using namespace slang::ast::testing;

namespace {

/// The calls of built-in methods and the event controls of a design.
struct Uses
    : ASTVisitor<Uses, VisitFlags::Statements | VisitFlags::Expressions> {
  // Both vectors point into the visited AST, so the design must outlive this object.
  std::vector<const CallExpression *> methods;
  std::vector<const SignalEventControl *> events;

  void handle(const CallExpression &call) {
    // A built-in method such as `s.triggered` appears as a system call with its receiver as the
    // first argument. Calls of user functions are not recorded.
    if (call.isSystemCall())
      methods.push_back(&call);
    // Walks on into the arguments, so a method call nested in another call is recorded after the
    // outer one.
    visitDefault(call);
  }
  void handle(const SignalEventControl &event) {
    events.push_back(&event);
    visitDefault(event);
  }
};

/// "<sequence name> <method or event>" for each use, in order.
std::vector<std::string> describe(const Uses &uses) {
  // Methods are listed before events. That is why `t event sequence` ends the expected list
  // although `@(t)` stands before `t.ended` in the source.
  std::vector<std::string> out;
  for (const CallExpression *call : uses.methods) {
    // std::get throws if the call holds a user subroutine. `Uses` stores only system calls, which
    // keeps this valid.
    auto &info = std::get<CallExpression::SystemCallInfo>(call->subroutine);
    // Null when the call has no arguments or its first one is not a sequence or property instance.
    // Such calls are left out.
    auto *instance =
        call->arguments().empty()
            ? nullptr
            : call->arguments()[0]->as_if<AssertionInstanceExpression>();
    if (!instance)
      continue;
    out.push_back(std::string(instance->symbol.name) + " " +
                  std::string(toString(info.subroutine->knownNameId)) + " " +
                  std::string(call->type->toString()));
  }
  // A clock event such as `@(posedge clk)` has a plain signal as its expression and yields no
  // line.
  for (const SignalEventControl *event : uses.events)
    if (auto *instance = event->expr.as_if<AssertionInstanceExpression>())
      out.push_back(std::string(instance->symbol.name) + " event " +
                    (instance->type->isSequenceType() ? "sequence" : "?"));
  return out;
}

TEST(SequenceEvents, MethodsAndEventsBindTheSequenceInstance) {
  Design design = elaborate(R"(
module top(input logic clk, a, b);
  sequence s(x, y); @(posedge clk) x ##1 y; endsequence
  sequence t; @(negedge clk) a; endsequence
  logic seen;
  initial begin
    wait (s(a, b).triggered);
    @(t);
    if (t.ended) seen = 1;
  end
  assert property (@(posedge clk) t.matched |=> s(b, a).triggered);
endmodule
)");
  ASSERT_EQ(design.codes(), "");
  Uses uses;
  design.top().visit(uses);
  // `t.ended` is expected as `Triggered`, because both spellings share one known name.
  std::vector<std::string> expected = {"s Triggered bit", "t Triggered bit",
                                       "t Matched bit", "s Triggered bit",
                                       "t event sequence"};
  EXPECT_EQ(describe(uses), expected);
}

// `name` becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores. `items` goes into the module body, and `codes` is the complete expected result.
struct MethodErrorCase {
  const char *name;
  const char *items;
  const char *codes;
};

class SequenceMethodErrors : public ::testing::TestWithParam<MethodErrorCase> {
};

TEST_P(SequenceMethodErrors, ReportCodes) {
  const MethodErrorCase &c = GetParam();
  // The module offers a sequence with its own clock (`s`), one without (`u`) and a property (`p`),
  // so each case needs only the statement under test.
  Design design =
      elaborate("module top(input logic clk, a);\n"
                "  sequence s; @(posedge clk) a ##1 a; endsequence\n"
                "  sequence u; a ##1 a; endsequence\n"
                "  property p; @(posedge clk) a; endproperty\n" +
                std::string(c.items) + "\nendmodule\n");
  // The whole string is compared, so an extra diagnostic fails the case as well.
  EXPECT_EQ(design.codes(), c.codes);
}

// The last case repeats the `@(u)` of `UnclockedEvent`. The default clocking supplies the clock
// that `u` lacks, so no code is expected.
const MethodErrorCase methodErrorCases[] = {
    {"MatchedInProcedure", "initial if (s.matched) ;",
     "AssertionMatchedOutsideSequence"},
    {"UnknownMethod", "initial if (s.done) ;", "UnknownMember"},
    {"PropertyMethod", "initial wait (p.triggered);",
     "AssertionPropertyMethod"},
    {"PropertyEvent", "initial @(p);", "AssertionPropertyAsEvent"},
    {"UnclockedEvent", "initial @(u);", "AssertionNoClock"},
    {"UnclockedTriggered", "initial wait (u.triggered);", "AssertionNoClock"},
    {"UnclockedWithDefaultClocking",
     "default clocking @(posedge clk); endclocking initial @(u);", ""},
};

INSTANTIATE_TEST_SUITE_P(Assertions, SequenceMethodErrors,
                         ::testing::ValuesIn(methodErrorCases),
                         [](const auto &info) { return info.param.name; });

} // namespace
