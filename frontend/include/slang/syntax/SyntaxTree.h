//===- SyntaxTree.h - A parsed compilation unit ---------------*- C++ -*-===//
//
// A syntax tree is the result of preprocessing and parsing one compilation
// unit: a file, a text, or several buffers read one after the other with one
// macro state. The tree owns the allocator its nodes and tokens live in and
// the diagnostics of preprocessing and parsing.
//
//===----------------------------------------------------------------------===//

#pragma once

#include "slang/diagnostics/Diagnostics.h"
#include "slang/parsing/Preprocessor.h"
#include "slang/syntax/AllSyntax.h"
#include "slang/util/Bag.h"
#include "slang/util/BumpAllocator.h"

#include "llvm/ADT/DenseMap.h"
#include "llvm/Support/ErrorOr.h"

#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

namespace slang {
class SourceManager;
struct SourceBuffer;
} // namespace slang

namespace slang::syntax {

class SyntaxTree {
public:
  /// Reads and parses a file; fails only when the file cannot be read.
  static llvm::ErrorOr<std::shared_ptr<SyntaxTree>>
  fromFile(const std::filesystem::path &path, SourceManager &sourceManager,
           const Bag &options = {});

  /// Parses text held by the caller's source manager under `name`.
  static std::shared_ptr<SyntaxTree> fromText(std::string_view text,
                                              SourceManager &sourceManager,
                                              std::string_view name = "source",
                                              const Bag &options = {});

  /// Parses text with a source manager of the tree's own.
  static std::shared_ptr<SyntaxTree> fromText(std::string_view text,
                                              std::string_view name = "source",
                                              const Bag &options = {});

  /// Parses the buffers as one compilation unit, first to last.
  static std::shared_ptr<SyntaxTree>
  fromBuffers(std::span<const SourceBuffer> buffers,
              SourceManager &sourceManager, const Bag &options = {});

  const SyntaxNode &root() const { return *rootNode; }
  SyntaxNode &root() { return *rootNode; }
  Diagnostics &diagnostics() { return diags; }
  const Diagnostics &diagnostics() const { return diags; }
  SourceManager &sourceManager() const { return *sourceMan; }
  BumpAllocator &allocator() { return alloc; }
  const Bag &options() const { return optionBag; }
  /// The `timescale in effect where a design element at the top of the
  /// unit begins; nothing when no directive came before it.
  std::optional<parsing::DirectiveTimeScale>
  getDirectiveTimeScale(const SyntaxNode &element) const {
    auto it = directiveTimeScales.find(&element);
    if (it == directiveTimeScales.end())
      return std::nullopt;
    return it->second;
  }

  /// The net type of implicit nets in a design element at the top of the
  /// unit: `wire` unless `default_nettype said otherwise; `Unknown` for
  /// `none`.
  parsing::TokenKind getDefaultNetType(const SyntaxNode &element) const {
    auto it = directiveNetTypes.find(&element);
    return it == directiveNetTypes.end() ? parsing::TokenKind::WireKeyword
                                         : it->second;
  }

  SyntaxTree(const SyntaxTree &) = delete;
  SyntaxTree &operator=(const SyntaxTree &) = delete;
  ~SyntaxTree();

private:
  SyntaxTree(SourceManager &sourceManager, const Bag &options);
  static std::shared_ptr<SyntaxTree>
  parse(std::shared_ptr<SyntaxTree> tree,
        std::span<const SourceBuffer> buffers);

  std::unique_ptr<SourceManager> ownedSourceManager;
  SourceManager *sourceMan;
  BumpAllocator alloc;
  Diagnostics diags;
  Bag optionBag;
  SyntaxNode *rootNode = nullptr;
  llvm::DenseMap<const SyntaxNode *, parsing::DirectiveTimeScale>
      directiveTimeScales;
  llvm::DenseMap<const SyntaxNode *, parsing::TokenKind> directiveNetTypes;
};

} // namespace slang::syntax
