// A gate-level standard-cell library and a netlist built from it: user-defined
// primitives (a multiplexer, a level-sensitive latch and an edge-triggered
// flop with reset), cells with specify blocks (path delays, edge-sensitive and
// state-dependent paths, timing checks with a notifier), built-in gate and
// switch primitives with strengths and delays, resolved net types, and a
// ripple-carry adder netlist with a small stimulus block.
`resetall
`timescale 1ns / 10ps
`default_nettype none

primitive udp_mux2 (out, sel, a, b);
  output out;
  input sel, a, b;
  table
  //  sel a b : out
      0   0 ? : 0;
      0   1 ? : 1;
      1   ? 0 : 0;
      1   ? 1 : 1;
      x   0 0 : 0;
      x   1 1 : 1;
  endtable
endprimitive

primitive udp_latch (q, en, d);
  output q;
  reg q;
  input en, d;
  table
  //  en d : q : q+
      1  0 : ? : 0;
      1  1 : ? : 1;
      0  ? : ? : -;
  endtable
endprimitive

primitive udp_dff_r (output reg q = 1'b0, input clk, d, rst);
  table
  //  clk  d  rst : q : q+
      ?    ?  1   : ? : 0;
      r    0  0   : ? : 0;
      r    1  0   : ? : 1;
      (0x) 0  0   : 0 : 0;
      (0x) 1  0   : 1 : 1;
      f    ?  0   : ? : -;
      ?    *  0   : ? : -;
      ?    ?  f   : ? : -;
  endtable
endprimitive

`celldefine
module cell_inv (output wire Y, input wire A);
  not (Y, A);
  specify
    specparam tPLH = 0.04:0.05:0.07, tPHL = 0.03:0.04:0.06;
    (A => Y) = (tPLH, tPHL);
  endspecify
endmodule

module cell_nand2 (Y, A, B);
  output wire Y;
  input wire A, B;
  nand (Y, A, B);
  specify
    (A, B *> Y) = (0.06, 0.05);
  endspecify
endmodule

module cell_xor2 (output wire Y, input wire A, B);
  wire na, nb, t1, t2;
  not (na, A), (nb, B);
  and #(0.02) (t1, A, nb);
  and #(0.02) (t2, na, B);
  or  #(0.03, 0.02) (Y, t1, t2);
  specify
    specparam tPD = 0.08;
    (A *> Y) = tPD;
    (B *> Y) = tPD;
  endspecify
endmodule

module cell_mux2 (output wire Y, input wire S, A, B);
  udp_mux2 #(0.05) u (Y, S, A, B);
  specify
    (S *> Y) = 0.07;
    (A, B *> Y) = 0.05;
  endspecify
endmodule

module cell_dffr (Q, QN, CK, D, RN);
  output wire Q, QN;
  input wire CK, D, RN;
  wire q_int, rst;
  reg notifier;

  not (rst, RN);
  udp_dff_r u_ff (q_int, CK, D, rst);
  buf (Q, q_int);
  not (QN, q_int);

  specify
    specparam tClkQ = 0.15, tSetup = 0.05, tHold = 0.02;
    specparam tWidth = 0.30, tRec = 0.10, tPeriod = 1.0;

    // Pulse handling must be declared before the paths to these outputs.
    showcancelled Q, QN;
    pulsestyle_ondetect Q;

    (posedge CK => (Q +: D)) = (tClkQ, tClkQ);
    if (RN) (CK => QN) = (tClkQ, tClkQ);
    ifnone (CK => QN) = (0.2, 0.2);
    (RN *> Q, QN) = (0.1, 0.1);

    $setup(D, posedge CK &&& RN, tSetup, notifier);
    $hold(posedge CK, D, tHold, notifier);
    $setuphold(negedge CK, D, tSetup, tHold, notifier);
    $width(posedge CK, tWidth);
    $width(negedge RN, tWidth, 0, notifier);
    $recovery(posedge RN, posedge CK, tRec);
    $period(posedge CK, tPeriod);
  endspecify
endmodule

module cell_latch (output wire Q, input wire G, D);
  udp_latch (Q, G, D);
  specify
    (G => Q) = 0.1;
    (D => Q) = 0.08;
    $width(posedge G, 0.25);
  endspecify
endmodule
`endcelldefine

// A full adder from cells, written with a non-ANSI port list.
module fa_cell (a, b, cin, s, cout);
  input wire a, b, cin;
  output wire s, cout;
  wire ab, n1, n2;

  cell_xor2  x1 (.Y(ab), .A(a), .B(b));
  cell_xor2  x2 (.Y(s), .A(ab), .B(cin));
  cell_nand2 g1 (.Y(n1), .A(a), .B(b));
  cell_nand2 g2 (.Y(n2), .A(ab), .B(cin));
  cell_nand2 g3 (.Y(cout), .A(n1), .B(n2));
endmodule

// Explicit port expressions split one port over two nets.
module rca4 (.a(a), .b(b), .cin(ci), .sum({s_hi, s_lo}), .cout(co));
  input wire [3:0] a, b;
  input wire ci;
  output wire [1:0] s_hi, s_lo;
  output wire co;
  wire [4:0] c;

  assign c[0] = ci;
  fa_cell bit0 (a[0], b[0], c[0], s_lo[0], c[1]);
  fa_cell bit1 (a[1], b[1], c[1], s_lo[1], c[2]);
  fa_cell bit2 (a[2], b[2], c[2], s_hi[0], c[3]);
  fa_cell bit3 (a[3], b[3], c[3], s_hi[1], c[4]);
  assign co = c[4];
endmodule

`unconnected_drive pull1
// An input left unconnected by the instantiating module reads as pull-up.
module open_drain_pad (
  input  wire en_n,
  input  wire data,
  inout  wire pad
);
  wire drive = !data;
  bufif0 #(0.5, 0.5, 1.0) drv (pad, 1'b0, en_n | !drive);
  pullup (pull1) pu (pad);
endmodule
`nounconnected_drive

// Built-in primitives, switches and resolved nets.
module gate_zoo (
  input  wire       clk,
  input  wire [3:0] a,
  input  wire [3:0] b,
  input  wire       en,
  output wire [3:0] y_and,
  output wire [3:0] y_xor,
  output wire       y_nor,
  inout  wire       bidir
);
  wand        w_and;
  wor         w_or;
  tri0        t_down;
  tri1        t_up;
  trireg (medium) #(0, 0, 50) cap_node;
  supply0     gnd;
  supply1     vdd;
  tri   [3:0] tbus;
  uwire       u_single;
  wire (strong1, weak0) #(1) w_weak = a[0] & b[0];
  wire #(1:2:3, 2:3:4) w_delayed;

  and #(1, 2) g_and [3:0] (y_and, a, b);
  xor g_xor [3:0] (y_xor, a, b);
  nor (strong0, pull1) #2 g_nor (y_nor, a[0], a[1], a[2], a[3]);
  nand #(1) g_nand (u_single, a[3], b[3]);

  assign w_and = a[1];
  assign w_and = b[1];
  assign w_or = a[2];
  assign w_or = b[2];
  assign (pull0, pull1) w_delayed = ^a;

  bufif1 #(1, 1, 2) tri_drv [3:0] (tbus, a, en);
  notif0 #(1) n_drv (t_down, b[0], en);
  notif1 (weak0, weak1) n_drv2 (t_up, b[1], en);

  nmos   #(1, 2, 3) sw_n (cap_node, a[0], en);
  pmos   sw_p (cap_node, a[1], !en);
  cmos   sw_c (bidir, a[2], en, !en);
  rnmos  sw_rn (bidir, t_down, b[2]);
  tranif1 #(1, 1) sw_t (bidir, tbus[0], en);
  tran    sw_tr (t_up, tbus[3]);
  rtranif0 sw_rt (tbus[1], tbus[2], en);

  pulldown (pull0) pd_bus (tbus[2]);
  buf (weak1, weak0) keeper (tbus[1], vdd);
  wire w_weak_n;
  not #0.5 inv_gnd (w_weak_n, gnd);

  wire [1:0] sum_hi, sum_lo;
  wire carry;

  rca4 u_adder (.a, .b, .cin(clk), .sum({sum_hi, sum_lo}), .cout(carry));

  open_drain_pad u_pad (.en_n(), .data(a[3]), .pad(bidir));

  wire q, qn, latched;
  cell_dffr u_ff (.Q(q), .QN(qn), .CK(clk), .D(w_and ^ w_or), .RN(vdd));
  cell_latch u_lat (.Q(latched), .G(en), .D(q));
endmodule

module gates_tb;
  reg clk, en;
  reg [3:0] a, b;
  wire [3:0] y_and, y_xor;
  wire y_nor, bidir;
  integer i;

  gate_zoo dut (.clk(clk), .a(a), .b(b), .en(en), .y_and(y_and),
                .y_xor(y_xor), .y_nor(y_nor), .bidir(bidir));

  initial begin
    clk = 0;
    en = 0;
    a = 4'h0;
    b = 4'h0;
    for (i = 0; i < 16; i = i + 1) begin
      #5 clk = 1;
      a = i[3:0];
      b = ~i[3:0];
      en = i[0];
      #5 clk = 0;
      $strobe("%t a=%b b=%b and=%b xor=%b nor=%b bidir=%b", $time, a, b, y_and,
              y_xor, y_nor, bidir);
    end
    $finish(0);
  end
endmodule

`default_nettype wire
