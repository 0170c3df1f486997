//===- ParseBench.cpp - Parser throughput for frontend-bench --------------===//
//
// Two inputs: a generated design of many small, regular modules, and a
// design written the way real code is (packages, interfaces, parameterised
// modules with generate loops, functions, tasks, assertions and classes),
// repeated with fresh names until it reaches the requested size.
//
//===----------------------------------------------------------------------===//

#include "ParseBench.h"

#include "slang/parsing/Parser.h"
#include "slang/parsing/Preprocessor.h"
#include "slang/text/SourceManager.h"
#include "slang/util/BumpAllocator.h"

#include "llvm/Support/Format.h"
#include "llvm/Support/raw_ostream.h"

#include <algorithm>
#include <chrono>
#include <string>

using namespace slang;
using namespace slang::parsing;

namespace frontend_bench {

namespace {

// Generates two SystemVerilog texts and measures how fast slang turns each into a syntax tree.
// runParseBench stores both texts in one SourceManager before any timing, then times and reports
// them one after the other. timeParse builds a fresh preprocessor and parser for each run and
// returns the fastest run together with its diagnostic count. That count decides the return value,
// so a generated text that slang complains about makes the benchmark fail. Nothing is elaborated
// here, so names only have to be syntactically right.
std::string makeGeneratedDesign(size_t targetBytes) {
  std::string text;
  // Room for the part of the last module that goes past the target, so that the string need not
  // grow again.
  text.reserve(targetBytes + 4096);
  for (size_t n = 0; text.size() < targetBytes; n++) {
    std::string id = std::to_string(n);
    // The number is the only thing that changes between modules, so the parser sees the same
    // constructs over and over and the cost per line stays even.
    text += "module stage_" + id +
            " #(parameter int W = 16) (input logic clk, input logic [W-1:0] "
            "a, b, output logic [W-1:0] y);\n"
            "  logic [W-1:0] t0, t1;\n"
            "  assign t0 = (a & b) | (a ^ ~b);\n"
            "  assign t1 = t0 + {W{1'b1}} - (a >> 2);\n"
            "  always_ff @(posedge clk) y <= t1 == '0 ? a : t1;\n"
            "endmodule\n";
  }
  return text;
}

// Repeats one group of declarations: a package, an interface, an engine module, a class and a top
// module. All names in a group carry the same number, so group 3 has engine_3 importing pkg_3 and
// top_3 instantiating engine_3 and stream_if_3, and no group refers to another.
std::string makeRealStyleDesign(size_t targetBytes) {
  std::string text;
  // More slack than in makeGeneratedDesign because one group is much longer than one of its
  // modules.
  text.reserve(targetBytes + 8192);
  // The size is tested only between groups, so the text always ends with a complete group. A
  // target of zero gives an empty string.
  for (size_t n = 0; text.size() < targetBytes; n++) {
    std::string id = std::to_string(n);
    text +=
        "package pkg_" + id +
        ";\n"
        "  typedef enum logic [1:0] {IDLE, LOAD, RUN, DONE} state_e;\n"
        "  typedef struct packed { logic valid; logic [31:0] data; } beat_t;\n"
        "  localparam int unsigned DEPTH = 8;\n"
        "  function automatic int unsigned clog2(input int unsigned v);\n"
        "    int unsigned r = 0;\n"
        "    while ((1 << r) < v) r++;\n"
        "    return r;\n"
        "  endfunction\n"
        "endpackage : pkg_" +
        id +
        "\n\n"
        "interface stream_if_" +
        id +
        " #(parameter int W = 32) (input logic "
        "clk);\n"
        "  logic [W-1:0] data;\n"
        "  logic valid, ready;\n"
        "  modport src (output data, valid, input ready);\n"
        "  modport dst (input data, valid, output ready);\n"
        "endinterface\n\n"
        "module engine_" +
        id + " import pkg_" + id +
        "::*; #(\n"
        "  parameter int W = 32,\n"
        "  parameter int LANES = 4\n"
        ") (\n"
        "  input  logic clk, rst_n,\n"
        "  input  beat_t in_beat,\n"
        "  output logic [W-1:0] result [LANES],\n"
        "  output state_e state\n"
        ");\n"
        "  logic [W-1:0] acc [LANES];\n"
        "  logic [$clog2(DEPTH)-1:0] count;\n\n"
        "  function automatic logic [W-1:0] mix(input logic [W-1:0] x, "
        "input int k);\n"
        "    logic [W-1:0] r;\n"
        "    r = {x[W-2:0], x[W-1]} ^ (x >> k);\n"
        "    for (int i = 0; i < 4; i++)\n"
        "      r = r + (r << i) - W'(k * i);\n"
        "    return r;\n"
        "  endfunction\n\n"
        "  task automatic wait_cycles(input int n);\n"
        "    repeat (n) @(posedge clk);\n"
        "  endtask\n\n"
        "  for (genvar g = 0; g < LANES; g++) begin : lane\n"
        "    always_ff @(posedge clk or negedge rst_n) begin\n"
        "      if (!rst_n) acc[g] <= '0;\n"
        "      else if (in_beat.valid && state == RUN)\n"
        "        acc[g] <= mix(acc[g] + in_beat.data, g);\n"
        "    end\n"
        "    assign result[g] = acc[g] ^ {W{g[0]}};\n"
        "  end : lane\n\n"
        "  always_ff @(posedge clk or negedge rst_n) begin : fsm\n"
        "    if (!rst_n) begin\n"
        "      state <= IDLE;\n"
        "      count <= '0;\n"
        "    end else begin\n"
        "      unique case (state)\n"
        "        IDLE: if (in_beat.valid) state <= LOAD;\n"
        "        LOAD: begin count <= count + 1'b1; if (&count) state <= "
        "RUN; end\n"
        "        RUN: if (!in_beat.valid) state <= DONE;\n"
        "        default: state <= IDLE;\n"
        "      endcase\n"
        "    end\n"
        "  end : fsm\n\n"
        "  property p_done_goes_idle;\n"
        "    @(posedge clk) disable iff (!rst_n) state == DONE |=> state == "
        "IDLE;\n"
        "  endproperty\n"
        "  a_done: assert property (p_done_goes_idle) else $error(\"stuck "
        "in %s\", state.name());\n"
        "endmodule : engine_" +
        id +
        "\n\n"
        "class scoreboard_" +
        id +
        " #(type T = int);\n"
        "  T expected [$];\n"
        "  int unsigned errors;\n"
        "  function void push(T value); expected.push_back(value); "
        "endfunction\n"
        "  function bit check(T value);\n"
        "    if (expected.size() == 0 || expected.pop_front() != value) "
        "begin\n"
        "      errors++;\n"
        "      return 0;\n"
        "    end\n"
        "    return 1;\n"
        "  endfunction\n"
        "endclass\n\n"
        "module top_" +
        id +
        ";\n"
        "  logic clk = 0, rst_n = 0;\n"
        "  always #5 clk = ~clk;\n"
        "  stream_if_" +
        id +
        " #(.W(32)) bus (.clk);\n"
        "  pkg_" +
        id +
        "::beat_t beat;\n"
        "  logic [31:0] res [4];\n"
        "  pkg_" +
        id +
        "::state_e st;\n"
        "  engine_" +
        id +
        " #(.W(32), .LANES(4)) u_engine (.clk, .rst_n, "
        ".in_beat(beat), .result(res), .state(st));\n"
        "  initial begin\n"
        "    beat = '{valid: 1'b0, data: 32'h0};\n"
        "    #20 rst_n = 1;\n"
        "    for (int i = 0; i < 16; i++) begin\n"
        "      @(posedge clk) beat <= '{valid: 1'b1, data: i * 3};\n"
        "    end\n"
        "    $display(\"result %h\", res[0]);\n"
        "  end\n"
        "endmodule\n\n";
  }
  return text;
}

struct Result {
  // Any real run is shorter, so the first one replaces this default.
  double seconds = 1e9;
  size_t errors = 0;
};

// The time covers lexing, preprocessing and parsing together, since the parser pulls its tokens
// from the preprocessor while it works. It can't be set directly against the lexer row as parser
// cost alone.
Result timeParse(SourceManager &sm, SourceBuffer buffer, int repeat) {
  Result best;
  for (int i = 0; i < repeat; i++) {
    // Holds the tokens and syntax nodes, so it is declared before the preprocessor and parser that
    // use it and is destroyed after them. A new one per run keeps memory from piling up over the
    // repeats.
    BumpAllocator alloc;
    Diagnostics diagnostics;
    auto start = std::chrono::steady_clock::now();
    Preprocessor preprocessor(sm, alloc, diagnostics);
    preprocessor.pushSource(buffer);
    Parser parser(preprocessor, alloc);
    // The returned tree is dropped; building it is the work being measured.
    parser.parseCompilationUnit();
    // The clock is read before the locals go out of scope, so tearing them down is not part of the
    // result.
    std::chrono::duration<double> elapsed =
        std::chrono::steady_clock::now() - start;
    // Time and diagnostics are taken from the same run. The sum is only compared with zero by
    // runParseBench, so it serves as a sign of trouble and not as an exact count.
    if (elapsed.count() < best.seconds)
      best = {elapsed.count(),
              diagnostics.size() + parser.getDiagnostics().size()};
  }
  return best;
}

void report(const char *input, std::string_view text, Result result) {
  double megabytes = double(text.size()) / (1024.0 * 1024.0);
  // Counted after the timed runs, so the scan does not affect the speed. Blank lines count too, as
  // each newline adds one.
  size_t lines = size_t(std::count(text.begin(), text.end(), '\n'));
  // Both rates use the same best time: 16 MB with 500000 lines in 0.25 s prints 64.0 MB/s and
  // 2000000 lines/s.
  llvm::outs() << llvm::format(
      "%-13s %-10s %7.1f MB  %9zu lines  %8.3f s  %8.1f MB/s  %10.0f "
      "lines/s\n",
      "parser", input, megabytes, lines, result.seconds,
      megabytes / result.seconds, double(lines) / result.seconds);
}

} // namespace

bool runParseBench(size_t megabytes, int repeat) {
  // Owns the text that both buffers refer to, so it must live until the last report, which still
  // reads the second buffer's data.
  SourceManager sm;
  // The shift converts megabytes to bytes, and each design gets the full amount, so about twice
  // `megabytes` of source is held at once.
  SourceBuffer generated =
      sm.assignText("generated.sv", makeGeneratedDesign(megabytes << 20));
  SourceBuffer realStyle =
      sm.assignText("real-style.sv", makeRealStyleDesign(megabytes << 20));
  Result first = timeParse(sm, generated, repeat);
  report("generated", generated.data, first);
  Result second = timeParse(sm, realStyle, repeat);
  report("real-style", realStyle.data, second);
  // Tested only after both rows are printed, so a diagnostic in the first design does not hide the
  // speed of the second.
  return first.errors == 0 && second.errors == 0;
}

} // namespace frontend_bench
