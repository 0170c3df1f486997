// RUN: svimport %s | FileCheck %s

// Assignments in procedures: non-blocking, with intra-assignment delays in
// time units of the scope, compound, and increments that store the new value
// (a one-bit variable by its complement).

module proc(input logic clk, input logic [7:0] d, output logic [7:0] q, output logic [7:0] r);
  logic [7:0] acc;
  logic flag;
  always_ff @(posedge clk) q <= d;
  initial begin
    r = #5 d;
    r <= #3 d;
    acc += d;
    acc++;
    --acc;
    flag++;
  end
endmodule

// CHECK:      quarn.procedure always_ff {
// CHECK:        [[D:%.+]] = quarn.read %d : <!quarn.l8>
// CHECK-NEXT:   quarn.nonblocking_assign %q, [[D]] : <!quarn.l8>
// CHECK:      quarn.procedure initial {
// The value is read before the delay passes.
// CHECK-NEXT:   [[D:%.+]] = quarn.read %d : <!quarn.l8>
// CHECK:        [[FS:%.+]] = quarn.constant 5000000 : !quarn.l64
// CHECK-NEXT:   [[T:%.+]] = quarn.logic_to_time [[FS]]
// CHECK-NEXT:   quarn.wait_delay [[T]]
// CHECK-NEXT:   quarn.blocking_assign %r, [[D]] : <!quarn.l8>
// CHECK-NEXT:   [[D:%.+]] = quarn.read %d : <!quarn.l8>
// CHECK:        [[FS:%.+]] = quarn.constant 3000000 : !quarn.l64
// CHECK-NEXT:   [[T:%.+]] = quarn.logic_to_time [[FS]]
// CHECK-NEXT:   quarn.delayed_nonblocking_assign %r, [[D]] after [[T]] : <!quarn.l8>
// CHECK-NEXT:   [[A:%.+]] = quarn.read %acc
// CHECK-NEXT:   [[D:%.+]] = quarn.read %d
// CHECK-NEXT:   [[S:%.+]] = quarn.add [[A]], [[D]] : !quarn.l8, !quarn.l8
// CHECK-NEXT:   quarn.blocking_assign %acc, [[S]]
// CHECK-NEXT:   [[A:%.+]] = quarn.read %acc
// CHECK-NEXT:   [[ONE:%.+]] = quarn.constant 1 : !quarn.l8
// CHECK-NEXT:   [[S:%.+]] = quarn.add [[A]], [[ONE]]
// CHECK-NEXT:   quarn.blocking_assign %acc, [[S]]
// CHECK-NEXT:   [[A:%.+]] = quarn.read %acc
// CHECK-NEXT:   [[ONE:%.+]] = quarn.constant 1 : !quarn.l8
// CHECK-NEXT:   [[S:%.+]] = quarn.sub [[A]], [[ONE]]
// CHECK-NEXT:   quarn.blocking_assign %acc, [[S]]
// CHECK-NEXT:   [[F:%.+]] = quarn.read %flag : <!quarn.l1>
// CHECK-NEXT:   [[N:%.+]] = quarn.not [[F]] : !quarn.l1
// CHECK-NEXT:   quarn.blocking_assign %flag, [[N]]
// CHECK-NEXT:   quarn.return
