// error: could not find or open include file 'no_such_header.svh' -- at the file name on line 3, column 10
// An include of a header that does not exist.
`include "no_such_header.svh"

module missing_include;
endmodule
