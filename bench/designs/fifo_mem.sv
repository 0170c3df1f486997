// Storage blocks: a true dual-port RAM with byte enables, a ROM filled by a
// constant function, a synchronous FIFO with almost-full/empty flags, an
// asynchronous (dual-clock) FIFO with Gray-coded pointers, a latch-based
// clock gate, and a testbench that streams data through them.
`timescale 1ns / 1ps

package mem_pkg;
  parameter int unsigned MAX_DEPTH = 1 << 16;

  function automatic logic [31:0] bin2gray(logic [31:0] b);
    return b ^ (b >> 1);
  endfunction

  function automatic logic [31:0] gray2bin(logic [31:0] g);
    logic [31:0] b;
    b = g;
    for (int shift = 1; shift < 32; shift <<= 1) b ^= b >> shift;
    return b;
  endfunction

  // A Fibonacci LFSR step, used to fill test patterns.
  function automatic logic [15:0] lfsr16(logic [15:0] s);
    return {s[14:0], s[15] ^ s[13] ^ s[12] ^ s[10]};
  endfunction
endpackage

module dp_ram #(
  parameter int ADDR_W = 8,
  parameter int DATA_W = 32,
  localparam int BYTES = DATA_W / 8
) (
  input  logic              clk_a,
  input  logic              en_a,
  input  logic [BYTES-1:0]  we_a,
  input  logic [ADDR_W-1:0] addr_a,
  input  logic [DATA_W-1:0] wdata_a,
  output logic [DATA_W-1:0] rdata_a,
  input  logic              clk_b,
  input  logic              en_b,
  input  logic [BYTES-1:0]  we_b,
  input  logic [ADDR_W-1:0] addr_b,
  input  logic [DATA_W-1:0] wdata_b,
  output logic [DATA_W-1:0] rdata_b
);
  logic [BYTES-1:0][7:0] mem [2**ADDR_W];

  // Both ports write the same array, so neither process may be always_ff.
  always @(posedge clk_a) begin
    if (en_a) begin
      for (int i = 0; i < BYTES; i++)
        if (we_a[i]) mem[addr_a][i] <= wdata_a[i*8 +: 8];
      rdata_a <= mem[addr_a];
    end
  end

  always @(posedge clk_b) begin
    if (en_b) begin
      foreach (we_b[i])
        if (we_b[i]) mem[addr_b][i] <= wdata_b[i*8 +: 8];
      rdata_b <= mem[addr_b];
    end
  end
endmodule

module sine_rom #(
  parameter int ADDR_W = 6
) (
  input  logic              clk,
  input  logic [ADDR_W-1:0] addr,
  output logic [15:0]       data
);
  typedef logic [15:0] table_t [2**ADDR_W];

  // A triangle approximation keeps the table a constant expression.
  function automatic table_t make_table();
    table_t t;
    int n = 2 ** ADDR_W;
    for (int i = 0; i < n; i++) begin
      if (i < n / 4) t[i] = 16'(i * 32767 / (n / 4));
      else if (i < 3 * n / 4) t[i] = 16'(32767 - (i - n / 4) * 65534 / (n / 2));
      else t[i] = 16'(-32767 + (i - 3 * n / 4) * 32767 / (n / 4));
    end
    return t;
  endfunction

  localparam table_t TABLE = make_table();

  always_ff @(posedge clk) data <= TABLE[addr];
endmodule

module sync_fifo #(
  parameter int  WIDTH = 16,
  parameter int  DEPTH = 16,
  parameter int  ALMOST = 2,
  parameter type data_t = logic [WIDTH-1:0]
) (
  input  logic  clk,
  input  logic  rst_n,
  input  logic  clear,
  input  logic  wr_en,
  input  data_t wr_data,
  input  logic  rd_en,
  output data_t rd_data,
  output logic  full,
  output logic  empty,
  output logic  almost_full,
  output logic  almost_empty,
  output logic [$clog2(DEPTH):0] level
);
  localparam int AW = $clog2(DEPTH);

  data_t mem [0:DEPTH-1];
  logic [AW-1:0] wr_ptr, rd_ptr;
  logic do_write, do_read;

  assign do_write = wr_en && !full;
  assign do_read  = rd_en && !empty;
  assign full  = (level == DEPTH[AW:0]);
  assign empty = (level == '0);
  assign almost_full  = (level >= (DEPTH - ALMOST));
  assign almost_empty = (level <= ALMOST);

  always_ff @(posedge clk or negedge rst_n) begin : ptrs
    if (!rst_n) begin
      wr_ptr <= '0;
      rd_ptr <= '0;
      level  <= '0;
    end else if (clear) begin
      wr_ptr <= '0;
      rd_ptr <= '0;
      level  <= '0;
    end else begin
      if (do_write) wr_ptr <= (wr_ptr == AW'(DEPTH - 1)) ? '0 : wr_ptr + 1'b1;
      if (do_read)  rd_ptr <= (rd_ptr == AW'(DEPTH - 1)) ? '0 : rd_ptr + 1'b1;
      unique case ({do_write, do_read})
        2'b10:   level <= level + 1'b1;
        2'b01:   level <= level - 1'b1;
        default: level <= level;
      endcase
    end
  end : ptrs

  always_ff @(posedge clk) if (do_write) mem[wr_ptr] <= wr_data;

  assign rd_data = mem[rd_ptr];

`ifndef SYNTHESIS
  always @(posedge clk) begin
    if (rst_n) begin
      assert (!(wr_en && full)) else $warning("%m: write while full");
      assert (!(rd_en && empty)) else $warning("%m: read while empty");
    end
  end
`endif
endmodule

// A two-stage synchroniser for multi-bit Gray-coded values.
module gray_sync #(parameter int W = 4) (
  input  logic         clk,
  input  logic         rst_n,
  input  logic [W-1:0] d,
  output logic [W-1:0] q
);
  (* async_reg = "true" *) logic [W-1:0] meta;
  always_ff @(posedge clk or negedge rst_n)
    if (!rst_n) {q, meta} <= '0;
    else {q, meta} <= {meta, d};
endmodule

module async_fifo #(
  parameter int WIDTH = 8,
  parameter int AW    = 4
) (
  input  logic             wclk,
  input  logic             wrst_n,
  input  logic             winc,
  input  logic [WIDTH-1:0] wdata,
  output logic             wfull,
  input  logic             rclk,
  input  logic             rrst_n,
  input  logic             rinc,
  output logic [WIDTH-1:0] rdata,
  output logic             rempty
);
  import mem_pkg::bin2gray;

  logic [AW:0] wbin, wgray, rbin, rgray;
  logic [AW:0] wq2_rgray, rq2_wgray;
  logic [AW:0] wbin_next, wgray_next, rbin_next, rgray_next;
  logic [WIDTH-1:0] mem [2**AW];

  assign wbin_next  = wbin + (AW+1)'(winc & ~wfull);
  assign wgray_next = (AW+1)'(bin2gray(32'(wbin_next)));
  assign rbin_next  = rbin + (AW+1)'(rinc & ~rempty);
  assign rgray_next = (AW+1)'(bin2gray(32'(rbin_next)));

  always_ff @(posedge wclk or negedge wrst_n)
    if (!wrst_n) {wbin, wgray} <= '0;
    else {wbin, wgray} <= {wbin_next, wgray_next};

  always_ff @(posedge rclk or negedge rrst_n)
    if (!rrst_n) {rbin, rgray} <= '0;
    else {rbin, rgray} <= {rbin_next, rgray_next};

  always_ff @(posedge wclk) if (winc && !wfull) mem[wbin[AW-1:0]] <= wdata;
  assign rdata = mem[rbin[AW-1:0]];

  gray_sync #(.W(AW + 1)) u_w2r (.clk(rclk), .rst_n(rrst_n), .d(wgray), .q(rq2_wgray));
  gray_sync #(.W(AW + 1)) u_r2w (.clk(wclk), .rst_n(wrst_n), .d(rgray), .q(wq2_rgray));

  always_ff @(posedge rclk or negedge rrst_n)
    if (!rrst_n) rempty <= 1'b1;
    else rempty <= (rgray_next == rq2_wgray);

  always_ff @(posedge wclk or negedge wrst_n)
    if (!wrst_n) wfull <= 1'b0;
    else wfull <= (wgray_next == {~wq2_rgray[AW:AW-1], wq2_rgray[AW-2:0]});
endmodule

// A glitch-free clock gate: the enable is latched while the clock is low.
module clock_gate (
  input  logic clk,
  input  logic en,
  input  logic test_en,
  output logic gclk
);
  logic en_latched;
  always_latch begin
    if (!clk) en_latched = en | test_en;
  end
  assign gclk = clk & en_latched;
endmodule

module fifo_mem_tb;
  import mem_pkg::*;

  typedef struct packed {
    logic [3:0]  tag;
    logic [11:0] payload;
  } item_t;

  bit clk, rst_n;
  bit wclk, rclk;
  always #4 clk = !clk;
  always #3 wclk = !wclk;
  always #7 rclk = !rclk;

  item_t in_item, out_item;
  logic wr_en, rd_en, clear, full, empty, afull, aempty;
  logic [4:0] level;

  sync_fifo #(.DEPTH(16), .data_t(item_t)) u_fifo (
    .clk, .rst_n, .clear, .wr_en,
    .wr_data     (in_item),
    .rd_en,
    .rd_data     (out_item),
    .full, .empty,
    .almost_full (afull),
    .almost_empty(aempty),
    .level
  );

  logic [7:0] a_wdata, a_rdata;
  logic a_winc, a_rinc, a_full, a_empty;

  async_fifo #(.WIDTH(8), .AW(3)) u_afifo (
    .wclk, .wrst_n(rst_n), .winc(a_winc), .wdata(a_wdata), .wfull(a_full),
    .rclk, .rrst_n(rst_n), .rinc(a_rinc), .rdata(a_rdata), .rempty(a_empty)
  );

  logic gclk, gate_en;
  clock_gate u_cg (.clk, .en(gate_en), .test_en(1'b0), .gclk);

  logic [3:0]  ra_we, rb_we;
  logic [7:0]  ra_addr, rb_addr;
  logic [31:0] ra_wdata, rb_wdata, ra_rdata, rb_rdata;
  dp_ram #(.ADDR_W(8), .DATA_W(32)) u_ram (
    .clk_a(clk), .en_a(1'b1), .we_a(ra_we), .addr_a(ra_addr),
    .wdata_a(ra_wdata), .rdata_a(ra_rdata),
    .clk_b(gclk), .en_b(1'b1), .we_b(rb_we), .addr_b(rb_addr),
    .wdata_b(rb_wdata), .rdata_b(rb_rdata)
  );

  logic [15:0] sine;
  logic [5:0]  phase;
  sine_rom #(.ADDR_W(6)) u_rom (.clk, .addr(phase), .data(sine));

  item_t expected[$];
  logic [7:0] a_expected[$];
  int errors;

  initial begin : stimulus
    logic [15:0] seed;
    seed = 16'hACE1;
    {wr_en, rd_en, clear, a_winc, a_rinc, gate_en} = '0;
    {ra_we, rb_we, ra_addr, rb_addr, ra_wdata, rb_wdata} = '0;
    in_item = '0;
    a_wdata = '0;
    phase = '0;
    errors = 0;
    rst_n = 0;
    #20 rst_n = 1;

    repeat (40) begin
      @(negedge clk);
      seed = lfsr16(seed);
      wr_en = seed[0] && !full;
      rd_en = seed[1] && !empty;
      in_item = '{tag: seed[7:4], payload: seed[15:4]};
      if (wr_en) expected.push_back(in_item);
      if (rd_en) begin
        automatic item_t e = expected.pop_front();
        if (out_item != e) begin
          errors++;
          $error("sync fifo: got %p, expected %p", out_item, e);
        end
      end
      phase = phase + 6'd1;
    end
    {wr_en, rd_en} = '0;

    fork
      begin : writer
        for (int i = 0; i < 20; i++) begin
          @(negedge wclk);
          while (a_full) @(negedge wclk);
          a_wdata = 8'(i * 7);
          a_winc = 1'b1;
          a_expected.push_back(a_wdata);
          @(negedge wclk);
          a_winc = 1'b0;
        end
      end
      begin : reader
        int got;
        got = 0;
        while (got < 20) begin
          @(negedge rclk);
          if (!a_empty) begin
            a_rinc = 1'b1;
            if (a_rdata !== a_expected[0]) errors++;
            void'(a_expected.pop_front());
            got++;
          end else a_rinc = 1'b0;
        end
        @(negedge rclk) a_rinc = 1'b0;
      end
    join

    gate_en = 1'b1;
    @(negedge clk);
    ra_we = 4'b1111; ra_addr = 8'h10; ra_wdata = 32'h1234_5678;
    @(negedge clk);
    ra_we = 4'b0000;
    rb_addr = 8'h10;
    rb_we = 4'b0010; rb_wdata = 32'h0000_AB00;
    repeat (3) @(negedge clk);
    rb_we = '0;
    repeat (2) @(negedge clk);
    if (rb_rdata !== 32'h1234_AB78) begin
      errors++;
      $error("ram: got %h", rb_rdata);
    end
    $display("fifo_mem_tb finished with %0d error(s), rom sample %0d", errors, $signed(sine));
    $finish;
  end : stimulus
endmodule
