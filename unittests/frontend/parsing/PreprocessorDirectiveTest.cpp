/*
 * Runs small sources through the preprocessor and checks the output, diagnostics and state left by
 * conditionals, timescales, net and drive defaults, keyword sets, line renumbering and includes.
 * The shared fixture keeps the tokens, diagnostics and preprocessor of the latest run, so a test
 * has to inspect them before it preprocesses again. Tables pair valid sources with their squashed
 * output and faulty ones with the codes they must raise. The include tests work on a small tree of
 * real files that is written before each test and removed after it.
 */
#include "PreprocessorTestUtils.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace preprocessor_test;

namespace {

using DirectiveTest = PreprocessorFixture;

TEST_F(DirectiveTest, ConditionalCompilation) {
  // At most one branch of a conditional is emitted, the first whose condition holds. Skipped
  // branches are not interpreted: an unknown macro there is not reported, a `define has no effect,
  // and an `endif inside a string or comment closes nothing. In the expression rows, A -> B with
  // only A defined is false, while A <-> B with neither defined is true.
  struct Case {
    std::string_view source;
    std::string_view expected;
  } cases[] = {
      {"`define A\n`ifdef A a `endif", "a"},
      {"`ifdef A a `endif b", "b"},
      {"`ifndef A a `endif", "a"},
      {"`ifdef A a `else b `endif", "b"},
      {"`define B\n`ifdef A a `elsif B b `else c `endif", "b"},
      {"`define A\n`define B\n`ifdef A a `elsif B b `endif", "a"},
      {"`ifdef A a `elsif B b `elsif C c `else d `endif", "d"},
      {"`define A\n`ifdef A `ifdef B ab `else a_only `endif `endif", "a_only"},
      {"`ifdef A `ifdef B ab `else x `endif `else none `endif", "none"},
      {"`ifdef A `bad_usage \"`endif\" /* `endif */ `endif ok", "ok"},
      {"`ifdef A\n`define X 1\n`endif\n`ifdef X x `else no_x `endif", "no_x"},
      {"`define A\n`ifdef (A && !B) y `else n `endif", "y"},
      {"`define A\n`ifdef (A || B) y `endif `ifdef (B || (C)) n `endif", "y"},
      {"`define A\n`ifdef (A -> B) n `else y `endif", "y"},
      {"`ifdef (A <-> B) y `endif `ifndef (A && B) z `endif", "y z"},
      {"`define int\n`ifdef int k `endif", "k"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(squash(preprocess(c.source)), c.expected) << c.source;
    EXPECT_TRUE(diagnostics.empty())
        << c.source << ": " << describeDiagnostics();
  }
}

TEST_F(DirectiveTest, ConditionalErrors) {
  // Each unclosed conditional is reported separately, so two open `ifdefs give two codes. Once
  // `else has been seen, both another `else and an `elsif are out of place.
  struct Case {
    std::string_view source;
    std::vector<DiagCode> codes;
  } cases[] = {
      {"`ifdef A a", {diag::MissingEndIfDirective}},
      {"`ifdef A `ifdef B",
       {diag::MissingEndIfDirective, diag::MissingEndIfDirective}},
      {"`endif", {diag::UnexpectedConditionalDirective}},
      {"`else", {diag::UnexpectedConditionalDirective}},
      {"`elsif A", {diag::UnexpectedConditionalDirective}},
      {"`ifdef A `else `else `endif", {diag::UnexpectedConditionalDirective}},
      {"`ifdef A `else `elsif B `endif",
       {diag::UnexpectedConditionalDirective}},
      {"`ifdef\n`endif", {diag::ExpectedConditionalExpression}},
      {"`ifdef 3 `endif", {diag::ExpectedConditionalExpression}},
      {"`ifdef (A && ) `endif", {diag::ExpectedConditionalExpression}},
      {"`ifdef (A\n`endif", {diag::ExpectedConditionalExpression}},
  };
  for (const auto &c : cases) {
    preprocess(c.source);
    // The whole list is compared, so follow-on errors fail too. After a bad condition, for
    // example, the conditional must still count as open, or its `endif would add a second code.
    EXPECT_EQ(codes(), c.codes) << c.source << ": " << describeDiagnostics();
  }
}

TEST_F(DirectiveTest, TimescaleDirective) {
  using U = TimeUnit;
  // A magnitude and its unit may be written together or apart, so "10 us / 100 ns" parses like
  // "10us/100ns".
  struct Case {
    std::string_view source;
    uint8_t baseMagnitude;
    U baseUnit;
    uint8_t precisionMagnitude;
    U precisionUnit;
  } cases[] = {
      {"`timescale 1ns/1ps", 1, U::Nanoseconds, 1, U::Picoseconds},
      {"`timescale 10 us / 100 ns", 10, U::Microseconds, 100, U::Nanoseconds},
      {"`timescale 100s/1fs", 100, U::Seconds, 1, U::Femtoseconds},
      {"`timescale 1ms/1ms", 1, U::Milliseconds, 1, U::Milliseconds},
  };
  for (const auto &c : cases) {
    preprocess(c.source);
    EXPECT_TRUE(diagnostics.empty())
        << c.source << ": " << describeDiagnostics();
    auto scale = pp->getTimeScale();
    // Fatal, because the checks below dereference the value.
    ASSERT_TRUE(scale.has_value()) << c.source;
    EXPECT_EQ(scale->base.magnitude, c.baseMagnitude) << c.source;
    EXPECT_EQ(scale->base.unit, c.baseUnit) << c.source;
    EXPECT_EQ(scale->precision.magnitude, c.precisionMagnitude) << c.source;
    EXPECT_EQ(scale->precision.unit, c.precisionUnit) << c.source;
  }

  // The magnitude must be 1, 10 or 100, which rules out 2ns and 1.5ns. The precision may equal the
  // base but not be coarser: 1ms/1ms is accepted, 1ns/10ns is not.
  struct Bad {
    std::string_view source;
    DiagCode code;
  } bad[] = {
      {"`timescale", diag::ExpectedTimescaleSpecifier},
      {"`timescale 1ns", diag::ExpectedTimescaleSpecifier},
      {"`timescale 1ns 1ps", diag::ExpectedTimescaleSpecifier},
      {"`timescale 2ns/1ps", diag::InvalidTimeScaleSpecifier},
      {"`timescale 1.5ns/1ps", diag::InvalidTimeScaleSpecifier},
      {"`timescale 1 xs/1ps", diag::InvalidTimeScaleSpecifier},
      {"`timescale 1ps/1ns", diag::InvalidTimeScalePrecision},
      {"`timescale 1ns/10ns", diag::InvalidTimeScalePrecision},
  };
  for (const auto &c : bad) {
    preprocess(c.source);
    EXPECT_EQ(codes(), std::vector<DiagCode>{c.code})
        << c.source << ": " << describeDiagnostics();
    // A rejected directive leaves the timescale unset and does not keep the half that was read.
    EXPECT_FALSE(pp->getTimeScale().has_value()) << c.source;
  }
}

TEST_F(DirectiveTest, DesignDirectivesTrackState) {
  preprocess("`default_nettype none\n`unconnected_drive pull1\n`celldefine\n");
  EXPECT_TRUE(diagnostics.empty()) << describeDiagnostics();
  // Unknown stands for "none" here, meaning that there is no implicit net type.
  EXPECT_EQ(pp->getDefaultNetType(), TokenKind::Unknown);
  EXPECT_EQ(pp->getUnconnectedDrive(), TokenKind::Pull1Keyword);
  EXPECT_TRUE(pp->isCellDefine());

  // Several directives may share a line. `resetall comes last so that each setting before it has
  // something to undo.
  preprocess("`default_nettype tri1 `timescale 1ns/1ns `celldefine "
             "`unconnected_drive pull0\n`resetall\n");
  EXPECT_TRUE(diagnostics.empty()) << describeDiagnostics();
  // The default after a reset is wire, not "none"; for the unconnected drive, Unknown means that
  // no drive is set.
  EXPECT_EQ(pp->getDefaultNetType(), TokenKind::WireKeyword);
  EXPECT_EQ(pp->getUnconnectedDrive(), TokenKind::Unknown);
  EXPECT_FALSE(pp->isCellDefine());
  EXPECT_FALSE(pp->getTimeScale().has_value());

  preprocess("`default_nettype uwire\n`endcelldefine `nounconnected_drive");
  EXPECT_EQ(pp->getDefaultNetType(), TokenKind::UWireKeyword);

  // Each faulty directive must give exactly one code. In the `line rows the number, file name and
  // level are all required, and 5 is not a valid level.
  struct Bad {
    std::string_view source;
    DiagCode code;
  } bad[] = {
      {"`default_nettype reg", diag::ExpectedNetType},
      {"`default_nettype", diag::ExpectedNetType},
      {"`unconnected_drive weak1", diag::ExpectedDriveStrength},
      {"`pragma", diag::ExpectedPragmaName},
      {"`pragma something 1", diag::UnknownPragma},
      {"`line 3", diag::InvalidLineDirective},
      {"`line 3 \"f.sv\" 5", diag::InvalidLineDirective},
      {"`line x", diag::InvalidLineDirective},
      {"`begin_keywords 1800", diag::ExpectedKeywordVersion},
      {"`begin_keywords \"1800-2099\"", diag::UnknownKeywordVersion},
      {"`end_keywords", diag::MismatchedEndKeywords},
      {"`include", diag::ExpectedIncludeFileName},
      {"`include foo", diag::ExpectedIncludeFileName},
  };
  for (const auto &c : bad) {
    preprocess(c.source);
    EXPECT_EQ(codes(), std::vector<DiagCode>{c.code})
        << c.source << ": " << describeDiagnostics();
  }

  preprocess("`pragma protect begin\n`pragma once\n`delay_mode_zero\n"
             "`default_decay_time 5\n");
  EXPECT_TRUE(diagnostics.empty()) << describeDiagnostics();
}

TEST_F(DirectiveTest, KeywordVersions) {
  // Keyword sets nest: each `end_keywords restores the set that was active before the matching
  // `begin_keywords. The same word therefore turns from identifier to keyword, back to identifier
  // inside the outer region, and to keyword again under the default set.
  preprocess("`begin_keywords \"1364-2005\"\nlogic\n`begin_keywords "
             "\"1800-2017\"\nlogic\n`end_keywords\nlogic\n`end_keywords\n"
             "logic\n");
  EXPECT_TRUE(diagnostics.empty()) << describeDiagnostics();
  ASSERT_EQ(tokens.size(), 4u);
  EXPECT_EQ(tokens[0].kind, TokenKind::Identifier);
  EXPECT_EQ(tokens[1].kind, TokenKind::LogicKeyword);
  EXPECT_EQ(tokens[2].kind, TokenKind::Identifier);
  EXPECT_EQ(tokens[3].kind, TokenKind::LogicKeyword);
}

TEST_F(DirectiveTest, LineDirectiveRenumbers) {
  preprocess("a\n`line 100 \"other.sv\" 1\nb\n`__FILE__ `__LINE__\n");
  EXPECT_TRUE(diagnostics.empty()) << describeDiagnostics();
  ASSERT_EQ(tokens.size(), 4u);
  EXPECT_EQ(sm.getLineNumber(tokens[1].location()), 100u);
  EXPECT_EQ(sm.getFileName(tokens[1].location()), "other.sv");
  EXPECT_EQ(tokens[2].valueText(), "other.sv");
  EXPECT_EQ(tokens[3].intValue(), std::optional<uint64_t>(101));
}

TEST_F(DirectiveTest, SourcesReadLastPushedFirst) {
  Bag bag;
  // Built by hand because this test needs two sources in one preprocessor.
  pp = std::make_unique<Preprocessor>(sm, alloc, diagnostics, bag);
  pp->pushSource("`M second\n", "b.sv");
  // Pushed last, so read first: M is already defined when b.sv uses it, which shows that macros
  // carry over from one source to the next.
  pp->pushSource("`define M 1\nfirst\n", "a.sv");
  EXPECT_EQ(squash(printAll()), "first 1 second");
  EXPECT_TRUE(diagnostics.empty()) << describeDiagnostics();
  // Asking for more once everything has been read keeps giving EndOfFile.
  Token after = pp->next();
  EXPECT_EQ(after.kind, TokenKind::EndOfFile);
}

// Gives each test a fresh directory tree, with inc searched for user includes and sys for system
// includes.
class IncludeTest : public PreprocessorFixture {
protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() /
           ("orvix-pp-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "inc");
    std::filesystem::create_directories(root / "sys");
    write("inc/a.svh", "`define FROM_A 1\na_text\n");
    write("inc/nested.svh", "`include \"a.svh\"\nnested_text");
    write("sys/s.svh", "sys_text");
    write("inc/self.svh", "x `include \"self.svh\"\n");
    write("inc/once.svh", "`pragma once\nonce_text\n");
    write("inc/bad.svh", "ok\n`nope\n");
    write("inc/open.svh", "`ifdef X\n");
    // False means that the directory was added without an error.
    ASSERT_FALSE(sm.addUserDirectories((root / "inc").string()));
    ASSERT_FALSE(sm.addSystemDirectories((root / "sys").string()));
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  // The stream is a temporary, so the file is flushed and closed by the end of the statement and
  // is complete before anything includes it.
  void write(const std::string &name, std::string_view text) {
    std::ofstream(root / name) << text;
  }
  std::filesystem::path root;
};

TEST_F(IncludeTest, FindsAndExpandsIncludes) {
  struct Case {
    std::string_view source;
    std::string_view expected;
  } cases[] = {
      {"`include \"a.svh\"\n`FROM_A", "a_text 1"},
      {"`include <s.svh>", "sys_text"},
      {"`include \"nested.svh\" after", "a_text nested_text after"},
      {"`define NAME \"a.svh\"\n`include `NAME", "a_text"},
      {"`define FILE(n) `\"n.svh`\"\n`include `FILE(a)", "a_text"},
      {"`include \"once.svh\"\n`include \"once.svh\"", "once_text"},
      {"`define SYS <s.svh>\n`include `SYS", "sys_text"},
      {"`define Q(n) `\"n`\"\n`define I(f) `include `Q(f)\n`I(a.svh) x",
       "a_text x"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(squash(preprocess(c.source)), c.expected) << c.source;
    EXPECT_TRUE(diagnostics.empty())
        << c.source << ": " << describeDiagnostics();
  }
}

TEST_F(IncludeTest, IncludeErrors) {
  preprocess("`include \"missing.svh\"\nnext");
  EXPECT_EQ(codes(), std::vector<DiagCode>{diag::CouldNotOpenIncludeFile});
  // The failed include is dropped and the text after it still comes through.
  ASSERT_EQ(tokens.size(), 1u);

  PreprocessorOptions options;
  // Each level of self.svh emits one x before including itself again. With a limit of 5 that gives
  // five x tokens, and then a single diagnostic instead of one per level.
  options.maxIncludeDepth = 5;
  preprocess("`include \"self.svh\"", options);
  EXPECT_EQ(codes(), std::vector<DiagCode>{diag::ExceededMaxIncludeDepth});
  EXPECT_EQ(tokens.size(), 5u);

  preprocess("`include \"open.svh\"\nafter\n");
  // A conditional may not reach beyond the file that opened it. It is closed at the end of
  // open.svh, so "after" in the including file is not skipped.
  EXPECT_EQ(codes(), std::vector<DiagCode>{diag::MissingEndIfDirective});
  EXPECT_EQ(squash(syntax::SyntaxPrinter().print(tokens.at(0)).str()), "after");
}

TEST_F(IncludeTest, LocationsInIncludedFiles) {
  preprocess("`include \"bad.svh\"\n");
  ASSERT_EQ(codes(), std::vector<DiagCode>{diag::UnknownDirective});
  // The diagnostic is placed in the included file itself; the include stack then leads back to the
  // directive in source.sv that brought it in.
  SourceLocation location = diagnostics[0].location;
  EXPECT_EQ(sm.getLineNumber(location), 2u);
  EXPECT_TRUE(sm.getFileName(location).ends_with("bad.svh"));
  auto stack = sm.getIncludeStack(location.buffer());
  ASSERT_EQ(stack.size(), 1u);
  EXPECT_EQ(sm.getFileName(stack[0]), "source.sv");
  EXPECT_EQ(sm.getLineNumber(stack[0]), 1u);
}

} // namespace
