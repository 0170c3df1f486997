//===- SyntaxTree.cpp - Preprocess and parse one compilation unit ---------===//

#include "slang/syntax/SyntaxTree.h"
#include "slang/parsing/Parser.h"
#include "slang/parsing/Preprocessor.h"
#include "slang/text/SourceManager.h"

namespace slang::syntax {

// Builds a syntax tree in three steps: a factory creates an empty tree, obtains the source buffers
// and hands both to parse, which fills the tree in and returns it. Preprocessor and parser are
// locals of parse that work on the tree's own allocator. The tree stores only a pointer to its
// source manager, so a manager passed in by the caller stays the caller's to keep alive.
SyntaxTree::SyntaxTree(SourceManager &sourceManager, const Bag &options)
    : sourceMan(&sourceManager), optionBag(options) {}

SyntaxTree::~SyntaxTree() = default;

std::shared_ptr<SyntaxTree>
SyntaxTree::parse(std::shared_ptr<SyntaxTree> tree,
                  std::span<const SourceBuffer> buffers) {
  parsing::Preprocessor preprocessor(*tree->sourceMan, tree->alloc, tree->diags,
                                     tree->optionBag);
  // The preprocessor reads the source pushed last first.
  for (size_t i = buffers.size(); i > 0; --i)
    preprocessor.pushSource(buffers[i - 1]);
  // Tokens flow from the preprocessor to the parser on demand, so all sources must be pushed
  // before parsing starts.
  parsing::Parser parser(
      preprocessor, tree->alloc,
      tree->optionBag.getOrDefault<parsing::ParserOptions>());
  // Only the address of the root is kept, and the parser dies on return, so the node has to live
  // in the tree's allocator.
  tree->rootNode = &parser.parseCompilationUnit();
  tree->directiveTimeScales = std::move(parser.getDirectiveTimeScales());
  tree->directiveNetTypes = std::move(parser.getDirectiveNetTypes());
  // Preprocessor diagnostics went straight into this list, so the parser's follow them instead of
  // being merged by position.
  tree->diags.append(parser.getDiagnostics());
  return tree;
}

llvm::ErrorOr<std::shared_ptr<SyntaxTree>>
SyntaxTree::fromFile(const std::filesystem::path &path,
                     SourceManager &sourceManager, const Bag &options) {
  auto buffer = sourceManager.readSource(path);
  // A failed read returns its error before a tree is created.
  if (!buffer)
    return buffer.getError();
  std::shared_ptr<SyntaxTree> tree(new SyntaxTree(sourceManager, options));
  SourceBuffer buffers[] = {*buffer};
  return parse(std::move(tree), buffers);
}

std::shared_ptr<SyntaxTree> SyntaxTree::fromText(std::string_view text,
                                                 SourceManager &sourceManager,
                                                 std::string_view name,
                                                 const Bag &options) {
  std::shared_ptr<SyntaxTree> tree(new SyntaxTree(sourceManager, options));
  SourceBuffer buffers[] = {sourceManager.assignText(name, text)};
  return parse(std::move(tree), buffers);
}

std::shared_ptr<SyntaxTree> SyntaxTree::fromText(std::string_view text,
                                                 std::string_view name,
                                                 const Bag &options) {
  auto sourceManager = std::make_unique<SourceManager>();
  SourceManager &ref = *sourceManager;
  std::shared_ptr<SyntaxTree> tree(new SyntaxTree(ref, options));
  // Moving the unique_ptr leaves the manager at the same address, so `ref` and the tree's pointer
  // stay valid while the tree owns it.
  tree->ownedSourceManager = std::move(sourceManager);
  SourceBuffer buffers[] = {ref.assignText(name, text)};
  return parse(std::move(tree), buffers);
}

std::shared_ptr<SyntaxTree>
SyntaxTree::fromBuffers(std::span<const SourceBuffer> buffers,
                        SourceManager &sourceManager, const Bag &options) {
  std::shared_ptr<SyntaxTree> tree(new SyntaxTree(sourceManager, options));
  return parse(std::move(tree), buffers);
}

} // namespace slang::syntax
