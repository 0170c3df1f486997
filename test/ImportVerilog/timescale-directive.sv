// RUN: svimport %s | FileCheck %s
// Delays count in the unit of the `timescale in effect where their module
// begins; a module no_directive any directive uses the default of 1ns.

// CHECK-LABEL: quarn.module @no_directive
// CHECK: quarn.constant 5000000 : !quarn.l64
// CHECK: quarn.wait_delay
module no_directive(output logic q);
  initial #5 q = 1;
endmodule

`timescale 1ps/1ps
// CHECK-LABEL: quarn.module @picoseconds
// CHECK: quarn.constant 5000 : !quarn.l64
// CHECK: quarn.wait_delay
module picoseconds(output logic q);
  initial #5 q = 1;
endmodule

`timescale 10us/1ns
// CHECK-LABEL: quarn.module @microseconds
// CHECK: quarn.constant 50000000000 : !quarn.l64
// CHECK: quarn.wait_delay
module microseconds(output logic q);
  initial #5 q = 1;
endmodule
