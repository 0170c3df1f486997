//===- ProceduralFuzzer.cpp - Bind arbitrary procedural code --------------===//
//
// Places the input inside a module that declares a few variables of common
// types, elaborates it with every procedure and subroutine bound, folds the
// parameters and walks the whole design. Any crash, hang or sanitizer
// report is a bug: bad input must only ever give diagnostics.
//
//===----------------------------------------------------------------------===//

#include "slang/ast/ASTVisitor.h"
#include "slang/ast/Compilation.h"
#include "slang/syntax/SyntaxTree.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace slang;
using namespace slang::ast;

namespace {

/// Touches every bound node and its type.
struct Walker
    : ASTVisitor<Walker, VisitFlags::Statements | VisitFlags::Expressions |
                             VisitFlags::BadExpressions> {
  size_t nodes = 0;
  template <typename T> void handle(const T &node) {
    ++nodes;
    if constexpr (std::is_base_of_v<Expression, T>)
      nodes += node.type->getBitWidth() & 1;
    visitDefault(node);
  }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string text = "module m;\n"
                     "logic clk, rst; logic [7:0] v; int a, b; real r;\n"
                     "string s; event e; int q[$]; int arr[4];\n";
  text.append(reinterpret_cast<const char *>(data), size);
  text += "\nendmodule\n";

  CompilationOptions options;
  // Small limits keep each run short while still reaching the limits'
  // paths.
  options.maxConstexprSteps = 10000;
  options.maxConstexprDepth = 32;
  Compilation compilation{Bag(options)};
  compilation.addSyntaxTree(syntax::SyntaxTree::fromText(text));
  compilation.getAllDiagnostics();
  Walker walker;
  compilation.getRoot().visit(walker);
  return 0;
}
