//===- Token.h - Tokens and the trivia before them --------------*- C++ -*-===//
//
// A token is 16 bytes: its kind, a few flags and a pointer to its details in
// a BumpAllocator. Each token owns the trivia (whitespace, comments,
// directives, disabled text) that precedes it, so that printing every token
// with its trivia gives back the text it was lexed from.
//
//===----------------------------------------------------------------------===//

#pragma once

#include "slang/parsing/TokenKind.h"
#include "slang/text/SourceLocation.h"
#include "slang/util/TimeUnit.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace slang {
class BumpAllocator;
} // namespace slang

namespace slang::syntax {
class SyntaxNode;
} // namespace slang::syntax

namespace slang::parsing {

class Token;

enum class TriviaKind : uint8_t {
  Unknown,
  Whitespace,
  EndOfLine,
  LineComment,
  BlockComment,
  /// A backslash-newline inside a directive.
  LineContinuation,
  /// The text of a conditional branch that was not taken.
  DisabledText,
  /// Tokens the parser or preprocessor passed over.
  SkippedTokens,
  /// A syntax node the parser passed over.
  SkippedSyntax,
  /// A preprocessor directive with its arguments, as tokens.
  Directive,
};

std::string_view toString(TriviaKind kind);

class Trivia {
public:
  TriviaKind kind = TriviaKind::Unknown;

  Trivia() = default;
  Trivia(TriviaKind kind, std::string_view rawText)
      : kind(kind), ptr(rawText.data()),
        length(static_cast<uint32_t>(rawText.size())) {}
  Trivia(TriviaKind kind, std::span<const Token> tokens)
      : kind(kind), ptr(tokens.data()),
        length(static_cast<uint32_t>(tokens.size())) {}
  explicit Trivia(const syntax::SyntaxNode *node)
      : kind(TriviaKind::SkippedSyntax), ptr(node) {}

  /// The text of text-like trivia; empty for token and syntax trivia.
  std::string_view getRawText() const;
  /// The tokens of Directive and SkippedTokens trivia.
  std::span<const Token> getTokens() const;
  const syntax::SyntaxNode *getSyntax() const;

  bool isComment() const {
    return kind == TriviaKind::LineComment || kind == TriviaKind::BlockComment;
  }
  bool hasTokens() const {
    return kind == TriviaKind::Directive || kind == TriviaKind::SkippedTokens;
  }

private:
  const void *ptr = nullptr;
  uint32_t length = 0;
};

enum class LiteralBase : uint8_t { Binary, Octal, Decimal, Hex };

using slang::suffixToTimeUnit;
using slang::TimeUnit;
using slang::timeUnitToSuffix;

/// Extra facts about numeric tokens: the base and signedness of an
/// IntegerBase token (and of the digits that follow it), the unit of a time
/// literal, and whether a value did not fit.
class NumericTokenFlags {
public:
  constexpr NumericTokenFlags() = default;

  constexpr LiteralBase base() const { return LiteralBase(raw & 3); }
  constexpr bool isSigned() const { return raw & 4; }
  constexpr TimeUnit unit() const { return TimeUnit((raw >> 3) & 7); }
  constexpr bool outOfRange() const { return raw & 64; }

  constexpr void setBase(LiteralBase base) {
    raw = static_cast<uint8_t>((raw & ~3) | static_cast<uint8_t>(base));
  }
  constexpr void setSigned(bool set) {
    raw = static_cast<uint8_t>(set ? raw | 4 : raw & ~4);
  }
  constexpr void setUnit(TimeUnit unit) {
    raw = static_cast<uint8_t>((raw & ~(7 << 3)) |
                               (static_cast<uint8_t>(unit) << 3));
  }
  constexpr void setOutOfRange(bool set) {
    raw = static_cast<uint8_t>(set ? raw | 64 : raw & ~64);
  }

private:
  uint8_t raw = static_cast<uint8_t>(LiteralBase::Decimal);
};

class Token {
public:
  TokenKind kind = TokenKind::Unknown;

  Token() = default;
  /// A token whose value is its text (punctuation, keywords, directives).
  Token(BumpAllocator &alloc, TokenKind kind, std::span<const Trivia> trivia,
        std::string_view rawText, SourceLocation location);
  /// An identifier, string literal or other token whose value text differs
  /// from its raw text (escapes removed, backslash dropped).
  Token(BumpAllocator &alloc, TokenKind kind, std::span<const Trivia> trivia,
        std::string_view rawText, SourceLocation location,
        std::string_view valueText);
  /// An integer literal, integer base or vector digits.
  Token(BumpAllocator &alloc, TokenKind kind, std::span<const Trivia> trivia,
        std::string_view rawText, SourceLocation location,
        std::string_view valueText, std::optional<uint64_t> value,
        NumericTokenFlags flags);
  /// A real or time literal.
  Token(BumpAllocator &alloc, TokenKind kind, std::span<const Trivia> trivia,
        std::string_view rawText, SourceLocation location, double value,
        NumericTokenFlags flags);

  /// A zero-width token standing for one the parser expected but did not
  /// find.
  static Token createMissing(BumpAllocator &alloc, TokenKind kind,
                             SourceLocation location);

  bool valid() const { return info != nullptr; }
  explicit operator bool() const { return valid(); }
  bool isMissing() const { return flags & MissingFlag; }

  std::string_view rawText() const;
  /// Identifiers without an escape backslash, strings without quotes and
  /// with escapes resolved; the raw text for everything else.
  std::string_view valueText() const;
  SourceLocation location() const;
  SourceRange range() const;
  std::span<const Trivia> trivia() const;

  /// The value of an IntegerLiteral made of decimal digits, when it fits in
  /// 64 bits.
  std::optional<uint64_t> intValue() const;
  /// The value of a RealLiteral or the magnitude of a TimeLiteral.
  double realValue() const;
  NumericTokenFlags numericFlags() const;

  /// True when a line break precedes the token in its trivia.
  bool isOnNewLine() const;

  Token withTrivia(BumpAllocator &alloc, std::span<const Trivia> trivia) const;
  Token withLocation(BumpAllocator &alloc, SourceLocation location) const;
  Token withRawText(BumpAllocator &alloc, std::string_view rawText) const;
  Token clone(BumpAllocator &alloc, std::span<const Trivia> trivia,
              std::string_view rawText, SourceLocation location) const;

private:
  // What every token has; tokens with a value (literals, escaped
  // identifiers) use ValueInfo, which adds it.
  struct Info {
    const Trivia *triviaData;
    const char *rawData;
    uint32_t triviaCount;
    uint32_t rawLength;
    SourceLocation location;
  };
  struct ValueInfo : Info {
    std::string_view valueText;
    union {
      uint64_t integer;
      double real;
    };
    NumericTokenFlags numFlags;
    bool hasInteger;
  };

  static constexpr uint8_t MissingFlag = 1;
  static constexpr uint8_t ValueFlag = 2;

  Token(TokenKind kind, uint8_t flags, const Info *info)
      : kind(kind), flags(flags), info(info) {}
  static void fillInfo(Info &info, std::span<const Trivia> trivia,
                       std::string_view rawText, SourceLocation location);
  static ValueInfo *makeValueInfo(BumpAllocator &alloc,
                                  std::span<const Trivia> trivia,
                                  std::string_view rawText,
                                  SourceLocation location);
  const ValueInfo *valueInfo() const {
    return (flags & ValueFlag) ? static_cast<const ValueInfo *>(info) : nullptr;
  }

  uint8_t flags = 0;
  const Info *info = nullptr;
};

inline std::span<const Token> Trivia::getTokens() const {
  if (!hasTokens())
    return {};
  return std::span<const Token>(static_cast<const Token *>(ptr), length);
}

} // namespace slang::parsing
