// RUN: svimport %s | FileCheck %s
// A definition that instantiates itself with named parameter overrides ends
// where its generate condition says: each level sees its own N.

// Instances with equal parameters share one body, hence one module.
// CHECK: quarn.module private @tree : !zov.module<input v: !quarn.l4, output c: !quarn.l3>
// CHECK: quarn.instance "split.lo" @tree_0({{.*}}) {{.*}}: (!quarn.l2) -> !quarn.l2
// CHECK: quarn.instance "split.hi" @tree_0({{.*}}) {{.*}}: (!quarn.l2) -> !quarn.l2
// CHECK: quarn.module private @tree_0 : !zov.module<input v: !quarn.l2, output c: !quarn.l2>
// CHECK: quarn.instance "split.lo" @tree_1({{.*}}) {{.*}}: (!quarn.l1) -> !quarn.l1
// CHECK: quarn.instance "split.hi" @tree_1({{.*}}) {{.*}}: (!quarn.l1) -> !quarn.l1
// CHECK: quarn.module private @tree_1 : !zov.module<input v: !quarn.l1, output c: !quarn.l1>
// CHECK-NOT: quarn.module private
// CHECK-NOT: quarn.instance "split
// CHECK: quarn.module @top
// CHECK: quarn.instance "t" @tree(
module tree #(parameter int N = 8) (input logic [N-1:0] v,
                                    output logic [$clog2(N+1)-1:0] c);
  if (N == 1) begin : leaf
    assign c = v;
  end else begin : split
    logic [$clog2(N/2+1)-1:0] l;
    logic [$clog2(N-N/2+1)-1:0] r;
    tree #(.N(N/2)) lo (.v(v[N/2-1:0]), .c(l));
    tree #(.N(N-N/2)) hi (.v(v[N-1:N/2]), .c(r));
    assign c = l + r;
  end
endmodule

module top(input logic [3:0] v, output logic [2:0] c);
  tree #(.N(4)) t (.v(v), .c(c));
endmodule
