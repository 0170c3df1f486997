//===- Token.cpp - Tokens and the trivia before them ----------------------===//

#include "slang/parsing/Token.h"
#include "slang/util/BumpAllocator.h"

namespace slang::parsing {

// Implements tokens as light handles to records in a bump allocator, together with the trivia that
// precedes them. The constructors choose between a plain record and a larger one with a decoded
// value, and set ValueFlag for the latter. Accessors read through the handle and give empty or
// zero results when there is no record. The "with" methods all go through clone, which fills a new
// record and leaves the old one alone, so other copies of a token are not affected.
std::string_view toString(TriviaKind kind) {
  switch (kind) {
  case TriviaKind::Unknown:
    return "Unknown";
  case TriviaKind::Whitespace:
    return "Whitespace";
  case TriviaKind::EndOfLine:
    return "EndOfLine";
  case TriviaKind::LineComment:
    return "LineComment";
  case TriviaKind::BlockComment:
    return "BlockComment";
  case TriviaKind::LineContinuation:
    return "LineContinuation";
  case TriviaKind::DisabledText:
    return "DisabledText";
  case TriviaKind::SkippedTokens:
    return "SkippedTokens";
  case TriviaKind::SkippedSyntax:
    return "SkippedSyntax";
  case TriviaKind::Directive:
    return "Directive";
  }
  return "Unknown";
}

std::string_view Trivia::getRawText() const {
  // ptr is one field for several kinds of content, so it may be read as characters only when the
  // trivia holds neither tokens nor a syntax node.
  if (hasTokens() || kind == TriviaKind::SkippedSyntax || !ptr)
    return {};
  return std::string_view(static_cast<const char *>(ptr), length);
}

const syntax::SyntaxNode *Trivia::getSyntax() const {
  // The cast is valid for this kind alone; for others ptr refers to something else.
  if (kind != TriviaKind::SkippedSyntax)
    return nullptr;
  return static_cast<const syntax::SyntaxNode *>(ptr);
}

// Stores pointers and lengths, not copies, so the trivia array and the text must outlive the
// token. Callers that build either locally have to copy it into the allocator first. Lengths are
// narrowed to 32 bits.
void Token::fillInfo(Info &info, std::span<const Trivia> trivia,
                     std::string_view rawText, SourceLocation location) {
  info.triviaData = trivia.data();
  info.triviaCount = static_cast<uint32_t>(trivia.size());
  info.rawData = rawText.data();
  info.rawLength = static_cast<uint32_t>(rawText.size());
  info.location = location;
}

Token::ValueInfo *Token::makeValueInfo(BumpAllocator &alloc,
                                       std::span<const Trivia> trivia,
                                       std::string_view rawText,
                                       SourceLocation location) {
  ValueInfo *details = alloc.emplace<ValueInfo>();
  fillInfo(*details, trivia, rawText, location);
  // The value text starts out as the raw text; constructors with a decoded text overwrite it, and
  // the one for real numbers leaves it.
  details->valueText = rawText;
  details->integer = 0;
  details->hasInteger = false;
  return details;
}

Token::Token(BumpAllocator &alloc, TokenKind kind,
             std::span<const Trivia> trivia, std::string_view rawText,
             SourceLocation location)
    : kind(kind) {
  Info *details = alloc.emplace<Info>();
  fillInfo(*details, trivia, rawText, location);
  info = details;
}

// For tokens whose meaning differs from their spelling, such as a string literal, where rawText
// keeps the quotes and escapes and valueText does not.
Token::Token(BumpAllocator &alloc, TokenKind kind,
             std::span<const Trivia> trivia, std::string_view rawText,
             SourceLocation location, std::string_view valueText)
    : kind(kind), flags(ValueFlag) {
  ValueInfo *details = makeValueInfo(alloc, trivia, rawText, location);
  details->valueText = valueText;
  info = details;
}

Token::Token(BumpAllocator &alloc, TokenKind kind,
             std::span<const Trivia> trivia, std::string_view rawText,
             SourceLocation location, std::string_view valueText,
             std::optional<uint64_t> value, NumericTokenFlags flags)
    : kind(kind), flags(ValueFlag) {
  ValueInfo *details = makeValueInfo(alloc, trivia, rawText, location);
  details->valueText = valueText;
  details->numFlags = flags;
  // Without a value hasInteger stays false, so intValue can tell "no value" from a real 0.
  if (value) {
    details->integer = *value;
    details->hasInteger = true;
  }
  info = details;
}

Token::Token(BumpAllocator &alloc, TokenKind kind,
             std::span<const Trivia> trivia, std::string_view rawText,
             SourceLocation location, double value, NumericTokenFlags flags)
    : kind(kind), flags(ValueFlag) {
  ValueInfo *details = makeValueInfo(alloc, trivia, rawText, location);
  details->real = value;
  details->numFlags = flags;
  info = details;
}

// Stands in for a token that is absent from the source: it has a location but no text or trivia,
// so its range is empty.
Token Token::createMissing(BumpAllocator &alloc, TokenKind kind,
                           SourceLocation location) {
  Info *details = alloc.emplace<Info>();
  fillInfo(*details, {}, {}, location);
  return Token(kind, MissingFlag, details);
}

std::string_view Token::rawText() const {
  return info ? std::string_view(info->rawData, info->rawLength)
              : std::string_view();
}

// Falls back to the spelling when no separate value was recorded, so callers can compare names
// without checking the token's form.
std::string_view Token::valueText() const {
  if (const ValueInfo *value = valueInfo())
    return value->valueText;
  return rawText();
}

SourceLocation Token::location() const {
  return info ? info->location : SourceLocation();
}

// The length is that of the raw text, without the trivia: five characters at offset 10 give 10 to
// 15.
SourceRange Token::range() const {
  SourceLocation start = location();
  return SourceRange(start, start + static_cast<ptrdiff_t>(rawText().size()));
}

std::span<const Trivia> Token::trivia() const {
  return info ? std::span<const Trivia>(info->triviaData, info->triviaCount)
              : std::span<const Trivia>();
}

std::optional<uint64_t> Token::intValue() const {
  const ValueInfo *value = valueInfo();
  if (!value || !value->hasInteger)
    return std::nullopt;
  return value->integer;
}

double Token::realValue() const {
  const ValueInfo *value = valueInfo();
  // Integer and string tokens have a value record too, so the kind has to confirm that the real
  // number was the one set.
  if (!value ||
      (kind != TokenKind::RealLiteral && kind != TokenKind::TimeLiteral))
    return 0.0;
  return value->real;
}

NumericTokenFlags Token::numericFlags() const {
  const ValueInfo *value = valueInfo();
  return value ? value->numFlags : NumericTokenFlags();
}

// Looks only at the trivia before the token. A continued line counts as a new line, and so does a
// block comment or disabled text that spans lines.
bool Token::isOnNewLine() const {
  for (const Trivia &trivia : trivia()) {
    if (trivia.kind == TriviaKind::EndOfLine ||
        trivia.kind == TriviaKind::LineContinuation)
      return true;
    if (trivia.kind == TriviaKind::BlockComment ||
        trivia.kind == TriviaKind::DisabledText) {
      std::string_view text = trivia.getRawText();
      if (text.find('\n') != std::string_view::npos)
        return true;
    }
  }
  return false;
}

// Replaces trivia, text and location but carries over kind, flags and any decoded value.
Token Token::clone(BumpAllocator &alloc, std::span<const Trivia> trivia,
                   std::string_view rawText, SourceLocation location) const {
  if (const ValueInfo *value = valueInfo()) {
    // Copies the whole value record first; fillInfo then overwrites only the common part, so
    // number and value text survive.
    ValueInfo *details = alloc.emplace<ValueInfo>(*value);
    fillInfo(*details, trivia, rawText, location);
    // The flags must go along unchanged, because ValueFlag has to agree with the type of record
    // allocated.
    return Token(kind, flags, details);
  }
  Info *details = alloc.emplace<Info>();
  fillInfo(*details, trivia, rawText, location);
  return Token(kind, flags, details);
}

Token Token::withTrivia(BumpAllocator &alloc,
                        std::span<const Trivia> trivia) const {
  return clone(alloc, trivia, rawText(), location());
}

Token Token::withLocation(BumpAllocator &alloc, SourceLocation location) const {
  return clone(alloc, trivia(), rawText(), location);
}

// On a token with a value record valueText keeps its old content; on a plain token it follows the
// new text.
Token Token::withRawText(BumpAllocator &alloc, std::string_view rawText) const {
  return clone(alloc, trivia(), rawText, location());
}

} // namespace slang::parsing
