//===- SyntaxPrinter.h - Turns tokens back into text ------------*- C++ -*-===//
//
// Prints tokens with their trivia. Printing every token the lexer produced
// for a buffer gives back the buffer byte for byte. Preprocessed tokens carry
// directives, untaken branches and skipped tokens as trivia too; by default
// those are left out, so that the output shows what the preprocessor kept,
// and with every setting on the preprocessed tokens of a source without
// macro usages print back to the source.
//
//===----------------------------------------------------------------------===//

#pragma once

#include "slang/parsing/Token.h"

#include <string>
#include <string_view>

namespace slang {
class SourceManager;
} // namespace slang

namespace slang::syntax {

class SyntaxNode;
class SyntaxTree;

class SyntaxPrinter {
public:
  SyntaxPrinter() = default;

  SyntaxPrinter &print(parsing::Token token);
  SyntaxPrinter &print(const parsing::Trivia &trivia);
  SyntaxPrinter &append(std::string_view text);
  /// Prints every token under the node, in source order.
  SyntaxPrinter &print(const SyntaxNode &node);
  SyntaxPrinter &print(const SyntaxTree &tree);

  /// The whole text of a tree with every kind of trivia: for a tree parsed
  /// from sources without macro usages, the sources byte for byte.
  static std::string printFile(const SyntaxTree &tree);

  /// Print trivia at all; without it only token text is printed.
  SyntaxPrinter &setIncludeTrivia(bool include) {
    includeTrivia = include;
    return *this;
  }
  /// Print line and block comments.
  SyntaxPrinter &setIncludeComments(bool include) {
    includeComments = include;
    return *this;
  }
  /// Print directives (with their arguments) and the text of untaken
  /// branches.
  SyntaxPrinter &setIncludeDirectives(bool include) {
    includeDirectives = include;
    return *this;
  }
  /// Print tokens that the preprocessor or parser passed over.
  SyntaxPrinter &setIncludeSkipped(bool include) {
    includeSkipped = include;
    return *this;
  }
  /// Print missing tokens as their fixed text.
  SyntaxPrinter &setIncludeMissing(bool include) {
    includeMissing = include;
    return *this;
  }
  /// Collapse runs of blank lines into one.
  SyntaxPrinter &setSquashNewlines(bool squash) {
    squashNewlines = squash;
    return *this;
  }

  const std::string &str() const { return buffer; }

private:
  void appendLineBreak(std::string_view text);

  std::string buffer;
  bool includeTrivia = true;
  bool includeComments = true;
  bool includeDirectives = false;
  bool includeSkipped = false;
  bool includeMissing = false;
  bool squashNewlines = false;
};

} // namespace slang::syntax
