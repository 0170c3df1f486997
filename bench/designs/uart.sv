// A UART peripheral: a baud-rate generator, a transmitter and a
// receiver with configurable data bits, parity and stop bits, small FIFOs on
// both sides and a register interface, plus a loop-back testbench.
`timescale 1ns / 1ps

`include "orvix_macros.svh"

package uart_pkg;
  typedef enum logic [1:0] {
    PARITY_NONE = 2'b00,
    PARITY_EVEN = 2'b01,
    PARITY_ODD  = 2'b10
  } parity_e;

  typedef enum logic [1:0] {
    DATA_5 = 2'd0,
    DATA_6 = 2'd1,
    DATA_7 = 2'd2,
    DATA_8 = 2'd3
  } data_bits_e;

  typedef struct packed {
    logic       enable;
    logic       two_stop;
    parity_e    parity;
    data_bits_e data_bits;
    logic [15:0] divisor;
  } uart_cfg_t;

  typedef struct packed {
    logic overrun;
    logic framing;
    logic parity;
    logic rx_ready;
    logic tx_empty;
  } uart_status_t;

  localparam uart_cfg_t DEFAULT_CFG = '{
    enable: 1'b1,
    two_stop: 1'b0,
    parity: PARITY_NONE,
    data_bits: DATA_8,
    divisor: 16'd4
  };

  function automatic int unsigned data_width(data_bits_e bits);
    return 5 + int'(bits);
  endfunction

  function automatic logic parity_bit(logic [7:0] data, data_bits_e bits,
                                      parity_e mode);
    logic [7:0] mask;
    mask = 8'hFF >> (3 - int'(bits));
    case (mode)
      PARITY_EVEN: return ^(data & mask);
      PARITY_ODD:  return ~^(data & mask);
      default:     return 1'b0;
    endcase
  endfunction
endpackage : uart_pkg

// Produces one enable pulse per oversampled bit period (16 per bit).
// Written with a non-ANSI port list.
module uart_baud_gen (clk, rst_n, divisor, tick);
  input clk;
  input rst_n;
  input [15:0] divisor;
  output tick;

  wire clk, rst_n;
  wire [15:0] divisor;
  reg tick;
  reg [15:0] count;

  always @(posedge clk or negedge rst_n) begin
    if (!rst_n) begin
      count <= 16'd0;
      tick  <= 1'b0;
    end else if (count >= divisor - 16'd1) begin
      count <= 16'd0;
      tick  <= 1'b1;
    end else begin
      count <= count + 16'd1;
      tick  <= 1'b0;
    end
  end
endmodule

module uart_tx
  import uart_pkg::*;
(
  input  logic       clk,
  input  logic       rst_n,
  input  logic       tick,
  input  uart_cfg_t  cfg,
  input  logic       start,
  input  logic [7:0] data,
  output logic       busy,
  output logic       txd
);
  typedef enum logic [2:0] {
    TX_IDLE,
    TX_START,
    TX_DATA,
    TX_PARITY,
    TX_STOP
  } tx_state_e;

  tx_state_e  state, state_next;
  logic [3:0] sample_cnt;
  logic [2:0] bit_idx;
  logic [7:0] shreg;
  logic       stop_idx;
  logic       bit_done;

  assign bit_done = tick && (sample_cnt == 4'd15);
  assign busy = (state != TX_IDLE);

  always_comb begin
    state_next = state;
    unique case (state)
      TX_IDLE:   if (start && cfg.enable) state_next = TX_START;
      TX_START:  if (bit_done) state_next = TX_DATA;
      TX_DATA:
        if (bit_done && bit_idx == 3'(data_width(cfg.data_bits) - 1))
          state_next = (cfg.parity == PARITY_NONE) ? TX_STOP : TX_PARITY;
      TX_PARITY: if (bit_done) state_next = TX_STOP;
      TX_STOP:
        if (bit_done && (stop_idx || !cfg.two_stop)) state_next = TX_IDLE;
      default:   state_next = TX_IDLE;
    endcase
  end

  always_ff @(posedge clk or negedge rst_n) begin
    if (!rst_n) begin
      state      <= TX_IDLE;
      sample_cnt <= '0;
      bit_idx    <= '0;
      shreg      <= '0;
      stop_idx   <= 1'b0;
    end else begin
      state <= state_next;
      if (state == TX_IDLE) begin
        sample_cnt <= '0;
        bit_idx    <= '0;
        stop_idx   <= 1'b0;
        if (start) shreg <= data;
      end else if (tick) begin
        sample_cnt <= sample_cnt + 4'd1;
        if (bit_done) begin
          if (state == TX_DATA) begin
            bit_idx <= bit_idx + 3'd1;
          end
          if (state == TX_STOP) stop_idx <= 1'b1;
        end
      end
    end
  end

  always_comb begin
    case (state)
      TX_START:  txd = 1'b0;
      TX_DATA:   txd = shreg[bit_idx];
      TX_PARITY: txd = parity_bit(shreg, cfg.data_bits, cfg.parity);
      default:   txd = 1'b1;
    endcase
  end
endmodule : uart_tx

module uart_rx
  import uart_pkg::*;
(
  input  logic         clk,
  input  logic         rst_n,
  input  logic         tick,
  input  uart_cfg_t    cfg,
  input  logic         rxd,
  output logic         valid,
  output logic [7:0]   data,
  output logic         framing_err,
  output logic         parity_err
);
  typedef enum logic [2:0] {
    RX_IDLE,
    RX_START,
    RX_DATA,
    RX_PARITY,
    RX_STOP
  } rx_state_e;

  rx_state_e  state;
  logic [2:0] sync;
  logic [3:0] sample_cnt;
  logic [2:0] bit_idx;
  logic [7:0] shreg;
  logic       rx_bit;
  logic       mid_bit;

  // Three-flop synchroniser; the last stage is sampled mid-bit.
  always_ff @(posedge clk or negedge rst_n)
    if (!rst_n) sync <= 3'b111;
    else sync <= {sync[1:0], rxd};

  assign rx_bit  = sync[2];
  assign mid_bit = tick && (sample_cnt == 4'd7);

  always_ff @(posedge clk or negedge rst_n) begin
    if (!rst_n) begin
      state       <= RX_IDLE;
      sample_cnt  <= '0;
      bit_idx     <= '0;
      shreg       <= '0;
      valid       <= 1'b0;
      data        <= '0;
      framing_err <= 1'b0;
      parity_err  <= 1'b0;
    end else begin
      valid <= 1'b0;
      if (tick) sample_cnt <= sample_cnt + 4'd1;
      case (state)
        RX_IDLE: begin
          sample_cnt <= '0;
          if (!rx_bit && cfg.enable) state <= RX_START;
        end
        RX_START:
          if (mid_bit) begin
            if (rx_bit) state <= RX_IDLE;  // glitch, not a start bit
            else begin
              state   <= RX_DATA;
              bit_idx <= '0;
            end
          end
        RX_DATA:
          if (mid_bit) begin
            shreg[bit_idx] <= rx_bit;
            bit_idx <= bit_idx + 3'd1;
            if (bit_idx == 3'(data_width(cfg.data_bits) - 1))
              state <= (cfg.parity == PARITY_NONE) ? RX_STOP : RX_PARITY;
          end
        RX_PARITY:
          if (mid_bit) begin
            parity_err <= (rx_bit != parity_bit(shreg, cfg.data_bits, cfg.parity));
            state <= RX_STOP;
          end
        RX_STOP:
          if (mid_bit) begin
            framing_err <= !rx_bit;
            valid <= rx_bit;
            data  <= shreg;
            state <= RX_IDLE;
          end
        default: state <= RX_IDLE;
      endcase
    end
  end
endmodule : uart_rx

// A small first-word-fall-through FIFO used on both UART directions.
module uart_fifo #(
  parameter int WIDTH = 8,
  parameter int DEPTH = 8
) (
  input  logic             clk,
  input  logic             rst_n,
  input  logic             push,
  input  logic [WIDTH-1:0] wdata,
  input  logic             pop,
  output logic [WIDTH-1:0] rdata,
  output logic             empty,
  output logic             full
);
  localparam int AW = `ORVIX_CLOG2(DEPTH);

  logic [WIDTH-1:0] mem [DEPTH];
  logic [AW:0] wptr, rptr;

  assign empty = (wptr == rptr);
  assign full  = (wptr[AW-1:0] == rptr[AW-1:0]) && (wptr[AW] != rptr[AW]);
  assign rdata = mem[rptr[AW-1:0]];

  always_ff @(posedge clk) begin
    if (push && !full) mem[wptr[AW-1:0]] <= wdata;
  end

  always_ff @(posedge clk or negedge rst_n) begin
    if (!rst_n) begin
      wptr <= '0;
      rptr <= '0;
    end else begin
      if (push && !full) wptr <= wptr + 1'b1;
      if (pop && !empty) rptr <= rptr + 1'b1;
    end
  end
endmodule

// Register map: 0 = data, 1 = status, 2 = config.
module uart_top
  import uart_pkg::*;
#(
  parameter int FIFO_DEPTH = 8
) (
  input  logic        clk,
  input  logic        rst_n,
  input  logic        sel,
  input  logic        wr,
  input  logic [1:0]  addr,
  input  logic [31:0] wdata,
  output logic [31:0] rdata,
  output logic        irq,
  input  logic        rxd,
  output logic        txd
);
  uart_cfg_t    cfg;
  uart_status_t status;
  logic         tick;
  logic         tx_busy, tx_start;
  logic [7:0]   tx_data, rx_data, rx_fifo_data;
  logic         tx_empty, tx_full, rx_empty, rx_full;
  logic         rx_valid, framing_err, parity_err;
  logic         overrun;
  logic         rd_data_reg;

  assign rd_data_reg = sel && !wr && addr == 2'd0;

  always_ff @(posedge clk or negedge rst_n) begin
    if (!rst_n) cfg <= DEFAULT_CFG;
    else if (sel && wr && addr == 2'd2) cfg <= uart_cfg_t'(wdata[$bits(uart_cfg_t)-1:0]);
  end

  `ORVIX_FF(overrun, overrun | (rx_valid & rx_full) & ~(sel && wr && addr == 2'd1))

  uart_baud_gen u_baud (
    .clk    (clk),
    .rst_n  (rst_n),
    .divisor(cfg.divisor),
    .tick   (tick)
  );

  uart_fifo #(.WIDTH(8), .DEPTH(FIFO_DEPTH)) u_tx_fifo (
    .clk, .rst_n,
    .push (sel && wr && addr == 2'd0),
    .wdata(wdata[7:0]),
    .pop  (tx_start),
    .rdata(tx_data),
    .empty(tx_empty),
    .full (tx_full)
  );

  assign tx_start = !tx_empty && !tx_busy;

  uart_tx u_tx (.*, .start(tx_start), .data(tx_data), .busy(tx_busy));

  uart_rx u_rx (
    .clk, .rst_n, .tick, .cfg, .rxd,
    .valid      (rx_valid),
    .data       (rx_data),
    .framing_err(framing_err),
    .parity_err (parity_err)
  );

  uart_fifo #(8, FIFO_DEPTH) u_rx_fifo (
    clk, rst_n, rx_valid, rx_data, rd_data_reg, rx_fifo_data, rx_empty, rx_full
  );

  always_comb begin
    status = '{
      overrun: overrun,
      framing: framing_err,
      parity: parity_err,
      rx_ready: !rx_empty,
      tx_empty: tx_empty && !tx_busy
    };
    case (addr)
      2'd0:    rdata = {24'h0, rx_fifo_data};
      2'd1:    rdata = 32'(status);
      2'd2:    rdata = 32'(cfg);
      default: rdata = 32'hDEAD_BEEF;
    endcase
  end

  assign irq = status.rx_ready | status.overrun;
endmodule : uart_top

module uart_tb;
  import uart_pkg::*;

  logic        clk = 1'b0;
  logic        rst_n;
  logic        sel, wr;
  logic [1:0]  addr;
  logic [31:0] wdata, rdata;
  logic        irq;
  wire         line;

  always #5 clk = ~clk;

  uart_top #(.FIFO_DEPTH(4)) dut (
    .clk, .rst_n, .sel, .wr, .addr, .wdata, .rdata, .irq,
    .rxd(line),
    .txd(line)
  );

  task automatic bus_write(input logic [1:0] a, input logic [31:0] d);
    @(posedge clk);
    sel   <= 1'b1;
    wr    <= 1'b1;
    addr  <= a;
    wdata <= d;
    @(posedge clk);
    sel <= 1'b0;
    wr  <= 1'b0;
  endtask

  task automatic bus_read(input logic [1:0] a, output logic [31:0] d);
    @(posedge clk);
    sel  <= 1'b1;
    wr   <= 1'b0;
    addr <= a;
    #1 d = rdata;
    @(posedge clk);
    sel <= 1'b0;
  endtask

  initial begin
    logic [31:0] value;
    uart_cfg_t cfg;
    byte unsigned sent[$];
    sent = '{8'h55, 8'hA3, 8'h0F};
    sel = 1'b0;
    wr = 1'b0;
    addr = '0;
    wdata = '0;
    rst_n = 1'b0;
    repeat (3) @(posedge clk);
    rst_n = 1'b1;
    cfg = DEFAULT_CFG;
    cfg.parity = PARITY_EVEN;
    cfg.divisor = 16'd2;
    bus_write(2'd2, 32'(cfg));
    foreach (sent[i]) bus_write(2'd0, {24'h0, sent[i]});
    foreach (sent[i]) begin
      wait (irq);
      bus_read(2'd0, value);
      if (value[7:0] !== sent[i])
        $error("byte %0d: expected %h, got %h", i, sent[i], value[7:0]);
      else
        `ORVIX_LOG("PASS", $sformatf("byte %0d = %h", i, value[7:0]));
    end
    bus_read(2'd1, value);
    $display("status = %b", value[4:0]);
    $finish;
  end
endmodule
