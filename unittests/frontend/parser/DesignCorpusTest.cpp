// Whole designs written the way real code is: they must parse cleanly, and
// dropping any one token from them must give diagnostics, never a crash,
// with the tree still printing back the text it was given.

#include "ParserTestSupport.h"

#include <gtest/gtest.h>

using namespace parser_test;

namespace {

// Each entry is one complete source text, and both tests below run over the whole array, so a new
// design has to parse without a diagnostic and also cope with the loss of a separator. Only
// grammar counts: packet extends base_packet, which no design declares, and module old triggers ev
// above its declaration. The first entry mixes a package, an interface, a FIFO and classes, the
// second gates, timing checks and assertions, the third old-style ports and many declarations, the
// fourth assignment patterns, queues and generate blocks.
const char *const designs[] = {
    R"sv(`timescale 1ns/1ps

package cfg_pkg;
  parameter int unsigned DEPTH = 16;
  typedef enum logic [1:0] { IDLE, RUN, DONE } state_e;
  typedef struct packed { logic valid; logic [7:0] data; } pkt_t;
  function automatic int clog2(int v);
    int r = 0;
    while ((1 << r) < v) r++;
    return r;
  endfunction
endpackage

interface axi_if #(parameter int W = 32) (input logic clk, input logic rst_n);
  logic [W-1:0] data;
  logic valid, ready;
  modport master (output data, valid, input ready, input clk);
  modport slave (input data, valid, output ready);
  clocking cb @(posedge clk);
    default input #1step output #0;
    input ready;
    output data, valid;
  endclocking
  task automatic send(input logic [W-1:0] d);
    @(cb);
    cb.data <= d;
    cb.valid <= 1'b1;
    do @(cb); while (!cb.ready);
    cb.valid <= 1'b0;
  endtask
endinterface

module fifo import cfg_pkg::*; #(
  parameter int W = 8,
  parameter int D = DEPTH,
  localparam int AW = $clog2(D)
) (
  input  logic         clk,
  input  logic         rst_n,
  input  logic [W-1:0] wdata,
  input  logic         wr,
  output logic [W-1:0] rdata,
  input  logic         rd,
  output logic         full, empty
);
  logic [W-1:0] mem [D];
  logic [AW:0] wptr, rptr;
  state_e state;

  assign full  = (wptr[AW] != rptr[AW]) && (wptr[AW-1:0] == rptr[AW-1:0]);
  assign empty = wptr == rptr;

  always_ff @(posedge clk or negedge rst_n) begin : seq
    if (!rst_n) begin
      wptr <= '0;
      rptr <= '0;
    end else begin
      if (wr && !full) begin
        mem[wptr[AW-1:0]] <= wdata;
        wptr <= wptr + 1'b1;
      end
      if (rd && !empty) rptr <= rptr + 1;
    end
  end : seq

  always_comb begin
    rdata = mem[rptr[AW-1:0]];
    unique case (state)
      IDLE: ;
      RUN, DONE: begin end
      default: rdata = 'x;
    endcase
  end

  generate
    for (genvar g = 0; g < W; g++) begin : gen_bits
      if (g % 2 == 0) begin : even
        wire w = wdata[g];
      end else begin : odd
        wire w = ~wdata[g];
      end
    end
  endgenerate

  property p_no_overflow;
    @(posedge clk) disable iff (!rst_n) full |-> !wr;
  endproperty
  a_no_overflow: assert property (p_no_overflow) else $error("overflow at %0t", $time);
  c_fill: cover property (@(posedge clk) wr [*3] ##1 full);

  initial begin
    $display("fifo %m W=%0d D=%0d", W, D);
    if ($test$plusargs("verbose")) $display("verbose");
  end
endmodule

module top;
  logic clk = 0, rst_n;
  always #5 clk = ~clk;
  axi_if #(.W(8)) bus (.clk, .rst_n);
  logic [7:0] rdata;
  logic full, empty;
  fifo #(.W(8), .D(4)) u_fifo (
    .clk(clk), .rst_n, .wdata(bus.data), .wr(bus.valid),
    .rdata(rdata), .rd(1'b1), .full(full), .empty()
  );
  initial begin
    rst_n = 0;
    repeat (2) @(posedge clk);
    rst_n = 1;
    fork
      bus.send(8'h55);
      begin #100 $finish; end
    join_any
    disable fork;
  end
  final $display("done");
endmodule

class packet #(type T = logic [7:0]) extends base_packet implements printable;
  rand T payload[];
  rand bit [3:0] len;
  static int count = 0;
  local string name;
  constraint c_len { len inside {[1:8]}; payload.size() == len; }
  constraint c_order { solve len before payload; }
  function new(string name = "pkt");
    super.new();
    this.name = name;
    count++;
  endfunction
  virtual function void print();
    $display("%s: %p", name, payload);
    foreach (payload[i]) $display("  [%0d] = %h", i, payload[i]);
  endfunction
  extern virtual function packet#(T) copy();
  pure virtual function int id();
endclass

function packet#(T) packet::copy();
  copy = new this;
endfunction

module tb;
  packet #(byte) p;
  int q[$] = '{1, 2, 3};
  int aa[string];
  initial begin
    p = new("a");
    if (!p.randomize() with { len == 4; }) $fatal(1, "randomize failed");
    q.push_back(4);
    q = q.find with (item > 1);
    aa["x"] = 1;
    foreach (aa[k]) $display(k);
    $display("%0d", q.sum() with (int'(item)));
    case (q.size()) inside
      [0:2]: ;
      default: ;
    endcase
  end
  covergroup cg @(posedge tb.clk);
    coverpoint p.len { bins lo = {[1:3]}; bins big = {[4:$]}; }
  endgroup
  logic clk;
  cg cg_inst = new;
  import "DPI-C" function int c_func(input int a, output int b);
  export "DPI-C" function sv_func;
  function int sv_func(int x); return x + 1; endfunction
endmodule
)sv",
    R"sv(module gates(input a, b, c, output y1, y2, y3);
  wire n1, n2;
  and #(2:3:4, 3) g1 (n1, a, b);
  or  (weak0, weak1) g2 (n2, n1, c);
  xor g3 (y1, n1, n2), g4 (y2, a, c);
  bufif1 #5 (y3, a, b);
  specify
    (a, b *> y1) = (1.0, 2.0);
    (c => y2) = 3;
    $setup(a, posedge c, 2);
    $period(posedge c, 10);
    specparam tRise = 1:2:3;
  endspecify
  myudp u1 (y3, a, b);
  trireg (large) #(1, 2, 3) t;
  assign (pull1, strong0) y3 = a;
endmodule

primitive myudp (out, a, b);
  output out;
  input a, b;
  table
  // a b : out
     0 0 : 0;
     1 ? : 1;
     ? 1 : 1;
  endtable
endprimitive

module seqs(input clk, a, b, c, d);
  sequence s1; a ##1 b; endsequence
  sequence s2(x, int n = 2); x [*n] ##1 c; endsequence
  property p1(s); @(posedge clk) s |=> d; endproperty
  assert property (p1(s1));
  assert property (@(posedge clk) s2(a, 3) |-> ##[1:$] d);
  assert property (@(posedge clk) a |-> b until c);
  assert property (@(posedge clk) $rose(a) |=> $stable(b) throughout c [->1]);
  assert property (@(posedge clk) (a ##1 b) intersect (c ##1 d));
  assert property (@(posedge clk) first_match(a ##[1:3] b) |-> c);
  assert property (@(posedge clk) a |-> (b or c) and d);
  assert property (@(posedge clk) if (a) b |=> c else d);
  cover property (@(posedge clk) a ##1 b [=2] ##1 c);
  assume property (@(posedge clk) disable iff (d) a |-> ##2 b);
  default clocking dcb @(posedge clk); endclocking
  assert property (a |-> ##1 b);
  always @(posedge clk) begin
    assert (a || b) else $warning("w");
    ap: assert property (a |=> b);
  end
  let onehot(x) = $onehot(x);
  initial wait_order(e1, e2);
  event e1, e2;
endmodule

module params #(parameter type T = int, parameter T V = 0, int A [2] = '{1, 2})
  (input T x, output T y);
  localparam string S = "abc";
  typedef T [3:0] arr_t;
  arr_t arr;
  assign y = x + V;
  for (genvar i = 0; i < 4; i++) begin : g
    localparam int J = i * 2;
    if (J > 2) begin : big
      initial $display(J);
    end
  end
  case (A[0])
    1: begin : one end
    default: begin : other end
  endcase
  defparam g[0].J = 3;
endmodule

module m2;
  params #(.T(logic [3:0]), .V(4'd3)) u (.x(), .y());
  params #(int, 5) u2 (1, );
  initial begin
    automatic int k = 0;
    static logic s;
    for (int i = 0; i < 10; i += 2) begin
      if (i == 4) continue;
      k = k + i;
    end
    while (k > 0) k--;
    do k++; while (k < 5);
    repeat (k) #1;
    forever begin
      @(posedge u.x[0]);
      break;
    end
    k = k inside {1, 2, [4:6]} ? 1 : 0;
    k = {8{1'b1}};
    {k, s} = {<<{k, s}};
    k = $signed(k) >>> 2;
    k <<= 1;
    k = (k == 3) ? k : -k;
    k = &k | ~^k;
    k = k[0] ? 5'sd3 : 5'b1x0z?;
  end
endmodule
)sv",
    R"sv(module old(a, b, c, d);
  input [3:0] a;
  input b;
  output reg c;
  output [1:0] d;
  reg [7:0] r;
  integer i;
  wire #(1) w;
  localparam [3:0] P = 4'b1010;
  always @(a or b) begin
    c = a[0] & b;
    for (i = 0; i < 4; i = i + 1) r[i] = a[i];
  end
  always @(posedge b) r <= #1 {r[6:0], b};
  task t;
    input x;
    begin
      c = x;
    end
  endtask
  function [3:0] f;
    input [3:0] aa;
    begin
      f = aa;
    end
  endfunction
  assign #(1:2:3) d = f(a);
  initial #10 $finish;
  initial begin
    (* parallel_case *) case (a)
      4'd0: c = 0;
    endcase
    $readmemh("file.hex", r);
    force old.c = 1;
    release old.c;
    -> ev;
    @(posedge b iff a[0] or negedge c);
  end
  event ev;
endmodule

module sv;
  process p;
  mailbox #(int) mb = new();
  semaphore sem = new(1);
  string s;
  typedef logic [7:0] byte_t;
  byte_t bytes [];
  int unsigned u;
  int arr [3][4];
  logic [3:0] v;
  initial begin
    p = process::self();
    s = $sformatf("%0d", u);
    bytes = new[10];
    arr[1][2] = 3;
    v = arr[1][2][3:0];
    u = sv.arr[0][1];
    mb.put(1);
    sem.get(1);
    s = {s, "x"};
    if (s.len() > 3 && s.substr(0, 1) == "ab") ;
    v = 4'(u);
    u = byte_t'(v);
    u = $bits(byte_t);
    void'(mb.try_get(u));
    std::randomize(u) with { u < 10; };
    randomize(u);
  end
  function automatic void fr(ref int a[], input int b = 0, output string c);
  endfunction
  virtual class vc;
    pure virtual task automatic run();
    virtual protected function void hook(); endfunction
  endclass
  class impl extends vc;
    task automatic run(); endtask
    typedef class fwd;
    fwd f;
    static function impl create(); create = new(); endfunction
  endclass
  class fwd; endclass
  interface class ic; pure virtual function void m(); endclass
  class both extends impl implements ic;
    virtual function void m(); endfunction
  endclass
  initial begin : named
    impl h = impl::create();
    h.run();
    $cast(h, h);
  end : named
endmodule

module nets;
  wire logic [3:0] wl;
  wire signed [7:0] ws;
  tri [1:0] t;
  supply1 vdd;
  wire w1 = 1'b1, w2;
  logic l1 = 1, l2;
  var logic vl;
  assign wl = {2'b01, t};
  struct { int a; logic [3:0] b; } st;
  union packed { logic [7:0] x; byte y; } un;
  enum { R, G, B } color;
  enum bit [1:0] { X = 2'b01, Y = 2'b10 } xy;
  initial begin
    st.a = 5;
    st = '{a: 1, b: 4'h3};
    color = G;
    un.x = 8'hff;
  end
endmodule
)sv",
    R"sv(module top;
  typedef struct { int a; int b; } pair_t;
  pair_t p = '{a: 1, b: 2};
  pair_t arr [2] = '{'{1, 2}, '{3, 4}};
  int unsigned mask = '1;
  logic [15:0] w = {8'h12, 8'h34};
  bit [3:0] nib [] = new[4];
  int dyn [] = '{1, 2, 3};
  string names [$] = {"a", "b"};
  int assoc [int] = '{1: 10, 2: 20, default: 0};
  initial begin
    automatic int i = 0;
    p.a = p.b << 2;
    arr[0].a = arr[1].b;
    w[15 -: 4] = 4'hf;
    w[0 +: 4] = '0;
    nib = new[8] (nib);
    dyn.delete();
    names.push_front("z");
    $display("%p %0d", p, names.size());
    i = dyn.sum() with (item * 2);
    i = dyn.max()[0];
    dyn = dyn.find_index with (item == 2);
    foreach (arr[k]) arr[k].b++;
    if (assoc.exists(1)) assoc.delete(1);
    begin : inner
      static int cnt;
      cnt += 1;
    end
    case (1'b1)
      w[0]: i = 1;
      w[1], w[2]: i = 2;
    endcase
    casez (w[3:0])
      4'b1???: i = 3;
      4'b01??: i = 4;
    endcase
    i = w[3:0] ==? 4'b1?0? ? 1 : 0;
    i = (i > 0) && (i < 10) || !(i == 5);
    {>>{i}} = w;
    i = int'(w) + $signed(w[3:0]);
    i = unsigned'(-4);
    i = $countones(w) ** 2 % 3;
  end
endmodule

module gen #(parameter N = 4, parameter string MODE = "fast") ();
  genvar i;
  generate
    for (i = 0; i < N; i = i + 1) begin : stage
      if (i == 0) begin : first
        logic x;
      end else if (MODE == "fast") begin : fast
        logic y;
      end else begin
        logic z;
      end
    end
  endgenerate
  case (N)
    1: begin : one end
    2, 3: ;
    default: begin : many
      for (genvar j = 0; j < N; j++) begin : inner
        initial $display(j);
      end
    end
  endcase
  if (N > 2) initial $display("big");
endmodule

interface handshake (input logic clk);
  logic req, ack;
  modport initiator (output req, input ack, import task do_req());
  task do_req();
    req <= 1;
    @(posedge clk iff ack);
    req <= 0;
  endtask
  property req_ack; @(posedge clk) req |-> ##[1:4] ack; endproperty
  assert property (req_ack);
endinterface

program automatic test(handshake.initiator hs);
  initial begin
    hs.do_req();
    #10;
  end
  final begin end
endprogram
)sv",
};

// Sets the baseline for the other test: an undamaged design gives no diagnostic, so whatever shows
// up after a removal comes from the removal. Both checks are needed. A tree can print its whole
// text and still carry errors, since print includes skipped tokens, while a parse without errors
// could still have lost a space or a comment.
TEST(DesignCorpusTest, DesignsParseCleanlyAndPrintBack) {
  // A failure in one design does not stop the loop, because both checks are EXPECT macros, so a
  // single run reports on each design.
  for (const char *design : designs) {
    // Parsed measures the text up to its terminating null and gives it a source manager of its
    // own. Line and column in a message therefore count from the start of the design, not of the
    // C++ source: in the first design, package cfg_pkg is at 3:1.
    Parsed parsed(design);
    // Comparing the formatted text instead of a count makes a failure show the place and wording
    // of the first error. An actual diagnostic can't be mistaken for none, as its text holds at
    // least the line, the colon and the column.
    EXPECT_EQ(parsed.firstDiagnostic(), "");
    // The first design opens with a timescale directive, which comes back because print asks the
    // printer for directives. The comparison is by content and takes in the indentation, the
    // aligned port columns of fifo and the final newline.
    EXPECT_EQ(print(parsed.tree->root()), design);
  }
}

// Removes one separator at a time and parses what is left, so a design is parsed once for each
// semicolon, closing parenthesis and comma in it. A long design therefore costs far more than
// several short ones of the same total length. Zero diagnostics is a valid outcome: without the
// semicolon that forms the empty if body in module sv, the assignment to v on the next line
// becomes the body.
TEST(DesignCorpusTest, DroppingATokenGivesFewDiagnostics) {
  // A dropped separator may leave valid code behind, but it must never give
  // a cascade of errors.
  for (std::string_view design : designs) {
    // A semicolon ends an item, a closing parenthesis ends a list or condition and a comma parts
    // entries, so recovery is exercised inside lists as well as between items. The search sees
    // characters, not tokens: in module old, the parenthesis that closes the parallel_case
    // attribute is removed too, which leaves a bare star.
    for (char separator : {';', ')', ','}) {
      // Walks the occurrences from left to right in the untouched design, so removals don't add up
      // and each variant lacks one character. Going on from at + 1 avoids finding the same one
      // again. In the first design the first semicolon is at offset 35, after package cfg_pkg, and
      // the search from 36 finds the next at 72, after DEPTH = 16. A search that starts at the
      // very end gives npos, which ends the loop.
      for (size_t at = design.find(separator); at != std::string_view::npos;
           at = design.find(separator, at + 1)) {
        // The prefix is copied into an owning string because the design itself is a view of a
        // constant literal and can't be edited. For offset 35 the copy ends with cfg_pkg.
        std::string text(design.substr(0, at));
        // at + 1 is at most the length of the design, for which substr gives an empty view instead
        // of throwing, so a separator in last place needs no special case. Nothing is put in the
        // gap, which leaves the text one character shorter than the design.
        text += design.substr(at + 1);
        // A new tree and source manager for each variant keep the diagnostics apart, so the count
        // below belongs to this removal alone.
        Parsed parsed(text);
        // The bound leaves room for the missing separator and a little follow-on trouble, but not
        // for an error at each later item. The streamed message is built only when the check
        // fails, and then there are at least four diagnostics, so firstDiagnostic has one to show.
        // The offset refers to the whole design, where the removed character can be looked up.
        EXPECT_LE(parsed.diags().size(), 3u)
            << "dropped '" << separator << "' at offset " << at << ": "
            << parsed.firstDiagnostic();
        // Compares with the damaged text, not with the design: a token the parser assumes to be
        // missing must not be printed, and tokens it skipped must still appear in their place. The
        // check also runs when the count above was too high.
        EXPECT_EQ(print(parsed.tree->root()), text);
      }
    }
  }
}

} // namespace
