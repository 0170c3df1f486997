//===- ParserFuzzer.cpp - Parse arbitrary bytes ---------------------------===//
//
// Preprocesses and parses the input as one compilation unit, walks the tree
// and prints it. Any crash, hang or sanitizer report is a bug: bad input
// must only ever give diagnostics. The first byte picks a small nesting
// limit now and then so that the limit's path is reached too.
//
//===----------------------------------------------------------------------===//

#include "slang/parsing/Parser.h"
#include "slang/syntax/SyntaxPrinter.h"
#include "slang/syntax/SyntaxTree.h"
#include "slang/syntax/SyntaxVisitor.h"
#include "slang/text/SourceManager.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace slang;
using namespace slang::syntax;

namespace {

/// Touches every node and token so that broken links show up under the
/// sanitizers.
struct Walker : SyntaxVisitor<Walker> {
  size_t nodes = 0;
  size_t bytes = 0;
  template <typename T> void handle(const T &node) {
    ++nodes;
    if (node.parent == nullptr && nodes > 1)
      __builtin_trap();
    bytes += node.sourceRange().start().offset() & 1;
    visitDefault(node);
  }
  void visitToken(Token token) { bytes += token.rawText().size(); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string_view text(reinterpret_cast<const char *>(data), size);
  Bag options;
  if (size > 0 && data[0] == '!')
    options.set(parsing::ParserOptions{/*maxRecursionDepth=*/16});
  SourceManager sourceManager;
  auto tree = SyntaxTree::fromText(text, sourceManager, "fuzz.sv", options);
  Walker walker;
  tree->root().visit(walker);
  std::string printed = SyntaxPrinter::printFile(*tree);
  (void)printed;
  return 0;
}
