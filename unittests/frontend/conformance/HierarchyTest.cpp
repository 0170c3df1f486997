//===- HierarchyTest.cpp - Modules, programs and the design hierarchy -----===//
//
// Design elements and how they form a hierarchy: extern and nested module
// declarations, programs, ports and their connections, instance arrays,
// parameter overrides and defparams, hierarchical names from `$root`,
// `$unit` and upward by module name, time units and configurations.
//
//===----------------------------------------------------------------------===//

#include "Conformance.h"

namespace orvix::test {
namespace {

// Checks how modules, programs and packages combine into one elaborated design, using rows of case
// name, source and, for illegal designs, the expected diagnostic. Most sources declare several
// design elements, and their order matters: in UpwardReferenceByModuleName, `leaf` uses `top.flag`
// and `mid.level` before either module is declared, so such names can resolve only once the
// instance tree is known. DefparamIntoHierarchy likewise reaches down through `m.l.W`, making `v`
// 8 bits wide instead of 1. For instance arrays, widths decide the wiring: four cells with a 2-bit
// `d` split an 8-bit signal into 2-bit slices, while the 1-bit `clk` goes to all four.
const ConformanceCase hierarchyCases[] = {
    // Extern and nested modules.
    {"ExternModuleWithWildcardPorts", R"sv(
extern module ext #(parameter int W = 4)(input logic [W-1:0] a, output logic [W-1:0] b);
module ext(.*);
  assign b = ~a;
endmodule
module top; logic [3:0] a, b; ext u(a, b); endmodule
)sv"},
    {"ExternModuleWithFullHeader", R"sv(
extern module ext(input logic a, output logic b);
module ext(input logic a, output logic b); assign b = a; endmodule
module top; logic a, b; ext u(.a, .b); endmodule
)sv"},
    {"ExternModuleMismatch", R"sv(
extern module ext(input logic a, output logic b);
module ext(input logic a, output logic c); assign c = a; endmodule
module top; logic a, b; ext u(a, b); endmodule
)sv",
     "ExternModuleMismatch"},
    {"WildcardHeaderWithoutExtern", R"sv(
module lone(.*); endmodule
module top; lone u(); endmodule
)sv",
     "ExternModuleMissing"},
    {"NestedModule", R"sv(
module outer(input logic clk);
  logic shared;
  module inner(input logic c);
    logic seen;
    always_ff @(posedge c) seen <= shared;
  endmodule
  inner i(clk);
endmodule
)sv"},
    {"NestedModuleNotVisibleOutside", R"sv(
module outer; module inner; endmodule inner i(); endmodule
module other; inner j(); endmodule
)sv",
     "UnknownModule"},

    // Programs.
    {"ProgramWithPortsAndFinal", R"sv(
program test_prog(input logic clk, output logic done);
  int n;
  initial begin
    repeat (3) @(posedge clk);
    n++;
    done = 1;
  end
  final $display("%0d", n);
endprogram
module top; logic clk, done; test_prog p(clk, done); endmodule
)sv"},
    {"AnonymousProgram", R"sv(
program;
  function int helper(); return 1; endfunction
endprogram
module top; endmodule
)sv"},
    {"AnonymousProgramFunctionUsedOutside", R"sv(
program;
  function automatic int twice(int v); return 2 * v; endfunction
endprogram
module top; int x = twice(3); endmodule
)sv"},
    {"AlwaysInProgram", R"sv(
program p(input logic clk); int n; always @(posedge clk) n++; endprogram
module top; logic clk; p u(clk); endmodule
)sv",
     "ProgramItemNotAllowed"},
    {"ModuleInstanceInProgram", R"sv(
module leaf; endmodule
program p; leaf l(); endprogram
module top; p u(); endmodule
)sv",
     "ProgramInstanceNotAllowed"},
    {"VariableInAnonymousProgram", R"sv(
program; int v; endprogram
module top; endmodule
)sv",
     "AnonymousProgramItemNotAllowed"},

    // Ports and connections.
    {"ImplicitNetFromPortConnection", R"sv(
module leaf(output logic y); assign y = 1'b1; endmodule
module top; leaf l(.y(auto_net)); assign other = auto_net; endmodule
)sv"},
    {"DotNameNeedsDeclaration", R"sv(
module leaf(input logic a); endmodule
module top; leaf l(.a); endmodule
)sv",
     "ImplicitNamedPortNotFound"},
    {"DotStarNeedsDeclaration", R"sv(
module leaf(input logic a, b); endmodule
module top; logic a; leaf l(.*); endmodule
)sv",
     "ImplicitNamedPortNotFound"},
    {"DotStarWithExplicitOverride", R"sv(
module leaf(input logic a, b, output logic c); assign c = a & b; endmodule
module top; logic a, x, c; leaf l(.*, .b(x)); endmodule
)sv"},
    {"UnknownNamedPort", R"sv(
module leaf(input logic a); endmodule
module top; logic x; leaf l(.nope(x)); endmodule
)sv",
     "PortDoesNotExist"},
    {"TooManyOrderedPorts", R"sv(
module leaf(input logic a); endmodule
module top; logic x, y; leaf l(x, y); endmodule
)sv",
     "TooManyPortConnections"},
    {"MixedOrderedAndNamedPorts", R"sv(
module leaf(input logic a, b); endmodule
module top; logic x, y; leaf l(x, .b(y)); endmodule
)sv",
     "MixingOrderedAndNamedPorts"},
    {"DuplicateNamedPort", R"sv(
module leaf(input logic a); endmodule
module top; logic x; leaf l(.a(x), .a(x)); endmodule
)sv",
     "DuplicatePortConnection"},
    {"InstanceArrayWithSlicedPorts", R"sv(
module inv_cell(input logic a, output logic y); assign y = ~a; endmodule
module top; logic [3:0] a, y; inv_cell c[3:0] (.a(a), .y(y)); endmodule
)sv"},
    {"InstanceArrayReplicatedPort", R"sv(
module inv_cell(input logic clk, input logic [1:0] d); endmodule
module top; logic clk; logic [7:0] d; inv_cell c[0:3] (clk, d); endmodule
)sv"},

    // Parameters.
    {"ParameterOverridesByNameAndPosition", R"sv(
module leaf #(parameter int W = 1, parameter type T = logic, parameter D = 0)();
  T [W-1:0] v;
endmodule
module top;
  leaf #(8, byte, 3) a();
  leaf #(.D(2), .W(4)) b();
  leaf #(.T(int)) c();
endmodule
)sv"},
    {"TooManyParameterValues", R"sv(
module leaf #(parameter W = 1)(); endmodule
module top; leaf #(1, 2) u(); endmodule
)sv",
     "TooManyParamAssignments"},
    {"UnknownParameterName", R"sv(
module leaf #(parameter W = 1)(); endmodule
module top; leaf #(.X(1)) u(); endmodule
)sv",
     "ParameterDoesNotExist"},
    {"OverrideLocalParameter", R"sv(
module leaf #(parameter W = 1)(); localparam L = W; endmodule
module top; leaf #(.L(1)) u(); endmodule
)sv",
     "AssignedToLocalParam"},
    {"DuplicateParameterValue", R"sv(
module leaf #(parameter W = 1)(); endmodule
module top; leaf #(.W(1), .W(2)) u(); endmodule
)sv",
     "DuplicateParamAssignment"},
    {"DefparamIntoHierarchy", R"sv(
module leaf; parameter W = 1; logic [W-1:0] v; endmodule
module mid; leaf l(); endmodule
module top; mid m(); defparam m.l.W = 8; endmodule
)sv"},
    {"DefparamUnknownTarget", R"sv(
module leaf; parameter W = 1; endmodule
module top; leaf l(); defparam l.X = 8; endmodule
)sv",
     "DefParamBadTarget"},
    {"DefparamLocalParameter", R"sv(
module leaf; localparam W = 1; endmodule
module top; leaf l(); defparam l.W = 8; endmodule
)sv",
     "DefParamLocal"},

    // Hierarchical names.
    {"RootAndUnitNames", R"sv(
int unit_count;
module leaf; int v; endmodule
module top; leaf l();
  initial begin
    $root.top.l.v = 1;
    $unit::unit_count = 2;
  end
endmodule
)sv"},
    {"UpwardReferenceByModuleName", R"sv(
module leaf; initial $display(top.flag, mid.level); endmodule
module mid; int level; leaf l(); endmodule
module top; logic flag; mid m(); endmodule
)sv"},
    {"DownwardAndGenerateReferences", R"sv(
module leaf; int v; endmodule
module top;
  for (genvar i = 0; i < 2; i++) begin : g leaf l(); end
  initial $display(g[0].l.v, g[1].l.v);
endmodule
)sv"},
    {"UnknownHierarchicalName", R"sv(
module leaf; int v; endmodule
module top; leaf l(); initial $display(l.w); endmodule
)sv",
     "UnknownHierarchicalName"},

    // Time units.
    {"TimeunitAndPrecision", R"sv(
module top; timeunit 1ns; timeprecision 1ps; initial #1.5 $display("x"); endmodule
)sv"},
    {"TimeunitRepeatedWithSameValue", R"sv(
package p; timeunit 10ps; timeunit 10ps; endpackage
module top; timeunit 1ns / 1ps; timeprecision 1ps; endmodule
)sv"},
    {"TimeunitAfterOtherItems", R"sv(
module top; logic a; timeunit 1ns; endmodule
)sv",
     "TimeUnitsNotFirst"},
    {"TimeprecisionAfterOtherItems", R"sv(
package p; int v; timeprecision 1ps; endpackage
module top; endmodule
)sv",
     "TimeUnitsNotFirst"},
    {"TimeunitRedeclaredDifferently", R"sv(
module top; timeunit 1ns; timeunit 10ns; endmodule
)sv",
     "TimeUnitsMismatch"},
    {"TimePrecisionCoarserThanUnit", R"sv(
module top; timeunit 1ps; timeprecision 1ns; endmodule
)sv",
     "TimePrecisionCoarserThanUnit"},

    // Configurations.
    {"ConfigurationIsAccepted", R"sv(
module top; endmodule
config cfg;
  design work.top;
  default liblist work;
endconfig
)sv"},
};

// Binds the hierarchy rows to the same ConformanceTest fixture that the expression and gate tables
// use, so a change to the fixture or to the naming function affects all three. The prefix must
// stay different from the others used with this fixture, because it is what tells the full names
// apart: a row named NestedModule ends up under `Hierarchy/ConformanceTest` with its own name as
// the last part. Row names therefore need to be unique only within this table. Renaming a row
// changes the test's full name, so filters that spell out the old name no longer select it.
INSTANTIATE_TEST_SUITE_P(Hierarchy, ConformanceTest,
                         testing::ValuesIn(hierarchyCases),
                         conformanceCaseName);

} // namespace
} // namespace orvix::test
