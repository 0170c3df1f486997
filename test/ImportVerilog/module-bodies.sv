// RUN: svimport %s | FileCheck %s

// All storage of a body is created first, at every generate level, named
// with the prefixes of the blocks around it; then the instances follow.
// Blocks of branches not taken contribute nothing.

module leaf; endmodule

// CHECK-LABEL: quarn.module @generates
// CHECK-NEXT: quarn.net wire "top_w"
// CHECK-NEXT: quarn.net wire "g.w"
// CHECK-NEXT: quarn.variable "g.genblk1.v"
// CHECK-NEXT: quarn.variable "arr_0.inner.x"
// CHECK-NEXT: quarn.variable "arr_1.inner.x"
// CHECK-NEXT: quarn.variable "outer_0.arr2_0.y"
// CHECK-NEXT: quarn.variable "outer_0.arr2_1.y"
// CHECK-NEXT: quarn.variable "outer_1.arr2_0.y"
// CHECK-NEXT: quarn.variable "outer_1.arr2_1.y"
// CHECK-NEXT: quarn.variable "neg_-1.n"
// CHECK-NEXT: quarn.variable "late"
// CHECK-NEXT: quarn.instance "u0" @leaf
// CHECK-NEXT: quarn.instance "g.genblk1.u1" @leaf
// CHECK-NEXT: quarn.instance "arr_0.inner.u2" @leaf
// CHECK-NEXT: quarn.instance "arr_1.inner.u2" @leaf
// CHECK-NEXT: quarn.output
// CHECK-NOT: dead
module generates;
  wire top_w;
  leaf u0();
  if (1) begin : g
    wire w;
    if (1) begin
      logic v;
      leaf u1();
    end
  end
  for (genvar k = 0; k < 2; k++) begin : arr
    if (1) begin : inner
      logic x;
      leaf u2();
    end
  end
  for (genvar i = 0; i < 2; i++) begin : outer
    for (genvar j = 0; j < 2; j++) begin : arr2
      logic y;
    end
  end
  for (genvar i = -1; i < 0; i++) begin : neg
    logic n;
  end
  if (0) begin : off
    wire dead;
    leaf u_dead();
  end else begin : on
  end
  logic late;
endmodule

// Every net kind a body may hold.
// CHECK-LABEL: quarn.module @nets
// CHECK-NEXT: quarn.net supply0 "s0"
// CHECK-NEXT: quarn.net supply1 "s1"
// CHECK-NEXT: quarn.net tri "t"
// CHECK-NEXT: quarn.net triand "ta"
// CHECK-NEXT: quarn.net trior "to"
// CHECK-NEXT: quarn.net trireg "tr"
// CHECK-NEXT: quarn.net tri0 "t0"
// CHECK-NEXT: quarn.net tri1 "t1"
// CHECK-NEXT: quarn.net uwire "uw"
// CHECK-NEXT: quarn.net wire "w" : <!quarn.l8>
// CHECK-NEXT: quarn.net wand "wa"
// CHECK-NEXT: quarn.net wor "wo"
module nets;
  supply0 s0; supply1 s1; tri t; triand ta; trior to; trireg tr;
  tri0 t0; tri1 t1; uwire uw; wire [7:0] w; wand wa; wor wo;
endmodule

// Genvars, typedefs and local parameters produce nothing.
// CHECK-LABEL: quarn.module @quiet : !zov.module<> {
// CHECK-NEXT: quarn.output
// CHECK-NEXT: }
module quiet;
  genvar gv;
  typedef logic [3:0] nibble_t;
  localparam int L = 3;
endmodule
