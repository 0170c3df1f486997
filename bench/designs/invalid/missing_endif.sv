// error: missing `endif directive -- for the `ifdef on line 4, column 1
// A conditional block that is never closed.
module missing_endif (output logic y);
`ifdef USE_FAST_PATH
  assign y = 1'b1;
endmodule
