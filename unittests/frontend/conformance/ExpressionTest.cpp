//===- ExpressionTest.cpp - Operators and expressions ---------------------===//
//
// Operand types, result types, side-effect operators, aggregates in
// comparisons and conditionals, concatenation and replication rules,
// set membership, `let` and the type operator, each in a small design.
//
//===----------------------------------------------------------------------===//

#include "Conformance.h"

namespace orvix::test {
namespace {

// Feeds small SystemVerilog designs about operators and expressions to a shared parameterized
// test. A row holds a case name, the source text and, for a design to be rejected, the name of the
// expected diagnostic; rows that stop after the source are the legal designs. Some legal designs
// also check values: a generate `if` elaborates `$error` when a constant folds wrongly, so a bad
// value surfaces as an error. In EnumNameRanges, `B[2:4]=5` gives B2=5, B3=6, B4=7, and counting
// runs on to C1=8 and C0=9, which the condition compares. The instantiation at the end turns the
// rows into tests.
const ConformanceCase
    expressionCases
        [] =
            {
                // Assignments and increments used for their value.
                {"AssignmentInCondition",
                 R"sv(module m; int a, b; initial if ((a = b) != 0) a = 1; endmodule)sv"},
                {"CompoundAssignmentValue",
                 R"sv(module m; int x, y; initial begin x = (y += 2); x = (y <<= 1) + (y |= 4); end endmodule)sv"},
                {"ChainedParenthesizedAssignment",
                 R"sv(module m; int a, b, c; initial a = (b = (c = 3)); endmodule)sv"},
                {"IncrementsAsValues",
                 R"sv(module m; int a, b, q[4]; initial begin b = a++; b = ++a; b = a--; b = --a; q[a++] = 1; while (a-- > 0) ; end endmodule)sv"},
                {"NextIdCounter",
                 R"sv(class item; static int next_id; int id; function new(); id = next_id++; endfunction endclass module m; item i = new; endmodule)sv"},
                {"RealIncrement",
                 R"sv(module m; real r; shortreal s; initial begin r++; --r; s += 1.5; end endmodule)sv"},
                {"IncrementInClassPropertyInitializer",
                 R"sv(class item; static int count; int id = count++; endclass module m; item i = new; endmodule)sv"},
                {"AssignmentInContinuousAssign",
                 R"sv(module m; wire [7:0] w; int a, b; assign w = (a = b); endmodule)sv",
                 "SideEffectNotProcedural"},
                {"IncrementInContinuousAssign",
                 R"sv(module m; wire [7:0] w; int a; assign w = a++; endmodule)sv",
                 "SideEffectNotProcedural"},
                {"AssignmentInModuleVariableInitializer",
                 R"sv(module m; int y; int x = (y = 1); endmodule)sv",
                 "SideEffectNotProcedural"},
                {"ChainedAssignmentWithoutParentheses",
                 R"sv(module m; int a, b, c; initial a = b = c; endmodule)sv",
                 "AssignmentNeedsParentheses"},
                {"IncrementOfParameter",
                 R"sv(module m; parameter P = 1; int a; initial a = P++; endmodule)sv",
                 "AssignToConstant"},
                {"AssignToParameter",
                 R"sv(module m; parameter P = 1; initial P = 2; endmodule)sv",
                 "AssignToConstant"},
                {"AssignToEnumValue",
                 R"sv(module m; typedef enum {A, B} e_t; initial A = B; endmodule)sv",
                 "AssignToConstant"},
                {"AssignToConstVariable",
                 R"sv(module m; initial begin const int c = 1; c = 2; end endmodule)sv",
                 "AssignToConstant"},
                {"AssignToLiteralInConcatenation",
                 R"sv(module m; int a; initial {a, 1'b0} = 2; endmodule)sv",
                 "AssignTargetNotLValue"},
                {"AssignToOperatorResult",
                 R"sv(module m; int a, b; initial (a + b) = 1; endmodule)sv",
                 "AssignTargetNotLValue"},
                {"ContinuousAssignToParameter",
                 R"sv(module m; parameter P = 1; assign P = 1; endmodule)sv",
                 "ContinuousTargetInvalid"},
                {"IncrementInConstantFunction",
                 R"sv(module m; function automatic int f(int n); int s = 0; for (int i = 0; i < n; i++) s += i++; return s; endfunction localparam P = f(5); logic [P-1:0] v; initial $display(v); endmodule)sv"},
                {"AssignmentValueInConstantFunction",
                 R"sv(module m; function automatic int f(int n); int a, b; a = (b = n) + 1; return a + b; endfunction localparam P = f(2); typedef logic [P-1:0] t; t v; endmodule)sv"},
                {"AssignmentInParameterValue",
                 R"sv(module m; int v; parameter P = (v = 1); endmodule)sv",
                 "SideEffectNotProcedural"},

                // Operand types (IEEE 1800-2017 11.3, Table 11-1).
                {"RealModulo",
                 R"sv(module m; real r; int i; initial i = r % 2; endmodule)sv",
                 "BadBinaryExpression"},
                {"RealBitwiseAnd",
                 R"sv(module m; real r; int i; initial i = r & 1; endmodule)sv",
                 "BadBinaryExpression"},
                {"RealReduction",
                 R"sv(module m; real r; bit b; initial b = &r; endmodule)sv",
                 "BadUnaryExpression"},
                {"RealShift",
                 R"sv(module m; real r; initial r = r << 1; endmodule)sv",
                 "BadBinaryExpression"},
                {"RealCaseEquality",
                 R"sv(module m; real r; bit b; initial b = r === 1.0; endmodule)sv",
                 "BadBinaryExpression"},
                {"RealArithmeticAndPower",
                 R"sv(module m; real r; int i; initial begin r = 2.0 ** 0.5; r = r * i + 1; i = r > 1.0 && !r; end endmodule)sv"},
                {"IntegerPower",
                 R"sv(module m; int a; initial begin a = 2 ** 10; a = -2 ** 3; a = 2 ** -1; a = 0 ** -1; end endmodule)sv"},
                {"WildcardEquality",
                 R"sv(module m; logic [3:0] a; bit b; initial begin b = a ==? 4'b1?0x; b = a !=? 4'bzz00; end endmodule)sv"},
                {"OperatorPrecedence",
                 R"sv(module m; int a, b, c; bit r; initial begin a = b + c * 2; r = a < b == c > a; r = !a && b || c; a = b ? c : a ? b : c; a = b << 1 + 1; a = b ** c ** 2; end endmodule)sv"},
                {"ClassHandleArithmetic",
                 R"sv(class C; endclass module m; C h; int i; initial i = h + 1; endmodule)sv",
                 "ClassHandleCompare"},

                // Equality of unpacked aggregates.
                {"UnpackedStructEquality",
                 R"sv(module m; typedef struct {int a; logic [3:0] b;} s_t; s_t s1, s2; bit r; logic l; initial begin l = s1 == s2; l = s1 != s2; r = s1 === s2; r = s1 !== s2; end endmodule)sv"},
                {"UnpackedArrayEquality",
                 R"sv(module m; int a[4], b[4]; int d[], q[$]; bit r; initial begin r = a == b; r = d == d; r = q != q; r = a === b; end endmodule)sv"},
                {"UnpackedArrayEqualityFolds",
                 R"sv(module m; typedef int a_t[3]; localparam a_t A = '{1,2,3}; localparam a_t B = '{1,2,3}; localparam a_t C = '{1,2,4}; if (!(A == B) || A != B || A == C || !(A !== C)) begin : bad $error("unpacked equality folded wrongly"); end endmodule)sv"},
                {"UnpackedArrayEqualityOfOtherSizes",
                 R"sv(module m; int a[4]; int b[5]; bit r; initial r = a == b; endmodule)sv",
                 "BadBinaryExpression"},
                {"UnpackedArrayOrdering",
                 R"sv(module m; int a[4], b[4]; bit r; initial r = a < b; endmodule)sv",
                 "BadBinaryExpression"},
                {"UnpackedStructWithInteger",
                 R"sv(module m; typedef struct {int a;} s_t; s_t s; bit r; initial r = s == 1; endmodule)sv",
                 "BadBinaryExpression"},

                // The conditional operator (11.4.11).
                {"ConditionalStringLiterals",
                 R"sv(module m; string s; bit c; initial begin s = c ? "a" : "bb"; s = c ? s : "x"; s = c ? "y" : s; end endmodule)sv"},
                {"ConditionalNullHandle",
                 R"sv(class C; endclass module m; C h, g; bit c; initial begin h = c ? g : null; h = c ? null : g; end endmodule)sv"},
                {"ConditionalDerivedClass",
                 R"sv(class B; endclass class D extends B; endclass module m; B b; D d; bit c; initial begin b = c ? b : d; b = c ? d : b; end endmodule)sv"},
                {"ConditionalUnrelatedClasses",
                 R"sv(class A; endclass class B; endclass module m; A a; B b; bit c; initial a = c ? a : b; endmodule)sv",
                 "BadConditionalExpression"},
                {"ConditionalAggregates",
                 R"sv(module m; typedef struct {int a;} s_t; s_t x, y, z; int p[2], q[2], r[2]; bit c; initial begin z = c ? x : y; r = c ? p : q; end endmodule)sv"},
                {"ConditionalStructAndInteger",
                 R"sv(module m; typedef struct {int a;} s_t; s_t x; int y; bit c; int z; initial z = c ? x : y; endmodule)sv",
                 "BadConditionalExpression"},

                // Concatenation and replication (11.4.12).
                {"UnsizedInConcatenation",
                 R"sv(module m; logic [7:0] a; initial a = {1, 2}; endmodule)sv",
                 "UnsizedInConcatenation"},
                {"UnsizedBasedInConcatenation",
                 R"sv(module m; logic [39:0] a; initial a = {'hF, 8'h0}; endmodule)sv",
                 "UnsizedInConcatenation"},
                {"ZeroReplicationInsideConcatenation",
                 R"sv(module m; logic [7:0] a; parameter N = 0; initial a = {{N{1'b1}}, 8'h5}; endmodule)sv"},
                {"ZeroReplicationAlone",
                 R"sv(module m; logic [7:0] a; initial a = {0{1'b1}}; endmodule)sv",
                 "ZeroReplicationOutsideConcatenation"},
                {"NegativeReplication",
                 R"sv(module m; logic [7:0] a; initial a = {-1{1'b1}}; endmodule)sv",
                 "ReplicationCountNegative"},
                {"StringConcatenationAndReplication",
                 R"sv(module m; string s, t; int n; initial begin s = "a"; t = {s, "b", s}; t = {3{s}}; t = {n{s}}; end endmodule)sv"},
                {"StringReplicationFolds",
                 R"sv(module m; localparam string A = "ab"; localparam string S = {3{A}}; if (S != "ababab") begin : bad $error("bad"); end endmodule)sv"},
                {"Streaming",
                 R"sv(module m; logic [31:0] a; byte b[4]; initial begin {>>{b}} = a; a = {<<8{b}}; a = {<<{a}}; end endmodule)sv"},

                // Set membership (11.4.13).
                {"InsideValuesRangesArrays",
                 R"sv(module m; int a; int arr[3] = '{1,2,3}; bit b; initial b = a inside {1, [3:5], arr}; endmodule)sv"},
                {"InsideOpenRanges",
                 R"sv(module m; int a; bit b; initial b = a inside {[$:0], [10:$]}; localparam bit P = 12 inside {[$:0], [10:$]}; if (!P) begin : bad $error("bad"); end endmodule)sv"},
                {"InsideOfStrings",
                 R"sv(module m; string s, t; string names[2] = '{"p", "q"}; bit b; initial b = s inside {"a", t, names}; localparam string K = "b"; localparam bit P = K inside {"a", "b"}; if (!P) begin : bad $error("bad"); end endmodule)sv"},
                {"InsideOfStringWithInteger",
                 R"sv(module m; string s; bit b; initial b = s inside {1}; endmodule)sv",
                 "BadSetMembershipType"},
                {"InsideOfClassHandle",
                 R"sv(class C; endclass module m; C h; bit b; initial b = h inside {1}; endmodule)sv",
                 "BadSetMembershipType"},

                // Tagged unions (11.9).
                {"TaggedUnionExpressions",
                 R"sv(module m; typedef union tagged { int I; struct { int a; int b; } P; void N; } u_t; u_t u; initial begin u = tagged I 5; u = tagged P '{1, 2}; u = tagged N; end endmodule)sv"},

                // Let constructs (11.12).
                {"LetWithDefaults",
                 R"sv(module m; let add(a, b = 1) = a + b; let sel(x) = x[1:0]; logic [3:0] v; int r; initial begin r = add(2); r = add(2, 3); r = sel(v); end endmodule)sv"},
                {"LetFromPackage",
                 R"sv(package p; let f(x) = x + 1; endpackage module m; int y = p::f(2); initial y = p::f(y); endmodule)sv"},
                {"LetImported",
                 R"sv(package p; let f(x) = x * 2; endpackage module m; import p::*; int y = f(2); endmodule)sv"},

                // Constant expressions (11.2.1).
                {"VariableInParameter",
                 R"sv(module m; int v; parameter P = v + 1; endmodule)sv",
                 "ExpressionNotConstant"},

                // The type operator as a data type.
                {"TypeOfVariableAsType",
                 R"sv(module m; logic [3:0] a; var type(a) b; type(a) c; initial begin b = type(a)'(3); c = b; end endmodule)sv"},
                {"TypeOfExpressionWidth",
                 R"sv(module m; logic [3:0] a; logic [7:0] x; var type(a + x) b; if ($bits(b) != 8) begin : bad $error("bad"); end endmodule)sv"},

                // Enum name ranges (6.19.2).
                {"EnumNameRanges",
                 R"sv(module m; typedef enum {A[3], B[2:4]=5, C[1:0]} e_t; e_t e; initial begin e = A0; e = A2; e = B2; e = B4; e = C1; e = C0; end if (B4 != 7 || C1 != 8 || C0 != 9) begin : bad $error("bad"); end endmodule)sv"},
                {"EnumNameRangePastEnd",
                 R"sv(module m; typedef enum {A[3]} e_t; e_t e; initial e = A3; endmodule)sv",
                 "UndeclaredIdentifier"},
                {"EnumNameRangeEmpty",
                 R"sv(module m; typedef enum {A[0], B} e_t; endmodule)sv",
                 "EnumRangeCountZero"},

                // Array methods with iterator arguments (7.12).
                {"ArrayLocatorIterators",
                 R"sv(module m; int a[$] = '{1,2,3}; int q[$]; int n; initial begin q = a.find_index(x) with (x > 1); q = a.find(x) with (x > 1); q = a.find_first(v) with (v == 2); q = a.find_last_index(v) with (v == 2); q = a.min(y) with (y); q = a.max() with (item); end endmodule)sv"},
                {"ArrayReductionAndOrdering",
                 R"sv(module m; int a[$] = '{1,2,3}; int n; initial begin n = a.sum(e) with (e*2); n = a.product() with (item + 1); a.sort(z) with (z); a.rsort(z) with (-z); end endmodule)sv"},
                {"ArrayKeywordMethods",
                 R"sv(module m; int a[$] = '{1,2,3}; int q[$]; int n; initial begin q = a.unique(); q = a.unique(y) with (y % 2); q = a.unique_index; n = a.and(); n = a.or() with (item); n = a.xor; end endmodule)sv"},
                {"IteratorIndexMethod",
                 R"sv(module m; int a[4]; int aa[string]; int q[$]; string k[$]; initial begin q = a.find(x) with (x == x.index); q = a.find_index with (item > item.index(1)); k = aa.find_index(e) with (e.index == "x"); end endmodule)sv"},
                {"IndexOfForeachVariable",
                 R"sv(module m; int a[4]; int n; initial foreach (a[i]) n = i.index; endmodule)sv",
                 "UnknownMember"},
                {"IteratorInCondition",
                 R"sv(module m; int a[$]; initial if (a.find_index(x) with (x > 1) == a.find_index(y) with (y > 1)) ; endmodule)sv"},
};

// GoogleTest runs the fixture's parameterized tests once per row, and ValuesIn takes the length
// from the array, so a new row needs no other change here. The last argument builds the suffix of
// the test name from the row. GoogleTest requires these suffixes to be non-empty, unique within
// the instantiation and made of letters, digits and underscores; a duplicate, or a name with a
// space or dash, stops the test program at registration instead of failing one case. The
// `Expression` prefix separates these tests from other instantiations of the same fixture, so a
// filter starting with `Expression/` selects them alone.
INSTANTIATE_TEST_SUITE_P(Expression, ConformanceTest,
                         testing::ValuesIn(expressionCases),
                         conformanceCaseName);

} // namespace
} // namespace orvix::test
