//===- BindTest.cpp - Instances bound into other scopes -------------------===//
//
// `bind` by definition name, by definition name with an instance list and
// by hierarchical instance name, binding modules, interfaces and checkers
// whose connections resolve in the target scope, and the targets a bind
// cannot have.
//
//===----------------------------------------------------------------------===//

#include "Conformance.h"

namespace orvix::test {
namespace {

// Checks where bind places an instance and in which scope its connections are looked up, using
// complete SystemVerilog designs as test data. A source declares a target and, in most rows,
// something to bind, then applies the directive and sometimes refers to the result. Rows that end
// with a third string expect that diagnostic, while the rest must be accepted. The table is handed
// to the ConformanceTest suite at the end, one test per row.
const ConformanceCase bindCases[] = {
    // Accepted.
    {"IntoEveryInstance", R"sv(
module tgt(input logic clk, d); logic q; always_ff @(posedge clk) q <= d; endmodule
module mon #(parameter int W = 1)(input logic clk, input logic [W-1:0] d); endmodule
module top; logic clk, d; tgt u1(clk, d); tgt u2(clk, d); endmodule
bind tgt mon #(.W(1)) m_all(.clk, .d(q));
)sv"},
    {"IntoListedInstances", R"sv(
module tgt(input logic clk); logic q; endmodule
module mon(input logic clk, input logic v); endmodule
module top; logic clk; tgt u1(clk); tgt u2(clk); endmodule
bind tgt: top.u1, top.u2 mon m_one(clk, q);
)sv"},
    {"IntoHierarchicalInstance", R"sv(
module tgt(input logic clk); logic q; endmodule
module mon(input logic clk, input logic v); endmodule
module top; logic clk; tgt u1(clk); tgt u2(clk); endmodule
bind top.u2 mon m_hier(.clk(clk), .v(q));
)sv"},
    {"HierarchicalNameReachesBoundInstance", R"sv(
module tgt(input logic clk); endmodule
module mon(input logic clk); int count; endmodule
module top; logic clk; tgt u(clk);
  initial $display(u.m.count);
endmodule
bind tgt mon m(.clk);
)sv"},
    {"BindACheckerWithImplicitConnections", R"sv(
checker never_both(logic clk, logic a, logic b);
  a_excl: assert property (@(posedge clk) !(a && b));
endchecker
module tgt(input logic clk, a, b); endmodule
module top; logic clk, a, b; tgt u(.*); endmodule
bind tgt never_both chk(.*);
)sv"},
    {"BindInsideModule", R"sv(
module leaf(input logic clk); logic busy; endmodule
module mon(input logic clk, input logic v); endmodule
module top; logic clk; leaf l(clk);
  bind leaf mon m(clk, busy);
endmodule
)sv"},
    {"BindIntoGenerateInstance", R"sv(
module tgt(input logic clk); logic q; endmodule
module mon(input logic clk, input logic v); endmodule
module top; logic clk;
  for (genvar i = 0; i < 2; i++) begin : g tgt u(clk); end
endmodule
bind top.g[1].u mon m(clk, q);
)sv"},
    {"BindAnInterface", R"sv(
interface probe_if(input logic clk); logic seen; endinterface
module tgt(input logic clk); endmodule
module top; logic clk; tgt u(clk); endmodule
bind tgt probe_if p(clk);
)sv"},
    // As a top, `mon` would lack a value for its parameter.
    {"BoundModuleIsNotATop", R"sv(
module tgt; logic x; endmodule
module mon #(parameter int P)(input logic v); endmodule
module top; tgt u(); endmodule
bind tgt mon #(.P(3)) m(x);
)sv"},
    {"TargetNeverInstantiated", R"sv(
module spare; logic x; endmodule
module mon(input logic v); endmodule
module top; endmodule
bind spare mon m(x);
)sv"},

    // Rejected.
    {"UnknownHierarchicalTarget", R"sv(
module mon; endmodule
module top; endmodule
bind top.nothing mon m();
)sv",
     "BindTargetUnknown"},
    {"UnknownTargetName", R"sv(
module mon; endmodule
module top; endmodule
bind no_such_module mon m();
)sv",
     "BindTargetUnknown"},
    {"UnknownListedInstance", R"sv(
module tgt; endmodule
module mon; endmodule
module top; tgt u(); endmodule
bind tgt: top.v mon m();
)sv",
     "BindTargetUnknown"},
    {"UnknownBoundModule", R"sv(
module tgt; endmodule
module top; tgt u(); endmodule
bind tgt no_such_mon m();
)sv",
     "UnknownModule"},
    {"ConnectionNotInTarget", R"sv(
module tgt; endmodule
module mon(input logic v); endmodule
module top; logic only_in_top; tgt u(); endmodule
bind tgt mon m(only_in_top);
)sv",
     "UndeclaredIdentifier"},
    {"BindIntoBoundInstance", R"sv(
module tgt; endmodule
module mon; endmodule
module extra; endmodule
module top; tgt u(); endmodule
bind tgt mon m();
bind mon extra e();
)sv",
     "BindIntoBoundInstance"},
    {"BadParameterOverride", R"sv(
module tgt; endmodule
module mon #(parameter P = 1); endmodule
module top; tgt u(); endmodule
bind tgt mon #(.Q(2)) m();
)sv",
     "ParameterDoesNotExist"},
};

// The Bind prefix keeps these tests apart from other instantiations of the same suite and lets a
// filter select them as a group. Row names must stay unique within the table wherever
// conformanceCaseName derives the test name from them, because GoogleTest refuses duplicates.
INSTANTIATE_TEST_SUITE_P(Bind, ConformanceTest, testing::ValuesIn(bindCases),
                         conformanceCaseName);

} // namespace
} // namespace orvix::test
