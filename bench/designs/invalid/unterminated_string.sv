// error: missing closing quote -- at the opening '"' on line 5, column 14
// A display whose string literal is cut off at the end of the line.
module unterminated_string;
  initial
    $display("value is %0d, 42);
endmodule
