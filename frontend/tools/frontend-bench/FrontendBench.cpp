//===- FrontendBench.cpp - Lexer and preprocessor throughput --------------===//
//
// Generates two large inputs, plain design code and macro-heavy code, and
// prints how fast the lexer and the preprocessor get through them; then the
// parser, the binder and the elaboration of structural designs that grow.
//
//   frontend-bench [--mb N] [--repeat N] [--elab-scale N]
//                  [--only lexer|preprocessor|elaboration]
//
//===----------------------------------------------------------------------===//

#include "BindBench.h"
#include "ElabBench.h"
#include "ParseBench.h"

#include "slang/parsing/Lexer.h"
#include "slang/parsing/Preprocessor.h"
#include "slang/text/SourceManager.h"
#include "slang/util/BumpAllocator.h"

#include "llvm/Support/Format.h"
#include "llvm/Support/raw_ostream.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace slang;
using namespace slang::parsing;

namespace {

// Generates source text in memory, times slang's lexer and preprocessor on it, and then calls the
// parser, binding and elaboration benchmarks in turn. main reads the options, puts both texts into
// one SourceManager and hands the resulting buffers to the timing functions, so that manager has
// to outlive every run. Each timing function returns the fastest of `repeat` runs as a Result,
// which report turns into a printed row. Diagnostics in generated text count as failure and make
// the exit code 1.
std::string makePlainInput(size_t targetBytes) {
  std::string text;
  // The loop stops after the module that reaches the target, so the text can overshoot by part of
  // one module. The slack leaves room for that without another reallocation.
  text.reserve(targetBytes + 4096);
  for (size_t n = 0; text.size() < targetBytes; n++) {
    std::string id = std::to_string(n);
    text += "// Module " + id +
            ": a counter with a few registers.\n"
            "module counter_" +
            id +
            " #(parameter int WIDTH = 8) (\n"
            "  input  logic clk, rst_n,\n"
            "  input  logic [WIDTH-1:0] load_value,\n"
            "  output logic [WIDTH-1:0] count\n"
            ");\n"
            "  /* The state: count, a shadow copy and a flag. */\n"
            "  logic [WIDTH-1:0] shadow;\n"
            "  logic flag;\n"
            "  always_ff @(posedge clk or negedge rst_n) begin\n"
            "    if (!rst_n) begin\n"
            "      count <= '0;\n"
            "      shadow <= 8'hA5;\n"
            "      flag <= 1'b0;\n"
            "    end else if (count == {WIDTH{1'b1}}) begin\n"
            "      count <= load_value ^ shadow;\n"
            "      flag <= ~flag;\n"
            "    end else begin\n"
            "      count <= count + 1;\n"
            "      shadow <= (shadow << 1) | 16'sd3 >>> 2;\n"
            "    end\n"
            "  end\n"
            "  initial $display(\"counter %0d ready at %t\", " +
            id +
            ", 1.5ns);\n"
            "endmodule\n\n";
  }
  return text;
}

// The macros are defined once at the top, and every module after them depends on those
// definitions. Module 0 covers a default argument (`REG(r0) gives logic [8-1:0] r0;), an explicit
// one, pasting (sum_0), stringizing ("module m0"), a skipped branch and nesting, where
// `TWICE(`ONE) goes through `ADD and ends as ((1) + (1)).
std::string makeMacroInput(size_t targetBytes) {
  std::string text = "`define REG(name, width = 8) logic [width-1:0] name;\n"
                     "`define ADD(a, b) ((a) + (b))\n"
                     "`define TWICE(x) `ADD(x, x)\n"
                     "`define STR(x) `\"x`\"\n"
                     "`define CAT(a, b) a``b\n"
                     "`define ONE 1\n";
  text.reserve(targetBytes + 4096);
  for (size_t n = 0; text.size() < targetBytes; n++) {
    std::string id = std::to_string(n);
    text += "module m" + id +
            ";\n"
            "  `REG(r" +
            id +
            ")\n"
            "  `REG(wide" +
            id +
            ", 32)\n"
            "`ifdef NOT_DEFINED\n"
            "  this text is skipped " +
            id +
            "\n"
            "`else\n"
            "  assign `CAT(sum_, " +
            id + ") = `TWICE(`ONE) + `ADD(r" + id +
            ", 2);\n"
            "`endif\n"
            "  initial $display(`STR(module m" +
            id +
            "));\n"
            "endmodule\n";
  }
  return text;
}

struct Result {
  double seconds;
  size_t tokens;
};

// Lexes the raw buffer without acting on directives or macros, so its token count differs from the
// one timePreprocessor gets for the macro input.
Result timeLexer(SourceBuffer buffer, int repeat) {
  // The huge start value makes the first run the best so far; main keeps `repeat` at 1 or more so
  // that a run takes place.
  Result best{1e9, 0};
  for (int i = 0; i < repeat; i++) {
    // Each run gets an empty allocator, created before the clock starts and destroyed after it is
    // read, so setup and release of the memory stay out of the time.
    BumpAllocator alloc;
    Diagnostics diagnostics;
    auto start = std::chrono::steady_clock::now();
    Lexer lexer(buffer, alloc, diagnostics);
    size_t count = 0;
    // The loop has to pull every token, because the lexer works on demand. The end-of-file token
    // ends it and is not counted.
    while (lexer.lex().kind != TokenKind::EndOfFile)
      count++;
    std::chrono::duration<double> elapsed =
        std::chrono::steady_clock::now() - start;
    if (elapsed.count() < best.seconds)
      best = {elapsed.count(), count};
  }
  return best;
}

// Counts the tokens left after expansion and conditional skipping. `errors` is an output that is
// overwritten, not added to, so a caller making two calls must save the first value.
Result timePreprocessor(SourceManager &sm, SourceBuffer buffer, int repeat,
                        size_t &errors) {
  Result best{1e9, 0};
  for (int i = 0; i < repeat; i++) {
    BumpAllocator alloc;
    Diagnostics diagnostics;
    auto start = std::chrono::steady_clock::now();
    // A new preprocessor per run starts without the macros that the previous run defined.
    Preprocessor preprocessor(sm, alloc, diagnostics);
    preprocessor.pushSource(buffer);
    size_t count = 0;
    while (preprocessor.next().kind != TokenKind::EndOfFile)
      count++;
    std::chrono::duration<double> elapsed =
        std::chrono::steady_clock::now() - start;
    errors = diagnostics.size();
    if (elapsed.count() < best.seconds)
      best = {elapsed.count(), count};
  }
  return best;
}

void report(const char *what, const char *input, size_t bytes, Result result) {
  // Megabytes are units of 2^20 source bytes, also for the preprocessor, whose output may be
  // longer or shorter than its input. For example, 16 MB in 0.2 s prints 80.0 MB/s.
  double megabytes = double(bytes) / (1024.0 * 1024.0);
  llvm::outs() << llvm::format("%-13s %-6s %7.1f MB  %9zu tokens  %8.3f s  "
                               "%8.1f MB/s\n",
                               what, input, megabytes, result.tokens,
                               result.seconds, megabytes / result.seconds);
}

} // namespace

int main(int argc, char **argv) {
  size_t megabytes = 16;
  int repeat = 3;
  int elabScale = 8;
  std::string only;
  // Each option takes the next argument as its value and steps over it. An option in last place
  // has no value, fails the `i + 1 < argc` test and ends in the usage message.
  for (int i = 1; i < argc; i++) {
    if (!std::strcmp(argv[i], "--mb") && i + 1 < argc)
      megabytes = std::strtoul(argv[++i], nullptr, 10);
    else if (!std::strcmp(argv[i], "--repeat") && i + 1 < argc)
      repeat = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--elab-scale") && i + 1 < argc)
      elabScale = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--only") && i + 1 < argc)
      only = argv[++i];
    else {
      llvm::errs() << "usage: frontend-bench [--mb N] [--repeat N] "
                      "[--elab-scale N] "
                      "[--only lexer|preprocessor|elaboration]\n";
      return 1;
    }
  }
  // Returns before the large inputs are generated, since elaboration makes its own designs.
  if (only == "elaboration")
    return frontend_bench::runElabBench(elabScale, repeat) ? 0 : 1;

  SourceManager sm;
  // The shift turns megabytes into bytes: 16 becomes 16777216.
  SourceBuffer plain =
      sm.assignText("plain.sv", makePlainInput(megabytes << 20));
  SourceBuffer macros =
      sm.assignText("macros.sv", makeMacroInput(megabytes << 20));
  size_t errors = 0;

  if (only.empty() || only == "lexer") {
    report("lexer", "plain", plain.data.size(), timeLexer(plain, repeat));
    report("lexer", "macro", macros.data.size(), timeLexer(macros, repeat));
  }
  size_t plainErrors = 0;
  if (only.empty() || only == "preprocessor") {
    report("preprocessor", "plain", plain.data.size(),
           timePreprocessor(sm, plain, repeat, errors));
    // Saved here because the macro run below overwrites `errors`.
    plainErrors = errors;
    report("preprocessor", "macro", macros.data.size(),
           timePreprocessor(sm, macros, repeat, errors));
  }
  // Both counts are still zero if the preprocessor stage did not run.
  if (plainErrors || errors) {
    llvm::errs() << "unexpected diagnostics in the generated inputs\n";
    return 1;
  }
  // From here the first failing stage ends the program, so the later ones print nothing.
  if (!frontend_bench::runParseBench(megabytes, repeat)) {
    llvm::errs() << "unexpected diagnostics in the generated designs\n";
    return 1;
  }
  if (!frontend_bench::runBindBench(megabytes, repeat)) {
    llvm::errs() << "unexpected diagnostics in the testbench design\n";
    return 1;
  }
  if (!frontend_bench::runElabBench(elabScale, repeat)) {
    llvm::errs() << "unexpected diagnostics in the structural design\n";
    return 1;
  }
  return 0;
}
