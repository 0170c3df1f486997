//===- BindBench.cpp - Elaboration throughput for frontend-bench ----------===//

#include "BindBench.h"

#include "slang/ast/ASTVisitor.h"
#include "slang/ast/Compilation.h"
#include "slang/syntax/SyntaxTree.h"

#include "llvm/Support/Format.h"
#include "llvm/Support/raw_ostream.h"

#include <chrono>
#include <string>

namespace frontend_bench {

using namespace slang;
using namespace slang::ast;

namespace {

/// One module per block of code, all instantiated by a top module.
std::string makeTestbench(size_t targetBytes, size_t &procedures) {
  std::string modules;
  // The top module is collected separately because its instances grow in step with the modules but
  // must be printed after them.
  std::string top = "module tb_top;\n";
  procedures = 0;
  // The size is checked before each module, so the text overshoots the target by part of a module
  // plus the top module. A target of zero gives just an empty tb_top.
  for (size_t n = 0; modules.size() < targetBytes; n++) {
    // The number goes into module names, instance names and one constant, which keeps the modules
    // distinct.
    std::string id = std::to_string(n);
    modules += "module tb_" + id +
               ";\n"
               "  logic clk, rst;\n"
               "  logic [31:0] data, expected;\n"
               "  int errors, count;\n"
               "  event done;\n"
               "  function automatic int checksum(int value, int rounds = 4);\n"
               "    int acc = value;\n"
               "    for (int i = 0; i < rounds; i++)\n"
               "      acc = (acc << 1) ^ (acc >> 3) ^ i;\n"
               "    return acc;\n"
               "  endfunction\n"
               "  task automatic check(input int got, input int want);\n"
               "    if (got !== want) begin\n"
               "      errors++;\n"
               "      $error(\"mismatch %0d: got %h want %h\", count, got, "
               "want);\n"
               "    end\n"
               "  endtask\n"
               "  initial begin\n"
               "    errors = 0;\n"
               "    clk = 0;\n"
               "    forever #5 clk = ~clk;\n"
               "  end\n"
               "  always @(posedge clk or posedge rst) begin\n"
               "    if (rst) data <= '0;\n"
               "    else data <= data + 32'd" +
               id +
               ";\n"
               "  end\n"
               "  initial begin : stimulus\n"
               "    rst = 1;\n"
               "    repeat (3) @(posedge clk);\n"
               "    rst = 0;\n"
               "    for (int k = 0; k < 16; k++) begin\n"
               "      @(negedge clk);\n"
               "      expected = checksum(k);\n"
               "      check(checksum(k), expected);\n"
               "      case (k % 4)\n"
               "        0: count += 1;\n"
               "        1, 2: count += 2;\n"
               "        default: count = count;\n"
               "      endcase\n"
               "      $display(\"[%0t] tb_" +
               id +
               " step %0d data=%h count=%0d\", $time, k, data, count);\n"
               "    end\n"
               "    -> done;\n"
               "  end\n"
               "  initial begin\n"
               "    @done;\n"
               "    if (errors == 0) $display(\"PASS %s\", \"tb_" +
               id +
               "\");\n"
               "    else $fatal(1, \"FAIL with %0d errors\", errors);\n"
               "  end\n"
               "endmodule\n";
    top += "  tb_" + id + " u" + id + " ();\n";
    // Three initial blocks and one always block; the function and the task are not counted.
    procedures += 4;
  }
  return modules + top + "endmodule\n";
}

/// Touches every bound node, as an analysis over the design would.
struct Counter
    : ASTVisitor<Counter, VisitFlags::Statements | VisitFlags::Expressions> {
  size_t calls = 0;
  void handle(const CallExpression &call) {
    ++calls;
    // Continues into the children of the call. Without it, the checksum call nested in the
    // arguments of check would not be counted.
    visitDefault(call);
  }
};

} // namespace

bool runBindBench(size_t megabytes, int repeat) {
  size_t procedures = 0;
  // The shift by 20 turns megabytes into bytes.
  std::string text = makeTestbench(megabytes << 20, procedures);
  // Larger than any real run, so the first measurement replaces it.
  double best = 1e9;
  size_t diagnostics = 0;
  size_t calls = 0;
  for (int i = 0; i < repeat; i++) {
    // Parsing happens before the clock starts, so only compilation and the walk are measured.
    auto tree = syntax::SyntaxTree::fromText(text);
    auto start = std::chrono::steady_clock::now();
    CompilationOptions options;
    options.topModules.push_back("tb_top");
    // A new Compilation for every round, since one that has already bound the design would have
    // its results at hand.
    Compilation compilation{Bag(options)};
    compilation.addSyntaxTree(tree);
    // Asking for all diagnostics forces the whole design to be elaborated and bound; this is the
    // main work being timed.
    diagnostics = compilation.getAllDiagnostics().size();
    Counter counter;
    compilation.getRoot().visit(counter);
    calls = counter.calls;
    // Taken before the round's objects are destroyed, so their teardown is not part of the time.
    std::chrono::duration<double> elapsed =
        std::chrono::steady_clock::now() - start;
    // Keeps the fastest round, which is the least disturbed by other load on the machine.
    best = std::min(best, elapsed.count());
  }
  // Uses the real size of the generated text, not the requested one, so the rate includes the
  // overshoot.
  double mb = double(text.size()) / (1024.0 * 1024.0);
  llvm::outs() << llvm::format(
      "%-13s %-10s %7.1f MB  %9zu procs  %8.3f s  %8.1f MB/s  %10.0f "
      "procs/s  %zu calls\n",
      "binder", "testbench", mb, procedures, best, mb / best,
      double(procedures) / best, calls);
  if (diagnostics)
    llvm::errs() << diagnostics << " diagnostics in the testbench design\n";
  // Diagnostics count as failure because the generated design is meant to bind without them;
  // errors would mean that part of the work was cut short.
  return diagnostics == 0;
}

} // namespace frontend_bench
