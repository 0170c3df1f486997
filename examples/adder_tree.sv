// A parameterised hierarchy: a ripple-carry adder built from full adders
// in a generate loop, instantiated twice with different widths.
module full_adder (
  input  logic a, b, cin,
  output logic sum, cout
);
  assign sum  = a ^ b ^ cin;
  assign cout = (a & b) | (cin & (a ^ b));
endmodule

module ripple_adder #(parameter int N = 4) (
  input  logic [N-1:0] a, b,
  input  logic         cin,
  output logic [N-1:0] sum,
  output logic         cout
);
  logic [N:0] carry;
  assign carry[0] = cin;

  for (genvar i = 0; i < N; i++) begin : stage
    full_adder fa (
      .a(a[i]), .b(b[i]), .cin(carry[i]),
      .sum(sum[i]), .cout(carry[i+1])
    );
  end

  assign cout = carry[N];
endmodule

module adder_tree (
  input  logic [7:0]  x, y,
  input  logic [15:0] p, q,
  output logic [8:0]  narrow,
  output logic [16:0] wide
);
  ripple_adder #(.N(8)) narrow_add (
    .a(x), .b(y), .cin(1'b0), .sum(narrow[7:0]), .cout(narrow[8])
  );
  ripple_adder #(.N(16)) wide_add (
    .a(p), .b(q), .cin(1'b0), .sum(wide[15:0]), .cout(wide[16])
  );
endmodule
