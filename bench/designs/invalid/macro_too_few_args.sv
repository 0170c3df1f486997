// error: too few arguments provided to function-like macro 'MUX2' (expected 3, got 2) -- at line 8, column 5 (the macro usage)
// A function-like macro called with one argument missing.
`define MUX2(sel, a, b) ((sel) ? (b) : (a))

module macro_too_few_args (input logic s, input logic [7:0] x, y,
                           output logic [7:0] z);
  assign z =
    `MUX2(s, x);
endmodule
