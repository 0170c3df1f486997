//===- ElabBench.cpp - Elaboration growth for frontend-bench --------------===//
//
// Elaborates one structural design at several sizes: thousands of module
// instances in generate loops and flat lists, deeply nested generate blocks
// and very wide expressions. Every size doubles each of these, so the time
// and the memory should double too; the printed growth factors show where
// they do not.
//
//===----------------------------------------------------------------------===//

#include "ElabBench.h"

#include "slang/ast/ASTVisitor.h"
#include "slang/ast/Compilation.h"
#include "slang/syntax/SyntaxTree.h"

#include "llvm/Support/Format.h"
#include "llvm/Support/raw_ostream.h"

#include <chrono>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace frontend_bench {

using namespace slang;
using namespace slang::ast;

namespace {

// Builds SystemVerilog text for one size of a design, has slang elaborate it and prints one row
// per size. runElabBench drives the work: for each scale, makeDesign joins the pieces written by
// the append functions into one string, and elaborate runs that string through fresh slang objects
// `repeat` times. The helpers all add to the same string, and the module `top` written at the end
// ties their modules together. Results come back in a Measure, and the one from the previous scale
// is kept to form the growth factors.
constexpr int leafKinds = 8;
// A cluster has 50 leaves at every scale; growth comes from having more clusters.
constexpr int clusterSize = 50;
// Divisible by three, so appendDeep writes eight loops, eight cases and eight ifs.
constexpr int deepLevels = 24;

/// The sizes of one design; everything but the leaf kinds grows with
/// `scale`.
struct Shape {
  // At scale 1 the text asks for 616 instances: top, 10 clusters of 50 leaves, 100 flat leaves, 4
  // deep and 1 wide. Scale 2 gives 1230, just under double, because top and wide occur once
  // whatever the scale.
  int scale;
  int clusters() const { return 10 * scale; }
  int flatInstances() const { return 100 * scale; }
  int deepInstances() const { return 4 * scale; }
  int wideLeaves() const { return 256 * scale; }
};

// `kind` changes a few constants but not the ports, so a cluster can swap one leaf for another.
// Kind 7 shifts b by 3, tests acc[8], writes regs[3] and mixes in W'(7). The remainders keep the
// tested bit within 1 to 15 and the register within 0 to 3, which fits the default width and the
// four registers.
void appendLeaf(std::string &text, int kind) {
  std::string id = std::to_string(kind);
  text += "module leaf_" + id +
          " #(parameter int W = 16) (input logic clk, rst_n,\n"
          "    input logic [W-1:0] a, b, output logic [W-1:0] y);\n"
          "  typedef enum logic [1:0] {IDLE, LOAD, RUN, DONE} state_e;\n"
          "  state_e state;\n"
          "  logic [W-1:0] acc, mixed;\n"
          "  logic [W-1:0] regs [4];\n"
          "  assign mixed = (a ^ (b << " +
          std::to_string(kind % 5 + 1) +
          ")) + (acc & ~b);\n"
          "  always_ff @(posedge clk or negedge rst_n) begin\n"
          "    if (!rst_n) begin\n"
          "      state <= IDLE;\n"
          "      acc <= '0;\n"
          "      foreach (regs[i]) regs[i] <= '0;\n"
          "    end else begin\n"
          "      unique case (state)\n"
          "        IDLE: if (a[0]) state <= LOAD;\n"
          "        LOAD: begin acc <= mixed; state <= RUN; end\n"
          "        RUN: begin acc <= acc + b; if (acc[" +
          std::to_string(kind % 15 + 1) +
          "]) state <= DONE; end\n"
          "        DONE: state <= IDLE;\n"
          "      endcase\n"
          "      regs[" +
          std::to_string(kind % 4) + "] <= acc ^ W'(" + id +
          ");\n"
          "    end\n"
          "  end\n"
          "  always_comb begin\n"
          "    y = acc;\n"
          "    for (int i = 0; i < 4; i++) y ^= regs[i] >> i;\n"
          "  end\n"
          "endmodule\n";
}

/// A cluster chains `clusterSize` leaves through one generate loop.
void appendCluster(std::string &text) {
  std::string n = std::to_string(clusterSize);
  // `link` has one element more than there are leaves: link[0] is the input, leaf i reads link[i]
  // and drives link[i + 1], and link[50] becomes the output. K rotates the order of the kinds, so
  // with K = 3 stage 7 selects (7 + 3) % 8 = 2, a leaf_2.
  text += "module cluster #(parameter int K = 0) (input logic clk, rst_n,\n"
          "    input logic [15:0] din, output logic [15:0] dout);\n"
          "  logic [15:0] link [" +
          std::to_string(clusterSize + 1) +
          "];\n"
          "  assign link[0] = din;\n"
          "  for (genvar i = 0; i < " +
          n +
          "; i++) begin : g\n"
          "    case ((i + K) % " +
          std::to_string(leafKinds) + ")\n";
  // One alternative for each remainder, so the case needs no default. All of them can share the
  // names `k` and `u` because a stage instantiates just one.
  for (int kind = 0; kind < leafKinds; kind++)
    text += "      " + std::to_string(kind) + ": begin : k leaf_" +
            std::to_string(kind) +
            " #(.W(16)) u (.clk, .rst_n, .a(link[i]), "
            ".b(link[i] ^ 16'(i)), .y(link[i + 1])); end\n";
  text += "    endcase\n"
          "  end : g\n"
          "  assign dout = link[" +
          n +
          "];\n"
          "endmodule\n";
}

/// Generate ifs, loops and cases nested `deepLevels` deep; the taken branch
/// of each leads deeper.
void appendDeep(std::string &text) {
  text += "module deep #(parameter int P = 9) (input logic [31:0] din,\n"
          "    output logic [31:0] dout);\n"
          "  logic [31:0] v_0;\n"
          "  assign v_0 = din;\n";
  // Collects the block ends while the loop writes the openings, as they have to appear in reverse
  // order.
  std::string closers;
  for (int level = 1; level <= deepLevels; level++) {
    std::string l = std::to_string(level);
    std::string prev = std::to_string(level - 1);
    // With P = 9 every condition holds: P is above level % 5, which is at most 4, P % 3 is 0, and
    // the loops run once. Another P could cut the nesting short, so the instances in makeDesign
    // pass 9.
    switch (level % 3) {
    case 0:
      text +=
          "  if (P > " + std::to_string(level % 5) + ") begin : if_" + l + "\n";
      break;
    case 1:
      text += "  for (genvar g" + l + " = 0; g" + l + " < 1; g" + l +
              "++) begin : loop_" + l + "\n";
      break;
    default:
      text += "  case (P % 3) 0: begin : case_" + l + "\n";
      break;
    }
    // Each level declares its own variable and reads the one from the enclosing block, so name
    // lookup crosses a scope at every level.
    text += "  logic [31:0] v_" + l + ";\n  assign v_" + l + " = v_" + prev +
            " ^ (v_" + prev + " << " + std::to_string(level % 7 + 1) + ");\n";
    // The newest end goes in front. After level 2 the string closes the case first, including its
    // empty default and `endcase`, and then the loop of level 1.
    closers =
        (level % 3 == 2 ? "  end default: ; endcase\n" : "  end\n") + closers;
  }
  text += closers;
  // Written after all blocks are closed, where v_0 is in scope and the deeper variables are not.
  text += "  assign dout = v_0;\n"
          "endmodule\n";
}

/// A balanced expression tree over eight wide inputs with `leaves` leaves.
void appendWideExpr(std::string &text, int leaves, int &next) {
  // Ends the recursion; `next` counts the leaves written so far across the whole tree and picks
  // the inputs in turn.
  if (leaves <= 1) {
    text += "in_" + std::to_string(next++ % 8);
    return;
  }
  static const char *const ops[] = {" + ", " ^ ", " & ", " | ", " - "};
  text += "(";
  appendWideExpr(text, leaves / 2, next);
  // The left half has already advanced `next`, so operators vary with position. Four leaves give
  // ((in_0 ^ in_1) & (in_2 | in_3)).
  text += ops[next % 5];
  // Subtracting instead of halving again keeps the leaf count exact when `leaves` is odd: 5 splits
  // into 2 and 3.
  appendWideExpr(text, leaves - leaves / 2, next);
  text += ")";
}

void appendWide(std::string &text, int leaves) {
  text += "module wide (";
  // The eight inputs must match the remainder in appendWideExpr and the connections that
  // makeDesign writes for `u_wide`.
  for (int i = 0; i < 8; i++)
    text += "input logic [1023:0] in_" + std::to_string(i) + ", ";
  text += "output logic [1023:0] y);\n  assign y = ";
  int next = 0;
  appendWideExpr(text, leaves, next);
  text += ";\nendmodule\n";
}

std::string makeDesign(const Shape &shape) {
  std::string text;
  for (int kind = 0; kind < leafKinds; kind++)
    appendLeaf(text, kind);
  appendCluster(text);
  appendDeep(text);
  appendWide(text, shape.wideLeaves());
  int clusters = shape.clusters();
  // The clusters form a chain like the leaves inside them: cluster c reads chain[c] and drives
  // chain[c + 1], hence the extra element.
  text += "module top (input logic clk, rst_n, input logic [15:0] din,\n"
          "    output logic [15:0] dout);\n"
          "  logic [15:0] chain [" +
          std::to_string(clusters + 1) +
          "];\n"
          "  assign chain[0] = din;\n"
          "  for (genvar c = 0; c < " +
          std::to_string(clusters) +
          "; c++) begin : clusters\n"
          "    cluster #(.K(c)) u (.clk, .rst_n, .din(chain[c]), "
          ".dout(chain[c + 1]));\n"
          "  end\n";
  int flat = shape.flatInstances();
  // The flat list continues from the end of the cluster chain. These leaves are written out one by
  // one, so here the source text grows with the scale, not just the elaborated design.
  text += "  logic [15:0] flat [" + std::to_string(flat + 1) +
          "];\n"
          "  assign flat[0] = chain[" +
          std::to_string(clusters) + "];\n";
  for (int i = 0; i < flat; i++) {
    std::string id = std::to_string(i);
    text += "  leaf_" + std::to_string(i % leafKinds) + " u_flat_" + id +
            " (.clk, .rst_n, .a(flat[" + id + "]), .b(din), .y(flat[" +
            std::to_string(i + 1) + "]));\n";
  }
  text += "  logic [31:0] deep_out [" + std::to_string(shape.deepInstances()) +
          "];\n";
  for (int i = 0; i < shape.deepInstances(); i++) {
    std::string id = std::to_string(i);
    // The concatenation joins 16 bits of din with a 16-bit index to fill the 32-bit port.
    text += "  deep #(.P(9)) u_deep_" + id + " (.din({din, 16'(" + id +
            ")}), .dout(deep_out[" + id + "]));\n";
  }
  text += "  logic [1023:0] wide_y;\n"
          "  wide u_wide (";
  // Sixty-four copies of a 16-bit element fill the 1024-bit port. The remainder keeps the index
  // inside `flat`.
  for (int i = 0; i < 8; i++)
    text += ".in_" + std::to_string(i) + "({64{flat[" +
            std::to_string(i % (flat + 1)) + "]}}), ";
  text += ".y(wide_y));\n"
          "  assign dout = flat[" +
          std::to_string(flat) +
          "] ^ deep_out[0][15:0] ^ wide_y[15:0];\n"
          "endmodule\n";
  return text;
}

/// Counts the elaborated instances and expressions, touching every node as
/// an analysis would.
struct Counter
    : ASTVisitor<Counter, VisitFlags::Statements | VisitFlags::Expressions> {
  size_t instances = 0;
  size_t expressions = 0;
  /// The branches that a generate condition did not take are elaborated
  /// for their checks only; their instances do not count.
  void handle(const GenerateBlockSymbol &block) {
    // Skipping visitDefault prunes the whole block, so nothing below it reaches the other
    // handlers. In a cluster this drops seven of the eight case branches of each stage.
    if (!block.isUninstantiated)
      visitDefault(block);
  }
  void handle(const InstanceSymbol &instance) {
    ++instances;
    // A handler replaces the default walk, so it has to continue it itself; without this call the
    // count would stop at `top`.
    visitDefault(instance);
  }
  template <typename T>
  requires std::is_base_of_v<Expression, T>
  void handle(const T &expr) {
    // Operands are reached through visitDefault and counted as well, so a nested expression adds
    // one for each of its nodes.
    ++expressions;
    visitDefault(expr);
  }
};

/// Bytes the C heap has handed out and not taken back, where the C library
/// tells; zero elsewhere.
size_t heapInUse() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
  struct mallinfo2 info = mallinfo2();
  // glibc reports blocks it maps directly, as it does for large requests, in hblkhd and not in
  // uordblks, so both are needed.
  return info.uordblks + info.hblkhd;
#else
  return 0;
#endif
}

struct Measure {
  // Larger than any real run, so the first measurement replaces it.
  double seconds = 1e9;
  double heapMB = 0;
  double arenaMB = 0;
  size_t instances = 0;
  size_t expressions = 0;
  size_t diagnostics = 0;
};

Measure elaborate(const std::string &text, int repeat) {
  Measure best;
  for (int i = 0; i < repeat; i++) {
    // Parsing happens before the clock starts and before the heap is read, so neither figure
    // includes it. A fresh tree and compilation in each round keep results cached by an earlier
    // round from shortening a later one.
    auto tree = syntax::SyntaxTree::fromText(text);
    size_t heapBefore = heapInUse();
    auto start = std::chrono::steady_clock::now();
    CompilationOptions options;
    options.topModules.push_back("top");
    Compilation compilation{Bag(options)};
    compilation.addSyntaxTree(tree);
    // slang elaborates lazily; asking for all diagnostics forces the whole design to be elaborated
    // and checked. Warnings count here too.
    best.diagnostics = compilation.getAllDiagnostics().size();
    Counter counter;
    compilation.getRoot().visit(counter);
    std::chrono::duration<double> elapsed =
        std::chrono::steady_clock::now() - start;
    // Only the time is the best of the rounds. The other fields are overwritten and describe the
    // last round, which does the same work on the same text.
    best.seconds = std::min(best.seconds, elapsed.count());
    // Read while `compilation` is still alive; after its destructor the difference would no longer
    // show what it holds.
    best.heapMB = double(heapInUse() - heapBefore) / (1024.0 * 1024.0);
    best.arenaMB =
        double(compilation.getAllocator().getTotalMemory()) / (1024.0 * 1024.0);
    best.instances = counter.instances;
    best.expressions = counter.expressions;
  }
  return best;
}

} // namespace

bool runElabBench(int maxScale, int repeat) {
  llvm::outs() << llvm::format("%-13s %6s %9s %10s %8s %9s %9s   %s\n",
                               "elaboration", "scale", "instances", "exprs",
                               "seconds", "heap MB", "arena MB",
                               "growth: instances / time / heap");
  Measure previous;
  size_t previousInstances = 0;
  bool clean = true;
  // A `maxScale` of 8 runs 1, 2, 4 and 8; a value between powers of two, such as 6, stops at 4.
  for (int scale = 1; scale <= maxScale; scale *= 2) {
    Shape shape{scale};
    Measure m = elaborate(makeDesign(shape), repeat);
    llvm::outs() << llvm::format("%-13s %6d %9zu %10zu %8.3f %9.1f %9.1f", "",
                                 scale, m.instances, m.expressions, m.seconds,
                                 m.heapMB, m.arenaMB);
    // Zero marks the first row, which has nothing to be compared with.
    if (previousInstances)
      llvm::outs() << llvm::format(
          "   x%.2f / x%.2f / x%.2f",
          double(m.instances) / double(previousInstances),
          m.seconds / previous.seconds,
          previous.heapMB > 0 ? m.heapMB / previous.heapMB : 0.0);
    llvm::outs() << "\n";
    if (m.diagnostics) {
      llvm::errs() << m.diagnostics << " diagnostics in the structural design"
                   << " of scale " << scale << "\n";
      // Remembered rather than returned at once, so the larger scales still get their rows.
      clean = false;
    }
    previous = m;
    previousInstances = m.instances;
  }
  return clean;
}

} // namespace frontend_bench
