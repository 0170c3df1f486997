/*
 * Drives the diagnostic engine with hand-built diagnostics and checks what reaches its clients. A
 * diagnostic is issued to an engine, which settles severity, counts and macro locations and then
 * hands a report to each attached client: a capturing one that stores plain fields, or the text
 * client whose output is compared in full. The expected locations are byte offsets into small
 * texts assigned to a source manager, so changing such a text means recounting its offsets. Code
 * lookup, message formatting and sorting are checked directly, without a client.
 */
#include "slang/diagnostics/DiagnosticEngine.h"
#include "slang/diagnostics/DiagnosticClient.h"
#include "slang/diagnostics/TextDiagnosticClient.h"
#include "slang/text/SourceManager.h"

#include <gtest/gtest.h>

using namespace slang;

namespace {

// Owns copies of a report's text and lists, so a test can inspect them after the report call has
// returned.
struct Captured {
  DiagCode code;
  DiagnosticSeverity severity;
  std::string message;
  SourceLocation location;
  std::vector<SourceLocation> expansions;
  std::vector<SourceRange> ranges;
};

class CapturingClient : public DiagnosticClient {
public:
  void report(const ReportedDiagnostic &diagnostic) override {
    // The braces fill Captured by position, so this order must match the order of its fields.
    reports.push_back(
        {diagnostic.originalDiagnostic.code,
         diagnostic.severity,
         std::string(diagnostic.formattedMessage),
         diagnostic.location,
         {diagnostic.expansionLocs.begin(), diagnostic.expansionLocs.end()},
         {diagnostic.ranges.begin(), diagnostic.ranges.end()}});
  }
  // Makes the base class's include stack lookup callable from a test.
  auto includeStack(BufferID buffer) const { return getIncludeStack(buffer); }
  std::vector<Captured> reports;
};

// Looks codes up in the generated tables by value. An empty option means that no warning option
// controls the code.
TEST(DiagnosticTableTest, CodesCarryTheirTableEntries) {
  struct Case {
    DiagCode code;
    std::string_view name;
    DiagnosticSeverity severity;
    std::string_view option;
  } cases[] = {
      {diag::UnknownDirective, "UnknownDirective", DiagnosticSeverity::Error,
       ""},
      {diag::MacroRedefinition, "MacroRedefinition",
       DiagnosticSeverity::Warning, "redef-macro"},
      {diag::UndefineUnknownMacro, "UndefineUnknownMacro",
       DiagnosticSeverity::Ignored, "undefined-macro"},
      {diag::TooManyErrors, "TooManyErrors", DiagnosticSeverity::Fatal, ""},
      {diag::NotePreviousDefinition, "NotePreviousDefinition",
       DiagnosticSeverity::Note, ""},
      {diag::NonPrintableChar, "NonPrintableChar", DiagnosticSeverity::Error,
       ""},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(toString(c.code), c.name);
    EXPECT_EQ(getDefaultSeverity(c.code), c.severity) << c.name;
    EXPECT_EQ(getDefaultOptionName(c.code), c.option) << c.name;
  }
  // A warning that is off by default has severity Ignored, yet it still counts as a warning code.
  EXPECT_TRUE(isWarningCode(diag::UndefineUnknownMacro));
  EXPECT_FALSE(isWarningCode(diag::UnknownDirective));
  // These two codes share severity and option, so only their identity tells them apart.
  EXPECT_NE(diag::UnknownDirective, diag::NonPrintableChar);
  EXPECT_EQ(diag::UnknownDirective.getSubsystem(), DiagSubsystem::Preprocessor);
  EXPECT_EQ(toString(DiagSubsystem::Lexer), "Lexer");
  // A code without a table entry gets a placeholder name instead of failing.
  EXPECT_EQ(toString(DiagCode(DiagSubsystem::Driver, 999)), "<user-diag>");
}

TEST(DiagnosticEngineTest, FormatsArguments) {
  using Args = std::vector<Diagnostic::Arg>;
  // The rows cover each kind of argument and the odd placeholders: doubled braces print as one
  // pair and consume no argument, and a placeholder without an argument prints nothing, which
  // leaves two spaces in "missing  arg".
  struct Case {
    std::string_view format;
    Args args;
    std::string_view expected;
  } cases[] = {
      {"plain", {}, "plain"},
      {"'{}' and {}", {std::string("a"), int64_t(-4)}, "'a' and -4"},
      {"{}{}",
       {uint64_t(18446744073709551615ull), 'c'},
       "18446744073709551615c"},
      {"got {}", {2.5}, "got 2.5"},
      {"braces {{}} stay", {}, "braces {} stay"},
      {"missing {} arg", {}, "missing  arg"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(DiagnosticEngine::formatMessage(c.format, c.args), c.expected);

  SourceManager sm;
  DiagnosticEngine engine(sm);
  // Formatting needs only the code and the arguments, so an empty location will do.
  Diagnostic diagnostic(diag::NotEnoughMacroArgs, SourceLocation());
  diagnostic << std::string_view("M") << 3 << size_t(1);
  EXPECT_EQ(engine.formatMessage(diagnostic),
            "too few arguments provided to function-like macro 'M' "
            "(expected 3, got 1)");
  // The replacement has one placeholder for three arguments: the first is used and the other two
  // are dropped.
  engine.setMessage(diag::NotEnoughMacroArgs, "custom {}");
  EXPECT_EQ(engine.formatMessage(diagnostic), "custom M");
}

// Applies lists of warning options and checks one warning that starts enabled and one that starts
// disabled. A plain "error" raises only the enabled one, while "error=undefined-macro" also
// switches its target on. In "everything", "default" the later option wins and the disabled
// warning returns to Ignored.
TEST(DiagnosticEngineTest, WarningOptions) {
  const auto W = DiagnosticSeverity::Warning;
  const auto E = DiagnosticSeverity::Error;
  const auto I = DiagnosticSeverity::Ignored;
  struct Case {
    std::vector<std::string> options;
    DiagnosticSeverity redef;     // on by default
    DiagnosticSeverity undefined; // off by default
    size_t unknownOptions;
  } cases[] = {
      {{}, W, I, 0},
      {{"no-redef-macro"}, I, I, 0},
      {{"undefined-macro"}, W, W, 0},
      {{"everything"}, W, W, 0},
      {{"none"}, I, I, 0},
      {{"none", "redef-macro"}, W, I, 0},
      {{"error"}, E, I, 0},
      {{"error", "no-error=redef-macro"}, W, I, 0},
      {{"error=undefined-macro"}, W, E, 0},
      {{"-Wno-redef-macro"}, I, I, 0},
      {{"everything", "default"}, W, I, 0},
      {{"bogus", "no-bogus2", "redef-macro"}, W, I, 2},
  };
  SourceManager sm;
  for (const Case &c : cases) {
    // A fresh engine per row keeps the options of one row out of the next.
    DiagnosticEngine engine(sm);
    Diagnostics problems = engine.setWarningOptions(c.options);
    // The rows have no titles, so the joined options identify a failing one.
    std::string label;
    for (auto &o : c.options)
      label += o + " ";
    EXPECT_EQ(engine.getSeverity(diag::MacroRedefinition), c.redef) << label;
    EXPECT_EQ(engine.getSeverity(diag::UndefineUnknownMacro), c.undefined)
        << label;
    // This code is an error by default, and none of the option lists may change it.
    EXPECT_EQ(engine.getSeverity(diag::UnknownDirective), E) << label;
    // Unknown names come back as diagnostics: "bogus" and "no-bogus2" give two.
    EXPECT_EQ(problems.size(), c.unknownOptions) << label;
    for (const Diagnostic &problem : problems)
      EXPECT_EQ(problem.code, diag::UnknownWarningOption);
  }
}

TEST(DiagnosticEngineTest, CountsAndErrorLimit) {
  SourceManager sm;
  DiagnosticEngine engine(sm);
  auto client = std::make_shared<CapturingClient>();
  engine.addClient(client);
  // With a limit of 2, the four errors below yield two reports and one fatal notice. The warning
  // still gets through after that, and the ignored diagnostic does not, which makes four reports.
  engine.setErrorLimit(2);

  for (int i = 0; i < 4; i++)
    engine.issue(Diagnostic(diag::UnknownDirective, SourceLocation()) << "`x");
  engine.issue(Diagnostic(diag::MacroRedefinition, SourceLocation()) << "m");
  engine.issue(Diagnostic(diag::UndefineUnknownMacro, SourceLocation()) << "m");

  // The fatal notice is not counted as an error, nor are the errors beyond the limit.
  EXPECT_EQ(engine.getNumErrors(), 2);
  EXPECT_EQ(engine.getNumWarnings(), 1);
  ASSERT_EQ(client->reports.size(), 4u);
  EXPECT_EQ(client->reports[2].code, diag::TooManyErrors);
  EXPECT_EQ(client->reports[2].severity, DiagnosticSeverity::Fatal);
  EXPECT_EQ(client->reports[3].code, diag::MacroRedefinition);

  engine.clearCounts();
  EXPECT_EQ(engine.getNumErrors(), 0);
}

TEST(DiagnosticEngineTest, NotesFollowTheirDiagnostic) {
  SourceManager sm;
  SourceBuffer buffer = sm.assignText("a.sv", "abc");
  DiagnosticEngine engine(sm);
  auto client = std::make_shared<CapturingClient>();
  engine.addClient(client);
  Diagnostic diagnostic(diag::MacroRedefinition, SourceLocation(buffer.id, 2));
  diagnostic << "m";
  diagnostic.addNote(diag::NotePreviousDefinition,
                     SourceLocation(buffer.id, 0));
  engine.issue(diagnostic);
  ASSERT_EQ(client->reports.size(), 2u);
  // The note arrives as a report of its own, right after its parent, and leaves the warning count
  // at 1.
  EXPECT_EQ(client->reports[1].severity, DiagnosticSeverity::Note);
  EXPECT_EQ(client->reports[1].message, "previous definition here");
  EXPECT_EQ(engine.getNumWarnings(), 1);

  // Ignored diagnostics take their notes with them.
  engine.setSeverity(diag::MacroRedefinition, DiagnosticSeverity::Ignored);
  engine.issue(diagnostic);
  EXPECT_EQ(client->reports.size(), 2u);
}

// A diagnostic in macro B, expanded in macro A, expanded in an included file.
struct MacroFixture {
  // Members are initialized in declaration order, and each one below uses earlier ones, so they
  // must not be reordered.
  SourceManager sm;
  SourceBuffer top = sm.assignText("top.sv", "`include \"inc.svh\"\n");
  SourceBuffer inc =
      sm.assignText("inc.svh", "`define B x+\n`define A `B\nwire w = `A;\n",
                    SourceLocation(top.id, 0));
  // Offset 35 is the backtick of `A in the third line: the first two lines take 13 bytes each, and
  // "wire w = " takes 9 more.
  SourceLocation usage{inc.id, 35};
  // Offset 23 is where `B is spelled in the body of A. The range covers the two characters of the
  // usage `A.
  SourceLocation inA = sm.createExpansionLoc(
      SourceLocation(inc.id, 23), SourceRange(usage, usage + 2), "A");
  // Offset 10 is the x in the body of B, and this expansion is nested in A's by taking its range
  // from inA.
  SourceLocation inB = sm.createExpansionLoc(SourceLocation(inc.id, 10),
                                             SourceRange(inA, inA + 2), "B");
};

TEST(DiagnosticEngineTest, WalksMacroExpansions) {
  MacroFixture f;
  DiagnosticEngine engine(f.sm);
  auto client = std::make_shared<CapturingClient>();
  engine.addClient(client);
  // One past the x is the plus sign, so the diagnostic starts two expansions deep.
  Diagnostic diagnostic(diag::UnknownDirective, f.inB + 1);
  diagnostic << "x" << SourceRange(f.inB, f.inB + 2);
  engine.issue(diagnostic);
  ASSERT_EQ(client->reports.size(), 1u);
  const Captured &reported = client->reports[0];
  // The reported location is the outermost usage in the file, while the expansions run from the
  // innermost macro outwards.
  EXPECT_EQ(reported.location, f.usage);
  ASSERT_EQ(reported.expansions.size(), 2u);
  EXPECT_EQ(f.sm.getMacroName(reported.expansions[0]), "B");
  EXPECT_EQ(f.sm.getMacroName(reported.expansions[1]), "A");
  ASSERT_EQ(reported.ranges.size(), 1u);
  // Ranges given inside a macro are moved out to the usage in the same way.
  EXPECT_EQ(reported.ranges[0].start(), f.usage);

  auto stack = client->includeStack(reported.location.buffer());
  ASSERT_EQ(stack.size(), 1u);
  EXPECT_EQ(stack[0], SourceLocation(f.top.id, 0));
}

TEST(TextDiagnosticClientTest, RendersLocationSourceAndNotes) {
  MacroFixture f;
  SourceBuffer plain =
      f.sm.assignText("p.sv", "module m;\n\tfoo bar;\nendmodule\n");
  DiagnosticEngine engine(f.sm);
  auto client = std::make_shared<TextDiagnosticClient>();
  engine.addClient(client);

  Diagnostic error(diag::UnknownDirective, SourceLocation(plain.id, 15));
  error << "`bar"
        << SourceRange(SourceLocation(plain.id, 11),
                       SourceLocation(plain.id, 14));
  engine.issue(error);
  engine.issue(Diagnostic(diag::MacroRedefinition, SourceLocation(plain.id, 0))
               << "m");
  // Without a location the client prints neither a file prefix nor a source line.
  engine.issue(Diagnostic(diag::TooManyErrors, SourceLocation::NoLocation));
  Diagnostic inMacro(diag::UnknownDirective, f.inB + 1);
  inMacro << "x";
  engine.issue(inMacro);

  // The text of all four issues accumulates in order. The marker line repeats the source line's
  // tab so that the caret stays aligned, and the expansion notes run from A to B, the reverse of
  // the order in the report.
  EXPECT_EQ(client->getString(),
            "p.sv:2:6: error: unknown macro or directive '`bar'\n"
            "\tfoo bar;\n"
            "\t~~~ ^\n"
            "p.sv:1:1: warning: macro 'm' redefined [-Wredef-macro]\n"
            "module m;\n"
            "^\n"
            "fatal error: too many errors emitted, stopping now\n"
            "in file included from top.sv:1:1:\n"
            "inc.svh:3:10: error: unknown macro or directive 'x'\n"
            "wire w = `A;\n"
            "         ^\n"
            "inc.svh:2:11: note: expanded from macro 'A'\n"
            "`define A `B\n"
            "          ^\n"
            "inc.svh:1:12: note: expanded from macro 'B'\n"
            "`define B x+\n"
            "           ^\n");

  // The static helper gives the same text for a diagnostic without any engine or client being set
  // up.
  EXPECT_EQ(DiagnosticEngine::reportAll(f.sm, std::vector<Diagnostic>{error}),
            "p.sv:2:6: error: unknown macro or directive '`bar'\n"
            "\tfoo bar;\n"
            "\t~~~ ^\n");
}

} // namespace

namespace {

// The included file counts as standing at offset 5 of top.sv, so its diagnostics fall between
// offsets 2 and 8. The two at the same place, c and e, keep the order in which they were added.
TEST(DiagnosticsTest, SortFollowsIncludesThenOffsets) {
  SourceManager sm;
  SourceBuffer top = sm.assignText("top.sv", "0123456789");
  SourceBuffer inc =
      sm.assignText("inc.svh", "abcdef", SourceLocation(top.id, 5));
  SourceBuffer later = sm.assignText("later.sv", "xyz");
  Diagnostics diagnostics;
  diagnostics.add(diag::UnknownDirective, SourceLocation(later.id, 0)) << "a";
  diagnostics.add(diag::UnknownDirective, SourceLocation(top.id, 8)) << "b";
  diagnostics.add(diag::UnknownDirective, SourceLocation(inc.id, 3)) << "c";
  diagnostics.add(diag::UnknownDirective, SourceLocation(top.id, 2)) << "d";
  diagnostics.add(diag::UnknownDirective, SourceLocation(inc.id, 3)) << "e";
  diagnostics.add(diag::UnknownDirective, SourceLocation::NoLocation) << "f";
  diagnostics.sort(sm);
  std::string order;
  for (const Diagnostic &diagnostic : diagnostics)
    order += std::get<std::string>(diagnostic.args[0]);
  // Diagnostics without a location come first.
  EXPECT_EQ(order, "fdceba");
}

} // namespace
