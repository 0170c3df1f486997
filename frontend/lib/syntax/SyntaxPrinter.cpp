//===- SyntaxPrinter.cpp - Turns tokens back into text --------------------===//

#include "slang/syntax/SyntaxPrinter.h"

namespace slang::syntax {

using parsing::Token;
using parsing::Trivia;
using parsing::TriviaKind;

SyntaxPrinter &SyntaxPrinter::append(std::string_view text) {
  buffer.append(text);
  return *this;
}

void SyntaxPrinter::appendLineBreak(std::string_view text) {
  if (squashNewlines) {
    // Allow at most one empty line: two line breaks in a row, ignoring
    // horizontal whitespace between them.
    size_t breaks = 0;
    for (size_t i = buffer.size(); i > 0; i--) {
      char c = buffer[i - 1];
      if (c == '\n')
        breaks++;
      else if (c != ' ' && c != '\t' && c != '\r')
        break;
      if (breaks >= 2)
        return;
    }
  }
  buffer.append(text);
}

SyntaxPrinter &SyntaxPrinter::print(const Trivia &trivia) {
  switch (trivia.kind) {
  case TriviaKind::Whitespace:
  case TriviaKind::LineContinuation:
  case TriviaKind::Unknown:
    buffer.append(trivia.getRawText());
    break;
  case TriviaKind::EndOfLine:
    appendLineBreak(trivia.getRawText());
    break;
  case TriviaKind::LineComment:
  case TriviaKind::BlockComment:
    if (includeComments)
      buffer.append(trivia.getRawText());
    break;
  case TriviaKind::DisabledText:
    if (includeDirectives)
      buffer.append(trivia.getRawText());
    break;
  case TriviaKind::Directive:
    if (includeDirectives)
      for (Token token : trivia.getTokens())
        print(token);
    break;
  case TriviaKind::SkippedTokens:
    if (includeSkipped)
      for (Token token : trivia.getTokens())
        print(token);
    break;
  case TriviaKind::SkippedSyntax:
    // Skipped syntax nodes are printed by the syntax tree printer, which
    // knows their children; token trivia alone cannot reach them.
    break;
  }
  return *this;
}

SyntaxPrinter &SyntaxPrinter::print(Token token) {
  if (includeTrivia)
    for (const Trivia &trivia : token.trivia())
      print(trivia);
  if (token.isMissing()) {
    if (includeMissing)
      buffer.append(parsing::getTokenKindText(token.kind));
    return *this;
  }
  buffer.append(token.rawText());
  return *this;
}

} // namespace slang::syntax
