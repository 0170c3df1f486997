/*
 * Exercises macros from definition to expansion: argument splitting and defaults, pasting,
 * stringification, recursion and size limits, and the locations given to expanded tokens. Most
 * tests are tables that run a source through the fixture and compare either its squashed output or
 * the exact list of diagnostic codes. Layout is checked separately on unsquashed output, because
 * squashing hides differences in spacing. The later tests cover macros that do not come from the
 * source text, such as command line definitions and those inherited from another preprocessor.
 */
#include "PreprocessorTestUtils.h"

using namespace preprocessor_test;

namespace {

using MacroTest = PreprocessorFixture;

// A source that must expand without diagnostics, and its output with whitespace squashed.
struct ExpansionCase {
  std::string_view source;
  std::string_view expected;
};

// A faulty source and the complete list of codes it must raise, in order.
struct ErrorCase {
  std::string_view source;
  std::vector<DiagCode> codes;
};

TEST_F(MacroTest, Expansions) {
  // Arguments split only at commas outside brackets and strings, so `F((1, 2)) passes one
  // argument. Substitution adds no parentheses: `G(5) becomes 5+1*2. A space before the parameter
  // list in a definition makes it part of the body, so `f(1) gives "(a) a(1)", while a space in a
  // usage is harmless. `__LINE__ in a body reports the line of the usage, and comment marks inside
  // a stringified body are plain text.
  ExpansionCase cases[] = {
      {"`define A 1\n`A", "1"},
      {"`define A\n[`A]", "[]"},
      {"`define A x + y\na = `A;", "a = x + y;"},
      {"`define F(a, b) a * b\n`F(1, 2)", "1 * 2"},
      {"`define F(a) [a]\n`F((1, 2))", "[(1, 2)]"},
      {"`define F(a, b) a|b\n`F([1, 2], {3, 4})", "[1, 2]|{3, 4}"},
      {"`define F(a, b) <a|b>\n`F(,)", "<|>"},
      {"`define F(a = 5, b = 6) a + b\n`F(, 2)", "5 + 2"},
      {"`define F(a = 5, b = (1, 2)) a + b\n`F()", "5 + (1, 2)"},
      {"`define F(a, b = 9) a + b\n`F(1)", "1 + 9"},
      {"`define F() done\n`F()", "done"},
      {"`define F(a) a\n`F(\"a, b\")", "\"a, b\""},
      {"`define F(x) x\n`F(`F(`F(3)))", "3"},
      {"`define A `B\n`define B 2\n`A", "2"},
      {"`define F(x) x+1\n`define G(y) `F(y)*2\n`G(5)", "5+1*2"},
      {"`define A 1 \\\n + 2\n`A", "1 + 2"},
      {"`define CAT(a, b) a``b\n`CAT(foo, bar)", "foobar"},
      {"`define CAT(a, b) a``_``b\n`CAT(x, y)", "x_y"},
      {"`define CAT(a, b) a``b\n`CAT(, bar) `CAT(foo, )", "bar foo"},
      {"`define CAT(a, b) a``b\n`CAT(1, 2)", "12"},
      {"`define S(x) `\"x`\"\n`S(hello world)", "\"hello world\""},
      {"`define S(x, y) `\"x: `\\`\"y`\\`\"`\"\n`S(left side, right side)",
       "\"left side: \\\"right side\\\"\""},
      {"`define S(x) `\"pre_``x`\"\n`S(mid)", "\"pre_mid\""},
      {"`define U(h) `\"http://h/*`\" // note\n`U(x)", "\"http://x/*\""},
      {"`define home(f) `\"/home/mydir/f`\"\n`home(file)",
       "\"/home/mydir/file\""},
      {"`define S(a) `\"a`\"\n`S(`__LINE__)", "\"2\""},
      {"`__LINE__\n`__LINE__", "1 2"},
      {"`__FILE__", "\"source.sv\""},
      {"`define L `__LINE__\n\n`L", "3"},
      {"`define A 1\n`undef A\n`ifdef A yes `else no `endif", "no"},
      {"`define A 1\n`undefineall\n`ifdef A yes `else no `endif", "no"},
      {"`define int 4\n`int", "4"},
      {"`define F(type, \\x ) type x\n`F(a, b)", "a b"},
      {"`define \\esc 7\n`\\esc ", "7"},
      {"`SV_COV_HIER `ifdef __slang__ y `endif", "11 y"},
      {"`define A `define B 5\n`A\n`B", "5"},
      {"`define INC(f) `include f\n`ifdef X `INC(\"x.svh\") `endif ok", "ok"},
      {"`define f (a) a\n`f(1)", "(a) a(1)"},
      {"`define F(a) a\n`F (2)", "2"},
      {"`define S \"abc\\\ndef\"\n`S", "\"abc\\ def\""},
  };
  for (const ExpansionCase &c : cases) {
    std::string output = preprocess(c.source);
    EXPECT_EQ(squash(output), c.expected) << c.source;
    EXPECT_TRUE(diagnostics.empty())
        << c.source << ": " << describeDiagnostics();
  }
}

// The argument rules of IEEE 1800-2017 22.5.1, with its own examples.
TEST_F(MacroTest, ArgumentDefaultsAndEmptyArguments) {
  // Put in front of every source below. MACRO1 has no default for its last parameter, MACRO2 none
  // for its middle one, and MACRO3 has defaults for all three.
  std::string defs =
      "`define D(x,y) initial $display(\"start\", x , y, \"end\");\n"
      "`define MACRO1(a=5,b=\"B\",c) $display(a,,b,,c);\n"
      "`define MACRO2(a=5, b, c=\"C\") $display(a,,b,,c);\n"
      "`define MACRO3(a=5, b=0, c=\"C\") $display(a,,b,,c);\n";
  // An empty argument takes the default if there is one and otherwise expands to nothing: `MACRO2
  // (1, , 3) leaves b empty and gives "1,,,,3". Arguments left off at the end are allowed only if
  // the remaining parameters have defaults, as in `MACRO2 (4, 5).
  ExpansionCase cases[] = {
      {"`D( \"msg1\" , \"msg2\" )",
       "initial $display(\"start\", \"msg1\" , \"msg2\", \"end\");"},
      {"`D( \" msg1\", )",
       "initial $display(\"start\", \" msg1\" , , \"end\");"},
      {"`D(, \"msg2 \")", "initial $display(\"start\", , \"msg2 \", \"end\");"},
      {"`D(,)", "initial $display(\"start\", , , \"end\");"},
      {"`D( , )", "initial $display(\"start\", , , \"end\");"},
      {"`MACRO1 ( , 2, 3 )", "$display(5,,2,,3);"},
      {"`MACRO1 ( 1 , , 3 )", "$display(1,,\"B\",,3);"},
      {"`MACRO1 ( , 2, )", "$display(5,,2,,);"},
      {"`MACRO2 (1, , 3)", "$display(1,,,,3);"},
      {"`MACRO2 (, 2, )", "$display(5,,2,,\"C\");"},
      {"`MACRO2 (4, 5)", "$display(4,,5,,\"C\");"},
      {"`MACRO3 ( 1 )", "$display(1,,0,,\"C\");"},
      {"`MACRO3 ( )", "$display(5,,0,,\"C\");"},
  };
  for (const ExpansionCase &c : cases) {
    std::string source = defs + std::string(c.source);
    EXPECT_EQ(squash(preprocess(source)), c.expected) << c.source;
    EXPECT_TRUE(diagnostics.empty())
        << c.source << ": " << describeDiagnostics();
  }

  // `D() passes a single empty argument where two are needed, and `MACRO1 ( 1 ) leaves out c,
  // which has no default. Even when every parameter has a default, the parentheses are required,
  // so a bare `MACRO3 fails.
  ErrorCase errors[] = {
      {"`D(\"msg1\")", {diag::NotEnoughMacroArgs}},
      {"`D()", {diag::NotEnoughMacroArgs}},
      {"`D(,,)", {diag::TooManyMacroArgs}},
      {"`MACRO1 ( 1 )", {diag::NotEnoughMacroArgs}},
      {"`MACRO3", {diag::ExpectedMacroArgs}},
  };
  for (const ErrorCase &c : errors) {
    preprocess(defs + std::string(c.source));
    EXPECT_EQ(codes(), c.codes) << c.source << ": " << describeDiagnostics();
  }
}

TEST_F(MacroTest, DigitsFromMacrosFollowTheBase) {
  preprocess("`define V ff\n`define W 0_1\n8'h`V 4'b`W 8'h`W");
  EXPECT_TRUE(diagnostics.empty()) << describeDiagnostics();
  // Three literals of three tokens each, with the digits at indexes 2, 5 and 8.
  ASSERT_EQ(tokens.size(), 9u);
  EXPECT_EQ(tokens[2].kind, TokenKind::IntegerLiteral);
  EXPECT_EQ(tokens[2].numericFlags().base(), LiteralBase::Hex);
  EXPECT_EQ(tokens[2].valueText(), "ff");
  // The base comes from the usage site, not from the macro: the body 0_1 is read as binary digits
  // after 4'b, and its underscore is dropped as usual.
  EXPECT_EQ(tokens[5].numericFlags().base(), LiteralBase::Binary);
  EXPECT_EQ(tokens[5].valueText(), "01");

  preprocess("`define V 12\n4'b`V");
  // The same rule applies to errors: 12 is a fine number by itself, but 2 is not a binary digit.
  EXPECT_EQ(codes(), std::vector<DiagCode>{diag::InvalidDigit});
}

TEST_F(MacroTest, ExpansionKeepsLayout) {
  // The usage's leading trivia goes to the first expanded token, and the
  // body's own spacing follows.
  EXPECT_EQ(preprocess("`define A a  +  b\nx =   `A;\n"), "\nx =   a  +  b;\n");
  // A macro with an empty body has no token to carry the spaces before it, yet they must still
  // appear in the output.
  EXPECT_EQ(preprocess("`define E\n  `E\ny\n"), "\n  \ny\n");
}

TEST_F(MacroTest, Errors) {
  // Recursion is caught whether it is direct, passes through another macro, or hides in a
  // parameter's default value. The last row pastes g onto 'h and gets two codes, one for the paste
  // itself and one for the bad hex digit.
  ErrorCase cases[] = {
      {"`nope", {diag::UnknownDirective}},
      {"`define F(a) a\n`F", {diag::ExpectedMacroArgs}},
      {"`define F(a) a\n`F(1, 2)", {diag::TooManyMacroArgs}},
      {"`define F(a, b) a\n`F(1)", {diag::NotEnoughMacroArgs}},
      {"`define F() x\n`F(1)", {diag::TooManyMacroArgs}},
      {"`define F(a) a\n`F((1)", {diag::UnbalancedMacroArgDelims}},
      {"`define F(a) a\n`F(1])", {diag::UnbalancedMacroArgDelims}},
      {"`define A `A\n`A", {diag::RecursiveMacro}},
      {"`define A `B\n`define B `A\n`A", {diag::RecursiveMacro}},
      {"`define F(x) `F(x)\n`F(1)", {diag::RecursiveMacro}},
      {"`define F(a = `F()) a\n`F()", {diag::RecursiveMacro}},
      {"`define", {diag::ExpectedMacroName}},
      {"`define 3 x", {diag::ExpectedMacroName}},
      {"`define include x", {diag::InvalidMacroName}},
      {"`define F(a, a) a", {diag::DuplicateMacroArg}},
      {"`define F(a x", {diag::ExpectedMacroArgListEnd}},
      {"`define F(1) x", {diag::ExpectedMacroArgName}},
      {"`define F(a = 1", {diag::ExpectedMacroArgListEnd}},
      {"`define A 1\n`define A 2", {diag::MacroRedefinition}},
      {"`define S(x) `\"x\n`S(1)", {diag::ExpectedMacroStringifyEnd}},
      {"`undef", {diag::ExpectedMacroName}},
      {"`undef define", {diag::UndefineBuiltinDirective}},
      {"a `\" b", {diag::MacroOpsOutsideDefinition}},
      {"`\" x\n`define A 1 // note\n`A", {diag::MacroOpsOutsideDefinition}},
      {"a `` b", {diag::MacroOpsOutsideDefinition}},
      {"`define P(a) 'h``a\n`P(g)",
       {diag::InvalidPasteResult, diag::InvalidDigit}},
  };
  for (const ErrorCase &c : cases) {
    preprocess(c.source);
    EXPECT_EQ(codes(), c.codes) << c.source << ": " << describeDiagnostics();
  }
  // A stray stringification mark does not change how later definitions
  // are read.
  EXPECT_EQ(squash(preprocess("`\" x\n`define A 1 // note\n`A")), "x 1");

  // Identical redefinitions are fine.
  preprocess("`define A 1 + 2\n`define A 1 + 2\n");
  EXPECT_TRUE(diagnostics.empty());
}

TEST_F(MacroTest, DepthAndSizeLimits) {
  // M0 to M19 each expand to the next macro and M20 ends the chain, so `M0 nests about twenty
  // levels deep: too deep for a limit of 10 but fine under the default one.
  std::string chain;
  for (int i = 0; i < 20; i++)
    chain +=
        "`define M" + std::to_string(i) + " `M" + std::to_string(i + 1) + "\n";
  chain += "`define M20 end\n`M0\n";
  PreprocessorOptions options;
  options.maxMacroDepth = 10;
  preprocess(chain, options);
  ASSERT_FALSE(diagnostics.empty());
  EXPECT_EQ(diagnostics[0].code, diag::ExceededMaxMacroDepth);

  EXPECT_EQ(squash(preprocess(chain)), "end");
  EXPECT_TRUE(diagnostics.empty());

  // Each level doubles the output: the size limit stops the growth.
  std::string bomb = "`define B0 x\n";
  for (int i = 1; i <= 30; i++)
    bomb += "`define B" + std::to_string(i) + " `B" + std::to_string(i - 1) +
            " `B" + std::to_string(i - 1) + "\n";
  // Without a limit this would yield 2^30 tokens, over a thousand million.
  bomb += "`B30\n";
  // Clears the depth limit of 10, which these longer chains would hit before the size limit.
  options = {};
  options.maxExpansionTokens = 1000;
  preprocess(bomb, options);
  // Expansion stops for good at the limit; the error is not repeated for each level still pending.
  EXPECT_EQ(codes(), std::vector<DiagCode>{diag::MacroExpansionTooLarge});
  EXPECT_LE(tokens.size(), 1000u);

  // Text built by stringification and pasting counts too.
  std::string strings = "`define S0(x) `\"x`\"\n";
  for (int i = 1; i <= 40; i++)
    strings += "`define S" + std::to_string(i) + "(x) `S" +
               std::to_string(i - 1) + "(x x)\n";
  // The argument doubles at each of the 40 levels, yet the end result would be a single string
  // token, so counting emitted tokens alone would not stop it.
  strings += "`S40(abcdefgh)\n";
  preprocess(strings, options);
  EXPECT_EQ(codes(), std::vector<DiagCode>{diag::MacroExpansionTooLarge});

  std::string pastes = "`define P0(x) x``x\n";
  for (int i = 1; i <= 40; i++)
    pastes += "`define P" + std::to_string(i) + "(x) `P" +
              std::to_string(i - 1) + "(x``x)\n";
  // The same growth inside one identifier: ab becomes abab and then doubles again at each level.
  pastes += "`P40(ab)\n";
  preprocess(pastes, options);
  EXPECT_FALSE(diagnostics.empty());
  // Other diagnostics may come first here, so only the last one is checked.
  EXPECT_EQ(diagnostics.back().code, diag::MacroExpansionTooLarge);
}

TEST_F(MacroTest, ExpansionLocations) {
  preprocess("`define INNER(v) v + 1\n"
             "`define OUTER(w) `INNER(w)\n"
             "x = `OUTER(abc);\n");
  ASSERT_TRUE(diagnostics.empty()) << describeDiagnostics();
  // The tokens are x, =, abc, +, 1 and the semicolon.
  ASSERT_EQ(tokens.size(), 6u);
  Token abc = tokens[2];
  Token plus = tokens[3];
  EXPECT_EQ(abc.valueText(), "abc");
  EXPECT_TRUE(sm.isMacroArgLoc(abc.location()));
  // An argument leads back to where it was written in the usage, even though it passed through two
  // macros: "x = `OUTER(" fills eleven columns, so abc starts in column 12.
  SourceLocation written = sm.getFileLocation(abc.location());
  EXPECT_EQ(sm.getLineNumber(written), 3u);
  EXPECT_EQ(sm.getColumnNumber(written), 12u);

  EXPECT_TRUE(sm.isMacroLoc(plus.location()));
  EXPECT_EQ(sm.getMacroName(plus.location()), "INNER");
  SourceLocation original = sm.getFullyOriginalLoc(plus.location());
  EXPECT_EQ(sm.getLineNumber(original), 1u);
  EXPECT_EQ(sm.getColumnNumber(original), 20u);
  // INNER was used inside OUTER's body, which was used on line 3.
  SourceLocation usage = sm.getExpansionLoc(plus.location());
  EXPECT_EQ(sm.getMacroName(usage), "OUTER");
  SourceLocation outer = sm.getFullyExpandedLoc(plus.location());
  EXPECT_EQ(sm.getLineNumber(outer), 3u);
  EXPECT_EQ(sm.getColumnNumber(outer), 5u);
}

TEST_F(MacroTest, CommandLineMacros) {
  PreprocessorOptions options;
  // The name ends at the first equals sign, so C has the body x=y, and B without a value still
  // counts as defined. D shows that undefines are applied after predefines.
  options.predefines = {"A=1", "B", "C=x=y", "D=gone"};
  options.undefines = {"D"};
  EXPECT_EQ(
      squash(preprocess("`A `ifdef B b `endif `C `ifdef D d `endif", options)),
      "1 b x=y");
  EXPECT_TRUE(diagnostics.empty()) << describeDiagnostics();
  // Such macros have no source file, so their location names a pseudo file instead.
  EXPECT_EQ(sm.getFileName(pp->getDefinedMacros()[0]->location),
            "<command-line>");

  // Macros can also be added and removed on an existing preprocessor, after its run.
  pp->predefine("E=5");
  EXPECT_TRUE(pp->isDefined("E"));
  EXPECT_TRUE(pp->undefine("E"));
  EXPECT_FALSE(pp->isDefined("E"));
}

TEST_F(MacroTest, InheritedMacros) {
  preprocess("`define SHARED 42\n");
  std::vector<const MacroDef *> defined = pp->getDefinedMacros();
  ASSERT_EQ(defined.size(), 1u);
  Diagnostics other;
  // Shares the source manager and allocator with pp, but has its own diagnostics. The macro
  // pointers come from pp, which stays alive while the second preprocessor uses them.
  Preprocessor second(sm, alloc, other, Bag(), defined);
  second.pushSource("`SHARED", "second.sv");
  Token token = second.next();
  EXPECT_EQ(token.rawText(), "42");
  EXPECT_TRUE(other.empty());
}

TEST_F(MacroTest, IgnoredDirectives) {
  PreprocessorOptions options;
  // Names are given without the backtick. An ignored directive drops the rest of its line as well,
  // and a built-in one can be ignored too: "`timescale bogus" raises no error and sets no
  // timescale.
  options.ignoreDirectives = {"vendor_thing", "timescale"};
  EXPECT_EQ(squash(preprocess("`vendor_thing a b c\nx\n`timescale bogus\ny",
                              options)),
            "x y");
  EXPECT_TRUE(diagnostics.empty()) << describeDiagnostics();
  EXPECT_FALSE(pp->getTimeScale().has_value());
}

} // namespace
