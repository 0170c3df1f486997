// error: block comment unclosed at end of file -- at the '/*' on line 8, column 3
// A counter whose trailing comment never ends.
module unterminated_comment (input logic clk, output logic [3:0] count);
  always_ff @(posedge clk) count <= count + 4'd1;
endmodule

module after_comment;
  /* this comment runs to the end of the file
  initial $display("never parsed");
endmodule
