// A valid/ready stream channel with a credit-based producer and a consumer,
// verified by a protocol checker bound into the design: named sequences and
// properties with arguments and local variables, assert/assume/cover
// property, default clocking and default disable, clocking blocks, let
// declarations, a checker, immediate and deferred assertions, and
// covergroups with bins, crosses, transitions and options.
`timescale 1ns / 1ps

`include "orvix_macros.svh"

package stream_pkg;
  typedef enum logic [1:0] {
    KIND_DATA  = 2'd0,
    KIND_LAST  = 2'd1,
    KIND_ERROR = 2'd2,
    KIND_IDLE  = 2'd3
  } kind_e;

  typedef struct packed {
    kind_e      kind;
    logic [5:0] id;
    logic [7:0] data;
  } beat_t;
endpackage

module stream_producer
  import stream_pkg::*;
#(parameter int CREDITS = 4) (
  input  logic  clk,
  input  logic  rst_n,
  input  logic  start,
  input  logic  credit_return,
  output logic  valid,
  input  logic  ready,
  output beat_t beat
);
  logic [$clog2(CREDITS+1)-1:0] credits;
  logic [7:0] counter;
  logic       active;

  always_ff @(posedge clk or negedge rst_n) begin
    if (!rst_n) begin
      credits <= CREDITS;
      counter <= '0;
      active  <= 1'b0;
      valid   <= 1'b0;
      beat    <= '0;
    end else begin
      if (start) active <= 1'b1;
      case ({valid && ready, credit_return})
        2'b10: credits <= credits - 1'b1;
        2'b01: credits <= credits + 1'b1;
        default: ;
      endcase
      if (!valid || ready) begin
        valid <= active && (credits > (valid && ready ? 1 : 0));
        beat  <= '{kind: (counter[2:0] == 3'd7) ? KIND_LAST : KIND_DATA,
                   id: {1'b0, counter[7:3]}, data: counter};
        if (active) counter <= counter + 8'd1;
      end
    end
  end
endmodule

module stream_consumer
  import stream_pkg::*;
(
  input  logic  clk,
  input  logic  rst_n,
  input  logic  valid,
  output logic  ready,
  input  beat_t beat,
  output logic  credit_return,
  output int unsigned packets
);
  logic [2:0] stall_lfsr;

  always_ff @(posedge clk or negedge rst_n) begin
    if (!rst_n) begin
      stall_lfsr <= 3'b101;
      credit_return <= 1'b0;
      packets <= 0;
    end else begin
      stall_lfsr <= {stall_lfsr[1:0], stall_lfsr[2] ^ stall_lfsr[1]};
      credit_return <= valid && ready;
      if (valid && ready && beat.kind == KIND_LAST) packets <= packets + 1;
    end
  end

  assign ready = stall_lfsr[0] | stall_lfsr[2];
endmodule

// Checks a valid/ready channel; usable through bind on any module that has
// these signal names.
module stream_protocol_checker
  import stream_pkg::*;
#(
  parameter int MAX_STALL = 16,
  parameter bit CHECK_IDS = 1'b1
) (
  input logic  clk,
  input logic  rst_n,
  input logic  valid,
  input logic  ready,
  input beat_t beat
);
  default clocking cb @(posedge clk);
  endclocking

  default disable iff (!rst_n);

  let handshake = valid && ready;
  let in_packet_range(x, lo = 0, hi = 63) = (x >= lo) && (x <= hi);

  sequence s_stalled;
    valid && !ready;
  endsequence

  sequence s_beat(kind_e k);
    valid && ready && beat.kind == k;
  endsequence

  // Data, held stable while the sink stalls.
  property p_stable_while_stalled;
    s_stalled |=> $stable(beat) && valid;
  endproperty

  property p_eventually_ready(limit);
    valid |-> ##[0:limit] ready;
  endproperty

  // A data beat is never the last of its packet, so the next beat has its id.
  property p_packet_ids;
    logic [5:0] first_id;
    (s_beat(KIND_DATA), first_id = beat.id) ##1 handshake [->1] |-> beat.id == first_id;
  endproperty

  property p_no_error_beats;
    not (##[0:$] s_beat(KIND_ERROR));
  endproperty

  a_stable:  assert property (p_stable_while_stalled)
    else $error("payload changed while stalled");
  a_ready:   assert property (p_eventually_ready(MAX_STALL));
  a_no_x:    assert property (valid |-> !$isunknown(beat));
  a_no_err:  assert property (@(posedge clk) disable iff (!rst_n) p_no_error_beats);

  if (CHECK_IDS) begin : g_ids
    a_ids: assert property (p_packet_ids);
  end

  a_reset_idle: assert property (@(posedge clk) $rose(rst_n) |-> !valid);

  m_ready_known: assume property (!$isunknown(ready));

  c_back_to_back: cover property (handshake ##1 handshake ##1 handshake);
  c_long_stall:   cover property (s_stalled [*4] ##1 handshake);
  c_packet:       cover sequence (s_beat(KIND_DATA) ##[1:10] s_beat(KIND_LAST));

  property p_fell_valid_needs_handshake;
    $fell(valid) |-> $past(ready);
  endproperty
  a_fell: assert property (p_fell_valid_needs_handshake);

  // Rich temporal forms: throughput within a window, intersect and first_match.
  sequence s_three_beats;
    handshake [->3];
  endsequence

  c_window: cover property (first_match(s_three_beats within (valid [*1:12])));
  c_meet:   cover property ((valid [*2:4]) intersect (ready [*2:4]));
  a_stall_resolves: assert property (s_stalled |-> valid throughout (ready [->1]));

  always_comb begin
    a_kind_known: assert final (!valid || !$isunknown(beat.kind));
  end

  covergroup cg_beats @(posedge clk iff rst_n);
    option.per_instance = 1;
    option.comment = "stream beats";
    cp_kind: coverpoint beat.kind iff (handshake) {
      bins data = {KIND_DATA};
      bins last = {KIND_LAST};
      illegal_bins err = {KIND_ERROR};
      ignore_bins idle = {KIND_IDLE};
    }
    cp_data: coverpoint beat.data {
      bins low = {[0:63]};
      bins mid[4] = {[64:191]};
      bins high = {[192:$]};
      wildcard bins odd = {8'b???????1};
    }
    cp_stall: coverpoint {valid, ready} {
      bins idle = {2'b00};
      bins stall = {2'b10};
      bins xfer = {2'b11};
      bins resume = (2'b10 => 2'b11);
      bins bursts = (2'b11 [* 3]);
      ignore_bins early = {2'b01};
    }
    cp_ready: coverpoint ready;
    kind_x_ready: cross cp_kind, cp_ready {
      ignore_bins stalled = binsof(cp_ready) intersect {1'b0};
    }
  endgroup

  cg_beats beats_cov = new();
endmodule

// A checker keeps its own sampled state.
checker credit_checker(logic credit_return, logic handshake, int max_credits,
                       event clock = $inferred_clock, untyped reset = $inferred_disable);
  default clocking @clock; endclocking
  default disable iff reset;
  int outstanding = 0;
  always_ff @clock begin
    if (handshake && !credit_return) outstanding <= outstanding + 1;
    else if (!handshake && credit_return) outstanding <= outstanding - 1;
  end
  a_bounded: assert property (outstanding <= max_credits);
  a_no_underflow: assert property (outstanding >= 0);
endchecker

module stream_top
  import stream_pkg::*;
(
  input  logic clk,
  input  logic rst_n,
  input  logic start,
  output int unsigned packets
);
  logic  valid, ready, credit_return;
  beat_t beat;

  stream_producer #(.CREDITS(4)) u_prod (
    .clk, .rst_n, .start, .credit_return, .valid, .ready, .beat
  );
  stream_consumer u_cons (
    .clk, .rst_n, .valid, .ready, .beat, .credit_return, .packets
  );

  credit_checker u_credits (credit_return, valid && ready, 4,
                            posedge clk, !rst_n);

  `ORVIX_ASSERT(a_credit_follows, valid && ready |=> credit_return)
endmodule

bind stream_top stream_protocol_checker #(.MAX_STALL(8)) u_chk (
  .clk, .rst_n, .valid, .ready, .beat
);

module handshake_tb;
  bit clk;
  logic rst_n, start;
  int unsigned packets;

  stream_top dut (.*);

  always #5 clk = ~clk;

  clocking drv_cb @(posedge clk);
    default input #1step output #2;
    output rst_n, start;
    input packets;
  endclocking

  default clocking drv_cb;

  initial begin
    rst_n = 1'b0;
    start = 1'b0;
    ##3;
    drv_cb.rst_n <= 1'b1;
    ##2 drv_cb.start <= 1'b1;
    ##1 drv_cb.start <= 1'b0;
    wait (drv_cb.packets >= 4);
    assert #0 (packets >= 4) else $fatal(1, "lost packets");
    $display("coverage of beats: %0.2f%%", dut.u_chk.beats_cov.get_inst_coverage());
    $finish;
  end
endmodule
