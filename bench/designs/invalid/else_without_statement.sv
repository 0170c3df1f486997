// error: expected statement -- at line 6, column 20, the 'else' that follows the condition directly
// An if whose then-branch is missing.
module else_without_statement (input logic clk, input logic a,
                               output logic q);
  always_ff @(posedge clk)
    if (a == 1'b1) else q <= 1'b0;
endmodule
