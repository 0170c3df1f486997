// error: expansion of macro 'WIDTH' is recursive -- at line 5, column 39 (the usage)
// A macro whose body names itself.
`define WIDTH (`WIDTH + 1)

module recursive_macro (output logic [`WIDTH-1:0] y);
  assign y = '0;
endmodule
