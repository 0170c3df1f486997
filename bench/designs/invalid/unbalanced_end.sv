// error: expected a declaration or item -- at the stray 'end' on line 10, column 3
// A procedure with one 'end' too many.
module unbalanced_end (input logic clk, input logic a, output logic b);
  always_ff @(posedge clk) begin
    if (a) begin
      b <= 1'b1;
    end
    else b <= 1'b0;
  end
  end
endmodule
