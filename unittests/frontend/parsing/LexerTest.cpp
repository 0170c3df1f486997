/*
 * Feeds short SystemVerilog snippets to the lexer and checks token kinds, decoded values, trivia,
 * locations and diagnostics. Many tests use a fixture helper that lexes in the default mode up to
 * the end of the text and hands back tokens, end token and diagnostics together; a stricter helper
 * demands exactly one token. Tests for directive mode, include names and disabled text drive a
 * lexer by hand, because there the mode is chosen per call and the order of calls matters. Several
 * tests also print the tokens back and compare with the input, so malformed text must be reported
 * without losing a byte.
 */
#include "slang/parsing/Lexer.h"
#include "slang/syntax/SyntaxPrinter.h"
#include "slang/text/SourceManager.h"
#include "slang/util/BumpAllocator.h"

#include <gtest/gtest.h>

using namespace slang;
using namespace slang::parsing;

namespace {

// Outcome of lexing one text. The end token is kept apart so that counts and kind lists cover real
// tokens only, yet print() can still reach the trivia attached to it.
struct LexResult {
  std::vector<Token> tokens; // without the final EndOfFile
  Token eof;
  Diagnostics diagnostics;
};

class LexerTest : public ::testing::Test {
protected:
  // Registers the text as a new buffer and lexes it to the end. The lexer itself is local, while
  // the source manager and allocator belong to the fixture and outlive it, so tests can go on
  // reading the returned tokens.
  LexResult lexAll(std::string_view text, LexerOptions options = {},
                   KeywordVersion keywords = KeywordVersion::v1800_2017) {
    LexResult result;
    SourceBuffer buffer = sm.assignText("test.sv", text);
    Lexer lexer(buffer, alloc, result.diagnostics, options);
    // The bound turns a lexer that stops advancing into a failed expectation instead of a hang. If
    // it is ever reached, eof stays default constructed.
    for (int guard = 0; guard < 100000; guard++) {
      Token token = lexer.lex(keywords);
      if (token.kind == TokenKind::EndOfFile) {
        result.eof = token;
        break;
      }
      result.tokens.push_back(token);
    }
    return result;
  }

  // Lexes text that must give a single token. Without diags the text must also be free of
  // diagnostics; passing diags lifts that demand and leaves the check to the caller.
  Token lexOne(std::string_view text, Diagnostics *diags = nullptr) {
    LexResult result = lexAll(text);
    EXPECT_EQ(result.tokens.size(), 1u) << text;
    if (diags)
      *diags = result.diagnostics;
    else
      EXPECT_TRUE(result.diagnostics.empty()) << text;
    // The count check above does not stop the test, so an empty result needs a fallback before
    // indexing.
    return result.tokens.empty() ? Token() : result.tokens[0];
  }

  // Rebuilds the text from tokens and their trivia. The end token goes last because whitespace and
  // comments after the final real token hang on it, and a comparison with the input would fail
  // without them.
  std::string print(const LexResult &result) {
    syntax::SyntaxPrinter printer;
    for (Token token : result.tokens)
      printer.print(token);
    printer.print(result.eof);
    return printer.str();
  }

  // Both live as long as the test, so several lexAll() results can be held and compared side by
  // side.
  SourceManager sm;
  BumpAllocator alloc;
};

TEST_F(LexerTest, Punctuation) {
  // Every fixed-text token lexes back to its own kind on its own.
  for (int i = 0; i <= int(TokenKind::OneStep); i++) {
    // The loop relies on enum order: a kind placed after OneStep would not be visited.
    TokenKind kind = TokenKind(i);
    std::string_view text = getTokenKindText(kind);
    // Skips kinds without fixed text, those starting with a backtick or backslash, and keywords.
    // The two tolerance operators are skipped because lexOne() uses the default language version,
    // where "+/-" splits into three tokens.
    if (text.empty() || text[0] == '`' || text[0] == '\\' || isKeyword(kind) ||
        kind == TokenKind::PlusDivMinus || kind == TokenKind::PlusModMinus)
      continue;
    Token token = lexOne(text);
    EXPECT_EQ(token.kind, kind) << text;
    EXPECT_EQ(token.rawText(), text);
  }

  struct Case {
    std::string_view text;
    std::vector<TokenKind> kinds;
  } cases[] = {
      {"@(*)",
       {TokenKind::At, TokenKind::OpenParenthesis, TokenKind::Star,
        TokenKind::CloseParenthesis}},
      {"(* a *)",
       {TokenKind::OpenParenthesisStar, TokenKind::Identifier,
        TokenKind::StarCloseParenthesis}},
      {"a?b:/*c*/d",
       {TokenKind::Identifier, TokenKind::Question, TokenKind::Identifier,
        TokenKind::Colon, TokenKind::Identifier}},
      {"x:/y",
       {TokenKind::Identifier, TokenKind::ColonSlash, TokenKind::Identifier}},
      {"a<<<=b>>>c",
       {TokenKind::Identifier, TokenKind::TripleLeftShiftEqual,
        TokenKind::Identifier, TokenKind::TripleRightShift,
        TokenKind::Identifier}},
      {"|->>|=>", {TokenKind::OrMinusDoubleArrow, TokenKind::OrEqualsArrow}},
      {"a+/-b",
       {TokenKind::Identifier, TokenKind::Plus, TokenKind::Slash,
        TokenKind::Minus, TokenKind::Identifier}},
      {"'{1}",
       {TokenKind::ApostropheOpenBrace, TokenKind::IntegerLiteral,
        TokenKind::CloseBrace}},
      {"int'(x)",
       {TokenKind::IntKeyword, TokenKind::Apostrophe,
        TokenKind::OpenParenthesis, TokenKind::Identifier,
        TokenKind::CloseParenthesis}},
  };
  for (const Case &c : cases) {
    LexResult result = lexAll(c.text);
    std::vector<TokenKind> kinds;
    for (Token token : result.tokens)
      kinds.push_back(token.kind);
    // Comparing whole lists catches a missing or extra token without indexing past the end.
    EXPECT_EQ(kinds, c.kinds) << c.text;
    EXPECT_TRUE(result.diagnostics.empty()) << c.text;
  }
}

// With the 2023 version the text gives a, "+/-", b, "+%-", c, which puts the operators at indexes
// 1 and 3. The Punctuation table shows the default splitting of "+/-".
TEST_F(LexerTest, ToleranceOperatorsNeed2023) {
  LexerOptions options;
  options.languageVersion = LanguageVersion::v1800_2023;
  LexResult result = lexAll("a+/-b+%-c", options);
  ASSERT_EQ(result.tokens.size(), 5u);
  EXPECT_EQ(result.tokens[1].kind, TokenKind::PlusDivMinus);
  EXPECT_EQ(result.tokens[3].kind, TokenKind::PlusModMinus);
}

TEST_F(LexerTest, IdentifiersAndKeywords) {
  // The value drops the backslash of an escaped identifier, and escaping also takes away keyword
  // meaning: "\module" is an Identifier with the value "module". "1step" must come out whole, not
  // as a number followed by a name.
  struct Case {
    std::string_view text;
    TokenKind kind;
    std::string_view value;
  } cases[] = {
      {"abc", TokenKind::Identifier, "abc"},
      {"_a$1", TokenKind::Identifier, "_a$1"},
      {"\\a+b*c", TokenKind::Identifier, "a+b*c"},
      {"\\module", TokenKind::Identifier, "module"},
      {"module", TokenKind::ModuleKeyword, "module"},
      {"always_ff", TokenKind::AlwaysFFKeyword, "always_ff"},
      {"$display", TokenKind::SystemIdentifier, "$display"},
      {"$unit", TokenKind::UnitSystemName, "$unit"},
      {"$root", TokenKind::RootSystemName, "$root"},
      {"$", TokenKind::Dollar, "$"},
      {"1step", TokenKind::OneStep, "1step"},
  };
  for (const Case &c : cases) {
    Token token = lexOne(c.text);
    EXPECT_EQ(token.kind, c.kind) << c.text;
    EXPECT_EQ(token.valueText(), c.value) << c.text;
  }

  // Keyword sets decide what is reserved.
  LexResult old = lexAll("logic", {}, KeywordVersion::v1364_2005);
  ASSERT_EQ(old.tokens.size(), 1u);
  // "logic" is reserved in SystemVerilog but not in Verilog 2005, so the older set leaves it a
  // plain name.
  EXPECT_EQ(old.tokens[0].kind, TokenKind::Identifier);

  Diagnostics diags;
  // A backslash followed by a space escapes nothing. It still yields one token, of kind Unknown,
  // so the character is not dropped.
  Token bad = lexOne("\\ ", &diags);
  EXPECT_EQ(bad.kind, TokenKind::Unknown);
  ASSERT_EQ(diags.size(), 1u);
  EXPECT_EQ(diags[0].code, diag::EscapedWhitespace);
}

TEST_F(LexerTest, IntegerLiterals) {
  // One expected token of a literal. A based literal is lexed as size, base and digits: "8'hFF"
  // gives "8" in decimal, "'h" in hex and "FF" in hex. The digits token repeats the base and
  // signedness of the base token before it, while the size stays decimal and unsigned.
  struct Piece {
    TokenKind kind;
    std::string_view value;
    LiteralBase base;
    bool isSigned;
  };
  const LiteralBase D = LiteralBase::Decimal, H = LiteralBase::Hex,
                    B = LiteralBase::Binary, O = LiteralBase::Octal;
  const TokenKind I = TokenKind::IntegerLiteral, BASE = TokenKind::IntegerBase;
  // Values lose underscores but keep letter case and the x, z and ? digits, so "8'h f_f" reads as
  // "ff"; the space after the base is allowed. The base token keeps its apostrophe and its
  // spelling, as in "'SD". A decimal literal may be a lone x, as in "12'dx".
  struct Case {
    std::string_view text;
    std::vector<Piece> pieces;
  } cases[] = {
      {"42", {{I, "42", D, false}}},
      {"1_000", {{I, "1000", D, false}}},
      {"8'hFF",
       {{I, "8", D, false}, {BASE, "'h", H, false}, {I, "FF", H, false}}},
      {"8'h f_f",
       {{I, "8", D, false}, {BASE, "'h", H, false}, {I, "ff", H, false}}},
      {"4'sb10xz",
       {{I, "4", D, false}, {BASE, "'sb", B, true}, {I, "10xz", B, true}}},
      {"'o7?", {{BASE, "'o", O, false}, {I, "7?", O, false}}},
      {"'SD9", {{BASE, "'SD", D, true}, {I, "9", D, true}}},
      {"12'dx",
       {{I, "12", D, false}, {BASE, "'d", D, false}, {I, "x", D, false}}},
      {"'hxz", {{BASE, "'h", H, false}, {I, "xz", H, false}}},
  };
  for (const Case &c : cases) {
    LexResult result = lexAll(c.text);
    EXPECT_TRUE(result.diagnostics.empty()) << c.text;
    // Must be fatal, since the loop below indexes both lists by the expected count.
    ASSERT_EQ(result.tokens.size(), c.pieces.size()) << c.text;
    for (size_t i = 0; i < c.pieces.size(); i++) {
      Token token = result.tokens[i];
      EXPECT_EQ(token.kind, c.pieces[i].kind) << c.text << " #" << i;
      EXPECT_EQ(token.valueText(), c.pieces[i].value) << c.text << " #" << i;
      EXPECT_EQ(token.numericFlags().base(), c.pieces[i].base) << c.text;
      EXPECT_EQ(token.numericFlags().isSigned(), c.pieces[i].isSigned)
          << c.text;
    }
  }

  // 18446744073709551615 is 2^64 - 1, the largest value that fits. One more leaves intValue()
  // empty and sets the outOfRange flag, and lexOne() also requires that the lexer itself reports
  // no diagnostic for it.
  EXPECT_EQ(lexOne("18446744073709551615").intValue(),
            std::optional<uint64_t>(18446744073709551615ull));
  Token huge = lexOne("18446744073709551616");
  EXPECT_FALSE(huge.intValue().has_value());
  EXPECT_TRUE(huge.numericFlags().outOfRange());

  // An apostrophe followed directly by 0, 1, x or z, in either case, is a complete literal and not
  // the start of a based one.
  for (std::string_view text : {"'0", "'1", "'x", "'Z"}) {
    Token token = lexOne(text);
    EXPECT_EQ(token.kind, TokenKind::UnbasedUnsizedLiteral) << text;
  }
}

TEST_F(LexerTest, BadNumbers) {
  // Besides digits too large for the base, the decimal rows show that x must stand alone: "8'd1x"
  // and "8'dxx" fail although "12'dx" is accepted. The last two rows are well formed, but their
  // values do not fit a double.
  struct Case {
    std::string_view text;
    DiagCode code;
  } cases[] = {
      {"4'b102", diag::InvalidDigit},
      {"8'o8", diag::InvalidDigit},
      {"8'hfg", diag::InvalidDigit},
      {"8'd1x", diag::InvalidDigit},
      {"8'dxx", diag::InvalidDigit},
      {"8'h;", diag::ExpectedVectorDigits},
      {"'s", diag::ExpectedIntegerBaseAfterSigned},
      {"1.5e", diag::MissingExponentDigits},
      {"1e999", diag::RealLiteralOverflow},
      {"1e-999", diag::RealLiteralUnderflow},
  };
  for (const Case &c : cases) {
    LexResult result = lexAll(c.text);
    ASSERT_FALSE(result.diagnostics.empty()) << c.text;
    // Only the first diagnostic is pinned down; recovery may add others.
    EXPECT_EQ(result.diagnostics[0].code, c.code) << c.text;
    // An error must not lose text: the tokens still print back to the input.
    EXPECT_EQ(print(result), c.text);
  }
}

TEST_F(LexerTest, RealAndTimeLiterals) {
  // The unit column counts only for time literals; in the real number rows it is a filler and is
  // not compared.
  struct Case {
    std::string_view text;
    TokenKind kind;
    double value;
    TimeUnit unit;
  } cases[] = {
      {"1.5", TokenKind::RealLiteral, 1.5, TimeUnit::Seconds},
      {"2.5e3", TokenKind::RealLiteral, 2500, TimeUnit::Seconds},
      {"1E-2", TokenKind::RealLiteral, 0.01, TimeUnit::Seconds},
      {"1_0.2_5", TokenKind::RealLiteral, 10.25, TimeUnit::Seconds},
      {"10ns", TokenKind::TimeLiteral, 10, TimeUnit::Nanoseconds},
      {"1.5us", TokenKind::TimeLiteral, 1.5, TimeUnit::Microseconds},
      {"3s", TokenKind::TimeLiteral, 3, TimeUnit::Seconds},
      {"100fs", TokenKind::TimeLiteral, 100, TimeUnit::Femtoseconds},
      {"7ps", TokenKind::TimeLiteral, 7, TimeUnit::Picoseconds},
      {"2ms", TokenKind::TimeLiteral, 2, TimeUnit::Milliseconds},
  };
  for (const Case &c : cases) {
    Token token = lexOne(c.text);
    EXPECT_EQ(token.kind, c.kind) << c.text;
    // The number is not scaled by its unit, so "10ns" has the value 10 with the unit stored
    // separately. Underscores are dropped on both sides of the point: "1_0.2_5" is 10.25.
    EXPECT_DOUBLE_EQ(token.realValue(), c.value) << c.text;
    if (c.kind == TokenKind::TimeLiteral) {
      EXPECT_EQ(token.numericFlags().unit(), c.unit) << c.text;
    }
  }
  // A unit followed by more letters is not a unit.
  LexResult result = lexAll("10nsx");
  // "10nsx" falls apart into the integer 10 and the name nsx.
  ASSERT_EQ(result.tokens.size(), 2u);
  EXPECT_EQ(result.tokens[0].kind, TokenKind::IntegerLiteral);
}

TEST_F(LexerTest, StringLiterals) {
  // The value has its escapes decoded and its quotes removed. Octal \101 is 64 + 1 = 65, the
  // letter A, as is \x41, while \x4 shows that one hex digit is enough. A backslash before a line
  // break removes both, joining the lines.
  struct Case {
    std::string_view text;
    std::string_view value;
  } cases[] = {
      {R"("abc")", "abc"},
      {R"("")", ""},
      {R"("a\nb\tc")", "a\nb\tc"},
      {R"("q\"q\\")", "q\"q\\"},
      {R"("\101\x41\x4")", "AA\x04"},
      {R"("\v\f\a")", "\v\f\a"},
      {"\"line\\\ncontinued\"", "linecontinued"},
  };
  for (const Case &c : cases) {
    Token token = lexOne(c.text);
    EXPECT_EQ(token.kind, TokenKind::StringLiteral) << c.text;
    EXPECT_EQ(token.valueText(), c.value) << c.text;
    // The raw text keeps quotes and escapes exactly as written.
    EXPECT_EQ(token.rawText(), c.text);
  }

  // A plain line break ends a string early, which gives the same code as running into the end of
  // the text. Octal \777 is 511 and does not fit in a byte.
  struct Bad {
    std::string_view text;
    DiagCode code;
  } bad[] = {
      {"\"abc", diag::ExpectedClosingQuote},
      {"\"abc\ndef\"", diag::ExpectedClosingQuote},
      {R"("\xg")", diag::InvalidHexEscapeCode},
      {R"("\777")", diag::OctalEscapeCodeTooBig},
      {R"("\q")", diag::UnknownEscapeCode},
  };
  for (const Bad &c : bad) {
    LexResult result = lexAll(c.text);
    ASSERT_FALSE(result.diagnostics.empty()) << c.text;
    // The first diagnostic alone is compared, because the closing quote left over in the "def" row
    // can start another unterminated string.
    EXPECT_EQ(result.diagnostics[0].code, c.code) << c.text;
    EXPECT_EQ(print(result), c.text);
  }
}

TEST_F(LexerTest, TripleQuotedStrings) {
  LexerOptions options;
  options.languageVersion = LanguageVersion::v1800_2023;
  // Inside triple quotes, single quotes and line breaks are ordinary characters and need no
  // escape.
  LexResult result = lexAll("\"\"\"a \"quoted\"\nline\"\"\"", options);
  ASSERT_EQ(result.tokens.size(), 1u);
  EXPECT_EQ(result.tokens[0].valueText(), "a \"quoted\"\nline");

  // Before 1800-2023 the same text is an empty string and another string.
  LexResult old = lexAll("\"\"\"x\"");
  // The first two quotes form a complete empty string, and the third opens "x".
  ASSERT_EQ(old.tokens.size(), 2u);
  EXPECT_EQ(old.tokens[0].valueText(), "");
  EXPECT_EQ(old.tokens[1].valueText(), "x");
}

TEST_F(LexerTest, TriviaKinds) {
  // Neighbouring characters of one sort merge: the space and tab make one Whitespace, "\r\n" makes
  // one EndOfLine, and the block comment stays whole despite its line break. The form feed counts
  // as whitespace, giving five pieces before x.
  LexResult result = lexAll(" \t// line\r\n/* block\n */\fx\n");
  ASSERT_EQ(result.tokens.size(), 1u);
  std::vector<TriviaKind> kinds;
  for (const Trivia &trivia : result.tokens[0].trivia())
    kinds.push_back(trivia.kind);
  EXPECT_EQ(kinds, (std::vector<TriviaKind>{
                       TriviaKind::Whitespace, TriviaKind::LineComment,
                       TriviaKind::EndOfLine, TriviaKind::BlockComment,
                       TriviaKind::Whitespace}));
  EXPECT_TRUE(result.tokens[0].isOnNewLine());
  // The final line break has no token after it, so it belongs to the end token.
  EXPECT_EQ(result.eof.trivia().size(), 1u);

  LexResult unterminated = lexAll("a /* never closed");
  ASSERT_EQ(unterminated.diagnostics.size(), 1u);
  EXPECT_EQ(unterminated.diagnostics[0].code, diag::UnterminatedBlockComment);

  LexResult nested = lexAll("/* a /* b */");
  ASSERT_EQ(nested.diagnostics.size(), 1u);
  EXPECT_EQ(nested.diagnostics[0].code, diag::NestedBlockComment);
}

TEST_F(LexerTest, DirectiveTokens) {
  // Known directive names give Directive and other names MacroUsage. For both, the value drops the
  // backtick, plus the backslash of an escaped name; the macro operators keep their full spelling
  // as value.
  struct Case {
    std::string_view text;
    TokenKind kind;
    std::string_view value;
  } cases[] = {
      {"`define", TokenKind::Directive, "define"},
      {"`__LINE__", TokenKind::Directive, "__LINE__"},
      {"`foo", TokenKind::MacroUsage, "foo"},
      {"`\\esc+name", TokenKind::MacroUsage, "esc+name"},
      {"`\"", TokenKind::MacroQuote, "`\""},
      {"`\\`\"", TokenKind::MacroEscapedQuote, "`\\`\""},
      {"``", TokenKind::MacroPaste, "``"},
  };
  for (const Case &c : cases) {
    Token token = lexOne(c.text);
    EXPECT_EQ(token.kind, c.kind) << c.text;
    EXPECT_EQ(token.valueText(), c.value) << c.text;
  }

  Diagnostics diags;
  // A backtick with no name after it becomes one Unknown token.
  Token lone = lexOne("` ", &diags);
  EXPECT_EQ(lone.kind, TokenKind::Unknown);
  ASSERT_EQ(diags.size(), 1u);
  EXPECT_EQ(diags[0].code, diag::MisplacedDirectiveChar);
}

TEST_F(LexerTest, DirectiveModeEndsAtLineBreak) {
  // Directive mode treats a line break as the end of input unless a backslash precedes it, so "b"
  // still belongs to the first line's directive and "next" does not.
  SourceBuffer buffer = sm.assignText("d.sv", "a \\\n b // c\nnext");
  Diagnostics diags;
  Lexer lexer(buffer, alloc, diags);
  auto kw = KeywordVersion::v1800_2017;
  EXPECT_EQ(lexer.lex(LexerMode::Directive, kw).kind, TokenKind::Identifier);
  Token b = lexer.lex(LexerMode::Directive, kw);
  EXPECT_EQ(b.valueText(), "b");
  // The space after a, the continued line break and the space before b.
  ASSERT_EQ(b.trivia().size(), 3u);
  EXPECT_EQ(b.trivia()[1].kind, TriviaKind::LineContinuation);
  Token end = lexer.lex(LexerMode::Directive, kw);
  EXPECT_EQ(end.kind, TokenKind::EndOfDirective);
  // The end marker covers no characters; the comment before the line break is attached to it as
  // trivia.
  EXPECT_TRUE(end.rawText().empty());
  EXPECT_EQ(end.trivia().back().kind, TriviaKind::LineComment);
  // The line break is not consumed in this mode, so asking again gives the same answer instead of
  // running on into the next line.
  EXPECT_EQ(lexer.lex(LexerMode::Directive, kw).kind,
            TokenKind::EndOfDirective);
  Token next = lexer.lex(kw);
  EXPECT_EQ(next.valueText(), "next");
  // Back in normal mode, the line break left unread becomes the first trivia of the following
  // token.
  EXPECT_EQ(next.trivia()[0].kind, TriviaKind::EndOfLine);
}

TEST_F(LexerTest, IncludeFileNames) {
  SourceBuffer buffer = sm.assignText("i.sv", " \"a/b.svh\" <sys.h> <open");
  Diagnostics diags;
  Lexer lexer(buffer, alloc, diags);
  auto kw = KeywordVersion::v1800_2017;
  // This mode has to be requested for each name, since otherwise "<sys.h>" would be lexed as
  // operators and identifiers. The raw text keeps the delimiters and the value drops them.
  Token quoted = lexer.lex(LexerMode::IncludeFileName, kw);
  EXPECT_EQ(quoted.kind, TokenKind::IncludeFileName);
  EXPECT_EQ(quoted.valueText(), "a/b.svh");
  Token system = lexer.lex(LexerMode::IncludeFileName, kw);
  EXPECT_EQ(system.rawText(), "<sys.h>");
  EXPECT_EQ(system.valueText(), "sys.h");
  Token open = lexer.lex(LexerMode::IncludeFileName, kw);
  // A missing ">" is reported, but the name read so far is still returned.
  EXPECT_EQ(open.valueText(), "open");
  ASSERT_EQ(diags.size(), 1u);
  EXPECT_EQ(diags[0].code, diag::ExpectedIncludeEnd);
}

TEST_F(LexerTest, BadBytesGiveDiagnosticsAndContinue) {
  using namespace std::string_literals;
  struct Case {
    // Owns its text and is built with the s suffix because one row contains a null byte, where a
    // plain character pointer would end the string.
    std::string text;
    DiagCode code;
  } cases[] = {
      {"a\x01 b"s, diag::NonPrintableChar},
      {"a\0b"s, diag::EmbeddedNull},
      {"a \xC3\xA9 b"s, diag::UTF8Char},
      {"a \xE2\x82\xAC b"s, diag::UTF8Char},
      {"a \xC3 b"s, diag::InvalidUTF8Seq},
      {"a \xFF b"s, diag::InvalidUTF8Seq},
      {"a \xC0\x80 b"s, diag::InvalidUTF8Seq},
      {"a \xED\xA0\x80 b"s, diag::InvalidUTF8Seq},
  };
  for (const Case &c : cases) {
    LexResult result = lexAll(c.text);
    ASSERT_EQ(result.diagnostics.size(), 1u) << c.text;
    EXPECT_EQ(result.diagnostics[0].code, c.code) << c.text;
    // A multibyte sequence is consumed as a unit: one diagnostic and one Unknown token between a
    // and b, not one for each byte.
    ASSERT_EQ(result.tokens.size(), 3u) << c.text;
    EXPECT_EQ(result.tokens[1].kind, TokenKind::Unknown);
    EXPECT_EQ(result.tokens[2].valueText(), "b");
    EXPECT_EQ(print(result), c.text);
  }

  // A byte order mark is trivia.
  LexResult bom = lexAll("\xEF\xBB\xBFmodule");
  EXPECT_TRUE(bom.diagnostics.empty());
  ASSERT_EQ(bom.tokens.size(), 1u);
  EXPECT_EQ(bom.tokens[0].kind, TokenKind::ModuleKeyword);
}

TEST_F(LexerTest, ErrorLimitSkipsTheRest) {
  LexerOptions options;
  // The text has 50 unprintable bytes, far above the limit. The checks leave a little slack on the
  // exact count, but the closing diagnostic must be the last.
  options.maxErrors = 3;
  std::string junk(50, '\x01');
  junk += " tail";
  LexResult result = lexAll(junk, options);
  EXPECT_EQ(result.diagnostics.back().code, diag::TooManyLexerErrors);
  EXPECT_LE(result.diagnostics.size(), 5u);
  // After giving up, the lexer must still account for the skipped rest, including " tail".
  EXPECT_EQ(print(result), junk);
}

TEST_F(LexerTest, LocationsAndRoundTrip) {
  std::string_view text =
      "module m(input logic [7:0] a);\n"
      "  initial $display(\"%d\", 8'shF_F + 1.5e3 + 10ns);\n"
      "  // comment\r\n"
      "  assign \\w- = a ? 'x : '{1, 2};  /* c */\n"
      "endmodule\n";
  LexResult result = lexAll(text);
  EXPECT_TRUE(result.diagnostics.empty());
  EXPECT_EQ(print(result), text);
  for (Token token : result.tokens) {
    // A token's location points at its first character, after its leading trivia, so the raw text
    // must be found in the source at that offset.
    size_t offset = token.location().offset();
    EXPECT_EQ(text.substr(offset, token.rawText().size()), token.rawText());
  }
}

TEST_F(LexerTest, DisabledTextStopsAtConditionalDirectives) {
  // Only the last `endif counts. The earlier conditional names sit in a line comment, a block
  // comment, a string and an escaped identifier, while `ifdefx is merely a longer name and `define
  // does not end disabled text.
  SourceBuffer buffer = sm.assignText(
      "d.sv", "x `define y // `endif\n/* `else */ \"`elsif\" \\`ifdef "
              "`ifdefx `endif rest");
  Diagnostics diags;
  Lexer lexer(buffer, alloc, diags);
  std::string_view skipped = lexer.scanDisabledText();
  // The scan stops just before the backtick, so the space ahead of it belongs to the skipped text
  // and the next lex() call starts at the directive.
  EXPECT_TRUE(skipped.ends_with("`ifdefx "));
  Token token = lexer.lex();
  EXPECT_EQ(token.kind, TokenKind::Directive);
  EXPECT_EQ(token.valueText(), "endif");
  // Skipped text is not lexed into tokens and must raise no diagnostics.
  EXPECT_TRUE(diags.empty());
}

} // namespace
