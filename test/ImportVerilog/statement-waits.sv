// RUN: svimport %s | FileCheck %s

// A level wait detects the boolean of its condition, then the statement
// follows the wait.
// CHECK-LABEL: quarn.module @level
// CHECK: quarn.procedure initial {
// CHECK-NEXT: quarn.wait_level {
// CHECK-NEXT: [[V:%.+]] = quarn.read %v : <!quarn.l4>
// CHECK-NEXT: [[B:%.+]] = quarn.bool_cast [[V]] : !quarn.l4
// CHECK-NEXT: quarn.detect_level [[B]] : !quarn.l1
// CHECK-NEXT: }
// CHECK-NEXT: quarn.wait_fork
// CHECK-NEXT: quarn.return
module level(input logic [3:0] v);
  initial wait (v) wait fork;
endmodule

// Triggering an event stores its inverted value: blocking for ->,
// non-blocking for ->>.
// CHECK-LABEL: quarn.module @triggers
// CHECK: quarn.procedure initial {
// CHECK-NEXT: [[E:%.+]] = quarn.read %e
// CHECK-NEXT: [[N:%.+]] = quarn.not [[E]]
// CHECK-NEXT: quarn.blocking_assign %e, [[N]]
// CHECK-NEXT: [[E:%.+]] = quarn.read %e
// CHECK-NEXT: [[N:%.+]] = quarn.not [[E]]
// CHECK-NEXT: quarn.nonblocking_assign %e, [[N]]
// CHECK-NEXT: quarn.return
module triggers;
  event e;
  initial begin
    -> e;
    ->> e;
  end
endmodule
