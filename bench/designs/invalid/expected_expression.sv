// error: expected expression -- at the ';' on line 6, column 18
// An addition with its right operand missing.
module expected_expression (input logic [7:0] a, b,
                            output logic [7:0] y);
  logic [7:0] t;
  assign t = a + ;
  assign y = t ^ b;
endmodule
