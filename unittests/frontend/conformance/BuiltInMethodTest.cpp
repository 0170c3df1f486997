//===- BuiltInMethodTest.cpp - Arguments of built-in methods -------------===//
//
// The arguments of queue, array, string, enum, mailbox and semaphore
// methods and of `$cast`, which take their type from the object they act
// on: patterns and literals must take that type, and values the object can
// never hold must be rejected.
//
//===----------------------------------------------------------------------===//

#include "Conformance.h"

namespace orvix::test {
namespace {

// Each row holds a case name, a SystemVerilog source and, for a design that must be rejected, the
// expected error; a row without a third string must be accepted. The error depends on the
// argument's role. A pushed item is assigned to the element type, so a wrong one gives
// BadAssignment, while 8'hff pushed onto a 4-bit queue merely truncates to 4'hf. A queue position
// or a wildcard key has no declared type to convert to, so a string there gives BadSystemArgument.
// Traversal methods write the key back, so their argument must be a variable, and assignment is
// checked from key to variable.
const ConformanceCase
    builtInMethodCases[] =
        {
            // Queues: pushed and inserted items are assigned to an element.
            {"QueuePushStructPattern",
             R"sv(module m; typedef struct { int a; logic [3:0] b; } s_t; s_t q[$]; int x; initial begin q.push_back('{x, 4'h3}); q.push_front('{a: 1, b: 0}); q.insert(1, '{default: 0}); end endmodule)sv"},
            {"QueuePushArrayPattern",
             R"sv(module m; int q[$][2]; initial q.push_back('{1, 2}); endmodule)sv"},
            {"QueuePushNestedQueue",
             R"sv(module m; int q[$][$]; int r[$]; initial begin q.push_back(r); q.push_back({}); q.push_back({1, 2}); end endmodule)sv"},
            {"QueuePushWidensAndTruncates",
             R"sv(module m; int q[$]; logic [3:0] n[$]; byte b; initial begin q.push_back(b); q.push_front('1); n.push_back(8'hff); n.insert(0, 'x); end endmodule)sv"},
            {"QueuePushEnum",
             R"sv(module m; typedef enum { A, B } e_t; e_t q[$]; e_t e; initial begin q.push_back(B); q.push_front(e); q.insert(0, e_t'(1)); end endmodule)sv"},
            {"QueuePushStringAndLiteral",
             R"sv(module m; string q[$]; string s; initial begin q.push_back("lit"); q.push_front(s); q.insert(0, {s, "x"}); end endmodule)sv"},
            {"QueuePushClassHandle",
             R"sv(class base; endclass class derived extends base; endclass module m; base q[$]; derived d; initial begin q.push_back(d); q.push_back(null); q.push_back(new); end endmodule)sv"},
            {"QueuePushStringOntoInt",
             R"sv(module m; int q[$]; string s; initial q.push_back(s); endmodule)sv",
             "BadAssignment"},
            {"QueuePushIntOntoEnum",
             R"sv(module m; typedef enum { A, B } e_t; e_t q[$]; initial q.push_back(1); endmodule)sv",
             "BadAssignment"},
            {"QueuePushBaseOntoDerived",
             R"sv(class base; endclass class derived extends base; endclass module m; derived q[$]; base b; initial q.push_front(b); endmodule)sv",
             "BadAssignment"},
            {"QueueInsertWrongItem",
             R"sv(module m; typedef struct { int a; } s_t; s_t q[$]; initial q.insert(0, 5); endmodule)sv",
             "BadAssignment"},
            {"QueuePatternTooManyItems",
             R"sv(module m; typedef struct { int a; int b; } s_t; s_t q[$]; initial q.push_back('{1, 2, 3}); endmodule)sv",
             "PatternElementCount"},
            {"QueueInsertStringIndex",
             R"sv(module m; int q[$]; string s; initial q.insert(s, 1); endmodule)sv",
             "BadSystemArgument"},
            {"QueuePushMissingItem",
             R"sv(module m; int q[$]; initial q.push_back(); endmodule)sv",
             "TooFewArguments"},
            {"QueuePopIntoElement",
             R"sv(module m; typedef struct { int a; } s_t; s_t q[$]; s_t s; initial begin s = q.pop_front(); s = q.pop_back(); q.delete(0); q.delete(); end endmodule)sv"},

            // Associative arrays: indices take the declared index type.
            {"AssocExistsEnumKey",
             R"sv(module m; typedef enum { RED, GREEN } c_t; int aa[c_t]; initial begin if (aa.exists(RED)) aa.delete(GREEN); end endmodule)sv"},
            {"AssocExistsStructKey",
             R"sv(module m; typedef struct packed { logic [3:0] x; logic [3:0] y; } k_t; int aa[k_t]; initial if (aa.exists('{1, 2})) aa.delete('{x: 3, y: 4}); endmodule)sv"},
            {"AssocExistsStringKey",
             R"sv(module m; int aa[string]; string k; initial begin if (aa.exists("lit")) aa.delete(k); end endmodule)sv"},
            {"AssocExistsIntKeyWidens",
             R"sv(module m; int aa[longint]; byte b; initial if (aa.exists(b) || aa.exists(3)) ; endmodule)sv"},
            {"AssocExistsClassKey",
             R"sv(class c; endclass module m; int aa[c]; c h; initial if (aa.exists(h) || aa.exists(null)) aa.delete(h); endmodule)sv"},
            {"AssocWildcardIndex",
             R"sv(module m; int aa[*]; logic [7:0] k; initial begin aa[k] = 1; if (aa.exists(k) || aa.exists(12)) aa.delete(4'b1010); end endmodule)sv"},
            {"AssocWildcardStringIndex",
             R"sv(module m; int aa[*]; string s; initial if (aa.exists(s)) ; endmodule)sv",
             "BadSystemArgument"},
            {"AssocExistsIntOnEnumKey",
             R"sv(module m; typedef enum { RED, GREEN } c_t; int aa[c_t]; initial if (aa.exists(1)) ; endmodule)sv",
             "BadAssignment"},
            {"AssocExistsStringOnIntKey",
             R"sv(module m; int aa[int]; string s; initial if (aa.exists(s)) ; endmodule)sv",
             "BadAssignment"},
            {"AssocDeleteIntOnStringKey",
             R"sv(module m; int aa[string]; int k; initial aa.delete(k); endmodule)sv",
             "BadAssignment"},
            {"AssocExistsNoKey",
             R"sv(module m; int aa[int]; initial if (aa.exists()) ; endmodule)sv",
             "TooFewArguments"},
            {"AssocTraversalStringKey",
             R"sv(module m; int aa[string]; string k; initial if (aa.first(k)) do ; while (aa.next(k)); endmodule)sv"},
            {"AssocTraversalNeedsVariable",
             R"sv(module m; int aa[int]; initial if (aa.first(3)) ; endmodule)sv",
             "ArgumentNotLValue"},
            {"AssocTraversalNarrowVariable",
             R"sv(module m; int aa[longint]; byte k; initial if (aa.first(k) < 0) ; endmodule)sv"},
            {"AssocTraversalWildcard",
             R"sv(module m; int aa[*]; logic [15:0] k; initial if (aa.last(k)) void'(aa.prev(k)); endmodule)sv"},
            {"AssocTraversalStringVariableOnIntKey",
             R"sv(module m; int aa[int]; string k; initial if (aa.first(k)) ; endmodule)sv",
             "BadAssignment"},
            {"AssocTraversalIntVariableOnStringKey",
             R"sv(module m; int aa[string]; int k; initial if (aa.next(k)) ; endmodule)sv",
             "BadAssignment"},
            {"AssocTraversalEnumVariableOnIntKey",
             R"sv(module m; typedef enum { A, B } e_t; int aa[int]; e_t k; initial if (aa.next(k)) ; endmodule)sv",
             "BadAssignment"},
            {"AssocOfStructElements",
             R"sv(module m; typedef struct { int a; } s_t; s_t aa[int]; initial begin aa[1] = '{5}; if (aa.num() != aa.size()) ; end endmodule)sv"},

            // Dynamic arrays.
            {"DynamicArrayMethods",
             R"sv(module m; int d[]; initial begin d = new[4]; d = new[8](d); if (d.size() > 0) d.delete(); end endmodule)sv"},
            {"DynamicArrayDeleteTakesNoIndex",
             R"sv(module m; int d[]; initial d.delete(0); endmodule)sv",
             "TooManyArguments"},

            // Mailboxes and semaphores are classes: their methods check their
            // arguments as ordinary calls do.
            {"TypedMailboxPutPattern",
             R"sv(module m; typedef struct { int a; int b; } s_t; mailbox #(s_t) mb = new(4); s_t s; initial begin mb.put('{1, 2}); if (mb.try_put('{default: 0})) ; mb.get(s); mb.peek(s); if (mb.try_get(s) > 0 || mb.try_peek(s) > 0 || mb.num() > 0) ; end endmodule)sv"},
            {"TypedMailboxPutWidens",
             R"sv(module m; mailbox #(int) mb = new; byte b; initial mb.put(b); endmodule)sv"},
            {"TypedMailboxPutWrongType",
             R"sv(module m; mailbox #(int) mb = new; string s; initial mb.put(s); endmodule)sv",
             "BadAssignment"},
            {"UntypedMailbox",
             R"sv(module m; mailbox mb = new; int v; initial begin mb.put(3); mb.get(v); end endmodule)sv"},
            {"Semaphore",
             R"sv(module m; semaphore s = new(2); initial begin s.get(); s.get(2); s.put(2); if (s.try_get(1)) s.put(); end endmodule)sv"},
            {"SemaphoreTooManyArguments",
             R"sv(module m; semaphore s = new; initial s.put(1, 2); endmodule)sv",
             "TooManyArguments"},

            // Strings.
            {"StringMethods",
             R"sv(module m; string s = "abc"; int i; real r; initial begin s.putc(0, "z"); i = s.len() + s.getc(1) + s.compare("x") + s.icompare(s); s = s.substr(0, 1); s.itoa(5); s.hextoa(i); s.realtoa(1.5); r = s.atoreal(); i = s.atoi() + s.atohex(); s = s.toupper(); end endmodule)sv"},
            {"StringGetcRealIndex",
             R"sv(module m; string s; real r; initial if (s.getc(r) == 0) ; endmodule)sv",
             "BadSystemArgument"},
            {"StringLenTakesNoArguments",
             R"sv(module m; string s; initial if (s.len(1) == 0) ; endmodule)sv",
             "TooManyArguments"},

            // Enums.
            {"EnumMethods",
             R"sv(module m; typedef enum { A, B, C } e_t; e_t e; string n; int k; initial begin e = e.first(); e = e.next(); e = e.next(2); e = e.prev(k); e = e.last(); n = e.name(); k = e.num(); end endmodule)sv"},
            {"EnumFirstTakesNoArguments",
             R"sv(module m; typedef enum { A, B } e_t; e_t e; initial e = e.first(1); endmodule)sv",
             "TooManyArguments"},

            // `$cast`.
            {"CastIntToEnum",
             R"sv(module m; typedef enum { A, B } e_t; e_t e; int i; initial begin if (!$cast(e, i)) ; $cast(e, 1); end endmodule)sv"},
            {"CastPatternTakesDestinationType",
             R"sv(module m; typedef struct { int a; int b; } s_t; s_t s; initial if ($cast(s, '{1, 2})) ; endmodule)sv"},
            {"CastDowncastHandle",
             R"sv(class base; endclass class derived extends base; endclass module m; base b; derived d; initial if ($cast(d, b)) ; endmodule)sv"},
            {"CastDestinationNotVariable",
             R"sv(module m; typedef enum { A, B } e_t; int i; initial if ($cast(A, i)) ; endmodule)sv",
             "ArgumentNotLValue"},
};

INSTANTIATE_TEST_SUITE_P(BuiltInMethod, ConformanceTest,
                         testing::ValuesIn(builtInMethodCases),
                         conformanceCaseName);

} // namespace
} // namespace orvix::test
