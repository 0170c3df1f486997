//===- Lexer.h - Turns source text into tokens ------------------*- C++ -*-===//
//
// The lexer reads one buffer and produces tokens with their leading trivia.
// It never fails: bad input gives a diagnostic and an Unknown token (or a
// best-effort literal), and lexing goes on. The preprocessor drives it in
// three modes: normal text, directive lines (a line break ends the directive
// with an EndOfDirective token) and include file names.
//
//===----------------------------------------------------------------------===//

#pragma once

#include "slang/diagnostics/Diagnostics.h"
#include "slang/parsing/LexerFacts.h"
#include "slang/parsing/Token.h"

#include "llvm/ADT/SmallVector.h"

#include <optional>

namespace slang {
class BumpAllocator;
} // namespace slang

namespace slang::parsing {

struct LexerOptions {
  /// After this many errors the lexer reports nothing more from the buffer,
  /// so that a binary file does not flood the diagnostics.
  uint32_t maxErrors = 64;
  /// Triple-quoted strings and tolerance operators need 1800-2023.
  LanguageVersion languageVersion = LanguageVersion::v1800_2017;
};

enum class LexerMode : uint8_t { Normal, Directive, IncludeFileName };

class Lexer {
public:
  Lexer(SourceBuffer buffer, BumpAllocator &alloc, Diagnostics &diagnostics,
        LexerOptions options = {});
  /// Lexes `source` as if it were the text of `buffer`; used to re-lex text
  /// that macro operators build.
  Lexer(BufferID buffer, std::string_view source, BumpAllocator &alloc,
        Diagnostics &diagnostics, LexerOptions options = {});

  Lexer(const Lexer &) = delete;
  Lexer &operator=(const Lexer &) = delete;

  Token lex(KeywordVersion keywords = KeywordVersion::v1800_2017) {
    return lex(LexerMode::Normal, keywords);
  }
  Token lex(LexerMode mode, KeywordVersion keywords);

  /// Consumes the text of an untaken conditional branch up to the next
  /// conditional directive (or the end of the buffer) without reporting
  /// anything, and returns it.
  std::string_view scanDisabledText();
  /// Consumes the rest of the current line, not its line break.
  std::string_view skipToEndOfLine();

  BufferID getBufferId() const { return bufferId; }
  SourceLocation currentLocation() const;

  /// The text of a string literal with its escapes resolved. Problems are
  /// reported at `location`; pass null to stay silent.
  static std::string_view unescapeString(BumpAllocator &alloc,
                                         std::string_view contents,
                                         Diagnostics *diagnostics,
                                         SourceLocation location);

  /// Turns a token that a macro put after an integer base ("'h" `VALUE)
  /// into the digits of that base, reporting digits the base does not
  /// allow.
  static Token asVectorDigits(BumpAllocator &alloc, Diagnostics &diagnostics,
                              Token token, NumericTokenFlags base);

private:
  Token lexToken(LexerMode mode, KeywordVersion keywords);
  void lexTrivia(LexerMode mode);
  bool lexDirectiveEnd(LexerMode mode);

  Token lexIdentifier(KeywordVersion keywords);
  Token lexEscapedIdentifier();
  Token lexSystemIdentifier();
  Token lexNumber();
  Token lexApostrophe();
  Token lexVectorDigits(LiteralBase base, bool isSigned);
  Token lexString();
  Token lexTripleQuotedString();
  Token lexDirectiveChar();
  Token lexIncludeFileName();
  Token lexBadChar();
  void lexBlockComment();
  void lexLineComment();

  Token create(TokenKind kind);
  Token createWithValue(TokenKind kind, std::string_view valueText);
  std::span<const Trivia> copyTrivia();
  void addDiag(DiagCode code, const char *where);
  Diagnostic &addDiagRef(DiagCode code, const char *where);

  bool atEnd() const { return ptr >= end; }
  char peek(size_t ahead = 0) const { return ptr[ahead]; }
  size_t offsetOf(const char *where) const { return size_t(where - begin); }

  BumpAllocator &alloc;
  Diagnostics &diagnostics;
  LexerOptions options;
  BufferID bufferId;
  const char *begin;
  const char *end;
  const char *ptr;
  const char *tokenStart = nullptr;
  llvm::SmallVector<Trivia, 8> triviaBuffer;
  /// Set after an IntegerBase token: the digits that follow use this base.
  std::optional<NumericTokenFlags> pendingBase;
  Diagnostics discarded;
  uint32_t errorCount = 0;
  /// Between the `" marks of a macro stringification.
  bool inStringify = false;
  bool directiveMode = false;
  bool errorLimitHit = false;
};

} // namespace slang::parsing
