// Broken sources: each gives one diagnostic, at the token that shows the
// mistake, and parsing goes on with the rest of the text.

#include "ParserTestSupport.h"

#include <gtest/gtest.h>

using namespace parser_test;

namespace {

// One broken source with the exact message expected for it, in the form that firstDiagnostic
// builds. Columns count from 1: in the first row, wire a fills columns 11 to 16, so the missing
// semicolon is reported at 17 and not at 18, where endmodule starts.
struct BrokenCase {
  const char *source;
  const char *firstDiagnostic;
};

// A row must hold a single mistake, since the test demands one diagnostic per source. A line break
// restarts the column: in the row with wire [3:0 a on its second line, the range ends at column
// 11, so the bracket is missed at 2:12.
const BrokenCase brokenCases[] = {
    // Missing punctuation is reported just after the previous token.
    {"module m; wire a endmodule", "1:17: expected ';'"},
    {"module m(input a; endmodule", "1:17: expected ')'"},
    {"module m; initial begin x = 1 end endmodule", "1:30: expected ';'"},
    {"module m; initial if (a b = 1; endmodule", "1:24: expected ')'"},
    {"module m; always_ff @(posedge clk q <= d; endmodule",
     "1:34: expected ')'"},
    {"module m; sub u(.a(x), .b(y); endmodule", "1:29: expected ')'"},
    {"module m; wire a;", "1:18: expected 'endmodule'"},
    {"module m;\n  wire [3:0 a;\nendmodule", "2:12: expected ']'"},
    {"package p; int x endpackage", "1:17: expected ';'"},
    // A missing end keyword is reported where the enclosing construct ends.
    {"module m; initial begin x = 1; endmodule", "1:31: expected 'end'"},
    {"module m; if (1) begin wire w; endmodule", "1:31: expected 'end'"},
    {"module m; function f; x = 1; endmodule", "1:29: expected 'endfunction'"},
    {"class c; task t; endclass", "1:17: expected 'endtask'"},
    {"module m; initial case (x) 0: ; endmodule", "1:32: expected 'endcase'"},
    {"module m; initial fork x = 1; endmodule", "1:30: expected 'join'"},
    {"class c; int x endclass", "1:15: expected ';'"},
    {"module m; initial begin end\nendmodule\nmodule n; assign x = y "
     "endmodule",
     "3:23: expected ';'"},
    {"module m; always_comb if (a) x = 1 else x = 0; endmodule",
     "1:35: expected ';'"},
    {"module m; initial for (int i = 0; i < 4 i++) ; endmodule",
     "1:40: expected ';'"},
    {"module m(input a, output b) endmodule", "1:28: expected ';'"},
    {"package p; typedef enum {A, B x; endpackage", "1:30: expected '}'"},
    {"interface i; modport mp(input a; endinterface", "1:32: expected ')'"},
    {"module m; covergroup cg; coverpoint x { bins a = {1}; endgroup "
     "endmodule",
     "1:54: expected '}'"},
    {"class c; constraint k { x < 1 } endclass", "1:30: expected ';'"},
    {"module m; initial begin x = {a, b; end endmodule", "1:34: expected '}'"},
    // Missing operands and names are reported at the token found instead.
    {"module m; assign a = b + * c; endmodule", "1:26: expected expression"},
    {"module m; initial x = f(a, ; endmodule", "1:28: expected expression"},
    {"module m; assign a; endmodule", "1:19: expected '='"},
    {"module m; initial force a; endmodule", "1:26: expected '='"},
    // End labels repeat the name of what they end.
    {"module m; endmodule : n",
     "1:23: end label 'n' does not match the name 'm'"},
    {"module m; initial begin : a end : b endmodule",
     "1:35: end label 'b' does not match the name 'a'"},
    {"module m; initial begin end : b endmodule",
     "1:31: end label 'b' is given to a block without a name"},
    {"class c; function void f(); endfunction : g endclass",
     "1:43: end label 'g' does not match the name 'f'"},
    {"package p; endpackage : q",
     "1:25: end label 'q' does not match the name 'p'"},
    {"module m; initial a: begin : b end endmodule",
     "1:30: a block cannot have both a label and a name"},
    {"module m; if (1) a: begin : b end endmodule",
     "1:29: a block cannot have both a label and a name"},
    // Only assignments, increments and calls may stand as statements.
    {"module m; initial a + b; endmodule",
     "1:19: expression is not a valid statement"},
    {"module m; initial begin x = 1; 5; end endmodule",
     "1:32: expression is not a valid statement"},
    {"module m; assign a = ; endmodule", "1:22: expected expression"},
    {"module m; initial x = a + ; endmodule", "1:27: expected expression"},
    {"module m; wire ; endmodule", "1:15: expected identifier"},
    {"module m; initial begin ) end endmodule", "1:25: expected statement"},
    {"module m; ) endmodule", "1:11: expected a declaration or item"},
    {"class c; function void f(; endfunction endclass",
     "1:26: expected identifier"},
    {"module m; assert property (a |-> ); endmodule",
     "1:34: expected expression"},
    {"module m; typedef struct { int a; } ; endmodule",
     "1:36: expected identifier"},
};

TEST(ErrorRecoveryTest, OneMistakeGivesOneDiagnosticAtItsToken) {
  for (const BrokenCase &c : brokenCases) {
    Parsed parsed(c.source);
    EXPECT_EQ(parsed.firstDiagnostic(), c.firstDiagnostic) << c.source;
    // Matching the first message alone would let follow-on errors pass, so the count is checked as
    // well.
    EXPECT_EQ(parsed.diags().size(), 1u) << c.source;
    // Recovery keeps every token: the tree still prints the source.
    EXPECT_EQ(print(parsed.tree->root()), c.source);
  }
}

// The semicolon missing after wire a must cost neither the assign on the next line nor the module
// that follows.
TEST(ErrorRecoveryTest, ParsingResumesAfterTheBrokenItem) {
  Parsed parsed("module m; wire a\nassign b = c; endmodule\nmodule n; "
                "endmodule");
  ASSERT_EQ(parsed.diags().size(), 1u);
  const auto &members = parsed.unit().members;
  // The size checks are fatal because the code after them indexes the lists: a lost member would
  // otherwise mean reading past the end.
  ASSERT_EQ(members.items().size(), 2u);
  const auto &m = members[0]->as<ModuleDeclarationSyntax>();
  ASSERT_EQ(m.members.items().size(), 2u);
  const auto &net = m.members[0]->as<NetDeclarationSyntax>();
  // The declaration stays in the tree with a placeholder for its semicolon, so code that walks the
  // tree finds the usual field and has to ask isMissing.
  EXPECT_TRUE(net.semi.isMissing());
  EXPECT_EQ(m.members[1]->kind, SyntaxKind::ContinuousAssign);
  EXPECT_EQ(members[1]->as<ModuleDeclarationSyntax>().header->name.valueText(),
            "n");
}

// Nests 5000 deep through different parts of the grammar, so that a recursive path without a depth
// check would show up here. The code of the first diagnostic is what is compared, not how many
// there are.
TEST(ErrorRecoveryTest, DeepNestingEndsInOneDiagnostic) {
  struct Case {
    // The text is prefix, 5000 times open, 5000 times close, then suffix. An empty close suits
    // forms that need no closing token, such as a chain of minus signs or of if (a).
    std::string open, close, prefix, suffix;
  } cases[] = {
      {"(", ")", "module m; assign a = ", "; endmodule"},
      {"begin ", "end ", "module m; initial ", " endmodule"},
      {"if (1) begin ", "end ", "module m; ", " endmodule"},
      {"{", "}", "module m; assign a = ", "; endmodule"},
      {"-", "", "module m; assign a = ", "b; endmodule"},
      {"(", ")", "module m; assert property (", "); endmodule"},
      {"struct { ", "x; } ", "module m; typedef ", "t; endmodule"},
      {"tagged A ", "", "module m; initial case (v) matches ",
       ": ; endcase "
       "endmodule"},
      {"'{", "}", "module m; initial case (v) matches ",
       ": ; endcase "
       "endmodule"},
      {"if (a) ", "", "module m; initial ", "x = 1; endmodule"},
      {"if (a) ", "", "module m; ", "assign x = 1; endmodule"},
      {"x[", "]", "module m; assign a = ", "; endmodule"},
      {"b + ", "", "module m; assign a = ", "b; endmodule"},
      {"b * (c + ", ")", "module m; assign a = ", "d; endmodule"},
  };
  for (const Case &c : cases) {
    std::string text = c.prefix;
    // Several rows leave nothing between the last open and the first close, as in a = ((())), so
    // the depth limit has to be reported before the missing operand.
    for (int i = 0; i < 5000; ++i)
      text += c.open;
    for (int i = 0; i < 5000; ++i)
      text += c.close;
    text += c.suffix;
    Parsed parsed(text);
    // front() below has no element to return when the list is empty, so the test must stop here in
    // that case.
    ASSERT_FALSE(parsed.diags().empty()) << c.open;
    EXPECT_EQ(parsed.diags().front().code, diag::MaxNestingDepthExceeded)
        << c.open;
  }
}

TEST(ErrorRecoveryTest, LongOperatorChainsCountAsNesting) {
  // Each operator of a chain puts the tree one level deeper, so a chain
  // past the limit is reported once instead of overflowing later walks.
  auto chain = [](int terms) {
    std::string text = "module m; assign a = b";
    // Starts at 1 because the text already holds one operand: chain(3) gives b + b + b, three
    // terms and two operators.
    for (int i = 1; i < terms; ++i)
      text += " + b";
    return text + "; endmodule";
  };
  // The limit must leave room for 999 operators, so lowering it too far fails here.
  EXPECT_TRUE(Parsed(chain(1000)).diags().empty());

  Parsed tooLong(chain(20000));
  // Once the limit is hit, the rest of the 19999 operators must not be reported again.
  ASSERT_EQ(tooLong.diags().size(), 1u);
  EXPECT_EQ(tooLong.diags().front().code, diag::MaxNestingDepthExceeded);
}

TEST(ErrorRecoveryTest, EveryPrefixOfADesignPrintsBack) {
  // Cut anywhere, a design still gives a tree that holds every token.
  std::string text = "module m #(parameter W = 8) (input logic [W-1:0] a, "
                     "output b); always_ff @(posedge a[0]) begin if (a) "
                     "b <= {a, 2'b01}; end assert property (a |-> b); "
                     "endmodule";
  // Runs from no text at all to one character short of the whole, and cuts inside words too:
  // length 5 gives modul. Diagnostics are not compared, since an unfinished design is bound to
  // have some.
  for (size_t len = 0; len < text.size(); ++len) {
    Parsed parsed(text.substr(0, len));
    EXPECT_EQ(print(parsed.tree->root()), text.substr(0, len));
  }
}

} // namespace
