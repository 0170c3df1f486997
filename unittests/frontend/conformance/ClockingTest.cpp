//===- ClockingTest.cpp - Clocking blocks, skews and cycle delays ---------===//
//
// Clocking blocks declared in modules and interfaces, reached directly,
// through the hierarchy and through virtual interfaces; synchronous drives
// and samples, default and global clocking, and the errors that come with
// misuse of clock variables.
//
//===----------------------------------------------------------------------===//

#include "Conformance.h"

namespace orvix::test {
namespace {

// Feeds the conformance check a table of small SystemVerilog designs built around clocking blocks.
// Each row holds a test name, a whole design and, where it must be rejected, the name of the
// error; a row with two strings leaves `expectedError` empty and so demands no diagnostic at all,
// warnings included. Every row is elaborated in its own compilation, which is why `module m` can
// recur and row order carries no meaning. Neighbouring rows fix a rule from both sides: a bare
// `##1;` without default clocking must give NoDefaultClocking, yet CycleDriveWithoutDefault
// accepts `cb.q <= ##1 1`, where the drive goes through `cb`.
const ConformanceCase clockingCases[] = {
    // Declarations, directions and skews.
    {"Directions", R"sv(
module m(input clk);
  logic a, b, c;
  clocking cb @(posedge clk);
    input a;
    output b;
    inout c;
  endclocking
endmodule)sv"},
    {"Skews", R"sv(
module m(input clk);
  logic a, b, c, d, e;
  clocking cb @(posedge clk);
    default input #1step output #2;
    input #1step a;
    input #3 b;
    output negedge #1 c;
    input posedge d;
    input #1 output #2 e;
  endclocking
endmodule)sv"},
    {"SkewTimeLiterals", R"sv(
`timescale 1ns/1ps
module m(input clk);
  logic a, b;
  clocking cb @(negedge clk);
    default input #10ps output #1ns;
    input a;
    output b;
  endclocking
endmodule)sv"},
    {"SkewParameter", R"sv(
module m #(parameter int D = 2)(input clk);
  logic a;
  clocking cb @(posedge clk);
    output #D a;
  endclocking
endmodule)sv"},
    {"HierarchicalClockVar", R"sv(
module top;
  logic clk, x;
  sub u();
endmodule
module sub;
  clocking cb @(posedge top.clk);
    input a = top.x;
    input b = top.x;
  endclocking
  initial $display(cb.a, cb.b);
endmodule)sv"},
    {"ClockVarExpression", R"sv(
module m(input clk);
  logic [7:0] bus;
  clocking cb @(posedge clk);
    input low = bus[3:0];
    input both = {bus[7], bus[0]};
  endclocking
  logic [3:0] l;
  initial l = cb.low;
endmodule)sv"},
    {"EventExpressionForms", R"sv(
module m(input clk, en);
  logic a;
  clocking c1 @(posedge clk or negedge en); input a; endclocking
  clocking c2 @(clk); input a; endclocking
  clocking c3 @(posedge clk iff en); input a; endclocking
endmodule)sv"},
    {"EndLabel", R"sv(
module m(input clk);
  logic a;
  clocking cb @(posedge clk); input a; endclocking : cb
endmodule)sv"},
    {"EmptyClocking", R"sv(
module m(input clk);
  clocking cb @(posedge clk); endclocking
  initial @(cb);
endmodule)sv"},
    {"InProgram", R"sv(
program p(input logic clk, output logic req, input logic gnt);
  default clocking cb @(posedge clk);
    output req;
    input gnt;
  endclocking
  initial begin
    cb.req <= 1;
    ##1;
    wait (cb.gnt);
    cb.req <= 0;
  end
endprogram)sv"},

    // Samples, synchronous drives and clocking block events.
    {"SampleAndDrive", R"sv(
module m(input clk);
  logic [7:0] d, q;
  clocking cb @(posedge clk);
    input d;
    output q;
  endclocking
  initial begin
    @(cb);
    cb.q <= cb.d + 1;
    cb.q[0] <= 1'b1;
    @(posedge cb.d[0]);
    wait (cb.d == 8'h10);
  end
endmodule)sv"},
    {"DriveWithCycleDelay", R"sv(
module m(input clk);
  logic [3:0] q;
  default clocking cb @(posedge clk);
    output q;
  endclocking
  initial begin
    cb.q <= ##2 4'h3;
    ##1 cb.q <= 4'h1;
    ##(1 + 1);
  end
endmodule)sv"},
    {"InoutClockVar", R"sv(
module m(input clk);
  wire [3:0] io;
  clocking cb @(posedge clk);
    inout io;
  endclocking
  initial cb.io <= cb.io + 1;
endmodule)sv"},
    {"ClockingEventInTask", R"sv(
module m(input clk);
  logic a;
  clocking cb @(posedge clk); input a; endclocking
  task automatic wait_cycles(int n);
    repeat (n) @(cb);
  endtask
  initial wait_cycles(3);
endmodule)sv"},
    {"ClockingEventList", R"sv(
module m(input clk, clk2);
  logic a;
  clocking c1 @(posedge clk); input a; endclocking
  clocking c2 @(posedge clk2); input a; endclocking
  initial @(c1 or c2);
endmodule)sv"},

    // Default and global clocking.
    {"DefaultReference", R"sv(
module m(input clk);
  logic a;
  clocking cb @(posedge clk); input a; endclocking
  default clocking cb;
  initial ##3;
endmodule)sv"},
    {"DefaultUnnamed", R"sv(
module m(input clk);
  default clocking @(posedge clk); endclocking
  initial ##1;
endmodule)sv"},
    {"DefaultInInterfaceForCycleDelay", R"sv(
interface bus(input logic clk);
  logic v;
  default clocking cb @(posedge clk); output v; endclocking
  task automatic pulse();
    cb.v <= 1;
    ##1 cb.v <= 0;
  endtask
endinterface
module m;
  logic clk;
  bus b(clk);
  initial b.pulse();
endmodule)sv"},
    {"DefaultClockingInProgramClass", R"sv(
program p(input logic clk);
  default clocking cb @(posedge clk); endclocking
  class waiter;
    task run();
      ##2;
    endtask
  endclass
  initial begin
    waiter w = new;
    w.run();
  end
endprogram)sv"},
    {"CycleDelayInPackageClass", R"sv(
package pkg;
  class waiter;
    task run();
      ##2;
    endtask
  endclass
endpackage
module m(input clk);
  default clocking cb @(posedge clk); endclocking
endmodule)sv",
     "NoDefaultClocking"},
    {"DefaultClockingNotInSubmodule", R"sv(
module sub;
  initial ##1;
endmodule
module m(input clk);
  default clocking cb @(posedge clk); endclocking
  sub u();
endmodule)sv",
     "NoDefaultClocking"},
    {"MultipleBlocksSharingSignals", R"sv(
program test(input phi1, input [15:0] data, output logic write,
             input phi2, inout [8:1] cmd, input enable);
  reg [8:1] cmd_reg;
  clocking cd1 @(posedge phi1);
    input data;
    output write;
  endclocking
  clocking cd2 @(posedge phi2);
    input #2 output #4ps cmd;
    input enable;
  endclocking
  initial begin
    cd1.write <= 1;
    @(cd2);
    cd2.cmd <= 8'h1;
    if (cd2.enable) cmd_reg = cd2.cmd;
  end
  assign cmd = enable ? cmd_reg : 'x;
endprogram)sv"},
    {"GlobalClocking", R"sv(
module m(input clk);
  global clocking gclk @(posedge clk); endclocking
  logic a;
  always @($global_clock) a <= ~a;
endmodule)sv"},
    {"GlobalClockInAssertion", R"sv(
module m(input clk, a);
  global clocking @(posedge clk); endclocking
  assert property (@($global_clock) a |=> a);
endmodule)sv"},
    {"GlobalClockFromSubmodule", R"sv(
module top(input clk);
  global clocking g @(posedge clk); endclocking
  sub u();
endmodule
module sub;
  logic a;
  always @($global_clock) a <= 1;
endmodule)sv"},

    // Through the hierarchy and interfaces.
    {"HierarchicalClocking", R"sv(
interface bus(input logic clk);
  logic rst_n, v;
  clocking drv_cb @(posedge clk);
    output rst_n;
    input v;
  endclocking
  modport tb(clocking drv_cb);
endinterface
program test(bus.tb b);
  initial begin
    b.drv_cb.rst_n <= 1'b0;
    repeat (3) @(b.drv_cb);
    b.drv_cb.rst_n <= 1'b1;
    wait (b.drv_cb.v);
  end
endprogram
module top;
  logic clk;
  bus u_bus(clk);
  test t(u_bus);
endmodule)sv"},
    {"HierarchicalClockingFromTop", R"sv(
interface bus(input logic clk);
  logic v;
  clocking cb @(posedge clk); input v; endclocking
endinterface
module top;
  logic clk;
  bus u_bus(clk);
  initial begin
    @(u_bus.cb);
    $display(u_bus.cb.v);
  end
endmodule)sv"},
    {"VirtualInterfaceClocking", R"sv(
interface bus(input logic clk);
  logic [7:0] d;
  logic v;
  clocking cb @(posedge clk);
    output d;
    input v;
  endclocking
endinterface
class driver;
  virtual bus vif;
  function new(virtual bus vif); this.vif = vif; endfunction
  task run();
    @(vif.cb);
    vif.cb.d <= 8'h5;
    wait (vif.cb.v);
    repeat (2) @(vif.cb);
  endtask
endclass
class env;
  driver drv;
  task run();
    repeat (20) @(drv.vif.cb);
    drv.vif.cb.d <= 0;
  endtask
endclass
module top;
  logic clk;
  bus b(clk);
  initial begin
    driver d = new(b);
    d.run();
  end
endmodule)sv"},
    {"VirtualModportClocking", R"sv(
interface bus(input logic clk);
  logic d;
  clocking cb @(posedge clk); output d; endclocking
  modport tb(clocking cb);
endinterface
module top;
  logic clk;
  bus b(clk);
  virtual bus.tb vif = b;
  initial begin
    @(vif.cb);
    vif.cb.d <= 1;
  end
endmodule)sv"},

    // Misuse.
    {"CycleDelayWithoutDefault", R"sv(
module m;
  initial ##1;
endmodule)sv",
     "NoDefaultClocking"},
    {"CycleDriveWithoutDefault", R"sv(
module m(input clk);
  logic q;
  clocking cb @(posedge clk); output q; endclocking
  initial cb.q <= ##1 1;
endmodule)sv"},
    {"CycleDelayOnPlainAssignment", R"sv(
module m(input clk);
  logic q;
  default clocking cb @(posedge clk); endclocking
  initial q <= ##1 1;
endmodule)sv",
     "CycleDelayNotClockVar"},
    {"WriteInputClockVar", R"sv(
module m(input clk);
  logic a;
  clocking cb @(posedge clk); input a; endclocking
  initial cb.a <= 1;
endmodule)sv",
     "ClockVarWriteInput"},
    {"ReadOutputClockVar", R"sv(
module m(input clk);
  logic a, b;
  clocking cb @(posedge clk); output a; endclocking
  initial b = cb.a;
endmodule)sv",
     "ClockVarReadOutput"},
    {"BlockingDrive", R"sv(
module m(input clk);
  logic a;
  clocking cb @(posedge clk); output a; endclocking
  initial cb.a = 1;
endmodule)sv",
     "ClockVarBlockingDrive"},
    {"DriveWithDelay", R"sv(
module m(input clk);
  logic a;
  clocking cb @(posedge clk); output a; endclocking
  initial cb.a <= #1 1;
endmodule)sv",
     "ClockVarDriveDelay"},
    {"OneStepOutputSkew", R"sv(
module m(input clk);
  logic a;
  clocking cb @(posedge clk); output #1step a; endclocking
endmodule)sv",
     "ClockingOneStepOutput"},
    {"UnknownClockVarSignal", R"sv(
module m(input clk);
  clocking cb @(posedge clk); input nothere; endclocking
endmodule)sv",
     "UndeclaredIdentifier"},
    {"UnknownClockVar", R"sv(
module m(input clk);
  logic a;
  clocking cb @(posedge clk); input a; endclocking
  initial $display(cb.b);
endmodule)sv",
     "UnknownHierarchicalName"},
    {"DuplicateClockVar", R"sv(
module m(input clk);
  logic a;
  clocking cb @(posedge clk); input a; output a; endclocking
endmodule)sv",
     "Redefinition"},
    {"TwoDefaultClockings", R"sv(
module m(input clk);
  default clocking c1 @(posedge clk); endclocking
  default clocking c2 @(negedge clk); endclocking
endmodule)sv",
     "AssertionMultipleDefaultClocking"},
    {"TwoGlobalClockings", R"sv(
module m(input clk);
  global clocking g1 @(posedge clk); endclocking
  global clocking g2 @(negedge clk); endclocking
endmodule)sv",
     "AssertionMultipleGlobalClocking"},
    {"DefaultNotClocking", R"sv(
module m;
  logic a;
  default clocking a;
endmodule)sv",
     "AssertionNotAClockingBlock"},
    {"GlobalClockWithoutGlobalClocking", R"sv(
module m;
  logic a;
  always @($global_clock) a <= 1;
endmodule)sv",
     "NoGlobalClocking"},
    {"ClockingEventNotEvent", R"sv(
module m(input clk);
  real r;
  clocking cb @(posedge r); endclocking
endmodule)sv",
     "InvalidEventExpression"},
    {"ClockingBlockAsValue", R"sv(
module m(input clk);
  logic a;
  int x;
  clocking cb @(posedge clk); input a; endclocking
  initial x = cb;
endmodule)sv",
     "NotAValue"},
};

// Makes one test per row, named like Clocking/ConformanceTest.MeetsExpectation/Skews. GoogleTest
// needs these names to be unique within the instantiation and made of letters, digits and
// underscores, so a new row needs an unused identifier. The copied rows hold string views into the
// literals, which live for the whole run. Change paired rows together:
// DefaultClockingNotInSubmodule expects NoDefaultClocking because the parent's default does not
// reach `sub`, while GlobalClockFromSubmodule accepts `$global_clock` in a submodule of the module
// that declares it. Likewise Skews accepts `#1step` for inputs, and OneStepOutputSkew rejects it
// for an output.
INSTANTIATE_TEST_SUITE_P(Clocking, ConformanceTest,
                         testing::ValuesIn(clockingCases), conformanceCaseName);

} // namespace
} // namespace orvix::test
