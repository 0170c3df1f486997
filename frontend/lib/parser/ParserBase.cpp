//===- ParserBase.cpp - Token window and recovery for the parser ----------===//

#include "slang/parsing/ParserBase.h"

namespace slang::parsing {

// Holds a window of tokens drawn from the preprocessor on demand and builds lookahead,
// consumption, error recovery and a nesting limit on it. The current token is window[head];
// entries before head are spent. Tokens skipped during recovery are kept and attached as trivia to
// the next consumed token. An error reported through addDiag sets recovering, which mutes further
// reports until consume takes a token that ends an item.
ParserBase::ParserBase(Preprocessor &preprocessor, BumpAllocator &alloc,
                       uint32_t maxDepth)
    : alloc(alloc), preprocessor(preprocessor), maxDepth(maxDepth) {}

Token ParserBase::peekSlow(size_t offset) {
  while (window.size() <= head + offset) {
    // The end-of-file token repeats so that lookahead past it is harmless.
    if (!window.empty() && window.back().kind == TokenKind::EndOfFile)
      window.push_back(window.back());
    else
      window.push_back(preprocessor.next());
  }
  return window[head + offset];
}

void ParserBase::popFront() {
  // Spent tokens stay in place until the window runs empty, which avoids shifting the rest on each
  // step. Clearing the window and resetting head must go together, as head indexes into it.
  if (++head == window.size()) {
    window.clear();
    head = 0;
  }
}

Token ParserBase::consume() {
  Token token = peek();
  // End of file is returned but not removed, so consume() can be called at the end any number of
  // times.
  if (token.kind != TokenKind::EndOfFile)
    popFront();
  if (!skipped.empty()) {
    llvm::SmallVector<Trivia, 8> trivia;
    // Skipped tokens go ahead of the token's own trivia, which keeps the source order.
    trivia.push_back(Trivia(TriviaKind::SkippedTokens, copy(skipped)));
    trivia.append(token.trivia().begin(), token.trivia().end());
    token = token.withTrivia(alloc, copy(trivia));
    skipped.clear();
  }
  lastConsumed = token;
  // After an error the parser stays quiet until it reaches the end of the
  // statement or item that held it: one mistake, one diagnostic.
  if (recovering && endsItem(token.kind))
    recovering = false;
  ++tokensTaken;
  return token;
}

void ParserBase::skipBrokenItem() {
  // The first token is skipped whatever it is, so a call makes progress even on a keyword. After
  // that a semicolon is skipped with the item, while a keyword or closing token is left for the
  // caller.
  skipToken();
  while (!peek(TokenKind::EndOfFile)) {
    TokenKind kind = peek().kind;
    if (kind == TokenKind::Semicolon) {
      skipToken();
      return;
    }
    if (isKeyword(kind) || endsItem(kind))
      return;
    skipToken();
  }
}

void ParserBase::skipToken() {
  Token token = peek();
  if (token.kind == TokenKind::EndOfFile)
    return;
  popFront();
  skipped.push_back(token);
  ++tokensTaken;
}

// Makes a star available at the offset, splitting `*)` into two tokens if need be. For a plain
// star it returns true and changes nothing, so true does not promise a parenthesis after it.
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
  // The peek above has filled the window up to this index. The star replaces the joined token and
  // keeps its trivia; the parenthesis goes in right behind, one character further on.
  window[head + offset] = star;
  window.insert(window.begin() + ptrdiff_t(head + offset + 1), close);
  return true;
}

bool ParserBase::endsItem(TokenKind kind) {
  switch (kind) {
  case TokenKind::Semicolon:
  case TokenKind::CloseBrace:
  case TokenKind::EndKeyword:
  case TokenKind::EndCaseKeyword:
  case TokenKind::JoinKeyword:
  case TokenKind::JoinAnyKeyword:
  case TokenKind::JoinNoneKeyword:
    return true;
  default:
    return isClosingKeyword(kind);
  }
}

bool ParserBase::isClosingKeyword(TokenKind kind) {
  switch (kind) {
  case TokenKind::EndModuleKeyword:
  case TokenKind::EndInterfaceKeyword:
  case TokenKind::EndProgramKeyword:
  case TokenKind::EndPackageKeyword:
  case TokenKind::EndClassKeyword:
  case TokenKind::EndFunctionKeyword:
  case TokenKind::EndTaskKeyword:
  case TokenKind::EndGenerateKeyword:
  case TokenKind::EndPrimitiveKeyword:
  case TokenKind::EndConfigKeyword:
  case TokenKind::EndCheckerKeyword:
  case TokenKind::EndGroupKeyword:
  case TokenKind::EndClockingKeyword:
  case TokenKind::EndSpecifyKeyword:
  case TokenKind::EndPropertyKeyword:
  case TokenKind::EndSequenceKeyword:
    return true;
  default:
    return false;
  }
}

Token ParserBase::consumeIf(TokenKind kind) {
  if (peek(kind))
    return consume();
  return Token();
}

Token ParserBase::missingToken(TokenKind kind) {
  return Token::createMissing(alloc, kind, locationAfterPrevious());
}

// On a mismatch nothing is consumed: the result is a missing token of the wanted kind, so callers
// can build their node regardless.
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
  // Points just behind the last real token, so a forgotten semicolon is reported at the end of its
  // own line rather than at the start of the next statement.
  if (lastConsumed && !lastConsumed.isMissing())
    return lastConsumed.range().end();
  return peek().location();
}

Diagnostic *ParserBase::addDiag(DiagCode code, SourceLocation location) {
  // After the nesting limit the rest of the input is stepped over, and what
  // is missing from then on is no fault of its own.
  if (recovering || depthReported)
    return nullptr;
  recovering = true;
  return &diagnostics.add(code, location);
}

std::optional<DirectiveTimeScale> ParserBase::currentTimeScale() const {
  return preprocessor.getTimeScale();
}

TokenKind ParserBase::currentDefaultNetType() const {
  return preprocessor.getDefaultNetType();
}

void ParserBase::stopTooDeep() {
  if (!depthReported) {
    depthReported = true;
    // Added directly because addDiag would drop it: depthReported has just been set, and
    // recovering may be set too.
    diagnostics.add(diag::MaxNestingDepthExceeded, peek().location());
  }
  skipUntil([](Token) { return false; });
}

ParserBase::DepthGuard::DepthGuard(ParserBase &parser) : parser(parser) {
  exceeded = ++parser.depth > parser.maxDepth;
  if (exceeded)
    parser.stopTooDeep();
}

bool ParserBase::ChainGuard::deepen() {
  // Counts the levels this guard has added to the shared depth, including the one that went over
  // the limit.
  ++levels;
  if (++parser.depth <= parser.maxDepth)
    return true;
  parser.stopTooDeep();
  return false;
}

} // namespace slang::parsing
