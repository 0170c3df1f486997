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
