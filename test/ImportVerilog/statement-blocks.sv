// RUN: svimport %s | FileCheck %s
// RUN: svimport %s 2>&1 >/dev/null | FileCheck %s --check-prefix=WARN

// Sequential blocks convert in place; fork blocks become one fork operation
// whose branches each end in a completion. Declarations among the items of
// a fork stand before it, and a fork of declarations alone makes no fork.

// CHECK-LABEL: quarn.module @forks
// CHECK: quarn.procedure initial {
// CHECK-NEXT: quarn.fork join {{$}}
// CHECK-NEXT: %x = quarn.variable "x" : <!quarn.i32>
// CHECK-NEXT: %y = quarn.variable "y" : <!quarn.l8>
// CHECK-NEXT: quarn.fork join_any {
// CHECK-NEXT: quarn.wait_fork
// CHECK-NEXT: quarn.complete
// CHECK-NEXT: }, {
// CHECK-NEXT: quarn.complete
// CHECK-NEXT: }
// CHECK-NEXT: quarn.fork join_none {
// CHECK-NEXT: quarn.wait_fork
// CHECK-NEXT: quarn.wait_fork
// CHECK-NEXT: quarn.complete
// CHECK-NEXT: }
// CHECK-NEXT: %z = quarn.variable "z" : <!quarn.i16>
// CHECK-NEXT: quarn.return
// CHECK-NEXT: }
module forks;
  initial begin
    fork join
    fork int x; join
    fork : named
      logic [7:0] y;
      wait fork;
      begin end
    join_any
    fork
      begin
        wait fork;
        wait fork;
      end
    join_none
    begin
      shortint z;
    end
  end
endmodule

// A statement after one that cannot be left is not converted: a warning
// names it, and nothing after it is made.
// WARN: statement-blocks.sv:[[@LINE+13]]:5: warning: unreachable code
// WARN-NOT: warning
// CHECK-LABEL: quarn.module @unreachable
// CHECK: quarn.procedure initial {
// CHECK-NEXT: cf.br ^bb1
// CHECK-NEXT: ^bb1:
// CHECK-NEXT: cf.br ^bb1
// CHECK-NEXT: }
// CHECK-NOT: quarn.variable "after"
// CHECK: quarn.output
module unreachable;
  initial begin
    forever begin end
    wait fork;
    begin
      int after;
    end
  end
endmodule
