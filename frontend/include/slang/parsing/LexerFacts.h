//===- LexerFacts.h - Facts about directives and characters -----*- C++ -*-===//

#pragma once

#include <cstdint>
#include <string_view>

namespace slang::parsing {

/// The compiler directives the preprocessor knows; anything else after a
/// backtick is a macro usage.
enum class DirectiveKind : uint8_t {
  Unknown,
  Define,
  Undef,
  UndefineAll,
  IfDef,
  IfNDef,
  ElsIf,
  Else,
  EndIf,
  Include,
  Timescale,
  DefaultNetType,
  ResetAll,
  CellDefine,
  EndCellDefine,
  UnconnectedDrive,
  NoUnconnectedDrive,
  Pragma,
  Line,
  BeginKeywords,
  EndKeywords,
  File,
  LineNumber,
  /// Directives of other tools that take the rest of their line and have no
  /// effect here (`default_decay_time, `delay_mode_zero, `protect ...).
  Unsupported,
};

/// The directive named by the text after the backtick ("define").
DirectiveKind getDirectiveKind(std::string_view name);

/// True for `ifdef, `ifndef, `elsif, `else and `endif.
bool isConditionalDirective(DirectiveKind kind);

inline bool isIdentifierChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= '0' && c <= '9') || c == '_' || c == '$';
}
inline bool isIdentifierStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
inline bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }
inline bool isHorizontalWhitespace(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}
inline bool isNewline(char c) { return c == '\n' || c == '\r'; }
inline bool isPrintable(char c) { return c >= 0x21 && c <= 0x7e; }

} // namespace slang::parsing
