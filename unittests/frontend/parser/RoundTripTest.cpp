// Sources that must parse without a diagnostic and print back byte for byte.

#include "ParserTestSupport.h"

#include <gtest/gtest.h>

using namespace parser_test;

namespace {

// Groups sources that exercise one area of the grammar. The grouping has no effect on parsing: the
// test treats the sources of a family one by one, and the family serves to sort the table and to
// tell a reader of a failure where to look. A vector is used because the families differ in size,
// from a single long source, as in Config, to a dozen or so, as in DesignUnits.
struct Family {
  // A label for failure messages, not looked up anywhere. In the print-back check it is the only
  // text added to the two compared strings, so names should stay distinct; two families with the
  // same name would make such a failure harder to place.
  const char *name;
  // Each element is a complete text that is parsed alone. Adjacent literals are joined by the
  // compiler without a space, so the blank at the end of a piece is part of the source, and
  // leaving it out can fuse two words. The comma between elements matters just as much: without it
  // two sources become one, and since several modules may follow each other in one text, the
  // result could still pass without anyone noticing.
  std::vector<const char *> sources;
};

// A source has to be valid grammar, but its names need not be declared: udp and sub are
// instantiated without a definition. Many rows pack related forms together to show that the parser
// tells them apart by context. An arrow, for example, triggers an event in Statements, is an
// implication operator in Expressions and guards a condition in the constraints of Classes.
// Spelling counts too: macromodule has to come back as macromodule and not as module. Sources that
// hold a mistake belong in the table of the error recovery test instead.
const Family families[] = {
    {"DesignUnits",
     {
         "module m; endmodule\n",
         "module automatic m #(parameter int W = 8, type T = logic)\n"
         "  (input logic [W-1:0] a, output T b);\nendmodule : m\n",
         "macromodule m(); endmodule",
         "module m import p::*, q::x; #(N = 2) (a, b); input a; output b; "
         "endmodule",
         "interface bus #(W = 1) (input clk); logic [W-1:0] d; "
         "modport mp(input d, output clk, import task t(), export f, "
         "input .e(d[0])); modport m2(clocking cb); endinterface",
         "program p(input clk); initial begin end endprogram",
         "program; int x; endprogram",
         "package p; int x = 5; typedef logic [3:0] nib; endpackage : p",
         "extern module e(input a, output b);",
         "module m(.*); endmodule",
         "module m(input .a(x[1:0]), output .b({y, z})); endmodule",
         "module m({a, b}, .c(d[3]), , e[2:0]); endmodule",
         "module m; timeunit 1ns / 1ps; timeprecision 1ps; endmodule",
         "module outer; module inner; endmodule endmodule",
         "`timescale 1ns/1ps\nmodule m; endmodule",
         "(* keep, mode = \"fast\" *) module m; (* x *) wire w; endmodule",
         "module m(intf.mp bus, intf b2, interface i3, interface.mp i4, "
         "input var int v, ref int r, inout wire [1:0] w, output reg q = 0);"
         " endmodule",
     }},
    {"Declarations",
     {
         "module m; wire a, b; wire [7:0] c = 8'hff; tri1 t; supply0 gnd; "
         "uwire u; wand wa; wor wo; triand ta; trior tor; tri0 t0; "
         "trireg (medium) tr; endmodule",
         "module m; wire (strong0, weak1) #(1, 2, 3) w = 1; "
         "wire vectored [3:0] v; wire #5 d; interconnect [3:0] ic; "
         "endmodule",
         "module m; logic [3:0][1:0] p; bit b [4]; int q [$]; int qb [$:7];"
         " int d []; int aa [string]; int aw [*]; byte unsigned ub; "
         "integer signed i; real r = 1.5; shortreal sr; realtime rt; "
         "string s = \"x\"; chandle h; event e; time t; endmodule",
         "module m; typedef enum logic [1:0] {A, B = 2, C[2], D[3:4] = 5} e_t;"
         " typedef struct packed signed { logic a; bit [3:0] b; } s_t; "
         "typedef union tagged { void v; int i; } u_t; typedef e_t arr_t [4];"
         " endmodule",
         "package p; typedef class c; typedef struct s; typedef enum e; "
         "typedef union u; typedef interface class ic; typedef fwd; "
         "endpackage",
         "module m; parameter P = 1, Q = 2; localparam int L = P + 1; "
         "parameter type T = int; localparam logic [3:0] M = '1; "
         "specparam S = 3, PATHPULSE$a$b = (1, 2); endmodule",
         "module m; defparam u.P = 3, v.w.Q = 4; endmodule",
         "module m; nettype logic [3:0] mynet; nettype mynet net2 with "
         "p::resolve; mynet x; endmodule",
         "module m; var x; var logic [3:0] y; const int c = 1; static int s;"
         " automatic int au; endmodule",
         "module m; genvar i, j; endmodule",
         "module m; alias a = b = c[1:0]; endmodule",
         "module m; import p::*; import q::a, q::b; export p::*; "
         "export *::*; endmodule",
         "module m; p::t x; $unit::t y; c#(8)::t z; c#(.W(8)) h; "
         "type(x) tx; virtual bus vb; virtual interface bus.mp vm; endmodule",
     }},
    {"ContinuousAndInstances",
     {
         "module m; assign a = b, c = d; assign #1 e = f; "
         "assign (strong1, pull0) #(1, 2) g = h; endmodule",
         "module m; sub u1(a, b), u2(.x(a), .y(), .z); sub #(8, .W(2)) "
         "u3(.*); sub #5 u4(); sub u5 [3:0] (.a(b)); endmodule",
         "module m; and g1(o, a, b); nand #(1, 2) (o2, a, b); "
         "buf (strong0, strong1) b1(o3, i); not n1(o4, i), n2(o5, i); "
         "pullup (pull1) p(w); pulldown pd(w2); bufif0 bf(o6, i, e); "
         "nmos nm(d, s, g); tranif1 t(a, b, c); cmos c1(o, i, n, p); "
         "endmodule",
         "module m; udp u(o, a, b); (* a *) sub u1 ((* c *) .p(q)); "
         "udp (weak0, pull1) #(1, 2) u2(o, a, b); endmodule",
         "module m; bind top.u chk c1(.a(x)); bind sub : u1, u2 chk c2(); "
         "endmodule",
     }},
    {"Generate",
     {
         "module m; generate for (genvar i = 0; i < 4; i++) begin : g "
         "assign a[i] = b[i]; end endgenerate endmodule",
         "module m; genvar i; for (i = 0; i < N; i = i + 1) sub u(); "
         "endmodule",
         "module m; if (P) begin : a wire x; end else if (Q) begin wire y; "
         "end else wire z; endmodule",
         "module m; case (P) 0, 1: sub u(); 2: begin : b end default: ; "
         "endcase endmodule",
         "module m; if (1) lbl: begin wire w; end : lbl endmodule",
         "module m; generate if (1) assign a = b; endgenerate endmodule",
     }},
    {"Procedures",
     {
         "module m; initial x = 1; final $display(\"done\"); always @* y = "
         "x; always_comb z = y; always_latch if (e) q = d; "
         "always_ff @(posedge clk or negedge rst) q <= d; endmodule",
         "module m; always @(a, b iff en, edge c) ; always @(*) ; "
         "always #5 clk = ~clk; always @e ; always @(posedge clk iff (en)) "
         ";endmodule",
     }},
    {"Statements",
     {
         "module m; initial begin : blk int i; logic [3:0] v = 0; i = 0; "
         "v[1] = 1; i++; --i; i += 2; {a, b} = c; end : blk endmodule",
         "module m; initial begin if (a) b = 1; else if (c) b = 2; else "
         "b = 3; unique if (x) y = 1; priority if (z) y = 2; unique0 if (w)"
         " ; end endmodule",
         "module m; initial begin case (x) 0: y = 1; 1, 2: y = 2; default "
         "y = 3; endcase casez (x) 4'b1??0: ; endcase casex (x) default: ;"
         " endcase unique case (x) inside [0:3], 5: ; endcase priority "
         "casez (x) endcase end endmodule",
         "module m; initial begin case (v) matches tagged A .x: ; "
         "tagged B '{.y, .*}: ; default: ; endcase if (v matches tagged A "
         ".z &&& z > 0) ; end endmodule",
         "module m; initial begin for (int i = 0, j = 1; i < 4; i++, j--) "
         ";for (i = 0; i < 3; i = i + 1) ; for (;;) break; repeat (3) ; "
         "while (x) continue; do x--; while (x > 0); forever #1 ; "
         "foreach (a[i, j]) ; foreach (b.c[k]) ; foreach (d[i][, k]) ; end "
         "endmodule",
         "module m; task t; return; endtask function int f; return 1; "
         "endfunction initial begin disable blk; disable fork; wait (a) ; "
         "wait fork; wait_order (e1, e2) else $error(\"x\"); -> e; ->> #1 "
         "e; ->> @(posedge c) e; end endmodule",
         "module m; initial begin fork a = 1; join fork : f begin end "
         "join_any fork join_none end endmodule",
         "module m; initial begin assign a = b; deassign a; force c = d; "
         "release c; #1 a = 1; #(2) ; @(posedge clk) ; ##2 ; a = #1 b; "
         "a <= @(posedge clk) b; a = repeat (2) @(negedge c) b; "
         "repeat (3) @(posedge clk) ; #1step ; end endmodule",
         "module m; initial begin randcase 1: a = 1; 2 + x: a = 2; "
         "endcase end endmodule",
         "module m; initial randsequence (main) main : first second | "
         "third := 2; first : { a = 1; }; second : if (x) p else q; "
         "third : repeat (2) r; p : case (x) 0: q; default: r; endcase; "
         "q : ; r : ; endsequence endmodule",
         "module m; initial begin assert (a) else $error(\"e\"); assume (b)"
         "; cover (c) $display(); assert #0 (d); assert final (e) pass(); "
         "else fail(); lbl: assert (f); end endmodule",
         "module m; initial begin void'(f()); std::randomize(x); "
         "x = y ? z : w; x = a inside {1, [2:3]}; end endmodule",
     }},
    {"Expressions",
     {
         "module m; initial begin x = a + b * c - d / e % f ** g; x = a << "
         "1 >> 2 <<< 3 >>> 4; x = a < b <= c > d >= e; x = a == b != c === d"
         " !== e ==? f !=? g; x = a & b | c ^ d ~^ e ^~ f; x = a && b || c;"
         " x = a -> b <-> c; x = !a + ~b + &c + ~&d + |e + ~|f + ^g + ~^h "
         "+ -i + +j; end endmodule",
         "module m; initial begin x = 8'hFF + 'b1 + 4'sd3 + '0 + 'x + 1.5 + "
         "1e3 + 10ns + 2.5ps + \"s\" + $ + null; end endmodule",
         "module m; initial begin x = {a, b, {2{c}}}; x = {<<{a, b}}; "
         "x = {>> 8 {a with [3:0]}}; x = {<< byte {y}}; q = {}; "
         "x = '{1, 2}; x = '{a: 1, default: 0}; x = '{4{1'b0}}; "
         "x = s_t'{a: 1, int: 2}; end endmodule",
         "module m; initial begin x = a[1]; x = a[3:0]; x = a[i+:4]; x = "
         "a[i-:2]; x = a.b.c[2].d; x = f(1, , .n(2)); x = $clog2(W); x = "
         "$bits(logic [3:0]); x = s.m(); x = p::f(); x = $root.t.x; x = "
         "$unit::y; x = this.z; x = super.w; x = local::v; end endmodule",
         "module m; initial begin x = int'(y); x = 8'(y); x = signed'(y); "
         "x = unsigned'(z); x = my_t'(w); x = type(a)'(b); x = (a); "
         "x = (1:2:3); x = tagged A 5; x = tagged B; end endmodule",
         "module m; initial begin h = new; h = new(1, 2); h = new h2; "
         "d = new[4]; d = new[8](d); h = C#(8)::new(); "
         "x = q.find with (item > 3); x = a.sum() with (item * 2); "
         "ok = h.randomize() with { v < 10; }; ok = h.randomize(v) with "
         "(v) { v > 1; }; x = a.unique(); x = a.and(); end endmodule",
         "module m; initial begin if (type(a) == type(b)) ; x = a ? b : c "
         "? d : e; x = (a = b); x = a++ + --b; end endmodule",
     }},
    {"Subroutines",
     {
         "module m; function automatic int f(input int a, output logic b, "
         "inout c, ref d, const ref e, int g = 5); return a; endfunction : f"
         " endmodule",
         "module m; function void g; input a; output [3:0] b; begin end "
         "endfunction task static t(int x); #1; endtask : t endmodule",
         "module m; function [7:0] h(a); h = a; endfunction function signed "
         "[3:0] k(); endfunction function p::t l(); endfunction endmodule",
         "package p; import \"DPI-C\" function int c_add(int a, int b); "
         "import \"DPI-C\" context task c_t(); import \"DPI-C\" pure "
         "cname = function real sq(real x); export \"DPI-C\" function f; "
         "export \"DPI-C\" c_g = task g; endpackage",
     }},
    {"Classes",
     {
         "class c; endclass",
         "virtual class base #(type T = int, int N = 1) extends p::root "
         "implements i1, i2; local int x; protected static int y; rand bit "
         "[3:0] r; randc int rc; const int k = 1; static const int sk = 2; "
         "function new(int a); super.new(a); this.x = a; endfunction "
         "pure virtual function int pv(); extern function void ext(); "
         "virtual task vt(); endtask static function int sf(); return 0; "
         "endfunction typedef int t; class nested; endclass endclass : base",
         "interface class ic extends a, b; pure virtual function void f(); "
         "endclass",
         "class d extends base #(int, 2); function new(); super.new(5); "
         "endfunction endclass function void d::ext(); endfunction",
         "class c; constraint c1 { x < 10; soft y == 2; x inside {[1:5]}; "
         "y dist {1 := 2, [3:4] :/ 5}; x > 0 -> y < 3; if (a) b == 1; else "
         "{ b == 2; } foreach (arr[i]) arr[i] < 5; unique {a, b}; solve a "
         "before b; disable soft y; } extern constraint c2; constraint c3; "
         "endclass constraint c::c2 { x != 0; }",
         "class c; covergroup cg; endgroup virtual bus vb; virtual "
         "interface bus vb2; endclass",
     }},
    {"Assertions",
     {
         "module m; assert property (@(posedge clk) a |-> b); assume "
         "property (a |=> b) else $error(); cover property (s); cover "
         "sequence (a ##1 b); restrict property (x); endmodule",
         "module m; property p(a, b = 1); @(posedge clk) disable iff (rst) "
         "a ##[1:3] b |=> c; endproperty : p sequence s(x); x ##1 y [*2] "
         "##[0:$] z [->1] ##1 w [=2:3] ##[*] v ##[+] u; endsequence "
         "endmodule",
         "module m; property p; int v; (a, v = x) ##1 (b == v); "
         "endproperty endmodule",
         "module m; a1: assert property (not a and b or c iff d); a2: "
         "assert property (a until b); a3: assert property (a s_until b "
         "implies c until_with d s_until_with e); endmodule",
         "module m; assert property (always a); assert property "
         "(s_eventually [1:2] b); assert property (nexttime [2] c); assert"
         " property (s_nexttime d); assert property (s_always [1:$] e); "
         "assert property (eventually [2:3] f); endmodule",
         "module m; assert property (a throughout b within c intersect d);"
         " assert property (first_match(a ##1 b, x = 1)); assert property "
         "(strong(a ##1 b)); assert property (weak(c)); assert property "
         "(a #-# b); assert property (a #=# b); endmodule",
         "module m; assert property (accept_on (a) b); assert property "
         "(reject_on (a) b); assert property (sync_accept_on (a) b); "
         "assert property (sync_reject_on (a) b); assert property (if (a) "
         "b else c); assert property (case (x) 0, 1: a; default: b; "
         "endcase); endmodule",
         "module m; assert property ((a + b) == c |-> d); assert property "
         "(p(a, b ##1 c)); assert property ($rose(a) |-> ##1 $fell(b)); "
         "endmodule",
         "module m; initial begin assert property (@(posedge clk) a); "
         "expect (@(posedge clk) a ##1 b) else $error(); end endmodule",
         "module m; let max(a, b) = a > b ? a : b; let c = 1; default "
         "disable iff rst; endmodule",
         "checker chk(logic a, event e = $global_clock); rand bit r; "
         "assert property (@e a); endchecker : chk",
         "module m; assert property (@(posedge clk) $past(a, 2, en, "
         "@(posedge clk)) |-> $rose(b, @(negedge clk))); endmodule",
     }},
    {"BlockItemDeclarations",
     {
         "function automatic int f(int v); localparam int M = 3; "
         "parameter P = 2; typedef logic [M:0] t; let twice(x) = 2 * x; "
         "return v + M + P; endfunction",
         "task t; import p::*; localparam L = 1; #L; endtask",
         "module m; initial begin : b localparam int K = 4; int i; i = K; "
         "end endmodule",
         "module m; initial fork localparam W = 2; join endmodule",
     }},
    {"EdgeEventArguments",
     {
         "module m; chk u(a, posedge clk, !rst); endmodule",
         "module m; chk u(.clk(negedge clk or edge e), .a); endmodule",
         "module m; chk u(edge clk iff en, ); endmodule",
         "module m; assert property (p(posedge clk, a)); endmodule",
         "module m; assert property (s(.ev(edge clk), .b(b))); endmodule",
     }},
    {"Clocking",
     {
         "module m; clocking cb @(posedge clk); default input #1 output #2;"
         " input a, b = x; output negedge #1 c; inout d; input #1step e; "
         "output #1 f; input #1 output #2 g; property p; a; endproperty "
         "endclocking : cb default clocking cb; global clocking gc @(posedge"
         " clk); endclocking default clocking @(posedge clk); endclocking "
         "endmodule",
     }},
    {"Covergroups",
     {
         "module m; covergroup cg @(posedge clk); option.per_instance = 1; "
         "cp: coverpoint x { bins a = {1, [2:3]}; bins b[] = {[0:7]}; bins "
         "c[4] = {[0:15]} iff (en); wildcard bins w = {4'b1??0}; "
         "illegal_bins il = default; ignore_bins ig = {5}; bins t = (1 => "
         "2 => 3), (4 [* 2] => 5); bins s = default sequence; "
         "type_option.weight = 2; } coverpoint y; int cp2 : coverpoint z; "
         "xy: cross cp, y { bins b1 = binsof(cp) intersect {1}; "
         "ignore_bins i2 = binsof(y) && binsof(cp.a); } endgroup : cg "
         "endmodule",
         "class c; covergroup cg with function sample(int v); coverpoint v "
         "iff (v > 0); endgroup covergroup cg2 (int w) @@(begin begin_event); "
         "endgroup endclass",
     }},
    {"Specify",
     {
         "module m(input a, output b); specify specparam d = 1; (a => b) = "
         "1; (a *> b, c) = (1, 2); (posedge clk => (q +: d)) = (1:2:3, 4); "
         "if (en) (a => b) = 2; ifnone (a => b) = 3; (a + => b) = 1; "
         "(a -*> b) = 1; $setup(d, posedge clk, 1); $hold(posedge clk, d, "
         "1, notifier); $width(negedge clk &&& en, 5); $recrem(posedge r, "
         "posedge c, 1, 2, , , ); $setuphold(posedge clk, edge [01, 10] d, "
         "1, 2); pulsestyle_onevent b; showcancelled b; endspecify "
         "endmodule",
     }},
    {"Primitives",
     {
         "primitive mux(output y, input s, a, b); table 0 0 ? : 0; 1 ? 1 :"
         " 1; ? 1 1 : 1; endtable endprimitive",
         "primitive ff(q, c, d); output reg q; input c, d; initial q = 0; "
         "table (01) 0 : ? : 0; (01) 1 : ? : 1; (0?) ? : ? : -; r 1 : ? : "
         "1; f ? : ? : -; * ? : ? : -; endtable endprimitive : ff",
     }},
    {"Config",
     {
         "config cfg; localparam W = 8; design work.top lib2.other; default"
         " liblist work lib1; instance top.u1 liblist lib2; instance top.u2"
         " use lib3.c3; cell c1 use lib4.c1 : config; cell lib5.c2 "
         "liblist lib5; instance top.u3 use #(.W(4)); endconfig : cfg",
     }},
    {"CompilationUnit",
     {
         "",
         "// just a comment\n",
         "int g; function void f(); endfunction class c; endclass task t; "
         "endtask typedef int t_t; parameter P = 1; import p::*; "
         "$info(\"x\");",
         ";;",
     }},
};

// Runs two checks that cover for each other. Print-back alone would accept broken sources, because
// print includes skipped tokens and the error recovery test expects a faulty text to print back
// unchanged as well. The absence of diagnostics alone would accept a tree that had dropped a
// comment or put a token in the wrong place. The shape of the tree is not compared, so a source
// that is read as the wrong kind of node but keeps its tokens in order passes here. A change to
// node kinds or child order needs a test that looks at the nodes.
TEST(RoundTripTest, ValidSourcesParseCleanlyAndPrintBack) {
  // The reference avoids copying a family's vector on each turn. Families are visited in table
  // order, but nothing is carried from one to the next, so they can be moved, split or extended
  // freely. A failed check does not leave the loops, which means that one run lists the failures
  // of the whole table and not just the first.
  for (const Family &family : families) {
    // Copies a pointer, not the text. The literals live as long as the program, so the pointer
    // stays valid for the parse, the comparison and the failure message. Most sources declare a
    // module m, or a class c or package p; as each is parsed apart from the others, these names do
    // not meet and need not be unique across the table.
    for (const char *source : family.sources) {
      // The source manager inside Parsed is declared before the tree, so it already exists when
      // the text is parsed into it, and it is destroyed after the tree. Because it is new on each
      // turn, positions start again at 1:1 for each source. The object goes out of scope at the
      // end of the turn, so no more than one tree from this table is held at a time.
      Parsed parsed(source);
      // Compares the formatted message, which makes a failure explain itself. If module m; wire ;
      // endmodule were added to the table, the left side would read 1:15: expected identifier, the
      // same text that the error recovery test expects for it. The source is streamed as well,
      // since neither compared string contains it and a position means little without the text it
      // points into. Only the first diagnostic is shown, even if there are more.
      EXPECT_EQ(parsed.firstDiagnostic(), "") << family.name << ": " << source;
      // The string comparison is by content and exact, so a lost blank, a moved line break or a
      // normalised spelling counts as a failure. Uneven spacing is therefore useful in a source:
      // one row under Procedures ends in a semicolon directly followed by endmodule, with no blank
      // to be added. The source that is just a comment has no declaration to carry its text, yet
      // must come back with its newline. The source is not streamed here, because a failed
      // EXPECT_EQ already prints both strings.
      EXPECT_EQ(print(parsed.tree->root()), source) << family.name;
    }
  }
}

} // namespace
