//===- SurveyTest.cpp - One design per common construct
//--------------------===//
//
// A broad sweep of constructs real designs and testbenches use, each in the
// smallest design that shows it; all of them must elaborate cleanly.
//
//===----------------------------------------------------------------------===//

#include "Conformance.h"

namespace orvix::test {
namespace {

// Feeds one table of SystemVerilog sources to the shared ConformanceTest suite, so that every
// entry becomes a separately named test. An entry here is just a case name and a source; none
// gives the third string that names a diagnostic. The sources are raw literals that end only at
// the closing sv delimiter, so quotes, backslashes and newlines inside reach the frontend
// unchanged. Entries with compiler directives span several lines because a newline ends a `define:
// joined up, the module in MacroArgs would become macro text. There `M(1) takes the default b=2
// and expands to (1+2), and `C(y) pastes to y_x, the variable declared beside it.
const ConformanceCase
    surveyCases[] =
        {
            {"Letdecl",
             R"sv(module m; let max(a,b) = a>b?a:b; int x = max(1,2); endmodule)sv"},
            {"Tagged",
             R"sv(module m; typedef union tagged { int A; void B; } u_t; u_t u; initial u = tagged A 5; endmodule)sv"},
            {"WildcardEq",
             R"sv(module m; logic [3:0] a; initial if (a ==? 4'b1x0x) ; endmodule)sv"},
            {"Dist",
             R"sv(class c; rand int x; constraint k { x dist {1:=10, [2:5]:/20}; } endclass module m; endmodule)sv"},
            {"Solve",
             R"sv(class c; rand int x,y; constraint k { solve x before y; x < y; if (x>0) y==1; foreach(a[i]) a[i]<5; } rand int a[4]; endclass module m; endmodule)sv"},
            {"Mailbox",
             R"sv(module m; mailbox #(int) mb = new; semaphore s = new(1); int v; initial begin mb.put(1); mb.get(v); s.get(1); s.put(); end endmodule)sv"},
            {"Process",
             R"sv(module m; initial begin process p; p = process::self(); p.kill(); end endmodule)sv"},
            {"Fopen",
             R"sv(module m; integer f; initial begin f = $fopen("x.txt","w"); $fdisplay(f,"%d",1); $fclose(f); end endmodule)sv"},
            {"Readmem",
             R"sv(module m; logic [7:0] mem[0:15]; initial $readmemh("x.hex", mem); endmodule)sv"},
            {"Sscanf",
             R"sv(module m; int a; string s="12"; initial void'($sscanf(s,"%d",a)); endmodule)sv"},
            {"Fork",
             R"sv(module m; initial begin fork #1; #2; join_any disable fork; end endmodule)sv"},
            {"Program", R"sv(program p; initial $finish; endprogram)sv"},
            {"InterfaceModportExpr",
             R"sv(interface i; logic [7:0] a; modport mp(input .b(a[3:0])); endinterface module m; i x(); endmodule)sv"},
            {"Genif",
             R"sv(module m #(parameter P=1); if (P==1) begin: g int a; end else begin: g int b; end endmodule)sv"},
            {"CaseGen",
             R"sv(module m #(parameter P=1); case (P) 1: begin int a; end default: ; endcase endmodule)sv"},
            {"Alias",
             R"sv(module m; wire [3:0] a,b; alias a = b; endmodule)sv"},
            {"Timeunit", R"sv(module m; timeunit 1ns/1ps; endmodule)sv"},
            {"StringMethods",
             R"sv(module m; string s = "abc"; initial begin $display(s.len(), s.toupper(), s.substr(0,1), s.atoi()); end endmodule)sv"},
            {"Assoc",
             R"sv(module m; int aa[string]; initial begin aa["a"]=1; foreach (aa[k]) $display(k); if (aa.exists("a")) aa.delete("a"); end endmodule)sv"},
            {"QueueMethods",
             R"sv(module m; int q[$]; initial begin q.push_back(1); q.insert(0,2); void'(q.pop_front()); q.sort(); $display(q.sum() with (item*2)); end endmodule)sv"},
            {"EnumMethods",
             R"sv(module m; typedef enum {A,B,C} e_t; e_t e; initial begin e = e.first(); e = e.next(); $display(e.name(), e.num()); end endmodule)sv"},
            {"ClassParam",
             R"sv(class C #(type T=int, int N=2); T a[N]; static function C#(T,N) make(); make = new; endfunction endclass module m; C#(byte,3) c = C#(byte,3)::make(); endmodule)sv"},
            {"InterfaceClass",
             R"sv(interface class I; pure virtual function void f(); endclass class C implements I; virtual function void f(); endfunction endclass module m; endmodule)sv"},
            {"TypedefFwd",
             R"sv(module m; typedef class C; C c; class C; endclass endmodule)sv"},
            {"Cast",
             R"sv(module m; typedef enum {A,B} e_t; e_t e; int i=1; initial begin if (!$cast(e, i)) ; e = e_t'(i); end endmodule)sv"},
            {"SequenceProp",
             R"sv(module m(input clk, a, b); sequence s; a ##1 b; endsequence property p; @(posedge clk) s |=> a; endproperty assert property (p); cover property (p); endmodule)sv"},
            {"Final", R"sv(module m; final $display("x"); endmodule)sv"},
            {"Specparam",
             R"sv(module m(input a, output b); specify specparam t=1; (a => b) = t; endspecify assign b = a; endmodule)sv"},
            {"Interconnect", R"sv(module m; interconnect w; endmodule)sv"},
            {"Chandle",
             R"sv(module m; chandle h; event e; initial -> e; endmodule)sv"},
            {"RealOps",
             R"sv(module m; real r = 1.5 ** 2; shortreal s = r; int i = int'(r); endmodule)sv"},
            {"UniqueCase",
             R"sv(module m; logic [1:0] a; initial unique case (a) inside 0,[1:2]: ; default: ; endcase endmodule)sv"},
            {"WaitOrder",
             R"sv(module m; event a,b; initial wait_order(a,b) else $error("x"); endmodule)sv"},
            {"AssertFinal",
             R"sv(module m; int a; initial begin assert final (a == 0); assume #0 (a==0); end endmodule)sv"},
            {"Config",
             R"sv(config cfg; design work.m; default liblist work; endconfig module m; endmodule)sv"},
            {"Randcase",
             R"sv(module m; initial randcase 1: ; 2: ; endcase endmodule)sv"},
            {"Covergroup",
             R"sv(module m(input clk); int a; covergroup cg @(posedge clk); coverpoint a { bins b[] = {[0:3]}; bins t = (1=>2); ignore_bins i = {5}; } c: cross a, a; option.per_instance = 1; endgroup cg g = new; endmodule)sv"},
            {"Clocking",
             R"sv(module m(input clk); logic a; default clocking cb @(posedge clk); default input #1step output #0; input a; endclocking initial begin @(cb); ##2; end endmodule)sv"},
            {"Defaultclk",
             R"sv(module m(input clk, a); default clocking @(posedge clk); endclocking assert property (a |-> ##1 a); endmodule)sv"},
            {"RandWith",
             R"sv(class C; rand int x; endclass module m; C c = new; initial if (!c.randomize() with {x < 10;}) ; endmodule)sv"},
            {"Triggered",
             R"sv(module m; event e; initial wait (e.triggered); endmodule)sv"},
            {"Super",
             R"sv(class A; virtual function void f(); endfunction endclass class B extends A; function void f(); super.f(); endfunction endclass module m; endmodule)sv"},
            {"MacroArgs",
             R"sv(`define M(a,b=2) (a+b)
`define S(x) `"x`"
`define C(a) a``_x
module m; int y_x; int a = `M(1); string s = `S(hi); initial `C(y) = 1; endmodule)sv"},
            {"Ifdef",
             R"sv(`define A
`ifdef A
module m; endmodule
`elsif B
`else
`endif
`undef A
`ifndef A
module n; endmodule
`endif)sv"},
            {"Line",
             R"sv(`line 10 "x.sv" 0
module m; endmodule
`resetall
`celldefine
`endcelldefine
`unconnected_drive pull1
`nounconnected_drive
`pragma protect begin
`pragma protect end)sv"},
            {"BeginKeywords",
             R"sv(`begin_keywords "1364-2001"
module m; reg logic; endmodule
`end_keywords)sv"},
            {"Attrs",
             R"sv((* keep *) module m; (* full_case, parallel_case *) logic a; initial (* x = 1 *) a = 1; endmodule)sv"},
            {"Fileline",
             R"sv(module m; initial $display(`__FILE__, `__LINE__); endmodule)sv"},
            {"TimeLit",
             R"sv(`timescale 1ns/1ps
module m; initial #1.5ns $display($time, $realtime, $stime); endmodule)sv"},
            {"Bits",
             R"sv(module m; typedef struct packed { logic [3:0] a; logic b; } s_t; localparam int W = $bits(s_t); logic [W-1:0] x; initial $display($size(x), $high(x), $dimensions(x), $increment(x)); endmodule)sv"},
            {"Sysfuncs",
             R"sv(module m; real r; initial begin r = $ln(2.0) + $sqrt(4.0) + $pow(2,3) + $ceil(1.2); $display($rtoi(r), $itor(3), $realtobits(r), $bitstoreal(64'h0)); end endmodule)sv"},
            {"Finish",
             R"sv(module m; initial begin $stop; $finish(0); $exit; end endmodule)sv"},
            {"Monitor",
             R"sv(module m; int a; initial begin $monitor("%d",a); $strobe(a); $write("x"); $displayh(a); $monitoroff; end endmodule)sv"},
            {"Fileio",
             R"sv(module m; int f, c; string l; initial begin f = $fopen("a"); c = $fgetc(f); c = $fgets(l, f); c = $fscanf(f, "%d", c); c = $feof(f); $fwrite(f, "x"); $fflush(f); c = $ftell(f); c = $fseek(f,0,0); $rewind(f); c = $ferror(f, l); $fclose(f); end endmodule)sv"},
            {"Plusargs",
             R"sv(module m; int v; initial begin if ($test$plusargs("x")) ; if ($value$plusargs("v=%d", v)); end endmodule)sv"},
            {"CoverSys",
             R"sv(module m(input clk, a); assert property (@(posedge clk) $rose(a) |=> $stable(a) && $past(a,2) && !$fell(a) && $changed(a)); initial $display($onehot(a), $onehot0(a), $countbits(a, 1'b1), $isunknown(a)); endmodule)sv"},
            {"Typename",
             R"sv(module m; int a; initial $display($typename(a), $bits(a)); endmodule)sv"},
            {"GateAll",
             R"sv(module m; wire a,b,c,d; and (a,b,c); nand #1 (a,b,c); bufif0 (a,b,c); nmos (a,b,c); cmos (a,b,c,d); tran (a,b); rtranif1 (a,b,c); pullup (a); pulldown (strong0) (b); not (a,b,c); endmodule)sv"},
            {"NetTypes",
             R"sv(module m; wand a; wor b; tri c; triand d; trior e; tri0 f; tri1 g; supply0 h; supply1 i; trireg (large) j; uwire k; wire signed [3:0] l; endmodule)sv"},
            {"Charge",
             R"sv(module m; trireg (small) #(1,2,3) t; wire #(1:2:3) w; endmodule)sv"},
            {"ParamPort",
             R"sv(module m #(parameter int A = 1, parameter type T = logic, localparam B = A*2) (input T [B-1:0] x); endmodule module top; m #(.A(2), .T(bit)) u(.x()); endmodule)sv"},
            {"AnsiTypes",
             R"sv(module m(input var logic a, output wire b, inout tri c, ref int d, input signed [3:0] e); assign b = a; endmodule)sv"},
            {"InterfacePort",
             R"sv(interface bus #(W=8); logic [W-1:0] d; modport mst(output d); modport slv(input d); endinterface module a(bus.mst b); assign b.d = 0; endmodule module t; bus #(4) x(); a u(.b(x)); endmodule)sv"},
            {"GenericIface",
             R"sv(interface bus; logic d; modport s(input d); endinterface module a(interface b); endmodule module t; bus x(); a u(.b(x.s)); endmodule)sv"},
            {"GenLoop",
             R"sv(module m; genvar i; for (i=0;i<4;i++) begin: g wire w; end for (genvar j=0;j<2;j=j+1) begin: h assign g[j].w = 0; end endmodule)sv"},
            {"UnionPacked",
             R"sv(module m; typedef union packed { logic [7:0] a; logic [1:0][3:0] b; } u_t; u_t u; initial u.b[1] = 4'h3; endmodule)sv"},
            {"PackedArr",
             R"sv(module m; logic [3:0][7:0] a; logic [7:0] b [3:0][1:0]; initial begin a[1][3:0] = 4'h1; a[2+:1] = '0; b[0] = '{default:0}; end endmodule)sv"},
            {"Impl",
             R"sv(module m; bit a, b; initial begin if (a -> b) ; if (a <-> b) ; end endmodule)sv"},
            {"MinTypMax",
             R"sv(module m; wire a; assign #(1:2:3) a = 1; endmodule)sv"},
            {"EventCtl",
             R"sv(module m; logic a, b; event e; initial begin @(a or b); @(posedge a, negedge b); @(edge a iff b); @e; wait(a) ; repeat(2) @(posedge a) b = 1; b = repeat(3) @(posedge a) 1; end endmodule)sv"},
            {"Loops",
             R"sv(module m; int a[3]; initial begin for (int i=0, j=1; i<3; i++, j--) ; foreach (a[i]) a[i]=i; do a[0]++; while (a[0]<5); while (0) ; repeat (3) ; forever break; end endmodule)sv"},
            {"TaskArgs",
             R"sv(module m; task automatic t(input int a, output int b, inout int c, ref int d, input int e = 5); b = a; endtask int x,y,z; initial t(1, x, y, z); initial t(.a(1), .b(x), .c(y), .d(z), .e()); endmodule)sv"},
            {"FuncVoid",
             R"sv(module m; function automatic void f(int a); endfunction function int g(); return 1; endfunction initial begin f(1); void'(g()); end endmodule)sv"},
            {"Recursion",
             R"sv(module m; function automatic int fact(int n); return n<=1 ? 1 : n*fact(n-1); endfunction localparam F = fact(5); endmodule)sv"},
            {"StaticFunc",
             R"sv(module m; function int cnt(); int c = 0; c++; return c; endfunction endmodule)sv"},
            {"Vif",
             R"sv(interface bus; logic a; endinterface class D; virtual bus v; function new(virtual bus v); this.v = v; endfunction endclass module m; bus b(); D d = new(b); endmodule)sv"},
            {"ClassFeatures",
             R"sv(class B; protected int x; local int y; static int cnt; const int k = 1; function new(int a=0); x=a; endfunction virtual task run(); endtask endclass class D extends B; function new(); super.new(1); endfunction task run(); #1; endtask endclass module m; D d; initial begin d = new; d.run(); $display(B::cnt); end endmodule)sv"},
            {"ClassExtern", R"sv(class C; extern function void f(int a); extern static task t(); endclass function void C::f(int a); endfunction task C::t(); endtask module m; endmodule)sv"},
            {"Abstract",
             R"sv(virtual class A; pure virtual function int f(); endclass class B extends A; function int f(); return 1; endfunction endclass module m; A a; B b = new; initial begin a = b; $display(a.f()); end endmodule)sv"},
            {"Copy",
             R"sv(class C; int a; endclass module m; C c1 = new, c2; initial c2 = new c1; endmodule)sv"},
};

// ValuesIn takes the array's length from its type, so a new entry in the table becomes a test with
// no count or list to update. The Survey prefix comes first in the full test name, as in
// Survey/ConformanceTest.<test>/<case>, and has to differ from the prefix of other instantiations
// of the same suite. Whatever conformanceCaseName returns must be non-empty, unique within this
// instantiation and made of letters, digits and underscores, since googletest rejects other names
// when it registers the tests. Keep the first string of a new entry within those limits too, and
// unlike the ones already in the table.
INSTANTIATE_TEST_SUITE_P(Survey, ConformanceTest,
                         testing::ValuesIn(surveyCases), conformanceCaseName);

} // namespace
} // namespace orvix::test
