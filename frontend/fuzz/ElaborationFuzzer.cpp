//===- ElaborationFuzzer.cpp - Elaborate arbitrary designs ----------------===//
//
// Parses the input as a whole design, elaborates every top-level instance
// with all diagnostics forced, and walks the result with its types and
// constant values. Meant to start from a corpus of valid designs, whose
// mutations reach the elaboration rules far more often than random bytes.
// Any crash, hang or sanitizer report is a bug: bad input must only ever
// give diagnostics.
//
//===----------------------------------------------------------------------===//

#include "slang/ast/ASTVisitor.h"
#include "slang/ast/Compilation.h"
#include "slang/syntax/SyntaxTree.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace slang;
using namespace slang::ast;

namespace {

/// Touches every elaborated node, the type of every value and expression
/// and the value of every parameter.
struct Walker
    : ASTVisitor<Walker, VisitFlags::Statements | VisitFlags::Expressions |
                             VisitFlags::BadExpressions> {
  size_t nodes = 0;
  template <typename T> void handle(const T &node) {
    ++nodes;
    if constexpr (std::is_base_of_v<Expression, T>)
      nodes += node.type->getBitWidth() & 1;
    if constexpr (std::is_base_of_v<ValueSymbol, T>)
      nodes += node.getType().toString().size() & 1;
    if constexpr (std::is_same_v<ParameterSymbol, T>)
      nodes += node.getValue().toString().size() & 1;
    visitDefault(node);
  }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string_view text(reinterpret_cast<const char *>(data), size);
  CompilationOptions options;
  // Small limits keep each run short while still reaching the limits'
  // paths: a mutated loop bound easily asks for millions of blocks, and a
  // module that instantiates itself n times in a loop has n^depth
  // instances below the depth limit.
  options.maxInstanceDepth = 4;
  options.maxGenerateSteps = 4096;
  options.maxInstanceArray = 256;
  options.maxConstexprDepth = 32;
  options.maxConstexprSteps = 10000;
  Compilation compilation{Bag(options)};
  compilation.addSyntaxTree(syntax::SyntaxTree::fromText(text));
  compilation.getAllDiagnostics();
  Walker walker;
  compilation.getRoot().visit(walker);
  return 0;
}
