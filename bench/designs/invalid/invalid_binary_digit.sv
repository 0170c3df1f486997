// error: invalid digit '2' in binary literal -- at line 5, column 29
// A binary constant that contains a decimal digit.
module invalid_binary_digit (output logic [7:0] mask);
  localparam logic [7:0] INIT =
    8'b1010_0110 ^ 8'b0010_1200;
  assign mask = INIT;
endmodule
