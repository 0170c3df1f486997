// Signal-processing blocks in signed fixed point: a symmetric FIR filter
// with coefficients computed at elaboration from real arithmetic, a CIC
// decimator, a rotation-mode CORDIC, a saturating complex multiplier, a
// parallel CRC-32 and byte-order helpers using streaming operators, and a
// testbench that feeds them an impulse and a ramp.
`timescale 1ns / 1ps

package dsp_pkg;
  localparam real PI = 3.14159265358979323846;

  typedef logic signed [15:0] sample_t;
  typedef logic signed [17:0] coef_t;

  typedef struct packed {
    sample_t re;
    sample_t im;
  } cplx_t;

  typedef union packed {
    cplx_t      c;
    logic [31:0] bits;
    logic [3:0][7:0] bytes;
  } cplx_word_t;

  // Saturates a wide signed value into the sample range.
  function automatic sample_t saturate(logic signed [47:0] v);
    localparam logic signed [47:0] MAXV = 48'sd32767;
    localparam logic signed [47:0] MINV = -48'sd32768;
    if (v > MAXV) return sample_t'(MAXV);
    if (v < MINV) return sample_t'(MINV);
    return sample_t'(v);
  endfunction

  // Round-half-up of a value with FRAC fractional bits.
  function automatic logic signed [47:0] round_shift(logic signed [47:0] v, int frac);
    if (frac == 0) return v;
    return (v + (48'sd1 <<< (frac - 1))) >>> frac;
  endfunction

  // Windowed-sinc low-pass taps, quantised to Q1.17.
  function automatic coef_t lowpass_tap(int k, int taps, real cutoff);
    real x, h, w;
    x = k - (taps - 1) / 2.0;
    h = (x == 0.0) ? 2.0 * cutoff : $sin(2.0 * PI * cutoff * x) / (PI * x);
    w = 0.54 - 0.46 * $cos(2.0 * PI * k / (taps - 1));
    return coef_t'($rtoi(h * w * (2.0 ** 17)));
  endfunction

  function automatic logic [31:0] crc32_step(logic [31:0] crc, logic [7:0] data);
    logic [31:0] c;
    c = crc;
    for (int i = 0; i < 8; i++)
      c = (c[0] ^ data[i]) ? (c >> 1) ^ 32'hEDB8_8320 : c >> 1;
    return c;
  endfunction
endpackage : dsp_pkg

module fir_symmetric
  import dsp_pkg::*;
#(
  parameter int  TAPS   = 15,
  parameter real CUTOFF = 0.2
) (
  input  logic    clk,
  input  logic    rst_n,
  input  logic    in_valid,
  input  sample_t x,
  output logic    out_valid,
  output sample_t y
);
  localparam int HALF = (TAPS + 1) / 2;

  typedef coef_t coef_table_t [HALF];

  function automatic coef_table_t make_coefs();
    coef_table_t t;
    foreach (t[k]) t[k] = lowpass_tap(k, TAPS, CUTOFF);
    return t;
  endfunction

  localparam coef_table_t COEFS = make_coefs();

  sample_t delay [TAPS];
  logic signed [16:0] pre_add [HALF];
  logic signed [47:0] products [HALF];
  logic signed [47:0] acc;
  logic [2:0] valid_pipe;

  always_ff @(posedge clk or negedge rst_n) begin
    if (!rst_n) begin
      foreach (delay[i]) delay[i] <= '0;
    end else if (in_valid) begin
      delay[0] <= x;
      for (int i = 1; i < TAPS; i++) delay[i] <= delay[i-1];
    end
  end

  // Symmetric taps share one multiplier per pair.
  always_ff @(posedge clk) begin
    for (int k = 0; k < HALF; k++) begin
      if (k == TAPS - 1 - k) pre_add[k] <= 17'(delay[k]);
      else pre_add[k] <= delay[k] + delay[TAPS-1-k];
      products[k] <= pre_add[k] * COEFS[k];
    end
  end

  always_comb begin
    acc = '0;
    foreach (products[k]) acc += products[k];
  end

  always_ff @(posedge clk or negedge rst_n) begin
    if (!rst_n) begin
      valid_pipe <= '0;
      y <= '0;
    end else begin
      valid_pipe <= {valid_pipe[1:0], in_valid};
      y <= saturate(round_shift(acc, 17));
    end
  end

  assign out_valid = valid_pipe[2];
endmodule

// Cascaded integrator-comb decimator; register growth is N*log2(R).
module cic_decimator #(
  parameter int IN_W  = 16,
  parameter int N     = 3,
  parameter int R     = 8,
  localparam int ACC_W = IN_W + N * $clog2(R)
) (
  input  logic                    clk,
  input  logic                    rst_n,
  input  logic signed [IN_W-1:0]  din,
  output logic                    dout_valid,
  output logic signed [ACC_W-1:0] dout
);
  logic signed [ACC_W-1:0] integ [N];
  logic signed [ACC_W-1:0] comb_d [N];
  logic signed [ACC_W-1:0] comb_out [N];
  logic [$clog2(R)-1:0] phase;
  logic decim;

  always_ff @(posedge clk or negedge rst_n) begin
    if (!rst_n) begin
      integ <= '{default: '0};
      phase <= '0;
    end else begin
      integ[0] <= integ[0] + ACC_W'(din);
      for (int s = 1; s < N; s++) integ[s] <= integ[s] + integ[s-1];
      phase <= phase + 1'b1;
    end
  end

  assign decim = (phase == '0);

  always_comb begin
    comb_out[0] = integ[N-1] - comb_d[0];
    for (int s = 1; s < N; s++) comb_out[s] = comb_out[s-1] - comb_d[s];
  end

  always_ff @(posedge clk or negedge rst_n) begin
    if (!rst_n) begin
      comb_d <= '{default: '0};
      dout <= '0;
      dout_valid <= 1'b0;
    end else begin
      dout_valid <= decim;
      if (decim) begin
        comb_d[0] <= integ[N-1];
        for (int s = 1; s < N; s++) comb_d[s] <= comb_out[s-1];
        dout <= comb_out[N-1];
      end
    end
  end
endmodule

// Rotates (x, y) by angle z; one pipeline stage per iteration.
module cordic_rotate #(
  parameter int W     = 16,
  parameter int ITERS = 12
) (
  input  logic                clk,
  input  logic signed [W-1:0] x_in, y_in,
  input  logic signed [W-1:0] angle,  // full scale is +/- pi
  output logic signed [W-1:0] x_out, y_out
);
  typedef logic signed [W+1:0] ext_t;

  function automatic ext_t atan_entry(int i);
    return ext_t'($rtoi($atan(2.0 ** (-i)) / dsp_pkg::PI * (2.0 ** (W - 1))));
  endfunction

  ext_t xs [ITERS+1];
  ext_t ys [ITERS+1];
  ext_t zs [ITERS+1];

  always_ff @(posedge clk) begin
    xs[0] <= ext_t'(x_in);
    ys[0] <= ext_t'(y_in);
    zs[0] <= ext_t'(angle);
  end

  for (genvar i = 0; i < ITERS; i++) begin : g_iter
    localparam ext_t ATAN = atan_entry(i);
    always_ff @(posedge clk) begin
      if (zs[i][W+1]) begin
        xs[i+1] <= xs[i] + (ys[i] >>> i);
        ys[i+1] <= ys[i] - (xs[i] >>> i);
        zs[i+1] <= zs[i] + ATAN;
      end else begin
        xs[i+1] <= xs[i] - (ys[i] >>> i);
        ys[i+1] <= ys[i] + (xs[i] >>> i);
        zs[i+1] <= zs[i] - ATAN;
      end
    end
  end

  assign x_out = xs[ITERS][W-1:0];
  assign y_out = ys[ITERS][W-1:0];
endmodule

module cplx_mult
  import dsp_pkg::*;
(
  input  logic  clk,
  input  cplx_t a,
  input  cplx_t b,
  output cplx_t p
);
  logic signed [47:0] re_wide, im_wide;

  always_comb begin
    re_wide = 48'(a.re * b.re) - 48'(a.im * b.im);
    im_wide = 48'(a.re * b.im) + 48'(a.im * b.re);
  end

  always_ff @(posedge clk) begin
    p.re <= saturate(round_shift(re_wide, 15));
    p.im <= saturate(round_shift(im_wide, 15));
  end
endmodule

module crc32_parallel #(parameter int BYTES = 4) (
  input  logic                 clk,
  input  logic                 rst_n,
  input  logic                 valid,
  input  logic [BYTES*8-1:0]   data,
  output logic [31:0]          crc
);
  import dsp_pkg::crc32_step;

  logic [31:0] state;
  logic [31:0] next;
  logic [7:0]  bytes_le [BYTES];

  // The bus is big-endian; the CRC consumes the least significant byte first.
  assign {<<8{bytes_le}} = data;

  always_comb begin
    next = state;
    for (int b = 0; b < BYTES; b++) next = crc32_step(next, bytes_le[b]);
  end

  always_ff @(posedge clk or negedge rst_n)
    if (!rst_n) state <= '1;
    else if (valid) state <= next;

  assign crc = ~state;
endmodule

module dsp_tb;
  import dsp_pkg::*;

  logic clk = 0, rst_n = 0;
  always #5 clk = ~clk;

  sample_t x, y;
  logic in_valid, out_valid;
  fir_symmetric #(.TAPS(11), .CUTOFF(0.25)) u_fir (.*);

  logic signed [24:0] cic_out;
  logic cic_valid;
  cic_decimator #(.IN_W(16), .N(3), .R(8)) u_cic (
    .clk, .rst_n, .din(x), .dout_valid(cic_valid), .dout(cic_out)
  );

  logic signed [15:0] cx, cy;
  cordic_rotate #(.W(16), .ITERS(12)) u_cordic (
    .clk, .x_in(16'sd19898), .y_in(16'sd0), .angle(16'sd8192), .x_out(cx), .y_out(cy)
  );

  cplx_t ca, cb, cp;
  cplx_mult u_mult (.clk, .a(ca), .b(cb), .p(cp));

  logic [31:0] crc, word;
  logic crc_valid;
  crc32_parallel #(.BYTES(4)) u_crc (.clk, .rst_n, .valid(crc_valid), .data(word), .crc);

  initial begin
    cplx_word_t w;
    byte unsigned stream[];
    logic [31:0] swapped;
    int unsigned wide_sum;
    logic [127:0] wide;

    x = '0;
    in_valid = 0;
    crc_valid = 0;
    word = '0;
    ca = '{re: 16'sd16384, im: -16'sd16384};
    cb = '{re: 16'sd8192, im: 16'sd8192};
    #17 rst_n = 1;

    @(negedge clk);
    in_valid = 1;
    x = 16'sh4000;
    @(negedge clk);
    x = '0;
    repeat (20) @(negedge clk) $display("fir out %0d valid %b", y, out_valid);

    for (int i = 0; i < 64; i++) begin
      @(negedge clk);
      x = sample_t'(i * 256 - 8192);
    end

    // Streaming and unions: reinterpret the same bits several ways.
    w.c = cp;
    swapped = {<<8{w.bits}};
    stream = {>>{w.bytes}};
    $display("product (%0d, %0d) bytes %p swapped %h", w.c.re, w.c.im, stream, swapped);

    wide = {4{32'hA5A5_0F0F}} ^ {128{1'b1}} >> 3;
    wide_sum = $countones(wide) + $clog2($bits(wide)) + (wide[127 -: 8] << 2);
    $display("wide %h: %0d", wide, wide_sum);

    @(negedge clk);
    word = "1234";
    crc_valid = 1;
    @(negedge clk);
    crc_valid = 0;
    @(negedge clk);
    $display("crc32 = %h, cordic = (%0d, %0d), cic = %0d", crc, cx, cy, cic_out);
    $finish;
  end
endmodule
