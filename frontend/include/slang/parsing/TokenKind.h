//===- TokenKind.h - Kinds of tokens and keyword sets -----------*- C++ -*-===//

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace slang::parsing {

enum class TokenKind : uint16_t {
#define TOKEN(name, text) name,
#define KEYWORD(name, text, version) name,
#include "slang/parsing/TokenKinds.def"
#undef TOKEN
#undef KEYWORD
};

/// The enumerator's own spelling ("ModuleKeyword").
std::string_view toString(TokenKind kind);
/// The fixed text of a kind ("module", "+="); empty for kinds whose text
/// varies, such as identifiers and literals.
std::string_view getTokenKindText(TokenKind kind);

bool isKeyword(TokenKind kind);

/// The keyword sets selectable with `begin_keywords, oldest first.
enum class KeywordVersion : uint8_t {
  v1364_1995,
  v1364_2001_noconfig,
  v1364_2001,
  v1364_2005,
  v1800_2005,
  v1800_2009,
  v1800_2012,
  v1800_2017,
  v1800_2023,
};

/// The version for a `begin_keywords string such as "1800-2017".
std::optional<KeywordVersion> getKeywordVersion(std::string_view text);
std::string_view toString(KeywordVersion version);

/// The keyword kind of a word in a keyword set, or nothing when the word is
/// not reserved there.
std::optional<TokenKind> getKeywordKind(std::string_view text,
                                        KeywordVersion version);

/// The version of the language the front end reads; it enables syntax that
/// only newer editions of the standard have.
enum class LanguageVersion : uint8_t { v1800_2017, v1800_2023 };

} // namespace slang::parsing
