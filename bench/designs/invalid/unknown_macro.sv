// error: unknown macro or directive '`BUS_WIDTH' -- at line 4, column 17
// A port width taken from a macro that was never defined.
module unknown_macro (
  input  logic [`BUS_WIDTH-1:0] data,
  output logic                  parity
);
  assign parity = ^data;
endmodule
