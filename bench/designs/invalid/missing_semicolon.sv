// error: expected ';' -- at line 9, column 11, just after the `q <= d` assignment in the always_ff
// A flop whose non-blocking assignment lacks its semicolon.
module missing_semicolon (
  input  logic clk,
  input  logic d,
  output logic q
);
  always_ff @(posedge clk)
    q <= d
endmodule
