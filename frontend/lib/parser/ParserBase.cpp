//===- ParserBase.cpp - Token window and recovery for the parser ----------===//

#include "slang/parsing/ParserBase.h"

namespace slang::parsing {

ParserBase::ParserBase(Preprocessor &preprocessor, BumpAllocator &alloc,
                       uint32_t maxDepth)
    : alloc(alloc), preprocessor(preprocessor), maxDepth(maxDepth) {}

void ParserBase::fill(size_t count) {
  while (window.size() < count) {
    // The end-of-file token repeats so that lookahead past it is harmless.
    if (!window.empty() && window.back().kind == TokenKind::EndOfFile) {
      window.push_back(window.back());
      continue;
    }
    window.push_back(preprocessor.next());
  }
}

Token ParserBase::peek(size_t offset) {
  fill(offset + 1);
  return window[offset];
}

Token ParserBase::consume() {
  Token token = peek();
  if (token.kind != TokenKind::EndOfFile)
    window.pop_front();
  if (!skipped.empty()) {
    llvm::SmallVector<Trivia, 8> trivia;
    trivia.push_back(Trivia(TriviaKind::SkippedTokens, copy(skipped)));
    trivia.append(token.trivia().begin(), token.trivia().end());
    token = token.withTrivia(alloc, copy(trivia));
    skipped.clear();
  }
  lastConsumed = token;
  recovering = false;
  ++tokensTaken;
  return token;
}

void ParserBase::skipToken() {
  Token token = peek();
  if (token.kind == TokenKind::EndOfFile)
    return;
  window.pop_front();
  skipped.push_back(token);
  ++tokensTaken;
}

bool ParserBase::splitStarCloseParen(size_t offset) {
  Token token = peek(offset);
  if (token.kind == TokenKind::Star)
    return true;
  if (token.kind != TokenKind::StarCloseParenthesis)
    return false;
  std::string_view raw = token.rawText();
  Token star(alloc, TokenKind::Star, token.trivia(), raw.substr(0, 1),
             token.location());
  Token close(alloc, TokenKind::CloseParenthesis, {}, raw.substr(1),
              token.location() + 1);
  window[offset] = star;
  window.insert(window.begin() + offset + 1, close);
  return true;
}

Token ParserBase::consumeIf(TokenKind kind) {
  if (peek(kind))
    return consume();
  return Token();
}

Token ParserBase::missingToken(TokenKind kind) {
  return Token::createMissing(alloc, kind, locationAfterPrevious());
}

Token ParserBase::expect(TokenKind kind) {
  if (peek(kind))
    return consume();
  SourceLocation location = locationAfterPrevious();
  if (kind == TokenKind::Identifier) {
    addDiag(diag::ExpectedIdentifier, location);
  } else if (Diagnostic *diag = addDiag(diag::ExpectedToken, location)) {
    std::string_view text = getTokenKindText(kind);
    *diag << (text.empty() ? toString(kind) : text);
  }
  return missingToken(kind);
}

SourceLocation ParserBase::locationAfterPrevious() {
  if (lastConsumed && !lastConsumed.isMissing())
    return lastConsumed.range().end();
  return peek().location();
}

Diagnostic *ParserBase::addDiag(DiagCode code, SourceLocation location) {
  if (recovering)
    return nullptr;
  recovering = true;
  return &diagnostics.add(code, location);
}

ParserBase::DepthGuard::DepthGuard(ParserBase &parser) : parser(parser) {
  exceeded = ++parser.depth > parser.maxDepth;
  if (!exceeded)
    return;
  if (!parser.depthReported) {
    parser.depthReported = true;
    parser.diagnostics.add(diag::MaxNestingDepthExceeded,
                           parser.peek().location());
  }
  parser.skipUntil([](Token) { return false; });
}

} // namespace slang::parsing
