//===- TokenKind.cpp - Kinds of tokens and keyword sets -------------------===//

#include "slang/parsing/TokenKind.h"

#include "llvm/ADT/StringMap.h"

namespace slang::parsing {

namespace {

// The first keyword set that reserves a word, in the order of
// KeywordVersion.
enum class Reserved : uint8_t {
  Verilog1995,
  Verilog2001NoConfig,
  Verilog2001,
  Verilog2005,
  SystemVerilog2005,
  SystemVerilog2009,
  SystemVerilog2012,
};

struct KindInfo {
  std::string_view name;
  std::string_view text;
  bool isKeyword;
};

// Entries follow the order of TokenKinds.def, and the lookups below use a TokenKind's value as the
// index, so the enum has to list its kinds in that same order.
constexpr KindInfo kindInfos[] = {
#define TOKEN(name, text) {#name, text, false},
#define KEYWORD(name, text, version) {#name, text, true},
#include "slang/parsing/TokenKinds.def"
#undef TOKEN
#undef KEYWORD
};

struct KeywordEntry {
  TokenKind kind;
  Reserved since;
};

// Expands the same .def file a second time with TOKEN defined as nothing, so only keywords enter
// the map.
struct KeywordTable {
  llvm::StringMap<KeywordEntry> words;
  KeywordTable() {
#define TOKEN(name, text)
#define KEYWORD(name, text, version)                                           \
  words[text] = KeywordEntry{TokenKind::name, Reserved::version};
#include "slang/parsing/TokenKinds.def"
#undef TOKEN
#undef KEYWORD
  }
};

// The map is built on the first call and only read afterwards; a local static is initialized once
// even if several threads arrive together.
const KeywordTable &getKeywordTable() {
  static const KeywordTable table;
  return table;
}

// Works by enumerator order: a version reserves its own words and those of the sets before it. A
// word with since == Verilog2001 has rank 2, so v1364_2001_noconfig, which stops at rank 1, does
// not reserve it.
bool isReservedIn(Reserved since, KeywordVersion version) {
  switch (version) {
  case KeywordVersion::v1364_1995:
    return since == Reserved::Verilog1995;
  case KeywordVersion::v1364_2001_noconfig:
    return since <= Reserved::Verilog2001NoConfig;
  case KeywordVersion::v1364_2001:
    return since <= Reserved::Verilog2001;
  case KeywordVersion::v1364_2005:
    return since <= Reserved::Verilog2005;
  case KeywordVersion::v1800_2005:
    return since <= Reserved::SystemVerilog2005;
  case KeywordVersion::v1800_2009:
    return since <= Reserved::SystemVerilog2009;
  // These three versions share one set, since no Reserved value comes after SystemVerilog2012.
  case KeywordVersion::v1800_2012:
  case KeywordVersion::v1800_2017:
  case KeywordVersion::v1800_2023:
    return since <= Reserved::SystemVerilog2012;
  }
  return false;
}

// Read by casting a KeywordVersion to an index and searched by casting the index back, so the
// order must match that enum.
constexpr std::string_view versionNames[] = {
    "1364-1995", "1364-2001-noconfig", "1364-2001", "1364-2005", "1800-2005",
    "1800-2009", "1800-2012",          "1800-2017", "1800-2023"};

} // namespace

std::string_view toString(TokenKind kind) {
  size_t index = static_cast<size_t>(kind);
  if (index >= std::size(kindInfos))
    return "Unknown";
  return kindInfos[index].name;
}

std::string_view getTokenKindText(TokenKind kind) {
  size_t index = static_cast<size_t>(kind);
  if (index >= std::size(kindInfos))
    return {};
  return kindInfos[index].text;
}

bool isKeyword(TokenKind kind) {
  size_t index = static_cast<size_t>(kind);
  return index < std::size(kindInfos) && kindInfos[index].isKeyword;
}

std::optional<KeywordVersion> getKeywordVersion(std::string_view text) {
  for (size_t i = 0; i < std::size(versionNames); i++)
    if (versionNames[i] == text)
      return KeywordVersion(i);
  return std::nullopt;
}

// Precondition: version is a listed enumerator, because the index is used unchecked.
std::string_view toString(KeywordVersion version) {
  return versionNames[static_cast<size_t>(version)];
}

// Gives nullopt both for a text that is no keyword and for a keyword that the given version does
// not reserve yet.
std::optional<TokenKind> getKeywordKind(std::string_view text,
                                        KeywordVersion version) {
  const auto &words = getKeywordTable().words;
  auto it = words.find(text);
  if (it == words.end() || !isReservedIn(it->second.since, version))
    return std::nullopt;
  return it->second.kind;
}

} // namespace slang::parsing
