// Parameterised arithmetic built by elaboration: a recursive adder tree and
// a recursive priority encoder, a carry-select adder chosen by a generate
// case, a two-dimensional systolic multiply-accumulate array from nested
// generate loops, a barrel shifter, constant functions feeding parameters,
// type parameters, defparam, hierarchical references into generate blocks,
// and a library configuration selecting the top.
`timescale 1ns / 1ps

package arith_pkg;
  typedef enum int {
    ADDER_RIPPLE,
    ADDER_CARRY_SELECT,
    ADDER_BEHAVIOURAL
  } adder_kind_e;

  // Constant functions: usable in parameter and range expressions.
  function automatic int ceil_div(int a, int b);
    return (a + b - 1) / b;
  endfunction

  function automatic int tree_depth(int n);
    int depth = 0;
    while ((1 << depth) < n) depth++;
    return depth;
  endfunction

  function automatic int popcount(logic [63:0] v);
    int count = 0;
    foreach (v[i]) count += v[i];
    return count;
  endfunction
endpackage

// Sums N inputs by splitting them in halves until one or two remain.
module adder_tree #(
  parameter int N = 8,
  parameter int W = 8,
  localparam int OW = W + arith_pkg::tree_depth(N)
) (
  input  logic [N-1:0][W-1:0] in,
  output logic [OW-1:0]       sum
);
  if (N == 1) begin : g_leaf
    assign sum = OW'(in[0]);
  end else if (N == 2) begin : g_pair
    assign sum = OW'(in[0]) + OW'(in[1]);
  end else begin : g_split
    localparam int NL = N / 2;
    localparam int NR = N - NL;
    localparam int LW = W + arith_pkg::tree_depth(NL);
    localparam int RW = W + arith_pkg::tree_depth(NR);
    logic [LW-1:0] left_sum;
    logic [RW-1:0] right_sum;

    adder_tree #(.N(NL), .W(W)) u_left  (.in(in[NL-1:0]), .sum(left_sum));
    adder_tree #(.N(NR), .W(W)) u_right (.in(in[N-1:NL]), .sum(right_sum));

    assign sum = OW'(left_sum) + OW'(right_sum);
  end
endmodule

// Index of the highest set bit, built as a binary tree of halves.
module prio_enc #(
  parameter int N = 16,
  localparam int IW = (N > 1) ? $clog2(N) : 1
) (
  input  logic [N-1:0]  req,
  output logic          any,
  output logic [IW-1:0] idx
);
  if (N == 1) begin : g_base
    assign any = req[0];
    assign idx = '0;
  end else begin : g_rec
    localparam int NH = N / 2;
    localparam int NLO = N - NH;
    localparam int HW = (NH > 1) ? $clog2(NH) : 1;
    localparam int LWI = (NLO > 1) ? $clog2(NLO) : 1;
    logic any_hi, any_lo;
    logic [HW-1:0] idx_hi;
    logic [LWI-1:0] idx_lo;

    prio_enc #(.N(NH)) u_hi (.req(req[N-1:NLO]), .any(any_hi), .idx(idx_hi));
    prio_enc #(.N(NLO)) u_lo (.req(req[NLO-1:0]), .any(any_lo), .idx(idx_lo));

    assign any = any_hi | any_lo;
    assign idx = any_hi ? IW'(NLO + idx_hi) : IW'(idx_lo);
  end
endmodule

module full_adder (input logic a, b, ci, output logic s, co);
  assign {co, s} = a + b + ci;
endmodule

module ripple_adder #(parameter int W = 8) (
  input  logic [W-1:0] a, b,
  input  logic         ci,
  output logic [W-1:0] s,
  output logic         co
);
  logic [W:0] c;
  assign c[0] = ci;
  for (genvar i = 0; i < W; i++) begin : g_bit
    full_adder u_fa (.a(a[i]), .b(b[i]), .ci(c[i]), .s(s[i]), .co(c[i+1]));
  end
  assign co = c[W];
endmodule

module configurable_adder
  import arith_pkg::*;
#(
  parameter int          W     = 16,
  parameter adder_kind_e KIND  = ADDER_CARRY_SELECT,
  parameter int          BLOCK = 4
) (
  input  logic [W-1:0] a, b,
  output logic [W:0]   s
);
  case (KIND)
    ADDER_RIPPLE: begin : g_ripple
      ripple_adder #(.W(W)) u_add (.a, .b, .ci(1'b0), .s(s[W-1:0]), .co(s[W]));
    end
    ADDER_CARRY_SELECT: begin : g_csel
      localparam int NB = ceil_div(W, BLOCK);
      logic [NB:0] carry;
      assign carry[0] = 1'b0;
      for (genvar blk = 0; blk < NB; blk++) begin : g_block
        localparam int LO = blk * BLOCK;
        localparam int HI = (LO + BLOCK > W) ? W - 1 : LO + BLOCK - 1;
        localparam int BW = HI - LO + 1;
        logic [BW-1:0] s0, s1;
        logic c0, c1;
        ripple_adder #(.W(BW)) u_c0 (.a(a[HI:LO]), .b(b[HI:LO]), .ci(1'b0), .s(s0), .co(c0));
        ripple_adder #(.W(BW)) u_c1 (.a(a[HI:LO]), .b(b[HI:LO]), .ci(1'b1), .s(s1), .co(c1));
        assign s[HI:LO] = carry[blk] ? s1 : s0;
        assign carry[blk+1] = carry[blk] ? c1 : c0;
      end : g_block
      assign s[W] = carry[NB];
    end
    default: begin : g_behav
      assign s = a + b;
    end
  endcase
endmodule

// A systolic array: each cell multiplies its west input by its stored
// weight and adds the north partial sum.
module mac_cell #(
  parameter type data_t = logic signed [7:0],
  parameter type acc_t  = logic signed [19:0]
) (
  input  logic  clk,
  input  logic  load,
  input  data_t weight_in,
  input  data_t west,
  input  acc_t  north,
  output data_t east,
  output acc_t  south
);
  data_t weight;
  always_ff @(posedge clk) begin
    if (load) weight <= weight_in;
    east  <= west;
    south <= north + acc_t'(west) * acc_t'(weight);
  end
endmodule

module systolic_array #(
  parameter int ROWS = 4,
  parameter int COLS = 4,
  parameter int DW   = 8,
  parameter int AW   = 2 * DW + $clog2(ROWS)
) (
  input  logic                         clk,
  input  logic                         load,
  input  logic signed [ROWS-1:0][COLS-1:0][DW-1:0] weights,
  input  logic signed [ROWS-1:0][DW-1:0] west_in,
  output logic signed [COLS-1:0][AW-1:0] south_out
);
  typedef logic signed [DW-1:0] data_t;
  typedef logic signed [AW-1:0] acc_t;

  data_t h_wire [ROWS][COLS+1];
  acc_t  v_wire [ROWS+1][COLS];

  for (genvar r = 0; r < ROWS; r++) begin : g_row
    assign h_wire[r][0] = west_in[r];
    for (genvar c = 0; c < COLS; c++) begin : g_col
      if (r == 0) begin : g_top
        assign v_wire[0][c] = '0;
      end
      mac_cell #(.data_t(data_t), .acc_t(acc_t)) u_cell (
        .clk,
        .load,
        .weight_in(weights[r][c]),
        .west     (h_wire[r][c]),
        .north    (v_wire[r][c]),
        .east     (h_wire[r][c+1]),
        .south    (v_wire[r+1][c])
      );
    end : g_col
  end : g_row

  for (genvar c = 0; c < COLS; c++) begin : g_out
    assign south_out[c] = v_wire[ROWS][c];
  end
endmodule

module barrel_shifter #(parameter int W = 32) (
  input  logic [W-1:0]         din,
  input  logic [$clog2(W)-1:0] amount,
  input  logic                 rotate,
  output logic [W-1:0]         dout
);
  localparam int STAGES = $clog2(W);
  logic [W-1:0] stage [STAGES+1];

  always_comb stage[0] = din;
  for (genvar k = 0; k < STAGES; k++) begin : g_stage
    localparam int SH = 1 << k;
    always_comb begin
      if (!amount[k]) stage[k+1] = stage[k];
      else if (rotate) stage[k+1] = {stage[k][W-SH-1:0], stage[k][W-1:W-SH]};
      else stage[k+1] = {stage[k][W-SH-1:0], SH'(0)};
    end
  end
  assign dout = stage[STAGES];
endmodule

module generate_top (
  input  logic        clk,
  input  logic [15:0] a, b,
  input  logic [63:0] flags,
  output logic [16:0] sum_csel, sum_ripple, sum_behav,
  output logic [11:0] tree_sum,
  output logic [5:0]  top_flag,
  output logic        any_flag
);
  import arith_pkg::*;

  localparam int FLAG_COUNT = popcount(64'hF0F0_0000_0000_000F);

  configurable_adder #(.W(16), .KIND(ADDER_CARRY_SELECT), .BLOCK(5)) u_csel (.a, .b, .s(sum_csel));
  configurable_adder #(.W(16), .KIND(ADDER_RIPPLE)) u_ripple (.a, .b, .s(sum_ripple));
  configurable_adder #(.W(16), .KIND(ADDER_BEHAVIOURAL)) u_behav (.a, .b, .s(sum_behav));

  logic [FLAG_COUNT-1:0][7:0] tree_in;
  for (genvar i = 0; i < FLAG_COUNT; i++) begin : g_tree_in
    assign tree_in[i] = a[7:0] + 8'(i);
  end

  adder_tree #(.N(FLAG_COUNT), .W(8)) u_tree (.in(tree_in), .sum(tree_sum));
  prio_enc #(.N(64)) u_prio (.req(flags), .any(any_flag), .idx(top_flag));

  logic [31:0] shifted;
  barrel_shifter u_shift (.din({a, b}), .amount(a[4:0]), .rotate(b[0]), .dout(shifted));

  logic load;
  logic signed [2:0][2:0][7:0] weights;
  logic signed [2:0][7:0] west;
  logic signed [2:0][17:0] south;
  systolic_array #(.ROWS(3), .COLS(3), .DW(8)) u_sa (
    .clk, .load, .weights, .west_in(west), .south_out(south)
  );
  defparam u_shift.W = 32;

  assign load = flags[0];
  always_comb begin
    foreach (weights[r, c]) weights[r][c] = 8'(r * 3 + c - 4);
    foreach (west[r]) west[r] = a[r*4 +: 8];
  end

  // Reach into generated hierarchy: the carry out of the second block.
  wire block1_carry = u_csel.g_csel.g_block[1].c1;
  wire tree_left_lsb = u_tree.g_split.u_left.g_split.left_sum[0];

  initial begin
    if (FLAG_COUNT != 12) $error("popcount folded to %0d", FLAG_COUNT);
    $display("adder tree depth for 12 inputs: %0d", tree_depth(12));
  end
endmodule

config generate_cfg;
  design work.generate_top;
  default liblist work;
  instance generate_top.u_ripple liblist work;
  cell full_adder use work.full_adder;
endconfig
