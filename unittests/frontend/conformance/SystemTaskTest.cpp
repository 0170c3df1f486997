//===- SystemTaskTest.cpp - Utility and I/O system subroutines ------------===//
//
// Argument checks, result types and constant folding of the system tasks
// and functions, each in a small design.
//
//===----------------------------------------------------------------------===//

#include "Conformance.h"

namespace orvix::test {
namespace {

// Drives the shared ConformanceTest suite with calls to system tasks and functions, both accepted
// and rejected. An entry with two strings is a design with no diagnostic named; a third string
// names the diagnostic the design provokes, such as TooFewArguments for $dumplimit without a size.
// The folding cases check values inside the design: a generate-if compares constants and its body
// holds $error, so a wrong value selects that body and surfaces as a diagnostic. In
// ArrayQueriesFold, int arr[2:5][3] has 4*3 elements of 32 bits, hence 384, and $increment is -1
// because the left bound 2 is below the right bound 5.
const ConformanceCase
    systemTaskCases
        [] =
            {
                // Names of the hierarchy as arguments.
                {"DumpTasks",
                 R"sv(module sub; int v; endmodule module top; sub u1(); int x; initial begin $dumpfile("x.vcd"); $dumpvars; $dumpvars(0); $dumpvars(0, top.u1); $dumpvars(1, u1, x, u1.v); $dumpon; $dumpoff; $dumpall; $dumplimit(1000); $dumpflush; end endmodule)sv"},
                {"DumpPortTasks",
                 R"sv(module sub; endmodule module top; sub u1(); initial begin $dumpports(u1, "p.vcd"); $dumpports(, "p.vcd"); $dumpportson; $dumpportsoff("p.vcd"); $dumpportsall; $dumpportsflush; $dumpportslimit(100, "p.vcd"); end endmodule)sv"},
                {"DumpVarsOfUnknownScope",
                 R"sv(module top; initial $dumpvars(0, nothere); endmodule)sv",
                 "UndeclaredIdentifier"},
                {"DumpLimitWithoutSize",
                 R"sv(module top; initial $dumplimit; endmodule)sv",
                 "TooFewArguments"},
                {"AssertionControlTasks",
                 R"sv(module sub; endmodule module top; sub u1(); initial begin $assertoff(0, u1); $assertoff(0, top.u1); $asserton; $assertkill(1, top); $assertcontrol(3, 1, 7, 0, u1); $assertpasson; $assertpassoff(0, u1); $assertfailon; $assertfailoff; $assertnonvacuouson; $assertvacuousoff(0); end endmodule)sv"},
                {"PrintTimeScaleOfScopes",
                 R"sv(module sub; endmodule module top; sub u(); initial begin $printtimescale; $printtimescale($root); $printtimescale(u); $printtimescale(top); $printtimescale($unit); end endmodule)sv"},
                {"TimeFormat",
                 R"sv(module m; initial begin $timeformat(-9, 2, " ns", 10); $timeformat; end endmodule)sv"},

                // Display and formatting (21.2).
                {"DisplayWithoutArguments",
                 R"sv(module m; initial begin $display; $display(); $write(); $displayh; $strobe; $monitor; end endmodule)sv"},
                {"FormatSpecifiersAndArguments",
                 R"sv(module m; string s = "x"; int a; initial begin $display("%s", a); $display("%d", s.len()); $display("%s %0d %h %b %o %c %t %e %f %g %m %%", s, a, a, a, a, a, $time, 1.0, 1.0, 1.0); end endmodule)sv"},
                {"FormatTooFewArguments",
                 R"sv(module m; int a; initial $display("%d %d", a); endmodule)sv",
                 "FormatTooFewArguments"},
                {"FormatUnknownSpecifier",
                 R"sv(module m; initial $display("%q", 1); endmodule)sv",
                 "FormatSpecifierUnknown"},
                {"StringFormatting",
                 R"sv(module m; string s; int a; initial begin $sformat(s, "%d", a); $swrite(s, a, " ", a); $swriteh(s, a); s = $sformatf("%0d-%s", a, s); end endmodule)sv"},
                {"SFormatOfConstant",
                 R"sv(module m; int a; initial $sformat(5, "%d", a); endmodule)sv",
                 "ArgumentNotLValue"},
                {"FileMonitorAndStrobe",
                 R"sv(module m; integer fd; int a; initial begin $fmonitor(fd, "%d", a); $fstrobe(fd, a); $fstrobeh(fd, a); $fmonitorb(fd, a); $monitoron; $monitoroff; end endmodule)sv"},

                // Files (21.3, 21.4).
                {"FileOpenModes",
                 R"sv(module m; integer f; initial begin f = $fopen("x", "r"); f = $fopen("x", "w+"); f = $fopen("x", "ab"); f = $fopen("x"); $fclose(f); end endmodule)sv"},
                {"FileReadsAndPositions", R"sv(module m; integer fd, c, n; string line; initial begin c = $fgetc(fd); c = $ungetc(c, fd); n = $fgets(line, fd); n = $feof(fd); n = $ftell(fd); n = $fseek(fd, 0, 0); n = $rewind(fd); $fflush(fd); $fflush; n = $ferror(fd, line); end endmodule)sv"},
                {"ScanIntoVariables",
                 R"sv(module m; integer f, n; int a; string w, s; initial begin n = $fscanf(f, "%d %s", a, w); n = $sscanf(s, "%d", a); end endmodule)sv"},
                {"ScanIntoConstant",
                 R"sv(module m; string s; initial void'($sscanf(s, "%d", 5)); endmodule)sv",
                 "ArgumentNotLValue"},
                {"FreadForms",
                 R"sv(module m; integer fd, n; logic [7:0] mem[0:15]; logic [31:0] w; initial begin n = $fread(w, fd); n = $fread(mem, fd); n = $fread(mem, fd, 2); n = $fread(mem, fd, , 4); end endmodule)sv"},
                {"FreadWithoutDescriptor",
                 R"sv(module m; logic [31:0] w; int n; initial n = $fread(w, ); endmodule)sv",
                 "EmptyArgumentNotAllowed"},
                {"MemoryLoadAndDumpRanges",
                 R"sv(module m; logic [7:0] mem[0:15]; initial begin $readmemh("x.hex", mem, 0, 7); $readmemb("x.bin", mem, 4); $writememh("y.hex", mem); $writememb("y.bin", mem, 0, 15); end endmodule)sv"},
                {"ReadMemIntoVector",
                 R"sv(module m; logic [7:0] r; initial $readmemh("x.hex", r); endmodule)sv",
                 "BadSystemArgument"},
                {"WriteMemOfVector",
                 R"sv(module m; logic [7:0] r; initial $writememh("x.hex", r); endmodule)sv",
                 "BadSystemArgument"},

                // Utility tasks and functions (20).
                {"CastAsTaskAndFunction",
                 R"sv(class B; endclass class D extends B; endclass module m; B b; D d; initial begin $cast(d, b); if (!$cast(d, b)) ; end endmodule)sv"},
                {"CoverageControl",
                 R"sv(module sub; endmodule module m; sub u(); int r; real c; initial begin r = $coverage_merge(1, "db"); r = $coverage_save(1, "db"); c = $get_coverage(); $set_coverage_db_name("x"); $load_coverage_db("x"); end endmodule)sv"},
                {"StochasticQueues",
                 R"sv(module m; int status, job, inform, stat; initial begin $q_initialize(1, 1, 10, status); $q_add(1, 2, 3, status); $q_remove(1, job, inform, status); if ($q_full(1, status)) ; $q_exam(1, 1, stat, status); end endmodule)sv"},
                {"StochasticQueueStatusNotVariable",
                 R"sv(module m; initial $q_add(1, 2, 3, 4); endmodule)sv",
                 "ArgumentNotLValue"},
                {"PlaTasks",
                 R"sv(module m; logic [3:0] mem[0:3]; logic [3:0] in; logic [3:0] out; initial begin $async$and$array(mem, in, out); $sync$nor$plane(mem, in, out); end endmodule)sv"},
                {"MiscellaneousUtilities",
                 R"sv(module m; int r; string s; initial begin r = $system("ls"); $system("ls"); void'($system()); s = $stacktrace; $stacktrace; r = $get_initial_random_seed(); $sdf_annotate("x.sdf", m, , "log"); $sdf_annotate("x.sdf"); end endmodule)sv"},
                {"UnknownSystemName",
                 R"sv(module m; initial $foo(1); endmodule)sv",
                 "UnknownSystemName"},
                {"TooManyArguments",
                 R"sv(module m; localparam int P = $clog2(1, 2); endmodule)sv",
                 "TooManyArguments"},
                {"CountBitsOfReal",
                 R"sv(module m; int n; logic [3:0] v; initial n = $countbits(v, 1'b1, 2.5); endmodule)sv",
                 "BadSystemArgument"},

                // Constant folding on edge values.
                {"Clog2EdgeValues",
                 R"sv(module m; if ($clog2(0) != 0 || $clog2(1) != 0 || $clog2(2) != 1 || $clog2(3) != 2 || $clog2(256) != 8 || $clog2(257) != 9 || $clog2(64'hFFFF_FFFF_FFFF_FFFF) != 64) begin : bad $error("bad"); end endmodule)sv"},
                {"ArrayQueriesFold",
                 R"sv(module m; typedef struct packed { logic [3:0] a; logic b; } s_t; int arr[2:5][3]; if ($bits(int) != 32 || $bits(s_t) != 5 || $bits(arr) != 384 || $size(arr) != 4 || $high(arr) != 5 || $low(arr, 2) != 0 || $left(arr) != 2 || $right(arr, 2) != 2 || $dimensions(arr) != 3 || $unpacked_dimensions(arr) != 2 || $increment(arr) != -1) begin : bad $error("bad"); end endmodule)sv"},
                {"BitsOfDynamicValues",
                 R"sv(module m; int d[]; string s; int n; initial begin n = $bits(d); n = $bits(s); n = $size(d); end endmodule)sv"},
                {"IsUnboundedParameters",
                 R"sv(module m #(parameter P = $, parameter int Q = $, parameter int R = 3); if (!$isunbounded(P) || !$isunbounded(Q) || $isunbounded(R)) begin : bad $error("bad"); end endmodule)sv"},
                {"TypeNames",
                 R"sv(module m; logic [3:0] v; localparam string A = $typename(int); localparam string B = $typename(v); if (A != "int") begin : bad $error("bad"); end endmodule)sv"},
                {"ArrayQueriesOfStrings",
                 R"sv(module m; string s = "abc"; int n; initial begin n = $high(s); n = $low(s); n = $size(s); end endmodule)sv"},
};

INSTANTIATE_TEST_SUITE_P(SystemTask, ConformanceTest,
                         testing::ValuesIn(systemTaskCases),
                         conformanceCaseName);

} // namespace
} // namespace orvix::test
