//===- Lexer.cpp - Turns source text into tokens --------------------------===//
//
// Every buffer is followed by a NUL byte, so the lexer reads one character
// past anything it has already seen to be non-NUL without bounds checks; a
// NUL is the end of the text only when it sits at `end`.
//
//===----------------------------------------------------------------------===//

#include "slang/parsing/Lexer.h"
#include "slang/util/BumpAllocator.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace slang::parsing {

// Produces tokens on demand from one buffer: each call to lex gathers leading trivia, marks the
// token's start, and picks a helper by the first character, which advances `ptr` and builds the
// token from the text passed over. Raw text is a view into the source, while values that differ
// from it are copied into the allocator. A pending number base and the open macro string carry
// over from one call to the next, so calls must follow source order. Text in disabled branches and
// rests of lines can be taken raw, moving the same `ptr` without making tokens.
Lexer::Lexer(SourceBuffer buffer, BumpAllocator &alloc,
             Diagnostics &diagnostics, LexerOptions options)
    : Lexer(buffer.id, buffer.data, alloc, diagnostics, options) {}

// `end` points at the terminating NUL, not past it, so reading `*end` is allowed. A string_view
// alone doesn't promise that byte; the caller must supply it.
Lexer::Lexer(BufferID buffer, std::string_view source, BumpAllocator &alloc,
             Diagnostics &diagnostics, LexerOptions options)
    : alloc(alloc), diagnostics(diagnostics), options(options),
      bufferId(buffer), begin(source.data()),
      end(source.data() + source.size()), ptr(source.data()) {}

SourceLocation Lexer::currentLocation() const {
  return SourceLocation(bufferId, offsetOf(ptr));
}

// Returns a reference so that callers can stream arguments into the diagnostic even when it is
// dropped. With maxErrors at 2, two errors are stored, and the third is replaced by
// TooManyLexerErrors. A reference into `discarded` lasts only until the next dropped diagnostic
// clears it.
Diagnostic &Lexer::addDiagRef(DiagCode code, const char *where) {
  SourceLocation location(bufferId, offsetOf(where));
  if (errorLimitHit) {
    // Past the limit diagnostics go nowhere; lexing goes on as usual.
    discarded.clear();
    return discarded.add(code, location);
  }
  // The increment sits behind the severity test, so warnings don't use up the limit, though they
  // are dropped too once it is hit.
  if (getDefaultSeverity(code) >= DiagnosticSeverity::Error &&
      ++errorCount > options.maxErrors) {
    errorLimitHit = true;
    diagnostics.add(diag::TooManyLexerErrors, location);
    discarded.clear();
    return discarded.add(code, location);
  }
  return diagnostics.add(code, location);
}

void Lexer::addDiag(DiagCode code, const char *where) {
  addDiagRef(code, where);
}

// The token keeps this span while triviaBuffer is cleared and refilled by the next lex call, hence
// the copy.
std::span<const Trivia> Lexer::copyTrivia() {
  if (triviaBuffer.empty())
    return {};
  return alloc.copySpan<Trivia>(triviaBuffer);
}

// The text runs from tokenStart to `ptr`, so a helper must advance past the whole token before
// calling this.
Token Lexer::create(TokenKind kind) {
  return Token(alloc, kind, copyTrivia(),
               std::string_view(tokenStart, size_t(ptr - tokenStart)),
               SourceLocation(bufferId, offsetOf(tokenStart)));
}

// Used when the meaning differs from the spelling: `\foo` keeps its backslash in the raw text but
// has the value `foo`.
Token Lexer::createWithValue(TokenKind kind, std::string_view valueText) {
  return Token(alloc, kind, copyTrivia(),
               std::string_view(tokenStart, size_t(ptr - tokenStart)),
               SourceLocation(bufferId, offsetOf(tokenStart)), valueText);
}

Token Lexer::lex(LexerMode mode, KeywordVersion keywords) {
  triviaBuffer.clear();
  // lexDirectiveChar gets no mode argument and reads this flag instead.
  directiveMode = mode == LexerMode::Directive;
  lexTrivia(mode);
  tokenStart = ptr;
  // The newline is not consumed, so this token is empty and repeats until the mode changes; a
  // later Normal call takes the newline as trivia. Both carried states are dropped here so that an
  // unfinished base or macro string can't affect the next line.
  if (mode != LexerMode::Normal && (atEnd() || isNewline(*ptr))) {
    pendingBase.reset();
    inStringify = false;
    return create(TokenKind::EndOfDirective);
  }

  return lexToken(mode, keywords);
}

// Collects trivia until a character that can't start any. A NUL takes the default case, which ends
// the loop at the end of the buffer.
void Lexer::lexTrivia(LexerMode mode) {
  while (true) {
    const char *start = ptr;
    switch (*ptr) {
    case ' ':
    case '\t':
    case '\v':
    case '\f':
      ptr++;
      while (isHorizontalWhitespace(*ptr))
        ptr++;
      triviaBuffer.emplace_back(TriviaKind::Whitespace,
                                std::string_view(start, size_t(ptr - start)));
      break;
    case '\r':
    case '\n':
      // Left in place for lex, which turns it into EndOfDirective.
      if (mode != LexerMode::Normal)
        return;
      // CR LF makes one EndOfLine, not two.
      if (ptr[0] == '\r' && ptr[1] == '\n')
        ptr += 2;
      else
        ptr++;
      triviaBuffer.emplace_back(TriviaKind::EndOfLine,
                                std::string_view(start, size_t(ptr - start)));
      break;
    case '/':
      // Inside `"...`" of a macro body, slashes are text of the string.
      if (inStringify && mode == LexerMode::Directive)
        return;
      if (ptr[1] == '/') {
        lexLineComment();
        triviaBuffer.emplace_back(TriviaKind::LineComment,
                                  std::string_view(start, size_t(ptr - start)));
        break;
      }
      if (ptr[1] == '*') {
        lexBlockComment();
        triviaBuffer.emplace_back(TriviaKind::BlockComment,
                                  std::string_view(start, size_t(ptr - start)));
        break;
      }
      return;
    case '\\':
      // Outside Normal mode a backslash before a newline joins the lines, so the directive goes
      // on. In Normal mode the backslash is left for lexEscapedIdentifier.
      if (mode != LexerMode::Normal && isNewline(ptr[1])) {
        ptr++;
        if (ptr[0] == '\r' && ptr[1] == '\n')
          ptr += 2;
        else
          ptr++;
        triviaBuffer.emplace_back(TriviaKind::LineContinuation,
                                  std::string_view(start, size_t(ptr - start)));
        break;
      }
      return;
    case '\xEF':
      // A UTF-8 byte order mark at the start of a buffer is not text.
      if (ptr == begin && ptr[1] == '\xBB' && ptr[2] == '\xBF') {
        ptr += 3;
        triviaBuffer.emplace_back(TriviaKind::Whitespace,
                                  std::string_view(start, 3));
        break;
      }
      return;
    default:
      return;
    }
  }
}

// Stops before the newline, which then becomes its own trivia or ends the directive.
void Lexer::lexLineComment() {
  ptr += 2;
  while (!isNewline(*ptr) && !atEnd())
    ptr++;
}

void Lexer::lexBlockComment() {
  const char *start = ptr;
  ptr += 2;
  while (true) {
    if (atEnd()) {
      addDiag(diag::UnterminatedBlockComment, start);
      return;
    }
    if (ptr[0] == '*' && ptr[1] == '/') {
      ptr += 2;
      return;
    }
    if (ptr[0] == '/' && ptr[1] == '*')
      addDiag(diag::NestedBlockComment, ptr);
    ptr++;
  }
}

Token Lexer::lexToken(LexerMode mode, KeywordVersion keywords) {
  // The digits of a based number are a separate token from the base. After `'h`, the text `ff`
  // must become digits, not an identifier, even with whitespace between them. The base is copied
  // and reset first, so it applies to just one following token.
  if (pendingBase) {
    NumericTokenFlags flags = *pendingBase;
    pendingBase.reset();
    char c = *ptr;
    if ((isIdentifierChar(c) && c != '$') || c == '?')
      return lexVectorDigits(flags.base(), flags.isSigned());
    // In a macro body the digits may come from a paste or another macro.
    if (c != '`')
      addDiag(diag::ExpectedVectorDigits, ptr);
  }

  // Any other first character, such as the backtick of a macro, is lexed normally.
  if (mode == LexerMode::IncludeFileName && (*ptr == '"' || *ptr == '<'))
    return lexIncludeFileName();

  bool sv2023 = options.languageVersion >= LanguageVersion::v1800_2023;
  char c = *ptr;
  auto single = [&](TokenKind kind) {
    ptr++;
    return create(kind);
  };
  auto multi = [&](TokenKind kind, size_t length) {
    ptr += length;
    return create(kind);
  };

  // Longer operators are tested before their prefixes, and each further character is read only
  // once the one before it has matched. For `>>=` the second `>` matches, the third character is
  // no `>` but is `=`, so RightShiftEqual takes three characters.
  switch (c) {
  case '\0':
    // `ptr` doesn't move, so further calls keep returning EndOfFile.
    if (atEnd())
      return create(TokenKind::EndOfFile);
    return lexBadChar();
  case 'a' ... 'z':
  case 'A' ... 'Z':
  case '_':
    return lexIdentifier(keywords);
  case '0' ... '9':
    return lexNumber();
  case '\\':
    return lexEscapedIdentifier();
  case '$':
    return lexSystemIdentifier();
  case '\'':
    return lexApostrophe();
  case '"':
    if (sv2023 && ptr[1] == '"' && ptr[2] == '"')
      return lexTripleQuotedString();
    return lexString();
  case '`':
    return lexDirectiveChar();
  case '{':
    return single(TokenKind::OpenBrace);
  case '}':
    return single(TokenKind::CloseBrace);
  case '[':
    return single(TokenKind::OpenBracket);
  case ']':
    return single(TokenKind::CloseBracket);
  case '(':
    // "(*)" is the implicit event list, not the start of an attribute.
    if (ptr[1] == '*' && ptr[2] != ')')
      return multi(TokenKind::OpenParenthesisStar, 2);
    return single(TokenKind::OpenParenthesis);
  case ')':
    return single(TokenKind::CloseParenthesis);
  case ';':
    return single(TokenKind::Semicolon);
  case ',':
    return single(TokenKind::Comma);
  case '.':
    return single(TokenKind::Dot);
  case '?':
    return single(TokenKind::Question);
  case '@':
    if (ptr[1] == '@')
      return multi(TokenKind::DoubleAt, 2);
    return single(TokenKind::At);
  case ':':
    if (ptr[1] == '=')
      return multi(TokenKind::ColonEquals, 2);
    if (ptr[1] == ':')
      return multi(TokenKind::DoubleColon, 2);
    // A colon directly before a comment must stay a Colon, or `://` would lose the first slash of
    // its comment.
    if (ptr[1] == '/' && ptr[2] != '/' && ptr[2] != '*')
      return multi(TokenKind::ColonSlash, 2);
    return single(TokenKind::Colon);
  // lexTrivia has already taken comments, so a slash arriving here is an operator or text of a
  // macro string.
  case '/':
    if (ptr[1] == '=')
      return multi(TokenKind::SlashEqual, 2);
    return single(TokenKind::Slash);
  case '*':
    if (ptr[1] == '*')
      return multi(TokenKind::DoubleStar, 2);
    if (ptr[1] == '=')
      return multi(TokenKind::StarEqual, 2);
    if (ptr[1] == '>')
      return multi(TokenKind::StarArrow, 2);
    // In `(*)` the star follows the parenthesis directly and stays a plain Star, leaving `)` as
    // its own token. The test against `begin` guards the read of the character before.
    if (ptr[1] == ')' && !(ptr > begin && ptr[-1] == '('))
      return multi(TokenKind::StarCloseParenthesis, 2);
    return single(TokenKind::Star);
  case '+':
    if (ptr[1] == '+')
      return multi(TokenKind::DoublePlus, 2);
    if (ptr[1] == '=')
      return multi(TokenKind::PlusEqual, 2);
    if (ptr[1] == ':')
      return multi(TokenKind::PlusColon, 2);
    // Before 2023 these three characters are lexed as separate operators.
    if (sv2023 && ptr[1] == '/' && ptr[2] == '-')
      return multi(TokenKind::PlusDivMinus, 3);
    if (sv2023 && ptr[1] == '%' && ptr[2] == '-')
      return multi(TokenKind::PlusModMinus, 3);
    return single(TokenKind::Plus);
  case '-':
    if (ptr[1] == '-')
      return multi(TokenKind::DoubleMinus, 2);
    if (ptr[1] == '=')
      return multi(TokenKind::MinusEqual, 2);
    if (ptr[1] == ':')
      return multi(TokenKind::MinusColon, 2);
    if (ptr[1] == '>') {
      if (ptr[2] == '>')
        return multi(TokenKind::MinusDoubleArrow, 3);
      return multi(TokenKind::MinusArrow, 2);
    }
    return single(TokenKind::Minus);
  case '~':
    if (ptr[1] == '&')
      return multi(TokenKind::TildeAnd, 2);
    if (ptr[1] == '|')
      return multi(TokenKind::TildeOr, 2);
    if (ptr[1] == '^')
      return multi(TokenKind::TildeXor, 2);
    return single(TokenKind::Tilde);
  case '#':
    if (ptr[1] == '#')
      return multi(TokenKind::DoubleHash, 2);
    if (ptr[1] == '-' && ptr[2] == '#')
      return multi(TokenKind::HashMinusHash, 3);
    if (ptr[1] == '=' && ptr[2] == '#')
      return multi(TokenKind::HashEqualsHash, 3);
    return single(TokenKind::Hash);
  case '^':
    if (ptr[1] == '~')
      return multi(TokenKind::XorTilde, 2);
    if (ptr[1] == '=')
      return multi(TokenKind::XorEqual, 2);
    return single(TokenKind::Xor);
  case '=':
    if (ptr[1] == '=') {
      if (ptr[2] == '=')
        return multi(TokenKind::TripleEquals, 3);
      if (ptr[2] == '?')
        return multi(TokenKind::DoubleEqualsQuestion, 3);
      return multi(TokenKind::DoubleEquals, 2);
    }
    if (ptr[1] == '>')
      return multi(TokenKind::EqualsArrow, 2);
    return single(TokenKind::Equals);
  case '!':
    if (ptr[1] == '=') {
      if (ptr[2] == '=')
        return multi(TokenKind::ExclamationDoubleEquals, 3);
      if (ptr[2] == '?')
        return multi(TokenKind::ExclamationEqualsQuestion, 3);
      return multi(TokenKind::ExclamationEquals, 2);
    }
    return single(TokenKind::Exclamation);
  case '%':
    if (ptr[1] == '=')
      return multi(TokenKind::PercentEqual, 2);
    return single(TokenKind::Percent);
  case '<':
    if (ptr[1] == '=')
      return multi(TokenKind::LessThanEquals, 2);
    // The arrowhead is required, so `a<-1` gives LessThan and Minus.
    if (ptr[1] == '-' && ptr[2] == '>')
      return multi(TokenKind::LessThanMinusArrow, 3);
    if (ptr[1] == '<') {
      if (ptr[2] == '<') {
        if (ptr[3] == '=')
          return multi(TokenKind::TripleLeftShiftEqual, 4);
        return multi(TokenKind::TripleLeftShift, 3);
      }
      if (ptr[2] == '=')
        return multi(TokenKind::LeftShiftEqual, 3);
      return multi(TokenKind::LeftShift, 2);
    }
    return single(TokenKind::LessThan);
  case '>':
    if (ptr[1] == '=')
      return multi(TokenKind::GreaterThanEquals, 2);
    if (ptr[1] == '>') {
      if (ptr[2] == '>') {
        if (ptr[3] == '=')
          return multi(TokenKind::TripleRightShiftEqual, 4);
        return multi(TokenKind::TripleRightShift, 3);
      }
      if (ptr[2] == '=')
        return multi(TokenKind::RightShiftEqual, 3);
      return multi(TokenKind::RightShift, 2);
    }
    return single(TokenKind::GreaterThan);
  case '|':
    if (ptr[1] == '|')
      return multi(TokenKind::DoubleOr, 2);
    // Without the `>` this is a plain Or, as in `a|-b`.
    if (ptr[1] == '-' && ptr[2] == '>') {
      if (ptr[3] == '>')
        return multi(TokenKind::OrMinusDoubleArrow, 4);
      return multi(TokenKind::OrMinusArrow, 3);
    }
    if (ptr[1] == '=') {
      if (ptr[2] == '>')
        return multi(TokenKind::OrEqualsArrow, 3);
      return multi(TokenKind::OrEqual, 2);
    }
    return single(TokenKind::Or);
  case '&':
    if (ptr[1] == '&') {
      if (ptr[2] == '&')
        return multi(TokenKind::TripleAnd, 3);
      return multi(TokenKind::DoubleAnd, 2);
    }
    if (ptr[1] == '=')
      return multi(TokenKind::AndEqual, 2);
    return single(TokenKind::And);
  default:
    return lexBadChar();
  }
}

// Consumes at least one byte on every path, so lexing moves on after bad input.
Token Lexer::lexBadChar() {
  unsigned char c = static_cast<unsigned char>(*ptr);
  if (c == 0) {
    addDiag(diag::EmbeddedNull, ptr);
    ptr++;
    return create(TokenKind::Unknown);
  }
  if (c < 0x80) {
    addDiag(diag::NonPrintableChar, ptr);
    ptr++;
    return create(TokenKind::Unknown);
  }

  // Decode one UTF-8 sequence so that it becomes one token and one error.
  int length = 0;
  // The smallest value that needs this many bytes; anything lower is an overlong encoding and is
  // rejected below.
  uint32_t min = 0;
  if ((c & 0xE0) == 0xC0) {
    length = 2;
    min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    length = 3;
    min = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    length = 4;
    min = 0x10000;
  }
  bool valid = length != 0;
  // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
  // For C3 A9 this gives 3, and the loop then makes (3 << 6) | 0x29 = 0xE9. A stray continuation
  // byte has length 0 and is invalid alone.
  uint32_t value = valid ? (c & (0x7F >> length)) : 0;
  int consumed = 1;
  for (; valid && consumed < length; consumed++) {
    unsigned char next = static_cast<unsigned char>(ptr[consumed]);
    // On a break `consumed` counts only the bytes accepted so far, so the offending byte is lexed
    // again by itself: E2 followed by `A` gives one bad token, then an identifier.
    if ((next & 0xC0) != 0x80 || ptr + consumed >= end) {
      valid = false;
      break;
    }
    value = (value << 6) | (next & 0x3F);
  }
  // Also refuses surrogates and values beyond the Unicode range.
  if (valid &&
      (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)))
    valid = false;
  // Well-formed characters are errors here too, just with a different code.
  addDiag(valid ? diag::UTF8Char : diag::InvalidUTF8Seq, ptr);
  ptr += consumed;
  return create(TokenKind::Unknown);
}

// The switch has already checked the first character. Whether a word is a keyword depends on the
// version passed in, so the same text can yield different kinds.
Token Lexer::lexIdentifier(KeywordVersion keywords) {
  ptr++;
  while (isIdentifierChar(*ptr))
    ptr++;
  std::string_view text(tokenStart, size_t(ptr - tokenStart));
  if (auto keyword = getKeywordKind(text, keywords))
    return create(*keyword);
  return create(TokenKind::Identifier);
}

// Takes everything up to the first character isPrintable rejects, so `\a+b` is one name. No
// keyword lookup is done: `\wire` is an Identifier with the value `wire`.
Token Lexer::lexEscapedIdentifier() {
  ptr++;
  if (!isPrintable(*ptr)) {
    addDiag(diag::EscapedWhitespace, tokenStart);
    return create(TokenKind::Unknown);
  }
  while (isPrintable(*ptr))
    ptr++;
  return createWithValue(
      TokenKind::Identifier,
      std::string_view(tokenStart + 1, size_t(ptr - tokenStart - 1)));
}

Token Lexer::lexSystemIdentifier() {
  ptr++;
  if (!isIdentifierChar(*ptr))
    return create(TokenKind::Dollar);
  while (isIdentifierChar(*ptr))
    ptr++;
  std::string_view text(tokenStart, size_t(ptr - tokenStart));
  // The comparison covers the whole name, so `$unity` remains a SystemIdentifier.
  if (text == "$unit")
    return create(TokenKind::UnitSystemName);
  if (text == "$root")
    return create(TokenKind::RootSystemName);
  return create(TokenKind::SystemIdentifier);
}

// Copies digits without their underscores, or returns them as they are.
static std::string_view stripUnderscores(BumpAllocator &alloc,
                                         std::string_view text) {
  // Text without underscores stays a view into the source and costs no allocation.
  if (text.find('_') == std::string_view::npos)
    return text;
  std::string stripped;
  stripped.reserve(text.size());
  for (char c : text)
    if (c != '_')
      stripped += c;
  return alloc.copyString(stripped);
}

// Tries the forms in a fixed order: fraction, time unit, `1step`, exponent, then plain integer. A
// sign is never part of the number.
Token Lexer::lexNumber() {
  while (isDecimalDigit(*ptr) || *ptr == '_')
    ptr++;
  const char *integerEnd = ptr;
  bool isReal = false;
  bool hasFraction = false;

  // A digit must follow the dot, so `1.foo` stays an integer, a dot and a name.
  if (ptr[0] == '.' && isDecimalDigit(ptr[1])) {
    ptr++;
    while (isDecimalDigit(*ptr) || *ptr == '_')
      ptr++;
    isReal = true;
    hasFraction = true;
  }

  // Time literals: a number directly followed by a unit.
  auto unitLength = [&](const char *p) -> size_t {
    // Gives 0 when the unit runs on into a longer word. In `1step` the `s` is followed by `t`, so
    // it isn't read as seconds and reaches the check further down.
    size_t length = 0;
    if (p[0] == 's')
      length = 1;
    else if ((p[0] == 'm' || p[0] == 'u' || p[0] == 'n' || p[0] == 'p' ||
              p[0] == 'f') &&
             p[1] == 's')
      length = 2;
    if (length && isIdentifierChar(p[length]))
      return 0;
    return length;
  };
  if (size_t length = unitLength(ptr)) {
    std::string_view number(tokenStart, size_t(ptr - tokenStart));
    // strtod needs a terminated string, and the view may point into the middle of the source, so
    // the digits are copied.
    std::string digits(stripUnderscores(alloc, number));
    ptr += length;
    NumericTokenFlags flags;
    // The lookup is dereferenced unchecked, so it must know every suffix unitLength accepts. The
    // value isn't scaled: `1.5ns` stores 1.5 and the unit.
    flags.setUnit(*suffixToTimeUnit(std::string_view(ptr - length, length)));
    double value = std::strtod(digits.c_str(), nullptr);
    return Token(alloc, TokenKind::TimeLiteral, copyTrivia(),
                 std::string_view(tokenStart, size_t(ptr - tokenStart)),
                 SourceLocation(bufferId, offsetOf(tokenStart)), value, flags);
  }

  // Only the exact spelling counts; `01step` gives an integer and an identifier.
  if (!hasFraction && ptr - tokenStart == 1 && tokenStart[0] == '1' &&
      ptr[0] == 's' && ptr[1] == 't' && ptr[2] == 'e' && ptr[3] == 'p' &&
      !isIdentifierChar(ptr[4])) {
    ptr += 4;
    return create(TokenKind::OneStep);
  }

  // `1e5` is a real. Without exponent digits, `2e` is the integer 2 followed by the name `e`,
  // while `2.5e` can only be a real, so the `e` is reported and swallowed.
  if (ptr[0] == 'e' || ptr[0] == 'E') {
    const char *exponent = ptr + 1;
    if (*exponent == '+' || *exponent == '-')
      exponent++;
    if (isDecimalDigit(*exponent)) {
      ptr = exponent;
      while (isDecimalDigit(*ptr) || *ptr == '_')
        ptr++;
      isReal = true;
    } else if (hasFraction) {
      addDiag(diag::MissingExponentDigits, ptr);
      ptr = exponent;
      isReal = true;
    }
  }

  std::string_view text(tokenStart, size_t(ptr - tokenStart));
  if (isReal) {
    std::string digits(stripUnderscores(alloc, text));
    double value = std::strtod(digits.c_str(), nullptr);
    // `1e400` ends up infinite and is reported.
    if (std::isinf(value))
      addDiag(diag::RealLiteralOverflow, tokenStart);
    else if (value == 0) {
      // Zero is an underflow only if the mantissa has a nonzero digit: `1e-400` is reported,
      // `0.0e5` is not. The scan stops at the exponent because its digits say nothing about the
      // mantissa.
      for (char d : digits) {
        if (d == 'e' || d == 'E')
          break;
        if (d >= '1' && d <= '9') {
          addDiag(diag::RealLiteralUnderflow, tokenStart);
          break;
        }
      }
    }
    return Token(alloc, TokenKind::RealLiteral, copyTrivia(), text,
                 SourceLocation(bufferId, offsetOf(tokenStart)), value,
                 NumericTokenFlags());
  }

  std::string_view digits = stripUnderscores(
      alloc, std::string_view(tokenStart, size_t(integerEnd - tokenStart)));
  std::optional<uint64_t> value = uint64_t(0);
  NumericTokenFlags flags;
  for (char d : digits) {
    uint64_t digit = uint64_t(d - '0');
    // Tests before multiplying, so the product can't wrap. With 1844674407370955161 so far, a
    // final 5 still fits, as (UINT64_MAX - 5) / 10 is that same number; a final 6 makes the bound
    // one smaller and fails. The value is then empty, but the digits remain in the token.
    if (*value > (UINT64_MAX - digit) / 10) {
      value.reset();
      flags.setOutOfRange(true);
      break;
    }
    *value = *value * 10 + digit;
  }
  return Token(alloc, TokenKind::IntegerLiteral, copyTrivia(), text,
               SourceLocation(bufferId, offsetOf(tokenStart)), digits, value,
               flags);
}

static std::optional<LiteralBase> baseFromChar(char c) {
  switch (c) {
  case 'b':
  case 'B':
    return LiteralBase::Binary;
  case 'o':
  case 'O':
    return LiteralBase::Octal;
  case 'd':
  case 'D':
    return LiteralBase::Decimal;
  case 'h':
  case 'H':
    return LiteralBase::Hex;
  default:
    return std::nullopt;
  }
}

// Decides between `'{`, an unsized literal such as `'0`, a number base and a bare apostrophe, in
// that order.
Token Lexer::lexApostrophe() {
  char next = ptr[1];
  if (next == '{') {
    ptr += 2;
    return create(TokenKind::ApostropheOpenBrace);
  }
  switch (next) {
  case '0':
  case '1':
  case 'x':
  case 'X':
  case 'z':
  case 'Z':
    // A longer word rules out the unsized literal: `'x1` becomes an Apostrophe and the identifier
    // `x1`.
    if (!isIdentifierChar(ptr[2])) {
      ptr += 2;
      return create(TokenKind::UnbasedUnsizedLiteral);
    }
    break;
  default:
    break;
  }

  bool isSigned = false;
  const char *basePtr = ptr + 1;
  if (*basePtr == 's' || *basePtr == 'S') {
    isSigned = true;
    basePtr++;
  }
  auto base = baseFromChar(*basePtr);
  if (!base) {
    // `'s` without a base letter still yields an IntegerBase, but no pending base is set, so what
    // follows is lexed as ordinary text.
    if (isSigned) {
      addDiag(diag::ExpectedIntegerBaseAfterSigned, ptr);
      ptr = basePtr;
      return create(TokenKind::IntegerBase);
    }
    ptr++;
    return create(TokenKind::Apostrophe);
  }
  ptr = basePtr + 1;
  NumericTokenFlags flags;
  flags.setBase(*base);
  flags.setSigned(isSigned);
  // Tells the next lexToken call to read digits in this base.
  pendingBase = flags;
  std::string_view text(tokenStart, size_t(ptr - tokenStart));
  return Token(alloc, TokenKind::IntegerBase, copyTrivia(), text,
               SourceLocation(bufferId, offsetOf(tokenStart)), text,
               std::nullopt, flags);
}

static bool isValidDigit(LiteralBase base, char c) {
  // These are accepted in every base; lexVectorDigits adds a stricter rule for decimal.
  switch (c) {
  case 'x':
  case 'X':
  case 'z':
  case 'Z':
  case '?':
  case '_':
    return true;
  default:
    break;
  }
  switch (base) {
  case LiteralBase::Binary:
    return c == '0' || c == '1';
  case LiteralBase::Octal:
    return c >= '0' && c <= '7';
  case LiteralBase::Decimal:
    return isDecimalDigit(c);
  case LiteralBase::Hex:
    return isDecimalDigit(c) || (c >= 'a' && c <= 'f') ||
           (c >= 'A' && c <= 'F');
  }
  return false;
}

static std::string_view baseName(LiteralBase base) {
  switch (base) {
  case LiteralBase::Binary:
    return "binary";
  case LiteralBase::Octal:
    return "octal";
  case LiteralBase::Decimal:
    return "decimal";
  case LiteralBase::Hex:
    return "hexadecimal";
  }
  return "decimal";
}

// Takes the whole run even when it holds wrong digits, so `102` in binary gives one token and one
// error, at the 2. No numeric value is computed; the token carries the digits without underscores,
// plus base and sign.
Token Lexer::lexVectorDigits(LiteralBase base, bool isSigned) {
  bool reported = false;
  bool sawUnknown = false;
  bool sawDigit = false;
  while ((isIdentifierChar(*ptr) && *ptr != '$') || *ptr == '?') {
    char c = *ptr;
    bool valid = isValidDigit(base, c);
    if (base == LiteralBase::Decimal && c != '_') {
      // A decimal value is either digits or one unknown digit.
      bool unknown = !isDecimalDigit(c);
      // `x` alone is accepted, but `1x` fails at the `x` and `x1` at the 1. Underscores don't
      // count as digits, so `x_` passes.
      if ((unknown && (sawUnknown || sawDigit)) || (!unknown && sawUnknown))
        valid = false;
      sawUnknown |= unknown;
      sawDigit |= !unknown;
    }
    if (!valid && !reported) {
      addDiagRef(diag::InvalidDigit, ptr) << c << baseName(base);
      reported = true;
    }
    ptr++;
  }
  NumericTokenFlags flags;
  flags.setBase(base);
  flags.setSigned(isSigned);
  std::string_view text(tokenStart, size_t(ptr - tokenStart));
  return Token(alloc, TokenKind::IntegerLiteral, copyTrivia(), text,
               SourceLocation(bufferId, offsetOf(tokenStart)),
               stripUnderscores(alloc, text), std::nullopt, flags);
}

// Reinterprets a token that was lexed without a pending base, such as the identifier `ff`, as
// digits of the given base. Trivia and location carry over, and the first wrong digit is reported
// at the token's start.
Token Lexer::asVectorDigits(BumpAllocator &alloc, Diagnostics &diagnostics,
                            Token token, NumericTokenFlags base) {
  std::string_view text = token.rawText();
  for (char c : text) {
    if (!isValidDigit(base.base(), c)) {
      diagnostics.add(diag::InvalidDigit, token.location())
          << c << baseName(base.base());
      break;
    }
  }
  return Token(alloc, TokenKind::IntegerLiteral, token.trivia(), text,
               token.location(), stripUnderscores(alloc, text), std::nullopt,
               base);
}

// Finds the end of the string first and decodes escapes afterwards, and only if there were some.
Token Lexer::lexString() {
  ptr++;
  bool hasEscapes = false;
  bool closed = false;
  while (true) {
    char c = *ptr;
    if (c == '"') {
      ptr++;
      closed = true;
      break;
    }
    if (c == '\\') {
      // Skipping the escaped character keeps `\"` from closing the string and lets a backslash
      // carry it over a newline. CR LF counts as one character here, or the LF would end the
      // string. At the end of the buffer `ptr` stays put.
      hasEscapes = true;
      ptr++;
      if (ptr[0] == '\r' && ptr[1] == '\n')
        ptr += 2;
      else if (!atEnd())
        ptr++;
      continue;
    }
    // An unclosed string ends before the newline, so later lines are lexed normally.
    if (isNewline(c) || atEnd()) {
      addDiag(diag::ExpectedClosingQuote, tokenStart);
      break;
    }
    ptr++;
  }
  // Drops the quotes: `"ab"` has 4 characters, leaving 4 - 1 - 1 = 2. Unclosed, `"ab` has 3 and
  // also leaves 2.
  std::string_view contents(tokenStart + 1,
                            size_t(ptr - tokenStart - 1 - (closed ? 1 : 0)));
  std::string_view value =
      hasEscapes
          ? unescapeString(alloc, contents, &diagnostics,
                           SourceLocation(bufferId, offsetOf(tokenStart)))
          : contents;
  return createWithValue(TokenKind::StringLiteral, value);
}

// Newlines and single or double runs of quotes are ordinary contents here; only three quotes in a
// row or the end of the buffer stop the scan.
Token Lexer::lexTripleQuotedString() {
  ptr += 3;
  bool hasEscapes = false;
  bool closed = false;
  while (!atEnd()) {
    if (ptr[0] == '"' && ptr[1] == '"' && ptr[2] == '"') {
      ptr += 3;
      closed = true;
      break;
    }
    if (ptr[0] == '\\') {
      hasEscapes = true;
      ptr++;
      // After a final backslash `ptr` is already at the end and must not step past it.
      if (atEnd())
        break;
    }
    ptr++;
  }
  if (!closed)
    addDiag(diag::ExpectedClosingQuote, tokenStart);
  std::string_view contents(tokenStart + 3,
                            size_t(ptr - tokenStart - 3 - (closed ? 3 : 0)));
  std::string_view value =
      hasEscapes
          ? unescapeString(alloc, contents, &diagnostics,
                           SourceLocation(bufferId, offsetOf(tokenStart)))
          : contents;
  return createWithValue(TokenKind::StringLiteral, value);
}

// Expects the contents without quotes and returns a copy in the allocator. With null diagnostics
// the result is the same, but nothing is reported.
std::string_view Lexer::unescapeString(BumpAllocator &alloc,
                                       std::string_view contents,
                                       Diagnostics *diagnostics,
                                       SourceLocation location) {
  std::string out;
  out.reserve(contents.size());
  auto report = [&](DiagCode code, size_t offset) -> Diagnostic * {
    if (!diagnostics)
      return nullptr;
    return &diagnostics->add(code, location + ptrdiff_t(offset + 1));
  };
  for (size_t i = 0; i < contents.size(); i++) {
    char c = contents[i];
    // A backslash with nothing after it is kept as a character.
    if (c != '\\' || i + 1 >= contents.size()) {
      out += c;
      continue;
    }
    size_t escapeAt = i;
    char e = contents[++i];
    switch (e) {
    case 'n':
      out += '\n';
      break;
    case 't':
      out += '\t';
      break;
    case '\\':
      out += '\\';
      break;
    case '"':
      out += '"';
      break;
    case 'v':
      out += '\v';
      break;
    case 'f':
      out += '\f';
      break;
    case 'a':
      out += '\a';
      break;
    // An escaped line break vanishes from the value, as does the CR LF form below.
    case '\n':
      break;
    case '\r':
      if (i + 1 < contents.size() && contents[i + 1] == '\n')
        i++;
      break;
    case 'x': {
      unsigned value = 0;
      int digits = 0;
      // Takes at most two digits: `\x414` gives `A` (4 * 16 + 1 = 65) followed by `4`. OR-ing in
      // 0x20 maps upper-case letters to lower case. With no digit at all, the escape is reported
      // and adds nothing.
      while (digits < 2 && i + 1 < contents.size() &&
             std::isxdigit(static_cast<unsigned char>(contents[i + 1]))) {
        char h = contents[++i];
        value = value * 16 +
                unsigned(isDecimalDigit(h) ? h - '0' : (h | 0x20) - 'a' + 10);
        digits++;
      }
      if (digits == 0)
        report(diag::InvalidHexEscapeCode, escapeAt);
      else
        out += char(value);
      break;
    }
    case '0' ... '7': {
      unsigned value = unsigned(e - '0');
      int digits = 1;
      // Up to three octal digits: `\101` runs through 1, 8 and 65. Three digits can exceed a byte,
      // as `\400` does with 256; that is reported and adds nothing.
      while (digits < 3 && i + 1 < contents.size() && contents[i + 1] >= '0' &&
             contents[i + 1] <= '7') {
        value = value * 8 + unsigned(contents[++i] - '0');
        digits++;
      }
      if (value > 255)
        report(diag::OctalEscapeCodeTooBig, escapeAt);
      else
        out += char(value);
      break;
    }
    default:
      // The unknown character is kept without its backslash, so `\q` yields `q`.
      if (Diagnostic *diag = report(diag::UnknownEscapeCode, escapeAt))
        *diag << e;
      out += e;
      break;
    }
  }
  return alloc.copyString(out);
}

Token Lexer::lexDirectiveChar() {
  char next = ptr[1];
  bool sv2023 = options.languageVersion >= LanguageVersion::v1800_2023;
  if (next == '"') {
    if (sv2023 && ptr[2] == '"' && ptr[3] == '"') {
      ptr += 4;
      // The first quote of a macro string sets the flag and the second clears it. While it is set,
      // lexTrivia leaves slashes alone, so the `//` in a quoted path isn't taken as a comment.
      // Outside directives it stays false.
      inStringify = directiveMode && !inStringify;
      return create(TokenKind::MacroTripleQuote);
    }
    ptr += 2;
    inStringify = directiveMode && !inStringify;
    return create(TokenKind::MacroQuote);
  }
  if (next == '`') {
    ptr += 2;
    return create(TokenKind::MacroPaste);
  }
  // Must come before the escaped macro name below, which would otherwise take the second backtick
  // as the start of a name.
  if (next == '\\' && ptr[2] == '`' && ptr[3] == '"') {
    ptr += 4;
    return create(TokenKind::MacroEscapedQuote);
  }
  if (isIdentifierStart(next)) {
    ptr += 2;
    while (isIdentifierChar(*ptr))
      ptr++;
    std::string_view name(tokenStart + 1, size_t(ptr - tokenStart - 1));
    // The name is looked up without its backtick. Names that aren't known directives become
    // MacroUsage, so whether a macro exists isn't decided here.
    if (getDirectiveKind(name) != DirectiveKind::Unknown)
      return createWithValue(TokenKind::Directive, name);
    return createWithValue(TokenKind::MacroUsage, name);
  }
  if (next == '\\' && isPrintable(ptr[2])) {
    // A macro named by an escaped identifier.
    ptr += 2;
    while (isPrintable(*ptr))
      ptr++;
    return createWithValue(
        TokenKind::MacroUsage,
        std::string_view(tokenStart + 2, size_t(ptr - tokenStart - 2)));
  }
  addDiag(diag::MisplacedDirectiveChar, ptr);
  ptr++;
  return create(TokenKind::Unknown);
}

// Nothing is unescaped, so backslashes in a path stay as written. A missing closer is reported,
// and the newline is left to end the directive.
Token Lexer::lexIncludeFileName() {
  char close = *ptr == '"' ? '"' : '>';
  ptr++;
  while (*ptr != close && !isNewline(*ptr) && !atEnd())
    ptr++;
  bool closed = *ptr == close;
  if (closed)
    ptr++;
  else
    addDiag(close == '"' ? diag::ExpectedClosingQuote
                         : diag::ExpectedIncludeEnd,
            tokenStart);
  return createWithValue(
      TokenKind::IncludeFileName,
      std::string_view(tokenStart + 1,
                       size_t(ptr - tokenStart - 1 - (closed ? 1 : 0))));
}

// Returns the raw text up to the next conditional directive and leaves `ptr` on its backtick, so
// the following lex call returns that directive. Comments, strings and escaped names are stepped
// over whole, because a directive name inside them must not end the skipped text. Without such a
// directive, the rest of the buffer is returned.
std::string_view Lexer::scanDisabledText() {
  // A base lexed before the disabled text must not claim the first token after it.
  pendingBase.reset();
  const char *start = ptr;
  while (!atEnd()) {
    char c = *ptr;
    if (c == '`' && isIdentifierStart(ptr[1])) {
      const char *nameStart = ptr + 1;
      const char *nameEnd = nameStart;
      while (isIdentifierChar(*nameEnd))
        nameEnd++;
      std::string_view name(nameStart, size_t(nameEnd - nameStart));
      if (isConditionalDirective(getDirectiveKind(name)))
        break;
      // Other directives and macro uses are just skipped text.
      ptr = nameEnd;
    } else if (c == '/' && ptr[1] == '/') {
      ptr += 2;
      while (!isNewline(*ptr) && !atEnd())
        ptr++;
    } else if (c == '/' && ptr[1] == '*') {
      ptr += 2;
      while (!atEnd() && !(ptr[0] == '*' && ptr[1] == '/'))
        ptr++;
      // An unclosed comment has already reached the end, where two more steps would leave the
      // buffer.
      if (!atEnd())
        ptr += 2;
    } else if (c == '"') {
      ptr++;
      while (!atEnd() && *ptr != '"' && !isNewline(*ptr)) {
        // The bound keeps a backslash in the last position from pushing `ptr` past `end`.
        if (*ptr == '\\' && ptr + 1 < end)
          ptr++;
        ptr++;
      }
      // A string cut off by a newline has no closing quote to skip; scanning resumes at the
      // newline.
      if (*ptr == '"')
        ptr++;
    } else if (c == '\\') {
      ptr++;
      while (isPrintable(*ptr))
        ptr++;
    } else {
      ptr++;
    }
  }
  return std::string_view(start, size_t(ptr - start));
}

// Takes the text as it is, comments and trailing backslashes included, and leaves the newline for
// the next lex call. The result is empty when `ptr` is already at a line end.
std::string_view Lexer::skipToEndOfLine() {
  const char *start = ptr;
  while (!atEnd() && !isNewline(*ptr))
    ptr++;
  return std::string_view(start, size_t(ptr - start));
}

} // namespace slang::parsing
