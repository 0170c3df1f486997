/*
 * Feeds preprocessed tokens to a SyntaxPrinter and compares the text with the source, or with a
 * version that has parts left out. The fixture's preprocess() fills tokens with everything before
 * the end-of-file token, and several tests replay that list under different settings. Where the
 * end-of-file token matters, because its trivia hold whatever follows the last real token, a
 * second preprocessor runs over the same text instead.
 */
#include "PreprocessorTestUtils.h"

using namespace preprocessor_test;

namespace {

using PrinterTest = PreprocessorFixture;

TEST_F(PrinterTest, PreprocessedSourceWithoutUsagesRoundTrips) {
  std::string_view sources[] = {
      "module m; // c\nendmodule\n",
      "`define A 1 // trailing\n`timescale 1ns / 1ps\n/* b */ x\n",
      "`ifdef X\n  disabled // text\n`elsif Y\n  more\n`else\n  kept\n"
      "`endif   \nend\n",
      "`define F(a, b = 2) \\\n  a + b\n`undef F\n`resetall\n",
      "`pragma foo bar\n`line 3 \"x.sv\" 0\n`begin_keywords \"1800-2017\"\n"
      "`end_keywords\n",
      "   \n\t// only a comment",
      "",
  };
  for (std::string_view source : sources) {
    preprocess(source);
    syntax::SyntaxPrinter printer;
    printer.setIncludeDirectives(true).setIncludeSkipped(true);
    Bag bag;
    Diagnostics diags;
    Preprocessor again(sm, alloc, diags, bag);
    again.pushSource(source, "again.sv");
    while (true) {
      Token token = again.next();
      printer.print(token);
      // The end-of-file token is printed before the loop stops; for a source that is only a
      // comment, it is the one token that carries any text.
      if (token.kind == TokenKind::EndOfFile)
        break;
    }
    EXPECT_EQ(printer.str(), source);
  }
}

TEST_F(PrinterTest, SettingsLeaveThingsOut) {
  std::string_view source = "`define A 5\n"
                            "x = `A; // line\n"
                            "/* block */ `ifdef NO\n"
                            "gone\n"
                            "`endif\n"
                            "`nope y\n";
  EXPECT_EQ(preprocess(source), "\nx = 5; // line\n/* block */ \n y\n");

  syntax::SyntaxPrinter printer;
  printer.setIncludeComments(false);
  preprocess(source);
  for (Token token : tokens)
    printer.print(token);
  // Dropping a comment keeps the whitespace around it. The final newline is absent because it
  // belongs to the end-of-file token, which tokens does not hold.
  EXPECT_EQ(printer.str(), "\nx = 5; \n \n y");

  syntax::SyntaxPrinter everything;
  everything.setIncludeDirectives(true).setIncludeSkipped(true);
  for (Token token : tokens)
    everything.print(token);
  // The usage of A still prints as its expansion 5, so a source with macro usages does not
  // round-trip even with everything included.
  EXPECT_EQ(everything.str(), "`define A 5\nx = 5; // line\n/* block */ "
                              "`ifdef NO\ngone\n`endif\n`nope y");
}

TEST_F(PrinterTest, CommentOnlySourceKeepsLayout) {
  preprocess("// first\n  /* second\n */\n");
  syntax::SyntaxPrinter printer;
  printer.setIncludeComments(false);
  Bag bag;
  Diagnostics diags;
  Preprocessor again(sm, alloc, diags, bag);
  again.pushSource("// first\n  /* second\n */\n", "c.sv");
  printer.print(again.next());
  // The newline inside the block comment goes with it; the newlines after the two comments and the
  // two-space indent stay.
  EXPECT_EQ(printer.str(), "\n  \n");
}

TEST_F(PrinterTest, MissingTokensAndSquashedLines) {
  Token missing =
      Token::createMissing(alloc, TokenKind::Semicolon, SourceLocation());
  EXPECT_EQ(syntax::SyntaxPrinter().print(missing).str(), "");
  EXPECT_EQ(
      syntax::SyntaxPrinter().setIncludeMissing(true).print(missing).str(),
      ";");

  preprocess("a\n\n\n\nb\n");
  syntax::SyntaxPrinter printer;
  printer.setSquashNewlines(true);
  for (Token token : tokens)
    printer.print(token);
  // Four newlines in a row shrink to two, which leaves one blank line.
  EXPECT_EQ(printer.str(), "a\n\nb");
}

} // namespace
