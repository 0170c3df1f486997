//===- PreprocessorInternal.h - Preprocessor helpers ----------*- C++ -*-===//

#pragma once

#include "slang/parsing/Preprocessor.h"

namespace slang::parsing {

/// Words that can name a macro: identifiers and keywords.
inline bool isIdentifierLike(const Token &token) {
  return token.kind == TokenKind::Identifier || isKeyword(token.kind);
}

struct Preprocessor::Source {
  std::unique_ptr<Lexer> lexer;
  SourceBuffer buffer;
  bool isInclude = false;
  /// The number of open conditional branches when this source started;
  /// branches above it that are still open at its end are unterminated.
  size_t branchDepth = 0;
};

} // namespace slang::parsing
