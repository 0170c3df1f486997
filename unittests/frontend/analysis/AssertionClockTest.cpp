//===- AssertionClockTest.cpp - Which clock governs an assertion ----------===//

#include "AnalysisTestSupport.h"

#include "slang/ast/ASTVisitor.h"

#include <gtest/gtest.h>

using namespace slang;
using namespace slang::analysis;
using namespace slang::analysis::testing;
using namespace slang::ast;

namespace {

// Checks which clock the analysis assigns to each concurrent assertion, whether written in the
// property, taken from the enclosing procedure or given by default clocking. Small modules are
// analysed, the expression tree of each assertion is walked, and the nodes at which a clock starts
// are written as text for comparison with a table. The function here turns a clock into that text:
// "none" for null, the kind's name for controls that are not a single signal event, otherwise edge
// and signal. A final test checks that listeners hear the same assertions while the analysis runs.
std::string describeClock(const TimingControl *clock) {
  if (!clock)
    return "none";
  auto *event = clock->as_if<SignalEventControl>();
  if (!event)
    return std::string(toString(clock->kind));
  std::string text;
  if (event->edge == EdgeKind::PosEdge)
    text = "posedge ";
  else if (event->edge == EdgeKind::NegEdge)
    text = "negedge ";
  // Only a plain signal name is printed. For another expression the text ends after the edge, and
  // an event without a single posedge or negedge gets no edge prefix.
  if (auto *named = event->expr.as_if<NamedValueExpression>())
    text += std::string(named->symbol.name);
  return text;
}

/// The clocks that start at nodes of an assertion, in walk order, as
/// "kind=clock".
class ClockLister : public ASTVisitor<ClockLister, VisitFlags::Expressions> {
public:
  explicit ClockLister(const AnalyzedAssertion &assertion)
      : assertion(assertion) {}

  std::string out;

  // The constraint limits this handler to assertion nodes, so other expressions use the visitor's
  // default walk.
  template <typename T>
  requires std::is_base_of_v<AssertionExpr, T>
  void handle(const T &expr) {
    // Null means no clock starts at this node. Nodes that merely continue under an outer clock are
    // therefore not listed, which keeps the output to one entry per change of clock.
    if (const TimingControl *clock = assertion.getClock(expr)) {
      if (!out.empty())
        out += ' ';
      out += std::string(toString(expr.kind)) + "=" + describeClock(clock);
    }
    // Children are visited after the node itself, so an outer clock precedes an inner one. Without
    // this call the walk would stop at the root and miss the clocks in nested sequences.
    visitDefault(expr);
  }

private:
  // Held by reference, so the analysed assertion has to outlive the lister.
  const AnalyzedAssertion &assertion;
};

struct ClockCase {
  const char *name;
  /// Module items of a module with inputs `clk`, `clk2`, `rst`, `a`, `b`.
  const char *items;
  /// The clocks of each assertion, separated by " | ".
  const char *expected;
};

class AssertionClocks : public ::testing::TestWithParam<ClockCase> {};

TEST_P(AssertionClocks, StartWhereThePropertyOrItsContextGivesThem) {
  const ClockCase &c = GetParam();
  // `endmodule` is appended directly, so the items of each case must end with a newline or another
  // separator.
  AnalyzedText result =
      analyzeText(std::string("module m(input logic clk, clk2, rst, a, b);\n") +
                  c.items + "endmodule\n");
  // Stops on elaboration errors, as clocks found in a broken design would mean little. The message
  // reads `front()` only on failure, when the list is not empty.
  ASSERT_TRUE(result.elaborationDiagnostics.empty())
      << toString(result.elaborationDiagnostics.front().code);
  std::string all;
  for (const AnalyzedAssertion *assertion : result.design->assertions) {
    ClockLister lister(*assertion);
    lister.visitAssertion(&assertion->getRoot());
    if (!all.empty())
      all += " | ";
    // An assertion without a clock adds "-", so the number of entries still matches the number of
    // assertions.
    all += lister.out.empty() ? "-" : lister.out;
  }
  EXPECT_EQ(all, c.expected);
}

// An explicit clock shows up at a Clocking node, an inherited one at the root, such as Binary for
// `a |-> b` or Simple for `a`. In the reset case `rst` is read in the body and `clk` is not, which
// leaves `clk` as the clock. With `clk` and `clk2` both unread there is no single choice, so the
// result is "-". The `always_comb` assertion has no procedural clock and falls back to default
// clocking.
const ClockCase clockCases[] = {
    {"ExplicitLeadingClock", "  assert property (@(posedge clk) a |-> b);\n",
     "Clocking=posedge clk"},
    {"NoClockAnywhere", "  assert property (a |-> b);\n", "-"},
    {"FromTheProcedure", R"(  always @(posedge clk) begin
    assert property (a |-> b);
  end
)",
     "Binary=posedge clk"},
    {"FromAnAlwaysFF", R"(  always_ff @(negedge clk2) assert property (a);
)",
     "Simple=negedge clk2"},
    {"ResetIsNotTheClock", R"(  logic q;
  always @(posedge clk or negedge rst)
    if (!rst) q <= 1'b0;
    else begin
      q <= a;
      assert property (b);
    end
)",
     "Simple=posedge clk"},
    {"TwoCandidateClocksGiveNone",
     R"(  always @(posedge clk or posedge clk2) assert property (a);
)",
     "-"},
    {"OwnClockWinsOverTheProcedure",
     R"(  always @(posedge clk) assert property (@(negedge clk) a);
)",
     "Clocking=negedge clk"},
    {"DefaultClocking", R"(  default clocking cb @(negedge clk2); endclocking
  assert property (a |=> b);
)",
     "Binary=negedge clk2"},
    {"ProcedureBeforeDefaultClocking",
     R"(  default clocking cb @(negedge clk2); endclocking
  always @(posedge clk) assert property (a);
  always_comb assert property (b);
)",
     "Simple=posedge clk | Simple=negedge clk2"},
    {"ClockOfAnInnerSequence",
     R"(  assert property (@(posedge clk) a ##1 @(posedge clk2) b);
)",
     "Clocking=posedge clk Clocking=posedge clk2"},
    {"ClockInsideANamedSequence", R"(  sequence s;
    @(negedge clk) a ##1 b;
  endsequence
  assert property (@(posedge clk2) s);
)",
     "Clocking=posedge clk2 Clocking=negedge clk"},
};

INSTANTIATE_TEST_SUITE_P(Analysis, AssertionClocks,
                         ::testing::ValuesIn(clockCases),
                         [](const ::testing::TestParamInfo<ClockCase> &info) {
                           // The name becomes part of the test's name, so it has to be unique in
                           // the table and made of letters, digits and underscores.
                           return std::string(info.param.name);
                         });

TEST(AssertionListeners, HearEveryAssertionOnceDuringTheAnalysis) {
  auto compilation = std::make_unique<Compilation>();
  compilation->addSyntaxTree(
      syntax::SyntaxTree::fromText(R"(module m(input logic clk, a);
  assert property (@(posedge clk) a);
  always @(posedge clk) begin
    assert property (a);
    cover property (!a);
  end
endmodule
)"));
  AnalysisManager manager;
  std::vector<std::string> heard;
  // Registered before `analyze`, because the callback runs during that call. It captures `heard`
  // by reference and stores finished strings rather than the assertions.
  manager.addListener([&](const AnalyzedAssertion &assertion) {
    heard.push_back(std::string(toString(assertion.statement.assertionKind)) +
                    "@" +
                    describeClock(assertion.getClock(assertion.getRoot())));
  });
  const AnalyzedDesign &design = manager.analyze(*compilation);
  // Three assertions give three entries, so none is reported twice. The two inside the `always`
  // block have no clock of their own, and their roots report the one from the procedure.
  EXPECT_EQ(heard, (std::vector<std::string>{"Assert@posedge clk",
                                             "Assert@posedge clk",
                                             "CoverProperty@posedge clk"}));
  // The assertion at module level counts as a procedure of its own at index 0, which puts the
  // `always` block with its two assertions at index 1.
  ASSERT_EQ(design.procedures.size(), 2u);
  EXPECT_EQ(design.procedures[1]->getAssertions().size(), 2u);
}

} // namespace
