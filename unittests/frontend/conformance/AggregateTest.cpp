//===- AggregateTest.cpp - Structs, unions and arrays ---------------------===//
//
// Packed and unpacked structs and unions (tagged ones too), packed,
// unpacked, dynamic and associative arrays, queues, their methods, array
// assignment and slicing.
//
//===----------------------------------------------------------------------===//

#include "Conformance.h"

namespace orvix::test {
namespace {

// Feeds small SystemVerilog sources, held as data, to the parameterized suite ConformanceTest. A
// row holds a case name, a complete source text and, where the source should be rejected, the name
// of the expected diagnostic. A row without that third string is an accepting case. Accepting and
// rejecting rows are interleaved by topic, so a rejected form tends to sit close to a legal
// relative. The table has no logic of its own: the instantiation at the end turns its rows into
// separate tests, and a new case needs only a new row.
const ConformanceCase
    aggregateCases[] =
        {
            {"PackedStruct",
             R"sv(module m; typedef struct packed signed { logic [3:0] a; bit [3:0] b; } s_t; s_t s; logic [7:0] v; initial begin s.a = 1; v = s; s = v; s = '{a: 1, b: 2}; if (s < 0) ; end endmodule)sv"},
            {"PackedStructArray",
             R"sv(module m; typedef struct packed { logic [3:0] a; logic b; } s_t; s_t [3:0] arr; initial begin arr[1].a = 4'h3; arr[2] = '0; arr[0].b = arr[3][0]; end endmodule)sv"},
            {"UnpackedStructInit",
             R"sv(module m; typedef struct { int a = 1; string s; real r; } s_t; s_t x; initial begin x.s = "q"; x.r = 1.5; x = '{2, "z", 0.5}; end endmodule)sv"},
            {"PackedStructUnpackedMember",
             R"sv(module m; typedef struct packed { int a[2]; } s_t; endmodule)sv",
             "PackedMemberNotIntegral"},
            {"PackedStructRealMember",
             R"sv(module m; typedef struct packed { real r; } s_t; endmodule)sv",
             "PackedMemberNotIntegral"},
            {"UnionPackedSameSize",
             R"sv(module m; typedef union packed { logic [7:0] a; bit [1:0][3:0] b; } u_t; u_t u; initial u.a = 1; endmodule)sv"},
            {"UnionUnpacked",
             R"sv(module m; typedef union { int i; real r; string s; } u_t; u_t u; initial begin u.i = 1; u.r = 2.0; end endmodule)sv"},
            {"TaggedUnion",
             R"sv(module m; typedef union tagged { void Invalid; int Valid; struct { int a; bit b; } Pair; } t_t; t_t t; int x; initial begin t = tagged Invalid; t = tagged Valid 3; t = tagged Pair '{1, 1}; case (t) matches tagged Valid .v: x = v; tagged Pair '{.p, .*}: x = p; default: ; endcase if (t matches tagged Valid .n &&& n > 0) x = n; end endmodule)sv"},
            {"TaggedPacked",
             R"sv(module m; typedef union tagged packed { logic [7:0] a; bit [7:0] b; } t_t; t_t t; initial t = tagged a 8'h1; endmodule)sv"},
            {"TaggedBadMember",
             R"sv(module m; typedef union tagged { int A; } t_t; t_t t; initial t = tagged B 1; endmodule)sv",
             "UnknownMember"},
            {"MultiDim",
             R"sv(module m; logic [1:0][3:0] a [2][3]; initial begin a[1][2][1][3] = 1; a[0][0] = 8'hFF; a[1][0][0] = 4'h1; end endmodule)sv"},
            {"ArrayQuery",
             R"sv(module m; logic [7:0] a [1:4][0:2]; int q[$]; int d[]; initial begin $display($left(a), $right(a), $low(a), $high(a), $increment(a), $size(a), $dimensions(a), $unpacked_dimensions(a)); $display($left(a, 2), $size(a, 3), $bits(a)); $display($size(q), $size(d), $right(q)); end localparam int N = $size(a, 1); endmodule)sv"},
            {"DynamicArray",
             R"sv(module m; int d[]; int e[]; initial begin d = new[4]; d = new[8](d); e = d; d.delete(); $display(d.size()); e = '{1, 2, 3}; d = new[e.size()](e); end endmodule)sv"},
            {"DynamicNewBadInit",
             R"sv(module m; int d[]; real r[]; initial d = new[4](r); endmodule)sv",
             "BadAssignment"},
            {"DynamicNewOnFixed",
             R"sv(module m; int d[4]; initial d = new[4]; endmodule)sv",
             "NewArrayTarget"},
            {"Assoc",
             R"sv(module m; int a[string]; int b[int]; int c[*]; typedef struct packed { logic [3:0] x; } k_t; int e[k_t]; int f[bit [3:0]]; string k; int ik; initial begin a["x"] = 1; if (a.first(k)) do $display(k); while (a.next(k)); void'(a.last(k)); void'(a.prev(k)); $display(a.num(), a.size()); if (a.exists("x")) a.delete("x"); a.delete(); b[-1] = 2; c[3] = 1; c[8'hFF] = 2; f[4'h3] = 1; ik = b.first(ik); end endmodule)sv"},
            {"AssocClassIndex",
             R"sv(class C; endclass module m; int a[C]; C c = new; initial a[c] = 1; endmodule)sv"},
            {"AssocRealIndex",
             R"sv(module m; int a[real]; initial a[1.5] = 2; endmodule)sv"},
            {"AssocLiteral",
             R"sv(module m; int a[string] = '{"a": 1, "b": 2, default: 0}; endmodule)sv"},
            {"Queue",
             R"sv(module m; int q[$] = {1, 2}; int b[$:3]; int x; initial begin q.push_front(0); q.push_back(3); q.insert(1, 9); x = q.pop_back(); x = q.pop_front(); q.delete(0); q.delete(); x = q.size(); q = {q, 4}; q = {0, q}; q = q[1:$]; x = q[$]; q[$+1] = 2; b.push_back(1); q = {}; end endmodule)sv"},
            {"QueueBoundedSize",
             R"sv(module m; int b[$:3]; initial $display($right(b)); endmodule)sv"},
            {"ArrayMethodOnFixedNeeded",
             R"sv(module m; int a[4]; initial a.push_back(1); endmodule)sv",
             "UnknownMethod"},
            {"ArrayAssignCompat",
             R"sv(module m; int a[4]; int b[0:3]; bit [31:0] c[4]; int d[]; int q[$]; initial begin a = b; d = a; q = a; a = d; a = q; end endmodule)sv"},
            {"ArrayAssignSizeMismatch",
             R"sv(module m; int a[4]; int b[5]; initial a = b; endmodule)sv",
             "BadAssignment"},
            {"ArrayAssignElemMismatch",
             R"sv(module m; int a[4]; byte b[4]; initial a = b; endmodule)sv",
             "BadAssignment"},
            {"ArraySlicing",
             R"sv(module m; int a[8]; int b[4]; logic [7:0] p [4]; logic [31:0] v; initial begin b = a[0:3]; a[4:7] = b; v[7:0] = v[15:8]; v[3+:4] = 0; v[31-:8] = 0; p[1:2] = p[2:3]; end endmodule)sv"},
            {"PackedArrayOfStruct",
             R"sv(module m; typedef struct packed { logic [1:0] a; } s_t; typedef s_t [3:0] arr_t; arr_t x; initial x[2].a = 0; endmodule)sv"},
            {"UnpackedArrayOfStruct",
             R"sv(module m; typedef struct { int a; } s_t; s_t x[3]; initial x[1].a = 2; endmodule)sv"},
            {"PackedArrayOfInt",
             R"sv(module m; typedef int [3:0] bad_t; endmodule)sv",
             "PackedDimsOnPredefinedType"},
            {"ForeachMulti",
             R"sv(module m; int a[2][3]; int q[$]; initial begin foreach (a[i, j]) a[i][j] = i + j; foreach (a[, j]) ; foreach (q[k]) ; end endmodule)sv"},
            {"StructMemberUnknown",
             R"sv(module m; typedef struct { int a; } s_t; s_t x; initial x.b = 1; endmodule)sv",
             "UnknownMember"},
            {"DynOfDyn",
             R"sv(module m; int d[][]; initial begin d = new[2]; d[0] = new[3]; end endmodule)sv"},
            {"ArrayReduction",
             R"sv(module m; logic [3:0] a[4]; initial $display(a.sum() with (int'(item))); endmodule)sv"},
            {"AssocMethodsIntIndex",
             R"sv(module m; int a[int]; int k; initial begin if (a.first(k)) ; if (a.next(k)) ; if (a.last(k)) ; if (a.prev(k)) ; end endmodule)sv"},
            {"QueueSliceInvalid",
             R"sv(module m; int q[$]; int r[$]; initial r = q[2:1]; endmodule)sv"},
};

// ValuesIn copies the rows and yields one test per row, so a failure in one source doesn't hide
// the others. The prefix Aggregate becomes part of the full test names and has to differ from the
// prefix of other instantiations of ConformanceTest, such as Bind. GoogleTest requires the names
// returned by conformanceCaseName to be non-empty, unique within this instantiation and made of
// letters, digits and underscores, which the first strings of the table satisfy as they stand.
INSTANTIATE_TEST_SUITE_P(Aggregate, ConformanceTest,
                         testing::ValuesIn(aggregateCases),
                         conformanceCaseName);

} // namespace
} // namespace orvix::test
