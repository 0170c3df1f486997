/*
 * Checks the names and spellings of token kinds, the words reserved by each tested language
 * version, and the Token value type. The kind and keyword tests loop over small tables of cases.
 * The token test builds tokens by hand and reads back their text, value, location and flags; its
 * allocator is declared first, so it outlives the tokens made from it.
 */
#include "slang/parsing/Token.h"
#include "slang/util/BumpAllocator.h"

#include <gtest/gtest.h>

using namespace slang;
using namespace slang::parsing;

namespace {

TEST(TokenKindTest, NamesAndTexts) {
  struct Case {
    TokenKind kind;
    std::string_view name, text;
  } cases[] = {
      {TokenKind::ModuleKeyword, "ModuleKeyword", "module"},
      {TokenKind::AlwaysCombKeyword, "AlwaysCombKeyword", "always_comb"},
      {TokenKind::TripleLeftShiftEqual, "TripleLeftShiftEqual", "<<<="},
      {TokenKind::Identifier, "Identifier", ""},
      {TokenKind::EndOfFile, "EndOfFile", ""},
      {TokenKind::MacroPaste, "MacroPaste", "``"},
      {TokenKind::UnitSystemName, "UnitSystemName", "$unit"},
  };
  // Kinds without a fixed spelling, such as Identifier and EndOfFile, must give an empty text.
  for (const Case &c : cases) {
    EXPECT_EQ(toString(c.kind), c.name);
    EXPECT_EQ(getTokenKindText(c.kind), c.text);
  }
  EXPECT_TRUE(isKeyword(TokenKind::ModuleKeyword));
  EXPECT_FALSE(isKeyword(TokenKind::Plus));
}

TEST(TokenKindTest, KeywordSets) {
  using V = KeywordVersion;
  // Neighbouring rows pin the version where a word becomes reserved: config is still free in
  // v1364_2001_noconfig and reserved in v1364_2001.
  struct Case {
    std::string_view word;
    V version;
    bool reserved;
  } cases[] = {
      {"module", V::v1364_1995, true},
      {"generate", V::v1364_1995, false},
      {"generate", V::v1364_2001_noconfig, true},
      {"config", V::v1364_2001_noconfig, false},
      {"config", V::v1364_2001, true},
      {"uwire", V::v1364_2001, false},
      {"uwire", V::v1364_2005, true},
      {"logic", V::v1364_2005, false},
      {"logic", V::v1800_2005, true},
      {"checker", V::v1800_2005, false},
      {"checker", V::v1800_2009, true},
      {"soft", V::v1800_2009, false},
      {"soft", V::v1800_2012, true},
      {"soft", V::v1800_2023, true},
      {"interconnect", V::v1800_2017, true},
      {"foo", V::v1800_2017, false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(getKeywordKind(c.word, c.version).has_value(), c.reserved)
        << c.word << " in " << toString(c.version);

  EXPECT_EQ(getKeywordVersion("1364-2001-noconfig"), V::v1364_2001_noconfig);
  EXPECT_EQ(getKeywordVersion("1800-2023"), V::v1800_2023);
  // An unknown version name gives an empty optional, not the nearest known version.
  EXPECT_FALSE(getKeywordVersion("1800-2020").has_value());
}

TEST(TokenTest, ValuesAndCopies) {
  BumpAllocator alloc;
  std::string_view text = " \\a+b ";
  Trivia space(TriviaKind::Whitespace, text.substr(0, 1));
  Trivia trivia[] = {space};
  // The raw text is the four characters from offset 1, backslash included; the value is the three
  // from offset 2, so the escape is not part of the name.
  Token ident(alloc, TokenKind::Identifier, trivia, text.substr(1, 4),
              SourceLocation(BufferID(1), 1), text.substr(2, 3));
  EXPECT_EQ(ident.rawText(), "\\a+b");
  EXPECT_EQ(ident.valueText(), "a+b");
  // The end is one past the last character: start offset 1 plus four raw characters gives 5.
  EXPECT_EQ(ident.range().end(), SourceLocation(BufferID(1), 5));
  EXPECT_EQ(ident.trivia().size(), 1u);
  EXPECT_FALSE(ident.isMissing());
  EXPECT_FALSE(ident.isOnNewLine());

  // The relocated copy is a separate token: ident must keep its own location, which the third
  // check below confirms.
  Token moved = ident.withLocation(alloc, SourceLocation(BufferID(2), 7));
  EXPECT_EQ(moved.valueText(), "a+b");
  EXPECT_EQ(moved.location(), SourceLocation(BufferID(2), 7));
  EXPECT_EQ(ident.location(), SourceLocation(BufferID(1), 1));

  NumericTokenFlags flags;
  flags.setBase(LiteralBase::Hex);
  flags.setSigned(true);
  Token digits(alloc, TokenKind::IntegerLiteral, {}, "f_f", SourceLocation(),
               "ff", std::nullopt, flags);
  EXPECT_EQ(digits.numericFlags().base(), LiteralBase::Hex);
  EXPECT_TRUE(digits.numericFlags().isSigned());
  // The value was passed as digit text, so there is no integer to return even though the kind is
  // IntegerLiteral.
  EXPECT_FALSE(digits.intValue().has_value());

  NumericTokenFlags timeFlags;
  timeFlags.setUnit(TimeUnit::Picoseconds);
  Token time(alloc, TokenKind::TimeLiteral, {}, "1.5ps", SourceLocation(), 1.5,
             timeFlags);
  EXPECT_EQ(time.realValue(), 1.5);
  EXPECT_EQ(time.numericFlags().unit(), TimeUnit::Picoseconds);

  Token missing = Token::createMissing(alloc, TokenKind::Semicolon,
                                       SourceLocation(BufferID(1), 3));
  EXPECT_TRUE(missing.isMissing());
  // Semicolon has a fixed spelling, yet a missing one has no raw text, since nothing in the source
  // stands for it.
  EXPECT_TRUE(missing.rawText().empty());
  EXPECT_FALSE(Token().valid());
  // Pins the size, so a new member that makes Token larger fails here.
  EXPECT_EQ(sizeof(Token), 16u);
}

} // namespace
