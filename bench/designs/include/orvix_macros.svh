// Shared helper macros of the benchmark designs: flip-flop templates,
// assertion shorthands, logging and register-field constants.
`ifndef ORVIX_MACROS_SVH
`define ORVIX_MACROS_SVH

// A flop with an active-low asynchronous reset to a given value.
`define ORVIX_FF(q, d, clk = clk, rst_n = rst_n, rstval = '0) \
  always_ff @(posedge clk or negedge rst_n) begin \
    if (!rst_n) q <= rstval; \
    else q <= d; \
  end

// A flop that only loads when its enable is high.
`define ORVIX_FF_EN(q, d, en, clk = clk, rst_n = rst_n) \
  always_ff @(posedge clk or negedge rst_n) begin \
    if (!rst_n) q <= '0; \
    else if (en) q <= d; \
  end

// A named concurrent assertion on the rising clock edge, disabled in reset.
`define ORVIX_ASSERT(name, prop, clk = clk, rst_n = rst_n) \
  name: assert property (@(posedge clk) disable iff (!rst_n) prop) \
    else $error(`"assertion name failed at %0t`", $time);

`define ORVIX_MAX(a, b) (((a) > (b)) ? (a) : (b))
`define ORVIX_MIN(a, b) (((a) < (b)) ? (a) : (b))
`define ORVIX_CLOG2(x) (((x) <= 1) ? 1 : $clog2(x))

`define ORVIX_LOG(tag, msg) \
  $display("[%0t] %s: %s", $time, tag, msg)

// Declares the bit positions and width of a register field.
`define ORVIX_FIELD(name, msb, lsb) \
  localparam int name``_MSB = msb; \
  localparam int name``_LSB = lsb; \
  localparam int name``_W = (msb) - (lsb) + 1;

`endif // ORVIX_MACROS_SVH
