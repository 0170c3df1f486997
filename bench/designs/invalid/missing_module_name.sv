// error: expected identifier -- at line 3, column 7, just after 'module', where a number stands in place of the module name
// A module header whose name is a number.
module 8bit_adder (input logic [7:0] a, b, output logic [8:0] s);
  assign s = a + b;
endmodule
