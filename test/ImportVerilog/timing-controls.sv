// RUN: svimport %s | FileCheck %s

// An implicit event control over a statement that reads nothing waits on
// nothing: its wait gets an empty body block, placed before the statement.
// CHECK-LABEL: quarn.module @implicit_empty
// CHECK: quarn.procedure initial {
// CHECK-NEXT: quarn.wait_event {
// CHECK-NEXT: }
// CHECK-NEXT: quarn.wait_fork
// CHECK-NEXT: quarn.return
// CHECK: quarn.procedure initial {
// CHECK-NEXT: quarn.wait_event {
// CHECK-NEXT: }
// CHECK-NEXT: quarn.wait_event {
// CHECK-NEXT: }
// CHECK-NEXT: quarn.return
module implicit_empty;
  initial @* wait fork;
  initial @(*) @* ;
endmodule

// The main road: a flip-flop waits for the rising edge of its clock, then
// writes q without blocking.
// CHECK-LABEL: quarn.module @flop
// CHECK: quarn.procedure always_ff {
// CHECK-NEXT: quarn.wait_event {
// CHECK-NEXT: [[CLK:%.+]] = quarn.read %clk : <!quarn.l1>
// CHECK-NEXT: quarn.detect_event posedge [[CLK]] : !quarn.l1
// CHECK-NEXT: }
// CHECK-NEXT: [[D:%.+]] = quarn.read %d : <!quarn.l8>
// CHECK-NEXT: quarn.nonblocking_assign %q, [[D]] : <!quarn.l8>
// CHECK-NEXT: quarn.return
module flop(input logic clk, input logic [7:0] d, output logic [7:0] q);
  always_ff @(posedge clk) q <= d;
endmodule

// Each edge keeps slang's edge kind; an iff condition becomes a two-valued
// bit; all events of a list share one wait.
// CHECK-LABEL: quarn.module @edges
// CHECK: quarn.procedure always {
// CHECK-NEXT: quarn.wait_event {
// CHECK-NEXT: [[CLK:%.+]] = quarn.read %clk : <!quarn.l1>
// CHECK-NEXT: [[EN:%.+]] = quarn.read %en : <!quarn.l1>
// CHECK-NEXT: [[EN2:%.+]] = quarn.logic_to_int [[EN]] : !quarn.l1
// CHECK-NEXT: quarn.detect_event posedge [[CLK]] if [[EN2]] : !quarn.i1 : !quarn.l1
// CHECK-NEXT: [[RST:%.+]] = quarn.read %rst : <!quarn.l1>
// CHECK-NEXT: quarn.detect_event negedge [[RST]] : !quarn.l1
// CHECK-NEXT: [[A:%.+]] = quarn.read %a : <!quarn.l1>
// CHECK-NEXT: quarn.detect_event edge [[A]] : !quarn.l1
// CHECK-NEXT: [[B:%.+]] = quarn.read %b : <!quarn.l4>
// CHECK-NEXT: quarn.detect_event any [[B]] : !quarn.l4
// CHECK-NEXT: }
// CHECK: quarn.blocking_assign %y
// CHECK: quarn.procedure initial {
// CHECK-NEXT: quarn.wait_event {
// CHECK-NEXT: [[EN:%.+]] = quarn.read %en : <!quarn.l1>
// CHECK-NEXT: quarn.detect_event any [[EN]] : !quarn.l1
// CHECK-NEXT: }
// CHECK-NEXT: quarn.return
module edges(input logic clk, en, rst, a, input logic [3:0] b);
  logic y;
  always @(posedge clk iff en or negedge rst, edge a or b) y = 0;
  initial @en ;
endmodule

// A delay waits for its value in femtoseconds under the time scale in force.
// CHECK-LABEL: quarn.module @delays
// CHECK: [[FS:%.+]] = quarn.constant 3000000 : !quarn.l64
// CHECK-NEXT: [[T:%.+]] = quarn.logic_to_time [[FS]]
// CHECK-NEXT: quarn.wait_delay [[T]]
// CHECK-NEXT: quarn.return
`timescale 1ns/1ps
module delays;
  initial #3 ;
endmodule
`resetall

// The implicit event control waits on each reference its statement reads,
// once, in the order of the first reads, after converting the statement.
// Reads of a nested control's own events are not waited on; reads of the
// nested statement are.
// CHECK-LABEL: quarn.module @implicit_reads
// CHECK: quarn.procedure initial {
// CHECK-NEXT: quarn.wait_event {
// CHECK-NEXT: [[B:%.+]] = quarn.read %b : <!quarn.l1>
// CHECK-NEXT: quarn.detect_event any [[B]] : !quarn.l1
// CHECK-NEXT: [[A:%.+]] = quarn.read %a : <!quarn.l1>
// CHECK-NEXT: quarn.detect_event any [[A]] : !quarn.l1
// CHECK-NEXT: [[C:%.+]] = quarn.read %c : <!quarn.l1>
// CHECK-NEXT: quarn.detect_event any [[C]] : !quarn.l1
// CHECK-NEXT: }
// CHECK-NEXT: quarn.read %b
// CHECK-NEXT: quarn.read %a
// CHECK-NEXT: quarn.and
// CHECK-NEXT: quarn.read %b
// CHECK-NEXT: quarn.and
// CHECK-NEXT: quarn.blocking_assign %y
// CHECK-NEXT: quarn.wait_event {
// CHECK-NEXT: [[S:%.+]] = quarn.read %s
// CHECK-NEXT: quarn.detect_event any [[S]]
// CHECK-NEXT: }
// CHECK-NEXT: quarn.read %c
// CHECK-NEXT: quarn.blocking_assign %y
// CHECK-NEXT: quarn.return
// CHECK-NOT: quarn.detect_event any %{{.+}} : !quarn.l2
module implicit_reads(input logic a, b, c, input logic [1:0] s);
  logic y;
  initial @* begin
    y = b & a & b;
    @(s) y = c;
  end
endmodule

// Nested implicit controls: the inner wait collects what its statement
// reads, and the outer wait sees those reads too.
// CHECK-LABEL: quarn.module @implicit_nested
// CHECK: quarn.procedure initial {
// CHECK-NEXT: quarn.wait_event {
// CHECK-NEXT: [[A:%.+]] = quarn.read %a
// CHECK-NEXT: quarn.detect_event any [[A]]
// CHECK-NEXT: [[B:%.+]] = quarn.read %b
// CHECK-NEXT: quarn.detect_event any [[B]]
// CHECK-NEXT: }
// CHECK-NEXT: quarn.read %a
// CHECK-NEXT: quarn.blocking_assign %y
// CHECK-NEXT: quarn.wait_event {
// CHECK-NEXT: [[B:%.+]] = quarn.read %b
// CHECK-NEXT: quarn.detect_event any [[B]]
// CHECK-NEXT: }
// CHECK-NEXT: quarn.read %b
// CHECK-NEXT: quarn.blocking_assign %y
module implicit_nested(input logic a, b);
  logic y;
  initial @* begin
    y = a;
    @* y = b;
  end
endmodule
