//===- RandomizationTest.cpp - Random variables, constraints, randsequence ===//
//
// Designs using constrained randomization: random properties, constraint
// blocks of every item kind, randomize calls of objects and scopes with
// inline constraints, mode switches, randcase, randsequence and the random
// number functions. Each must elaborate cleanly or be rejected with the
// error a mature front end gives.
//
//===----------------------------------------------------------------------===//

#include "Conformance.h"

namespace orvix::test {
namespace {

// Covers constrained randomization from declaration to use, with one table per area and one
// registration per table at the end. An entry with two strings must elaborate cleanly, and a third
// string names the error that must reject it. This first table fixes which property types may be
// random. Both rand and randc accept integral and enum types and arrays of them, but only rand
// accepts an object handle or an unpacked struct, which is why RandObjectHandleAndStruct passes
// and RandcClassHandle fails. A randc variable walks through all its values before repeating one,
// 16 of them for the 4-bit c, which a handle or a real cannot offer.
const ConformanceCase randomVariableCases[] = {
    {"RandAndRandcOfIntegralTypes",
     R"sv(typedef enum {RED, GREEN, BLUE} color_t;
class C;
  rand bit [7:0] a;
  rand int b;
  randc bit [3:0] c;
  randc color_t color;
  rand logic [3:0] arr [4];
  rand int dyn [];
  rand byte q [$];
  randc bit [1:0] cyc [3];
endclass
module m; C c = new; endmodule)sv"},
    {"RandObjectHandleAndStruct",
     R"sv(class Inner; rand int x; endclass
class Outer;
  rand Inner inner;
  typedef struct { rand int a; int b; } s_t;
  rand s_t s;
  function new(); inner = new; endfunction
endclass
module m; Outer o = new; endmodule)sv"},
    {"RandString",
     R"sv(class C; rand string s; endclass module m; endmodule)sv",
     "RandomizePropertyType"},
    {"RandChandle",
     R"sv(class C; rand chandle h; endclass module m; endmodule)sv",
     "RandomizePropertyType"},
    {"RandcReal", R"sv(class C; randc real r; endclass module m; endmodule)sv",
     "RandomizePropertyType"},
    {"RandcClassHandle",
     R"sv(class D; endclass class C; randc D d; endclass module m; endmodule)sv",
     "RandomizePropertyType"},
};

// Constraint blocks of each kind, with most accepted forms followed by the misuse that breaks
// their rule. In DistributionWeights, [1:10] :/ 4 splits the weight 4 over ten values, 0.4 each,
// so with 0 := 1 and 100 := 2 the total is 7. By contrast [2'b01:2'b11] := 3 gives 3 to each of
// three values, 9 in all. ForeachWithIndices guards q[k-1] with k > 0 because the first element
// has no predecessor. ExternAndOutOfBodyConstraints covers both prototype styles, and the next
// three entries cover a body that is absent, lacks a prototype or is given twice.
const ConformanceCase constraintCases[] = {
    {"ExpressionsAndInside",
     R"sv(class C;
  rand bit [7:0] a, b;
  rand int q [4];
  int limit = 10;
  constraint c1 { a < b; b != 0; a + b <= 200; }
  constraint c2 { a inside {[1:5], 10, [20:30]}; !(b inside {0, 255}); }
  constraint c3 { b < limit * 2; }
  constraint c4 { q.sum() with (int'(item)) < 100; q.size() == 4; }
endclass
module m; endmodule)sv"},
    {"DistributionWeights",
     R"sv(class C;
  rand int x;
  rand bit [1:0] y;
  constraint d1 { x dist { 0 := 1, [1:10] :/ 4, 100 := 2 }; }
  constraint d2 { y dist { 2'b00 :/ 1, [2'b01:2'b11] := 3 }; }
  constraint d3 { soft x dist { 5 := 1 }; }
endclass
module m; endmodule)sv"},
    {"DistributionOnRandc",
     R"sv(class C; randc bit [3:0] x; constraint d { x dist { 0 := 1, 1 := 2 }; } endclass
module m; endmodule)sv",
     "RandomizeDistRandC"},
    {"DistributionOnString",
     R"sv(class C; string s; rand int x; constraint d { s dist { "a" := 1 }; } endclass
module m; endmodule)sv",
     "RandomizeDistNotIntegral"},
    {"ImplicationAndIfElse",
     R"sv(class C;
  rand bit mode;
  rand bit [7:0] len;
  constraint i1 { mode -> len > 4; }
  constraint i2 { (len == 0) -> { mode == 0; len < 10; } }
  constraint i3 { if (mode) len inside {[1:4]}; else { len > 100; len < 200; } }
  constraint i4 { if (len > 3) if (mode) len < 50; }
endclass
module m; endmodule)sv"},
    {"ForeachWithIndices",
     R"sv(class C;
  rand bit [7:0] data [4][3];
  rand int q [$];
  rand int aa [string];
  constraint f1 { foreach (data[i, j]) data[i][j] < i + j + 1; }
  constraint f2 { foreach (q[k]) { q[k] > 0; if (k > 0) q[k] > q[k-1]; } }
  constraint f3 { foreach (aa[key]) aa[key] != 0; }
  constraint f4 { foreach (data[i]) foreach (data[i][j]) data[i][j] != 7; }
endclass
module m; endmodule)sv"},
    {"ForeachUnknownIndexVariable",
     R"sv(class C; rand int a [4]; constraint f { foreach (a[i]) a[j] < 3; } endclass
module m; endmodule)sv",
     "UndeclaredIdentifier"},
    {"ForeachTooManyIndices",
     R"sv(class C; rand int a [4]; constraint f { foreach (a[i, j]) a[i] < 3; } endclass
module m; endmodule)sv",
     "ForeachTooManyVariables"},
    {"SolveBefore",
     R"sv(class C;
  rand bit s;
  rand bit [31:0] d;
  rand bit [3:0] arr [2];
  constraint order { solve s before d; solve s, d before arr; s -> d == 0; }
endclass
module m; endmodule)sv"},
    {"SolveBeforeRandc",
     R"sv(class C; rand bit s; randc bit [3:0] d; constraint o { solve s before d; } endclass
module m; endmodule)sv",
     "RandomizeSolveBeforeRandC"},
    {"SolveBeforeStateVariable",
     R"sv(class C; rand bit s; int d; constraint o { solve d before s; } endclass
module m; endmodule)sv",
     "RandomizeSolveBeforeNotRandom"},
    {"SoftAndDisableSoft",
     R"sv(class B; rand int x; constraint s { soft x == 5; } endclass
class D extends B; constraint t { disable soft x; x inside {[0:3]}; } endclass
module m; endmodule)sv"},
    {"DisableSoftOfStateVariable",
     R"sv(class C; int x; constraint t { disable soft x; } endclass
module m; endmodule)sv",
     "RandomizeSoftNotRandom"},
    {"UniqueSets",
     R"sv(class C;
  rand bit [3:0] a, b, c;
  rand bit [3:0] arr [4];
  constraint u1 { unique {a, b, c}; }
  constraint u2 { unique {arr, a}; }
  constraint u3 { unique {arr[0:1], c}; }
endclass
module m; endmodule)sv"},
    {"FunctionsInConstraints",
     R"sv(class C;
  rand bit [7:0] x, y;
  function int twice(int v); return 2 * v; endfunction
  static function bit even(int v); return v % 2 == 0; endfunction
  constraint f1 { y == twice(x); even(x); }
endclass
module m; endmodule)sv"},
    {"StaticConstraintAndModes",
     R"sv(class C;
  rand int x, y;
  static constraint sc { x > 0; }
  constraint c { y < x; }
endclass
module m;
  C obj = new;
  int mode;
  initial begin
    obj.c.constraint_mode(0);
    obj.constraint_mode(1);
    mode = obj.c.constraint_mode();
    obj.x.rand_mode(0);
    obj.rand_mode(1);
    mode = obj.y.rand_mode();
  end
endmodule)sv"},
    {"ConstraintModeReadOfObject",
     R"sv(class C; rand int x; constraint c { x > 0; } endclass
module m; C obj = new; int v; initial v = obj.constraint_mode(); endmodule)sv",
     "RandomizeModeOfObject"},
    {"ConstraintModeSetInExpression",
     R"sv(class C; rand int x; constraint c { x > 0; } endclass
module m; C obj = new; int v; initial v = obj.c.constraint_mode(1); endmodule)sv",
     "VoidInExpression"},
    {"RandModeOfStateVariable",
     R"sv(class C; int x; endclass
module m; C obj = new; initial obj.x.rand_mode(0); endmodule)sv",
     "UnknownMethod"},
    {"ExternAndOutOfBodyConstraints",
     R"sv(class C;
  rand int x, y;
  extern constraint c1;
  constraint c2;
endclass
constraint C::c1 { x < 10; }
constraint C::c2 { y > x; }
module m; endmodule)sv"},
    {"ExternConstraintWithoutBody",
     R"sv(class C; rand int x; extern constraint c1; endclass
module m; endmodule)sv",
     "ConstraintExternNoBody"},
    {"OutOfBodyConstraintWithoutPrototype",
     R"sv(class C; rand int x; endclass
constraint C::c1 { x < 10; }
module m; endmodule)sv",
     "ConstraintBodyNoPrototype"},
    {"OutOfBodyConstraintTwice",
     R"sv(class C; rand int x; extern constraint c1; endclass
constraint C::c1 { x < 10; }
constraint C::c1 { x > 1; }
module m; endmodule)sv",
     "ConstraintBodyDuplicate"},
    {"PureConstraintOverridden",
     R"sv(virtual class B; rand int x; pure constraint valid; endclass
class D extends B; constraint valid { x > 0; } endclass
module m; D d = new; endmodule)sv"},
    {"PureConstraintInConcreteClass",
     R"sv(class B; rand int x; pure constraint valid; endclass
module m; endmodule)sv",
     "ConstraintPureInConcrete"},
    {"PureConstraintNotOverridden",
     R"sv(virtual class B; rand int x; pure constraint valid; endclass
class D extends B; endclass
module m; endmodule)sv",
     "ConstraintPureNotOverridden"},
    {"ThisAndInheritedNames",
     R"sv(class B; rand int base_v; int lim = 5; endclass
class C extends B;
  rand int x;
  rand bit [7:0] arr [4];
  constraint c1 { this.x < lim; base_v < x; }
  constraint c2 { foreach (this.arr[i]) arr[i] < 10; x inside {arr}; }
endclass
module m; endmodule)sv"},
    {"ThisInStaticConstraint",
     R"sv(class C; rand int x; static constraint c { this.x > 0; } endclass
module m; endmodule)sv",
     "ClassThisOutsideMethod"},
    {"OpenRanges",
     R"sv(class C;
  rand int x;
  rand bit [7:0] y;
  constraint c { x inside {[1:$]}; y dist { [$:8'd3] := 1, [8'd200:$] :/ 2 }; }
endclass
module m; endmodule)sv"},
    {"ImplicationWithSoftAndDist",
     R"sv(class C;
  rand bit m;
  rand int x;
  constraint c { m -> soft x == 1; !m -> x dist { 0 := 1, [1:9] :/ 9 }; }
endclass
module m; endmodule)sv"},
    {"ConstraintUndeclaredName",
     R"sv(class C; rand int x; constraint c { x < nope; } endclass
module m; endmodule)sv",
     "UndeclaredIdentifier"},
    {"ConstraintStringExpression",
     R"sv(class C; string s; constraint c { s; } endclass
module m; endmodule)sv",
     "RandomizeConstraintNotIntegral"},
};

// Calls to randomize on objects and on scope variables. Arguments replace the set of random
// variables for that call, so randomize(x, z) solves for z although it is not rand, and
// randomize(null) solves for nothing and only checks the constraints. Inline names are looked up
// in the object's class first and then around the call, so in ObjectRandomizeInlineNames x <
// local::x + lim bounds the object's x by 3 + 9 = 12. A list after with limits the names taken
// from the class: in ObjectRandomizeRestrictedNameNotInClass only x is listed, so y is sought in
// the module and is undeclared.
const ConformanceCase randomizeCallCases[] = {
    {"ObjectRandomizeForms",
     R"sv(class C;
  rand int x, y;
  int z;
  constraint c { x < y; }
  function void pre_randomize(); z = 0; endfunction
  function void post_randomize(); z = x + y; endfunction
  function int self_check(); return randomize(null); endfunction
  function int again(); return this.randomize() with { x > 0; }; endfunction
endclass
module m;
  C obj = new;
  int ok, lim = 4;
  initial begin
    ok = obj.randomize();
    ok = obj.randomize(x, z);
    ok = obj.randomize(null);
    ok = obj.randomize() with { x < 5; y > x; };
    ok = obj.randomize() with { x < lim; };
    ok = obj.randomize(y) with { y inside {[0:lim]}; };
    if (!obj.randomize()) $error("failed");
    void'(obj.randomize());
    assert (obj.randomize() with { x == 1; });
  end
endmodule)sv"},
    {"RandomizeHooksAndInheritedNames",
     R"sv(class B;
  rand int base_v;
  function void pre_randomize(); endfunction
endclass
class C extends B;
  rand int x;
  function void pre_randomize(); super.pre_randomize(); endfunction
  function void post_randomize(); super.post_randomize(); endfunction
endclass
module m;
  C obj = new;
  int ok;
  initial ok = obj.randomize() with { base_v > 0; x > base_v; };
endmodule)sv"},
    {"ObjectRandomizeInlineNames",
     R"sv(class C; rand int x, y; endclass
module m;
  C obj = new;
  int x = 3, lim = 9, ok;
  initial begin
    ok = obj.randomize() with { x < local::x + lim; };
    ok = obj.randomize() with (x, y) { x < y + lim; };
    ok = obj.randomize() with () { lim > 0; };
  end
endmodule)sv"},
    {"ObjectRandomizeRestrictedNameNotInClass",
     R"sv(class C; rand int x, y; endclass
module m; C obj = new; int ok; initial ok = obj.randomize() with (x) { y > 0; }; endmodule)sv",
     "UndeclaredIdentifier"},
    {"ObjectRandomizeInStaticMethod",
     R"sv(class Item; rand int data; bit corrupt; endclass
class Gen;
  static function Item make(int len);
    Item item = new;
    if (!item.randomize() with { data < local::len; corrupt == 0; }) return null;
    return item;
  endfunction
endclass
module m; endmodule)sv"},
    {"ObjectRandomizeArgumentNotProperty",
     R"sv(class C; rand int x; endclass
module m; C obj = new; int v, ok; initial ok = obj.randomize(v); endmodule)sv",
     "RandomizeArgNotProperty"},
    {"ObjectRandomizeArgumentExpression",
     R"sv(class C; rand int x; endclass
module m; C obj = new; int ok; initial ok = obj.randomize(x + 1); endmodule)sv",
     "RandomizeArgNotProperty"},
    {"ObjectRandomizeNullWithOthers",
     R"sv(class C; rand int x; endclass
module m; C obj = new; int ok; initial ok = obj.randomize(null, x); endmodule)sv",
     "RandomizeNullWithArgs"},
    {"ObjectRandomizeUnknownInline",
     R"sv(class C; rand int x; endclass
module m; C obj = new; int ok; initial ok = obj.randomize() with { nope > 0; }; endmodule)sv",
     "UndeclaredIdentifier"},
    {"RandomizeOfNonObject",
     R"sv(module m; int a, ok; initial ok = a.randomize(); endmodule)sv",
     "UnknownMethod"},
    {"ScopeRandomize",
     R"sv(module m;
  bit [7:0] a, b;
  int q [4];
  int ok;
  initial begin
    ok = std::randomize(a, b);
    ok = std::randomize(a) with { a inside {[0:7]}; a != b; };
    ok = std::randomize(q) with { foreach (q[i]) q[i] < 10; };
    ok = randomize(a, b) with { a < b; };
    ok = std::randomize();
    if (!std::randomize(a) with { solve a before b; }) $fatal(1, "randomize");
  end
endmodule)sv"},
    {"ScopeRandomizeInClassMethod",
     R"sv(class C;
  int x;
  function int pick(); int v; return std::randomize(v) with { v < x; }; endfunction
endclass
module m; endmodule)sv"},
    {"ScopeRandomizeOfExpression",
     R"sv(module m; int a, ok; initial ok = std::randomize(a + 1); endmodule)sv",
     "RandomizeArgNotVariable"},
    {"ScopeRandomizeWithRestriction",
     R"sv(module m; int a, ok; initial ok = std::randomize(a) with (a) { a > 0; }; endmodule)sv",
     "RandomizeRestrictionInScope"},
    {"ScopeRandomizeUnknownVariable",
     R"sv(module m; int ok; initial ok = std::randomize(nope); endmodule)sv",
     "UndeclaredIdentifier"},
    {"RandomizeRedefined",
     R"sv(class C; rand int x; function int randomize(); return 1; endfunction endclass
module m; endmodule)sv",
     "RandomizeRedefined"},
    {"SrandomRedefinedInDerived",
     R"sv(class B; endclass class C extends B; function void srandom(int seed); endfunction endclass
module m; endmodule)sv",
     "RandomizeRedefined"},
    {"SeedsAndStates",
     R"sv(class C; rand int x; endclass
module m;
  C obj = new;
  process p;
  string state;
  initial begin
    obj.srandom(42);
    state = obj.get_randstate();
    obj.set_randstate(state);
    p = process::self();
    p.srandom(7);
    state = p.get_randstate();
    p.set_randstate(state);
  end
endmodule)sv"},
};

// Argument rules of the random number functions. The seed of $random and the $dist functions is
// written back as well as read, so it must be a variable: the literal 5 or 3 is rejected as
// ArgumentNotLValue, a different error from the wrong type reported for a string seed. The other
// arguments are plain integral inputs, which is why 1.5 is refused as a mean. Argument counts are
// tested from both sides: $dist_erlang needs a seed and two parameters and gets one parameter too
// few, while $urandom_range takes one or two bounds and gets three.
const ConformanceCase randomFunctionCases[] = {
    {"RandomNumberFunctions",
     R"sv(module m;
  integer seed = 5;
  int unsigned u;
  int r;
  initial begin
    r = $random;
    r = $random(seed);
    u = $urandom;
    u = $urandom(seed);
    u = $urandom_range(10);
    u = $urandom_range(10, 2);
    r = $dist_uniform(seed, 0, 100);
    r = $dist_normal(seed, 50, 10);
    r = $dist_exponential(seed, 20);
    r = $dist_poisson(seed, 4);
    r = $dist_chi_square(seed, 3);
    r = $dist_t(seed, 5);
    r = $dist_erlang(seed, 2, 30);
  end
endmodule)sv"},
    {"RandomSeedNotVariable",
     R"sv(module m; int r; initial r = $random(5); endmodule)sv",
     "ArgumentNotLValue"},
    {"RandomSeedString",
     R"sv(module m; string s; int r; initial r = $urandom(s); endmodule)sv",
     "BadSystemArgument"},
    {"DistSeedNotVariable",
     R"sv(module m; int r; initial r = $dist_uniform(3, 0, 10); endmodule)sv",
     "ArgumentNotLValue"},
    {"DistMissingParameter",
     R"sv(module m; integer seed; int r; initial r = $dist_erlang(seed, 2); endmodule)sv",
     "TooFewArguments"},
    {"DistRealParameter",
     R"sv(module m; integer seed; int r; initial r = $dist_normal(seed, 1.5, 2); endmodule)sv",
     "BadSystemArgument"},
    {"UrandomRangeTooManyArguments",
     R"sv(module m; int r; initial r = $urandom_range(1, 2, 3); endmodule)sv",
     "TooManyArguments"},
};

// One design that mixes the forms a weight can take: a constant, a variable, an expression and
// zero. With w at 3 the weights are 1, 3, 3 * 2 + 1 = 7 and 0, so the total is 11 and the third
// branch is chosen 7 times in 11 on average. The branch with weight 0 can never be picked while
// another weight is positive, but it still has to parse, here with an empty statement as its body.
// Keep the variable and the expression when editing, since constants alone would not show that
// weights may be run-time values.
const ConformanceCase randcaseCases[] = {
    {"RandcaseWeights",
     R"sv(module m;
  int a, w = 3;
  initial begin
    randcase
      1: a = 1;
      w: a = 2;
      w * 2 + 1: begin a = 3; a++; end
      0: ;
    endcase
  end
endmodule)sv"},
};

// Productions of randsequence, with accepted grammars first and rejected ones from NoProductions
// on. A rule without a weight counts as 1, so first in RulesWeightsAndCodeBlocks picks add 3 times
// in 5. A production used twice in a rule is read as an array from index 1, hence value[1] and
// value[2], while op, used once, is a plain name. In BreakAndReturn return ends only the current
// production and break the whole sequence: stop becomes 1 and check returns early, then 2 and 3
// with a message each, and break is not reached because stop > 2 is tested before the increment.
const ConformanceCase randsequenceCases[] = {
    {"RulesWeightsAndCodeBlocks",
     R"sv(module m;
  int count;
  task send(int v); endtask
  initial begin
    randsequence (main)
      main : first second done;
      first : add := 3 | sub := 1 | mul;
      second : { count++; } push { send(count); };
      add : { send(1); };
      sub : { send(2); };
      mul : { int local_v = 3; send(local_v); };
      push : ;
      done : { $display("done %0d", count); };
    endsequence
  end
endmodule)sv"},
    {"DefaultFirstProduction",
     R"sv(module m; initial randsequence () a : b c; b : { $display("b"); }; c : ; endsequence endmodule)sv"},
    {"IfCaseRepeatAndRandJoin",
     R"sv(module m;
  bit flag;
  int n = 3, sel;
  initial begin
    randsequence (top)
      top : if (flag) one else two repeat (n) one case (sel) 0, 1 : one; 2 : two; default : one; endcase;
      joined : rand join one two | rand join (0.5) one two one;
      one : { $display("one"); };
      two : { $display("two"); };
    endsequence
  end
endmodule)sv"},
    {"WeightWithCodeBlock",
     R"sv(module m;
  int last;
  initial randsequence (pick)
    pick : a := 5 { last = 1; } | b := 2 { last = 2; };
    a : ;
    b : ;
  endsequence
endmodule)sv"},
    {"ArgumentsAndValues",
     R"sv(module m;
  initial begin
    randsequence (bin_op)
      void bin_op : value op value { $display("%s %b %b", op, value[1], value[2]); };
      bit [7:0] value : { return $urandom; };
      string op : add := 5 { return "+"; } | dec := 2 { return "-"; };
      add : ;
      dec : ;
    endsequence
    randsequence (main)
      main : gen(1) gen(2, "x") gen;
      void gen(int k = 0, string s = "d") : { $display("%0d %s", k, s); };
    endsequence
  end
endmodule)sv"},
    {"BreakAndReturn",
     R"sv(module m;
  int stop;
  initial randsequence (main)
    main : step step step;
    step : { if (stop > 2) break; stop++; } check;
    check : { if (stop == 1) return; $display("checked"); };
  endsequence
endmodule)sv"},
    {"InsideFunctionAndTask",
     R"sv(module m;
  function automatic int pick();
    int result;
    randsequence (r)
      r : x := 1 { result = 1; } | y := 1 { result = 2; };
      x : ;
      y : ;
    endsequence
    return result;
  endfunction
  task automatic drive();
    randsequence () go : { #1; }; endsequence
  endtask
  int v = pick();
endmodule)sv"},
    {"InClassTask",
     R"sv(class C;
  int n;
  task run();
    randsequence (a)
      a : { n++; } b;
      b : { if (n > 3) break; };
    endsequence
  endtask
endclass
module m; endmodule)sv"},
    {"NoProductions",
     R"sv(module m; initial randsequence () endsequence endmodule)sv",
     "RandSeqNoProductions"},
    {"RandJoinStringBias",
     R"sv(module m; string s; initial randsequence (a) a : rand join (s) b b; b : ; endsequence endmodule)sv",
     "BadSystemArgument"},
    {"UnknownProduction",
     R"sv(module m; initial randsequence (main) main : missing; endsequence endmodule)sv",
     "RandSeqUnknownProduction"},
    {"UnknownFirstProduction",
     R"sv(module m; initial randsequence (start) main : ; endsequence endmodule)sv",
     "RandSeqUnknownProduction"},
    {"DuplicateProduction",
     R"sv(module m; initial randsequence (main) main : a; a : ; a : ; endsequence endmodule)sv",
     "RandSeqDuplicateProduction"},
    {"TooManyProductionArguments",
     R"sv(module m; initial randsequence (main) main : p(1, 2); void p(int a) : ; endsequence endmodule)sv",
     "RandSeqArgCount"},
    {"MissingProductionArgument",
     R"sv(module m; initial randsequence (main) main : p; void p(int a) : ; endsequence endmodule)sv",
     "RandSeqArgCount"},
    {"ValueOfVoidProduction",
     R"sv(module m; int v; initial randsequence (main) main : a { v = a; }; a : ; endsequence endmodule)sv",
     "NotAValue"},
    {"TypedProductionReturnsNothing",
     R"sv(module m; initial randsequence (main) main : v; int v : { return; }; endsequence endmodule)sv",
     "RandSeqReturnValue"},
    {"VoidProductionReturnsValue",
     R"sv(module m; initial randsequence (main) main : { return 1; }; endsequence endmodule)sv",
     "RandSeqReturnNoValue"},
    {"RandJoinWithCodeBlock",
     R"sv(module m; initial randsequence (main) main : rand join a { $display("x"); }; a : ; endsequence endmodule)sv",
     "RandSeqJoinItems"},
    {"RandJoinOfOneItem",
     R"sv(module m; initial randsequence (main) main : rand join a; a : ; endsequence endmodule)sv",
     "RandSeqJoinItems"},
    {"ContinueInCodeBlock",
     R"sv(module m; initial randsequence (main) main : { continue; }; endsequence endmodule)sv",
     "StatementNotInLoop"},
    {"StringWeight",
     R"sv(module m; string w; initial randsequence (main) main : a := w | a; a : ; endsequence endmodule)sv",
     "RandSeqWeightNotIntegral"},
    {"CaseWithTwoDefaults",
     R"sv(module m; int s; initial randsequence (main) main : case (s) default : a; default : a; endcase; a : ; endsequence endmodule)sv",
     "RandSeqDuplicateDefault"},
};

INSTANTIATE_TEST_SUITE_P(RandomVariables, ConformanceTest,
                         testing::ValuesIn(randomVariableCases),
                         conformanceCaseName);
// The largest table of the file. Entry names need to be unique only within one registration, so a
// name used here may recur in another table. Some neighbours separate errors that look alike:
// DistributionOnRandc is refused for the kind of variable and DistributionOnString for its type,
// while SolveBeforeRandc and SolveBeforeStateVariable tell a cyclic variable from one that is not
// random. Keep those diagnostics distinct when merging cases.
INSTANTIATE_TEST_SUITE_P(Constraints, ConformanceTest,
                         testing::ValuesIn(constraintCases),
                         conformanceCaseName);
// Covers both the built-in method of objects and std::randomize. The same mistake is expected to
// give different errors on the two paths, RandomizeArgNotProperty for an object and
// RandomizeArgNotVariable for a scope, because an object call accepts names of class properties
// and a scope call accepts variables visible at the call. A restriction list after with is legal
// only on the object path, as ScopeRandomizeWithRestriction shows.
INSTANTIATE_TEST_SUITE_P(RandomizeCalls, ConformanceTest,
                         testing::ValuesIn(randomizeCallCases),
                         conformanceCaseName);
// These cases need no class or constraint, so a failure here points at the checking of system
// function arguments and not at the constraint code. BadSystemArgument stands for a wrong type,
// and the argument count errors are the general ones, with names that carry no randomization
// prefix.
INSTANTIATE_TEST_SUITE_P(RandomFunctions, ConformanceTest,
                         testing::ValuesIn(randomFunctionCases),
                         conformanceCaseName);
// Kept apart from Randsequence although both pick by weight: randcase is a plain statement whose
// branches hold statements, while randsequence has a grammar with its own names, arguments and
// return rules. With a single entry in the table, any failure under this prefix concerns
// RandcaseWeights.
INSTANTIATE_TEST_SUITE_P(Randcase, ConformanceTest,
                         testing::ValuesIn(randcaseCases), conformanceCaseName);
// Most errors here are specific to productions, but three cases expect general ones: NotAValue for
// reading a void production, StatementNotInLoop for continue, which stays illegal in a code block
// although break is allowed there, and BadSystemArgument for a string as the rand join bias.
// RandJoinOfOneItem and RandJoinWithCodeBlock share RandSeqJoinItems, since a rand join
// interleaves at least two productions and takes no code block among them.
INSTANTIATE_TEST_SUITE_P(Randsequence, ConformanceTest,
                         testing::ValuesIn(randsequenceCases),
                         conformanceCaseName);

} // namespace
} // namespace orvix::test
