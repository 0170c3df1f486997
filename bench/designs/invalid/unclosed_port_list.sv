// error: expected ')' -- at line 7, column 28: the port connection list of u_leaf is not closed before the ';'
// An instance whose port list is missing its closing parenthesis.
module leaf (input logic a, output logic y);
  assign y = ~a;
endmodule
module unclosed_port_list (input logic a, output logic y);
  leaf u_leaf (.a(a), .y(y);
endmodule
