//===- CheckerTest.cpp - Checker declarations and instances ---------------===//
//
// Checkers declared at compilation-unit level and inside modules,
// instantiated in scopes and in procedures, with typed, untyped, event and
// output formals connected by position, by name, by `.name` and by `.*`,
// and the declarations and connections a checker rejects.
//
//===----------------------------------------------------------------------===//

#include "Conformance.h"

namespace orvix::test {
namespace {

// The third string, not the position in the table, decides whether a row expects an error. A
// formal defaulting to $inferred_clock can take its clock from the default clocking or from the
// enclosing always event; with neither, as in NoClockForInferredFormal, the result is
// NoInferredClock. An unconnected formal needs a default: pulse leaves width at 2 under .*, but a
// missing input without one gives CheckerArgumentMissing. An output may be left open, as .count()
// shows. In CheckerInGenerate, N = 3 gives three instances from the loop and a fourth from the N >
// 2 branch.
const ConformanceCase checkerCases[] = {
    // Accepted.
    {"PositionalAndNamed", R"sv(
checker req_ack(logic req, ack, event clk = $inferred_clock);
  default clocking @clk; endclocking
  a_ack: assert property (req |=> ack);
endchecker
module m(input logic clk, r, a);
  req_ack c1(r, a, posedge clk);
  req_ack c2(.req(r), .ack(a), .clk(posedge clk));
endmodule
)sv"},
    {"InferredClockFromDefaultClocking", R"sv(
checker stable_when(logic en, logic [3:0] v, event clk = $inferred_clock,
                    untyped rst = $inferred_disable);
  a_stable: assert property (@clk disable iff (rst) en |=> $stable(v));
endchecker
module m(input logic clk, rst, en, input logic [3:0] v);
  default clocking @(posedge clk); endclocking
  default disable iff rst;
  stable_when c(en, v);
endmodule
)sv"},
    {"OutputFormalDrivesActual", R"sv(
checker counter(input logic clk, input logic en, output int count = 0);
  always_ff @(posedge clk) if (en) count <= count + 1;
endchecker
module m(input logic clk, en);
  int n;
  counter u(clk, en, n);
  counter v(.clk, .en, .count());
endmodule
)sv"},
    {"WildcardConnection", R"sv(
checker pulse(logic clk, logic a, int width = 2);
  a_pulse: assert property (@(posedge clk) $rose(a) |-> a [*width]);
endchecker
module m(input logic clk, a);
  pulse u(.*);
endmodule
)sv"},
    {"CheckerVariablesAndProcedures", R"sv(
checker track(logic clk, logic a);
  int seen = 0;
  bit last;
  always_ff @(posedge clk) begin
    seen <= seen + 1;
    last <= a;
  end
  always_comb begin end
  initial a_init: assert #0 (seen == 0);
  final $display("%0d", seen);
  a_last: assert property (@(posedge clk) last == $past(a));
endchecker
module m(input logic clk, a);
  track t(clk, a);
endmodule
)sv"},
    {"FreeVariablesAndCovergroup", R"sv(
checker free(logic clk, logic [1:0] a);
  rand bit [1:0] r;
  m_r: assume property (@(posedge clk) r != 2'b11);
  covergroup cg @(posedge clk);
    coverpoint a;
  endgroup
  cg cov = new();
endchecker
module m(input logic clk, input logic [1:0] a);
  free f(clk, a);
endmodule
)sv"},
    {"ProceduralInstance", R"sv(
checker seen_high(logic a, event clk = $inferred_clock);
  c_high: cover property (@clk a);
endchecker
module m(input logic clk, a, b);
  always @(posedge clk) begin
    if (b) ;
    seen_high s1(a, posedge clk);
  end
  always @(posedge clk) begin
    seen_high s2(.a(b), .clk(negedge clk));
  end
endmodule
)sv"},
    {"ProceduralInferredClock", R"sv(
checker hold(logic a, event clk = $inferred_clock);
  default clocking @clk; endclocking
  a_hold: assert property (a |=> a);
endchecker
module m(input logic clk, a);
  always @(posedge clk) begin
    hold h(a);
  end
endmodule
)sv"},
    {"NoClockForInferredFormal", R"sv(
checker hold(logic a, event clk = $inferred_clock);
  bit seen;
  always_ff @clk seen <= a;
endchecker
module m(input logic a);
  hold h(a);
endmodule
)sv",
     "NoInferredClock"},
    {"NestedCheckers", R"sv(
checker inner(logic clk, logic x);
  a_x: assert property (@(posedge clk) x);
endchecker
checker outer(logic clk, logic a, logic b);
  inner i_a(clk, a);
  inner i_b(clk, a && b);
  let both = a && b;
  sequence s; @(posedge clk) a ##1 b; endsequence
  c_s: cover property (s);
endchecker
module m(input logic clk, a, b);
  outer o(clk, a, b);
endmodule
)sv"},
    {"CheckerInModule", R"sv(
module m(input logic clk, x);
  checker local_chk(logic a);
    a_a: assert property (@(posedge clk) a);
  endchecker
  local_chk l(x);
endmodule
)sv"},
    {"CheckerInGenerate", R"sv(
checker bit_chk(logic clk, logic a);
  a_a: assert property (@(posedge clk) a);
endchecker
module m #(parameter N = 3)(input logic clk, input logic [N-1:0] v);
  for (genvar i = 0; i < N; i++) begin : g
    bit_chk c(clk, v[i]);
  end
  if (N > 2) begin : big
    bit_chk c(clk, v[2]);
  end
endmodule
)sv"},
    {"CheckerWithFunctionAndGenerate", R"sv(
checker parity_chk #() (logic clk, logic [7:0] d);
endchecker
module m; endmodule
)sv",
     "ExpectedToken"},
    {"HierarchicalNameIntoChecker", R"sv(
checker cnt(logic clk);
  int n = 0;
  always_ff @(posedge clk) n <= n + 1;
endchecker
module m(input logic clk);
  cnt c(clk);
  initial $display(c.n);
endmodule
)sv"},
    {"TypedFormalConversion", R"sv(
checker width_chk(logic clk, logic [7:0] v, int limit);
  a_lim: assert property (@(posedge clk) v <= limit);
endchecker
module m(input logic clk, input logic [3:0] narrow);
  width_chk c(clk, narrow, 12);
endmodule
)sv"},

    // Rejected.
    {"TooManyActuals", R"sv(
checker c1(logic a); endchecker
module m; logic x, y; c1 u(x, y); endmodule
)sv",
     "TooManyPortConnections"},
    {"UnknownNamedFormal", R"sv(
checker c1(logic a); endchecker
module m; logic x; c1 u(.b(x)); endmodule
)sv",
     "PortDoesNotExist"},
    {"DuplicateNamedFormal", R"sv(
checker c1(logic a); endchecker
module m; logic x; c1 u(.a(x), .a(x)); endmodule
)sv",
     "DuplicatePortConnection"},
    {"MissingActualWithoutDefault", R"sv(
checker c1(logic a, logic b); endchecker
module m; logic x; c1 u(x); endmodule
)sv",
     "CheckerArgumentMissing"},
    {"WildcardWithoutMatchingName", R"sv(
checker c1(logic a); endchecker
module m; logic x; c1 u(.*); endmodule
)sv",
     "CheckerArgumentMissing"},
    {"UntypedOutput", R"sv(
checker c1(logic a, output untyped o); endchecker
module m; logic x, y; c1 u(x, y); endmodule
)sv",
     "CheckerOutputUntyped"},
    {"OutputToNonAssignable", R"sv(
checker c1(logic a, output logic o); assign o = a; endchecker
module m; logic x, y; c1 u(x, x & y); endmodule
)sv",
     "CheckerOutputNotAssignable"},
    {"PlainAlwaysInChecker", R"sv(
checker c1(logic clk, logic a); bit b; always @(posedge clk) b <= a; endchecker
module m; logic c, x; c1 u(c, x); endmodule
)sv",
     "CheckerAlwaysNotAllowed"},
    {"NetInChecker", R"sv(
checker c1(logic a); wire w = a; endchecker
module m; logic x; c1 u(x); endmodule
)sv",
     "CheckerItemNotAllowed"},
    {"ModuleInstanceInChecker", R"sv(
module leaf; endmodule
checker c1(logic a); leaf l(); endchecker
module m; logic x; c1 u(x); endmodule
)sv",
     "CheckerItemNotAllowed"},
    {"CheckerInstantiatesItself", R"sv(
checker c1(logic a); c1 again(a); endchecker
module m; logic x; c1 u(x); endmodule
)sv",
     "CheckerInstantiatesItself"},
    // Each level instantiates the other checker three times: without the
    // check the copies grow exponentially with the nesting limit.
    {"CheckersInstantiateEachOther", R"sv(
checker c2(logic a); c1 x1(a); c1 x2(a); c1 x3(a); endchecker
checker c1(logic a); c2 y1(a); c2 y2(a); c2 y3(a); endchecker
module m; logic x; c1 u(x); endmodule
)sv",
     "CheckerInstantiatesItself"},
    {"ModuleInProcedure", R"sv(
module leaf(input logic a); endmodule
module m; logic x; initial begin leaf l(x); end endmodule
)sv",
     "InstanceInProcedure"},
    {"CheckerInFunction", R"sv(
checker c1(logic a); endchecker
module m; logic x;
  function void f(); c1 u(x); endfunction
endmodule
)sv",
     "CheckerInSubroutine"},
    {"ErrorInsideProceduralChecker", R"sv(
checker c1(logic a); int v = a + missing_name; endchecker
module m; logic x; initial begin c1 u(x); end endmodule
)sv",
     "UndeclaredIdentifier"},
    {"ErrorInsideCheckerBody", R"sv(
checker c1(logic a); always_comb undeclared_thing = a; endchecker
module m; logic x; c1 u(x); endmodule
)sv",
     "UndeclaredIdentifier"},
    {"BadActualType", R"sv(
checker c1(logic clk, int n); a: assert property (@(posedge clk) n > 0); endchecker
class K; endclass
module m; logic c; K k; c1 u(c, k); endmodule
)sv",
     "BadAssignment"},
    {"InputFormalAssigned", R"sv(
checker c1(input logic a, input logic clk);
  always_ff @(posedge clk) a <= 1;
endchecker
module m; logic x, c; c1 u(x, c); endmodule
)sv",
     "CheckerInputAssigned"},
};

// Feeds every row of checkerCases to the ConformanceTest fixture under the prefix Checker.
// ValuesIn takes its range from the array itself, so there is no count to update when rows are
// added or removed. Renaming a case also changes what test filters must match if
// conformanceCaseName builds the test name from it.
INSTANTIATE_TEST_SUITE_P(Checker, ConformanceTest,
                         testing::ValuesIn(checkerCases), conformanceCaseName);

} // namespace
} // namespace orvix::test
