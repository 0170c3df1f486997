//===- ParserBase.h - Token window and recovery for the parser --*- C++ -*-===//
//
// The parser reads tokens through a window over the preprocessor's output so
// that it can look any distance ahead. This class also owns the helpers every
// part of the parser shares: expecting a token (and recording it as missing
// when it is not there), reporting one diagnostic per mistake, stepping over
// tokens that cannot start anything, and the nesting guard.
//
//===----------------------------------------------------------------------===//

#pragma once

#include "slang/diagnostics/Diagnostics.h"
#include "slang/parsing/Preprocessor.h"
#include "slang/syntax/AllSyntax.h"
#include "slang/util/BumpAllocator.h"

#include "llvm/ADT/SmallVector.h"

#include <vector>

namespace slang::parsing {

using llvm::SmallVector;
using llvm::SmallVectorImpl;
using syntax::AttributeInstanceSyntax;
using syntax::SyntaxList;
using syntax::TokenOrSyntax;

using AttrList = SyntaxList<AttributeInstanceSyntax>;

class ParserBase {
public:
  /// The diagnostics of everything parsed so far.
  Diagnostics &getDiagnostics() { return diagnostics; }

protected:
  ParserBase(Preprocessor &preprocessor, BumpAllocator &alloc,
             uint32_t maxDepth);

  /// The `timescale in effect at the tokens read so far.
  std::optional<DirectiveTimeScale> currentTimeScale() const;
  /// The net type `default_nettype gives implicit nets at this point.
  TokenKind currentDefaultNetType() const;

  Token peek(size_t offset = 0) {
    if (head + offset < window.size())
      return window[head + offset];
    return peekSlow(offset);
  }
  bool peek(TokenKind kind, size_t offset = 0) {
    return peek(offset).kind == kind;
  }
  Token consume();
  /// Consumes the current token when it has the kind; a null token otherwise.
  Token consumeIf(TokenKind kind);
  /// Consumes the current token when it has the kind; otherwise reports
  /// "expected ..." and returns a missing token of that kind.
  Token expect(TokenKind kind);
  Token missingToken(TokenKind kind);
  /// Keywords that close a design unit, a subroutine or a block of their
  /// own: a list of items inside stops at them, so that a missing `end`
  /// is reported as such instead of swallowing the enclosing construct.
  static bool isClosingKeyword(TokenKind kind);
  /// Tokens that end a statement or an item.
  static bool endsItem(TokenKind kind);
  /// Steps over the rest of an item that could not be parsed: up to and
  /// including a semicolon, or up to a keyword, which may start the next one.
  void skipBrokenItem();
  /// The lexer reads `.*)` as a dot and `*)`; where a wildcard is meant the
  /// `*)` at `offset` becomes a star and a closing parenthesis. Returns
  /// whether the token at `offset` is now a star.
  bool splitStarCloseParen(size_t offset);
  Token previous() const { return lastConsumed; }
  /// Counts the tokens consumed or skipped so far; loops use it to make
  /// sure every round makes progress.
  size_t position() const { return tokensTaken; }

  /// Reports a diagnostic unless the parser is still recovering from an
  /// earlier one at or after this location: one mistake, one error.
  Diagnostic *addDiag(DiagCode code, SourceLocation location);
  /// The place to report a missing token: just after the previous one.
  SourceLocation locationAfterPrevious();

  /// Steps over tokens up to one for which `isStop` holds (or the end of
  /// the input); the tokens become skipped-token trivia of the next one.
  template <typename TPred> void skipUntil(TPred isStop) {
    while (!peek(TokenKind::EndOfFile) && !isStop(peek()))
      skipToken();
  }
  void skipToken();

  /// `parseCommaSeparated` for a list between braces: the list may be empty
  /// and ends before `}`, the end of the input or a keyword that closes an
  /// enclosing construct.
  template <typename TParseItem>
  void parseCommaSeparatedInBraces(SmallVectorImpl<TokenOrSyntax> &items,
                                   TParseItem parseItem) {
    while (!peek(TokenKind::CloseBrace) && !peek(TokenKind::EndOfFile) &&
           !isClosingKeyword(peek().kind)) {
      items.push_back(parseItem());
      if (!peek(TokenKind::Comma))
        break;
      items.push_back(consume());
    }
  }

  /// Parses the items of a case-like construct with `parseItem` up to
  /// `endcase` or a keyword that closes an enclosing construct; an item that
  /// consumed nothing is stepped over so that every round makes progress.
  template <typename TItem, typename TParseItem>
  void parseCaseItems(SmallVectorImpl<TItem *> &items, TParseItem parseItem) {
    while (!peek(TokenKind::EndCaseKeyword) && !peek(TokenKind::EndOfFile) &&
           !isClosingKeyword(peek().kind)) {
      size_t before = position();
      items.push_back(parseItem());
      if (position() == before)
        skipToken();
    }
  }

  /// Parses one item with `parseItem`, then another after each comma,
  /// appending the items and the commas between them to `items`.
  template <typename TParseItem>
  void parseCommaSeparated(SmallVectorImpl<TokenOrSyntax> &items,
                           TParseItem parseItem) {
    while (true) {
      items.push_back(parseItem());
      if (!peek(TokenKind::Comma))
        break;
      items.push_back(consume());
    }
  }

  template <typename T, typename... Args> T &make(Args &&...args) {
    return *alloc.emplace<T>(std::forward<Args>(args)...);
  }
  template <typename T> std::span<T> copy(SmallVectorImpl<T> &items) {
    return alloc.copySpan(std::span<const T>(items.data(), items.size()));
  }
  template <typename T>
  syntax::SyntaxList<T> list(SmallVectorImpl<T *> &items) {
    return syntax::SyntaxList<T>(copy(items));
  }
  template <typename T>
  syntax::SeparatedSyntaxList<T>
  sepList(SmallVectorImpl<TokenOrSyntax> &items) {
    return syntax::SeparatedSyntaxList<T>(
        alloc, std::span<const TokenOrSyntax>(items.data(), items.size()));
  }
  syntax::TokenList tokenList(SmallVectorImpl<Token> &tokens) {
    return syntax::TokenList(copy(tokens));
  }

  /// Guards one level of recursion. When the nesting gets too deep the
  /// parser reports it once and steps over the rest of the input.
  class DepthGuard {
  public:
    explicit DepthGuard(ParserBase &parser);
    ~DepthGuard() { --parser.depth; }
    bool tooDeep() const { return exceeded; }

  private:
    ParserBase &parser;
    bool exceeded;
  };

  /// Guards the levels of nesting that a loop builds, such as a chain of
  /// binary operators where each operator puts the tree one level deeper.
  /// The levels count against the same limit as recursion.
  class ChainGuard {
  public:
    explicit ChainGuard(ParserBase &parser) : parser(parser) {}
    ChainGuard(const ChainGuard &) = delete;
    ChainGuard &operator=(const ChainGuard &) = delete;
    ~ChainGuard() { parser.depth -= levels; }
    /// Adds one level; false once the nesting is too deep (reported once).
    bool deepen();

  private:
    ParserBase &parser;
    uint32_t levels = 0;
  };

  BumpAllocator &alloc;
  Diagnostics diagnostics;

private:
  Token peekSlow(size_t offset);
  void popFront();
  /// Reports the nesting limit once and steps over the rest of the input.
  void stopTooDeep();

  Preprocessor &preprocessor;
  /// Tokens read ahead; those before `head` are consumed.
  std::vector<Token> window;
  size_t head = 0;
  llvm::SmallVector<Token, 8> skipped;
  Token lastConsumed;
  /// Set by a reported error until the item that holds it has ended.
  bool recovering = false;
  size_t tokensTaken = 0;
  uint32_t depth = 0;
  uint32_t maxDepth;
  bool depthReported = false;
};

} // namespace slang::parsing
