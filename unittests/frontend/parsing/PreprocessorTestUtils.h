#pragma once

#include "slang/parsing/Preprocessor.h"
#include "slang/syntax/SyntaxPrinter.h"
#include "slang/text/SourceManager.h"
#include "slang/util/BumpAllocator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace preprocessor_test {

using namespace slang;
using namespace slang::parsing;

class PreprocessorFixture : public ::testing::Test {
protected:
  /// Preprocesses `text` and returns the printed tokens; comments are kept,
  /// directives and skipped text are not.
  std::string preprocess(std::string_view text,
                         PreprocessorOptions options = {}) {
    tokens.clear();
    diagnostics.clear();
    Bag bag;
    bag.set(options);
    pp = std::make_unique<Preprocessor>(sm, alloc, diagnostics, bag);
    pp->pushSource(text, "source.sv");
    return printAll();
  }

  std::string printAll() {
    syntax::SyntaxPrinter printer;
    for (int guard = 0; guard < 1000000; guard++) {
      Token token = pp->next();
      printer.print(token);
      if (token.kind == TokenKind::EndOfFile)
        break;
      tokens.push_back(token);
    }
    return printer.str();
  }

  std::vector<DiagCode> codes() const {
    std::vector<DiagCode> result;
    for (const Diagnostic &diagnostic : diagnostics)
      result.push_back(diagnostic.code);
    return result;
  }

  std::string describeDiagnostics() const {
    std::string result;
    for (const Diagnostic &diagnostic : diagnostics)
      result += std::string(toString(diagnostic.code)) + " ";
    return result;
  }

  SourceManager sm;
  BumpAllocator alloc;
  Diagnostics diagnostics;
  std::unique_ptr<Preprocessor> pp;
  std::vector<Token> tokens;
};

/// Collapses runs of whitespace to one space and trims the ends, so that
/// expected outputs need not spell out the exact spacing.
inline std::string squash(std::string_view text) {
  std::string result;
  bool space = false;
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
      space = !result.empty();
      continue;
    }
    if (space)
      result += ' ';
    space = false;
    result += c;
  }
  return result;
}

} // namespace preprocessor_test
