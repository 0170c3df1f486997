//===- CovergroupTest.cpp - Covergroups, coverpoints, crosses and bins ----===//
//
// Covergroups in modules, interfaces, packages and classes with their
// sampling events, arguments, options, coverpoints, bins, crosses and
// select expressions, and the coverage methods and system functions. Valid
// designs must elaborate without a diagnostic; the rejected ones name the
// error they must give.
//
//===----------------------------------------------------------------------===//

#include "Conformance.h"

namespace orvix::test {
namespace {

// Checks covergroup support with a table of small SystemVerilog designs, which the shared check
// elaborates one by one. Rows without a third string must give no diagnostic; the others name an
// error that must appear. The `Reject` prefix in a name is only for the reader, since the check
// looks at the third string alone. Many rejected rows alter one detail of an accepted form: Basic
// allows `fixed[4] = {[0:15]}`, 16 values over 4 bins, while counts of 0 and -2 must give
// CoverageBinCountInvalid and a variable count `n` must give ExpressionNotConstant instead.
const ConformanceCase covergroupCases[] = {
    {"Basic",
     R"sv(module m(input clk); logic [3:0] a, b;
covergroup cg @(posedge clk);
  option.per_instance = 1;
  option.comment = "hi";
  type_option.weight = 2;
  cp_a: coverpoint a { bins lo = {[0:3]}; bins hi[] = {[4:$]}; illegal_bins bad = {15}; ignore_bins ig = {14}; bins others = default; }
  coverpoint b iff (a != 0) { bins fixed[4] = {[0:15]}; wildcard bins w = {4'b1??0}; }
  x: cross cp_a, b;
endgroup
cg c = new;
endmodule)sv"},
    {"Trans",
     R"sv(module m(input clk); logic [3:0] a;
covergroup cg @(posedge clk);
  coverpoint a { bins t1 = (1 => 2 => 3); bins t2 = (1, 2 => 3, 4); bins t3 = (1 => 2[*2] => 3[->1:3]); bins t4 = (4[=2]); bins t5[] = (1,2 => 3); bins ds = default sequence; }
endgroup
cg c = new;
endmodule)sv"},
    {"Withfilter",
     R"sv(module m(input clk); logic [7:0] a;
covergroup cg @(posedge clk);
  coverpoint a { bins even[] = {[0:255]} with (item % 2 == 0); bins b2 = a with (item > 3); }
endgroup
cg c = new;
endmodule)sv"},
    {"Setexpr",
     R"sv(module m(input clk); logic [7:0] a; int arr[$] = '{1,2,3};
covergroup cg @(posedge clk);
  coverpoint a { bins b = arr; bins c[] = arr; }
endgroup
cg c = new;
endmodule)sv"},
    {"Samplefn",
     R"sv(module m; 
covergroup cg with function sample(int x, bit y);
  coverpoint x; coverpoint y;
  option.auto_bin_max = 16;
endgroup
cg c = new;
initial c.sample(1, 0);
endmodule)sv"},
    {"Args",
     R"sv(module m(input clk); int v;
covergroup cg(ref int r, input int lo, int hi) @(posedge clk);
  coverpoint r { bins b = {[lo:hi]}; }
endgroup
cg c = new(v, 0, 10);
endmodule)sv"},
    {"Blockevent",
     R"sv(module m; 
task t; endtask
covergroup cg @@(begin t);
  coverpoint 1'b1;
endgroup
endmodule)sv"},
    {"Methods",
     R"sv(module m(input clk); logic [3:0] a;
covergroup cg @(posedge clk);
  cp: coverpoint a;
  cr: cross cp, a;
endgroup
cg c = new;
real r; int h, t;
initial begin
  c.sample(); r = c.get_coverage(); r = c.get_inst_coverage(); c.set_inst_name("x"); c.start(); c.stop();
  r = c.get_coverage(h, t); r = c.get_inst_coverage(h, t);
  r = c.cp.get_coverage(); r = c.cr.get_inst_coverage();
  r = cg::get_coverage();
  r = $get_coverage(); $set_coverage_db_name("x.db"); $load_coverage_db("x.db");
  c.cp.option.weight = 2;
  c.option.comment = "x";
end
endmodule)sv"},
    {"Inclass",
     R"sv(class C;
  int v; bit clk;
  covergroup cg @(posedge clk);
    coverpoint v { bins a = {[0:5]}; }
  endgroup
  function new(); cg = new; endfunction
endclass
module m; endmodule)sv"},
    {"Inpackage",
     R"sv(package p;
covergroup cg(ref logic [3:0] x) ;
  coverpoint x;
endgroup
endpackage
module m; logic [3:0] y; p::cg c = new(y); endmodule)sv"},
    {"Ininterface",
     R"sv(interface i(input clk); logic [3:0] a;
covergroup cg @(posedge clk); coverpoint a; endgroup
cg c = new;
endinterface
module m; endmodule)sv"},
    {"Crossselect",
     R"sv(module m(input clk); logic [3:0] a, b;
covergroup cg @(posedge clk);
  ca: coverpoint a { bins lo = {[0:7]}; bins hi = {[8:15]}; }
  cb: coverpoint b { bins lo = {[0:7]}; bins hi = {[8:15]}; }
  x: cross ca, cb {
    bins b1 = binsof(ca) intersect {[0:3]};
    bins b2 = binsof(ca.lo) && binsof(cb.hi);
    bins b3 = !binsof(ca.hi) || binsof(cb) intersect {1};
    ignore_bins ig = binsof(ca.hi);
    illegal_bins il = binsof(cb.lo) && binsof(ca.lo);
    bins b4 = binsof(ca) with (ca > 2);
    bins b5 = x with (ca + cb < 10);
    bins b6 = binsof(ca) with (ca > 1) matches 2;
    bins b7 = x with (ca < cb) matches $;
  }
endgroup
cg c = new;
endmodule)sv"},
    {"Crossqueue",
     R"sv(module m(input clk); logic [3:0] a, b;
covergroup cg @(posedge clk);
  ca: coverpoint a; cb: coverpoint b;
  x: cross ca, cb {
    function CrossQueueType mk();
      CrossValType v; for (int i = 0; i < 4; i++) begin v = '{i, i}; mk.push_back(v); end
    endfunction
    bins f = mk();
  }
endgroup
cg c = new;
endmodule)sv"},
    {"CpLabelsTyped",
     R"sv(module m(input clk); logic [7:0] a; covergroup cg @(posedge clk); bit [3:0] lo: coverpoint a[3:0]; cpb: coverpoint a[7] { bins one = {1}; } endgroup cg c = new; endmodule)sv"},
    {"CpExprArgs",
     R"sv(module m(input clk); logic [7:0] a, b; covergroup cg(int lim) @(posedge clk); s: coverpoint a + b { bins lo = {[0:lim]}; bins hi = {[lim+1:$]}; } option.at_least = lim; endgroup cg c = new(4); endmodule)sv"},
    {"CpEnum",
     R"sv(module m(input clk); typedef enum {R, G, B} col_t; col_t c; covergroup cg @(posedge clk); coverpoint c { bins prim[] = {R, G, B}; ignore_bins nb = {B}; } endgroup cg g = new; endmodule)sv"},
    {"CpDefaultWild",
     R"sv(module m(input clk); logic [3:0] a; covergroup cg @(posedge clk); coverpoint a { wildcard bins w[] = {4'b1?0?}; wildcard ignore_bins wi = {4'bxx11}; bins d = default; illegal_bins il = {[13:15]} iff (a != 0); } endgroup cg g = new; endmodule)sv"},
    {"ClassEmbeddedTwo",
     R"sv(class C; int x, y; event e;
  covergroup g1 @(e); coverpoint x; endgroup
  covergroup g2(int w) with function sample(int v); option.weight = w; coverpoint v; coverpoint y; endgroup
  function new(); g1 = new; g2 = new(3); endfunction
  function void s(); g2.sample(x); g1.sample(); endfunction
endclass
module m; endmodule)sv"},
    {"ClassCgOptionAccess",
     R"sv(class C; int x; covergroup g; coverpoint x; endgroup
  function new(); g = new; g.option.comment = "c"; g.set_inst_name("inst"); endfunction
  function real cov(); return g.get_inst_coverage(); endfunction
endclass
module m; endmodule)sv"},
    {"TypeoptAll",
     R"sv(module m(input clk); int a, b; covergroup cg @(posedge clk);
 type_option.weight = 3; type_option.goal = 90; type_option.comment = "t"; type_option.strobe = 0; type_option.merge_instances = 1; type_option.distribute_first = 0;
 option.name = "n"; option.goal = 95; option.cross_num_print_missing = 2; option.detect_overlap = 1; option.get_inst_coverage = 1; option.auto_bin_max = 32;
 ca: coverpoint a { option.weight = 2; option.goal = 50; option.at_least = 2; option.auto_bin_max = 8; option.detect_overlap = 1; option.comment = "x"; type_option.weight = 1; type_option.goal = 60; type_option.comment = "y"; }
 x: cross ca, b { option.weight = 1; option.at_least = 1; option.cross_num_print_missing = 1; option.comment = "c"; option.goal = 10; type_option.weight = 2; }
endgroup cg c = new; endmodule)sv"},
    {"CrossThreeIff",
     R"sv(module m(input clk); bit [1:0] a, b, c; bit en; covergroup cg @(posedge clk); ca: coverpoint a; cb: coverpoint b; abc: cross ca, cb, c iff (en); endgroup cg g = new; endmodule)sv"},
    {"CrossIgnoreIllegal",
     R"sv(module m(input clk); bit [1:0] a, b; covergroup cg @(posedge clk);
 ca: coverpoint a { bins z = {0}; bins nz[] = {[1:3]}; }
 cb: coverpoint b;
 ab: cross ca, cb { ignore_bins i = binsof(ca.z) || binsof(cb) intersect {3}; illegal_bins il = binsof(ca.nz) && !binsof(cb) intersect {[0:1]}; bins rest = !binsof(ca.z); }
endgroup cg g = new; endmodule)sv"},
    {"CpStaticGetCoverage",
     R"sv(module m(input clk); int a; covergroup cg @(posedge clk); cp: coverpoint a; endgroup cg g = new; real r; int hit, total;
initial begin r = cg::get_coverage(); r = g.cp.get_inst_coverage(hit, total); g.cp.stop(); g.cp.start(); g.cp.option.weight = 0; $display("%f", $get_coverage()); end endmodule)sv"},
    {"CoverageDb",
     R"sv(module m; initial begin $set_coverage_db_name("cov.ucdb"); $load_coverage_db("cov.ucdb"); end endmodule)sv"},
    {"BlockEventEndOr",
     R"sv(module m; task t; endtask function void f(); endfunction int v; covergroup cg @@(begin t or end f); coverpoint v; endgroup endmodule)sv"},
    {"SampleShadow",
     R"sv(module m; int x; covergroup cg with function sample(bit [3:0] x); coverpoint x; endgroup cg c = new; initial c.sample(4'h3); endmodule)sv"},
    {"DefaultSequenceAndTransArray",
     R"sv(module m(input clk); bit [2:0] s; covergroup cg @(posedge clk); coverpoint s { bins up[] = (0 => 1), (1 => 2); bins rep = (3[*2:3]); bins goto = (4[->2] => 5); bins nonc = (6[=1:2]); bins others = default sequence; } endgroup cg g = new; endmodule)sv"},
    {"CgInGenerateArray",
     R"sv(module m(input clk); logic [3:0] a [2]; for (genvar i = 0; i < 2; i++) begin : g covergroup cg @(posedge clk); coverpoint a[i]; endgroup cg c = new; end endmodule)sv"},
    {"CgRefDefault",
     R"sv(module m(input clk); int v; covergroup cg(ref int r, input int lo = 0, int hi = 7) @(posedge clk); coverpoint r { bins b = {[lo:hi]}; } endgroup cg c1 = new(v); cg c2 = new(v, 1); endmodule)sv"},
    {"CgArrayOfHandles", R"sv(module m(input clk); int v; covergroup cg @(posedge clk); coverpoint v; endgroup cg cs[4]; initial foreach (cs[i]) cs[i] = new; endmodule)sv"},
    {"RejectOptUnknown",
     R"sv(module m(input clk); int a; covergroup cg @(posedge clk); option.foo = 1; coverpoint a; endgroup endmodule)sv",
     "CoverageOptionUnknown"},
    {"RejectOptTypeonlyAsOption",
     R"sv(module m(input clk); int a; covergroup cg @(posedge clk); option.strobe = 1; coverpoint a; endgroup endmodule)sv",
     "CoverageOptionUnknown"},
    {"RejectTypeoptInstanceOnly",
     R"sv(module m(input clk); int a; covergroup cg @(posedge clk); type_option.per_instance = 1; coverpoint a; endgroup endmodule)sv",
     "CoverageOptionUnknown"},
    {"RejectCpOptGroupOnly",
     R"sv(module m(input clk); int a; covergroup cg @(posedge clk); coverpoint a { option.per_instance = 1; } endgroup endmodule)sv",
     "CoverageOptionUnknown"},
    {"RejectCrossOptAutobin",
     R"sv(module m(input clk); int a, b; covergroup cg @(posedge clk); x: cross a, b { option.auto_bin_max = 4; } endgroup endmodule)sv",
     "CoverageOptionUnknown"},
    {"RejectNotOption",
     R"sv(module m(input clk); int a; covergroup cg @(posedge clk); coverpoint a { a = 1; } endgroup endmodule)sv",
     "CoverageOptionNotOption"},
    {"RejectTypeoptNonconst",
     R"sv(module m(input clk); int a, v; covergroup cg @(posedge clk); type_option.weight = v; coverpoint a; endgroup endmodule)sv",
     "CoverageTypeOptionNotConstant"},
    {"RejectCpReal",
     R"sv(module m(input clk); real r; covergroup cg @(posedge clk); coverpoint r; endgroup endmodule)sv",
     "CoverpointNotIntegral"},
    {"RejectCpTypedReal",
     R"sv(module m(input clk); int a; covergroup cg @(posedge clk); real x: coverpoint a; endgroup endmodule)sv",
     "CoverpointNotIntegral"},
    {"RejectCpUndeclared",
     R"sv(module m(input clk); covergroup cg @(posedge clk); coverpoint nothere; endgroup endmodule)sv",
     "UndeclaredIdentifier"},
    {"RejectBinsUndeclared",
     R"sv(module m(input clk); int a; covergroup cg @(posedge clk); coverpoint a { bins b = {[0:nothere]}; } endgroup endmodule)sv",
     "UndeclaredIdentifier"},
    {"RejectBinsZero",
     R"sv(module m(input clk); int a; covergroup cg @(posedge clk); coverpoint a { bins b[0] = {[0:7]}; } endgroup endmodule)sv",
     "CoverageBinCountInvalid"},
    {"RejectBinsNegative",
     R"sv(module m(input clk); int a; covergroup cg @(posedge clk); coverpoint a { bins b[-2] = {[0:7]}; } endgroup endmodule)sv",
     "CoverageBinCountInvalid"},
    {"RejectBinsCountNonconst",
     R"sv(module m(input clk); int a, n; covergroup cg @(posedge clk); coverpoint a { bins b[n] = {[0:7]}; } endgroup endmodule)sv",
     "ExpressionNotConstant"},
    {"RejectCrossUnknownItem",
     R"sv(module m(input clk); int a; covergroup cg @(posedge clk); cp: coverpoint a; x: cross cp, nothere; endgroup endmodule)sv",
     "CoverCrossItemUnknown"},
    {"RejectCrossItemReal",
     R"sv(module m(input clk); int a; real r; covergroup cg @(posedge clk); cp: coverpoint a; x: cross cp, r; endgroup endmodule)sv",
     "CoverpointNotIntegral"},
    {"RejectBinsofUnknown",
     R"sv(module m(input clk); int a, b; covergroup cg @(posedge clk); x: cross a, b { bins q = binsof(zz); } endgroup endmodule)sv",
     "CoverageBinsofUnknown"},
    {"RejectBinsofNotInCross",
     R"sv(module m(input clk); int a, b, c; covergroup cg @(posedge clk); cc: coverpoint c; x: cross a, b { bins q = binsof(cc); } endgroup endmodule)sv",
     "CoverageBinsofUnknown"},
    {"RejectBinsofUnknownBin",
     R"sv(module m(input clk); int a, b; covergroup cg @(posedge clk); ca: coverpoint a { bins lo = {[0:3]}; } x: cross ca, b { bins q = binsof(ca.hi); } endgroup endmodule)sv",
     "CoverageBinUnknown"},
    {"RejectSetScalar",
     R"sv(module m(input clk); int a, v; covergroup cg @(posedge clk); coverpoint a { bins b = v; } endgroup endmodule)sv",
     "CoverageSetNotArray"},
    {"RejectSetRealArray",
     R"sv(module m(input clk); int a; real q[$]; covergroup cg @(posedge clk); coverpoint a { bins b = q; } endgroup endmodule)sv",
     "CoverageSetNotArray"},
    {"RejectWithUndeclared",
     R"sv(module m(input clk); int a; covergroup cg @(posedge clk); coverpoint a { bins b[] = {[0:7]} with (nothere > 1); } endgroup endmodule)sv",
     "UndeclaredIdentifier"},
    {"RejectCrossWildcardBin",
     R"sv(module m(input clk); int a, b; covergroup cg @(posedge clk); x: cross a, b { wildcard bins w = binsof(a); } endgroup endmodule)sv",
     "CoverageSelectInvalid"},
    {"RejectCrossBinScalar",
     R"sv(module m(input clk); int a, b; covergroup cg @(posedge clk); x: cross a, b { bins f = 5; } endgroup endmodule)sv",
     "CoverageSelectInvalid"},
    {"RejectBinsofMatches",
     R"sv(module m(input clk); int a, b; covergroup cg @(posedge clk); x: cross a, b { bins f = binsof(a) matches 2; } endgroup endmodule)sv",
     "CoverageSelectInvalid"},
    {"RejectCpSample",
     R"sv(module m(input clk); int a; covergroup cg @(posedge clk); cp: coverpoint a; endgroup cg c = new; initial c.cp.sample(); endmodule)sv",
     "UnknownMethod"},
    {"RejectNoSuchCp",
     R"sv(module m(input clk); int a; covergroup cg @(posedge clk); cp: coverpoint a; endgroup cg c = new; real r; initial r = c.nocp.get_coverage(); endmodule)sv",
     "UnknownMember"},
    {"RejectStaticSample",
     R"sv(module m(input clk); int a; covergroup cg @(posedge clk); cp: coverpoint a; endgroup initial cg::sample(); endmodule)sv",
     "UnknownMethod"},
    {"RejectOptionUnknownOutside",
     R"sv(module m(input clk); int a; covergroup cg @(posedge clk); cp: coverpoint a; endgroup cg c = new; initial c.option.strobe = 1; endmodule)sv",
     "UnknownMember"},
    {"RejectNewTooMany",
     R"sv(module m(input clk); int a; covergroup cg(int lo) @(posedge clk); coverpoint a; endgroup cg c = new(1, 2); endmodule)sv",
     "CovergroupTooManyArguments"},
    {"RejectNewMissing",
     R"sv(module m(input clk); int a; covergroup cg(int lo) @(posedge clk); coverpoint a; endgroup cg c = new; endmodule)sv",
     "ArgumentMissing"},
    {"RejectNewRefExpr",
     R"sv(module m(input clk); int a; covergroup cg(ref int x) @(posedge clk); coverpoint x; endgroup cg c = new(a + 1); endmodule)sv",
     "ArgumentNotLValue"},
    {"RejectArgOutput",
     R"sv(module m(input clk); covergroup cg(output int x) @(posedge clk); coverpoint x; endgroup endmodule)sv",
     "CovergroupArgumentDirection"},
    {"RejectBlockEventVar",
     R"sv(module m; int v; covergroup cg @@(begin v); coverpoint v; endgroup endmodule)sv",
     "NotASubroutine"},
    {"RejectBlockEventUndeclared",
     R"sv(module m; int v; covergroup cg @@(end nothere); coverpoint v; endgroup endmodule)sv",
     "UndeclaredIdentifier"},
    {"RejectEventUndeclared",
     R"sv(module m; int v; covergroup cg @(posedge nothere); coverpoint v; endgroup endmodule)sv",
     "UndeclaredIdentifier"},
    {"RejectIffUndeclared",
     R"sv(module m(input clk); int v; covergroup cg @(posedge clk); coverpoint v iff (nothere); endgroup endmodule)sv",
     "UndeclaredIdentifier"},
    {"RejectSetInstNameArgs",
     R"sv(module m(input clk); int a; covergroup cg @(posedge clk); coverpoint a; endgroup cg c = new; initial c.set_inst_name(); endmodule)sv",
     "TooFewArguments"},
    {"RejectGetCoverageArgs",
     R"sv(module m; real r; initial r = $get_coverage(1); endmodule)sv",
     "TooManyArguments"},
    {"RejectMemberInCg",
     R"sv(module m(input clk); int a; covergroup cg @(posedge clk); int x; coverpoint a; endgroup endmodule)sv",
     "ExpectedToken"},
    {"RejectSampleArgHidden",
     R"sv(module m; covergroup cg with function sample(int x); coverpoint y; endgroup endmodule)sv",
     "UndeclaredIdentifier"},
    {"RejectTransRepeatNonconst",
     R"sv(module m(input clk); int a, n; covergroup cg @(posedge clk); coverpoint a { bins t = (1 => 2[*n]); } endgroup endmodule)sv",
     "ExpressionNotConstant"},
};

// Names tests like Covergroup/ConformanceTest.MeetsExpectation/Basic; the prefix keeps them apart
// from other tables, but a name must not repeat within this one. When adding a row, choose the
// error by where the mistake stands: `option.strobe` inside the covergroup gives
// CoverageOptionUnknown, whereas `c.option.strobe` through a handle gives UnknownMember. `strobe`
// is accepted as a `type_option` in TypeoptAll, and `per_instance` as an `option` of the
// covergroup in Basic, but not the other way round. Similarly `matches 2` is accepted after a
// `with` filter in Crossselect, and directly after `binsof(a)` it must give CoverageSelectInvalid.
INSTANTIATE_TEST_SUITE_P(Covergroup, ConformanceTest,
                         testing::ValuesIn(covergroupCases),
                         conformanceCaseName);

} // namespace
} // namespace orvix::test
