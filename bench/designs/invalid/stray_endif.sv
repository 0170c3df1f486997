// error: unexpected conditional directive -- at the `endif on line 7, column 1
// An `endif with no open conditional block.
module stray_endif (input logic a, output logic y);
  assign y = ~a;
endmodule

`endif
