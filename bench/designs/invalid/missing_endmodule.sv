// error: expected 'endmodule' -- at line 8, column 6, just after the last 'end', where the file ends without 'endmodule'
// A module whose end keyword was lost.
module missing_endmodule (input logic clk, input logic rst_n,
                          output logic [7:0] count);
  always_ff @(posedge clk or negedge rst_n) begin
    if (!rst_n) count <= '0;
    else count <= count + 8'd1;
  end

