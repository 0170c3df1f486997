/*
 * Checks how front-end diagnostics come out as MLIR diagnostics after passing through the client.
 * A fixture connects a diagnostic engine to an MLIR context by way of that client and records what
 * the context's handler receives as lines of text. Each test lays out source text in memory,
 * computes locations from byte offsets into it, issues one diagnostic at a time and compares the
 * recorded lines. Offsets count from 0 while the printed lines and columns count from 1, so
 * changing a source string shifts the expected locations.
 */
#include "MlirDiagnosticClient.h"

#include "slang/diagnostics/DiagnosticEngine.h"
#include "slang/text/SourceManager.h"

#include "mlir/IR/Diagnostics.h"
#include "mlir/IR/Location.h"
#include "mlir/IR/MLIRContext.h"

#include "llvm/Support/raw_ostream.h"

#include <gtest/gtest.h>

using namespace slang;

namespace {

/// Forwards front-end diagnostics through the bridge and renders what MLIR
/// receives: one line per diagnostic and one per note, each as
/// "severity location: message".
struct BridgeTest : testing::Test {
  // The order of the members matters: the engine is built on the source manager, and the handler
  // registers with the context and writes to `lines`.
  mlir::MLIRContext context;
  SourceManager sourceManager;
  DiagnosticEngine engine{sourceManager};
  std::vector<std::string> lines;
  mlir::ScopedDiagnosticHandler handler{
      &context, [this](mlir::Diagnostic &diag) {
        lines.push_back(render(diag));
        for (const mlir::Diagnostic &note : diag.getNotes())
          lines.push_back("  " + render(note));
        // Success marks the diagnostic as handled, so MLIR does not go on to another handler or
        // print it.
        return mlir::success();
      }};

  BridgeTest() {
    engine.addClient(std::make_shared<orvix::MlirDiagnosticClient>(&context));
  }

  // Writes one diagnostic without its notes; the handler renders those separately and indents them
  // by two spaces.
  static std::string render(const mlir::Diagnostic &diag) {
    std::string text;
    llvm::raw_string_ostream os(text);
    switch (diag.getSeverity()) {
    case mlir::DiagnosticSeverity::Error:
      os << "error";
      break;
    case mlir::DiagnosticSeverity::Warning:
      os << "warning";
      break;
    case mlir::DiagnosticSeverity::Remark:
      os << "remark";
      break;
    case mlir::DiagnosticSeverity::Note:
      os << "note";
      break;
    }
    os << " " << diag.getLocation() << ": " << diag.str();
    return text;
  }

  // Clears the lines of the previous call first, so a test can issue several diagnostics and
  // compare each on its own.
  std::vector<std::string> issue(Diagnostic diagnostic) {
    lines.clear();
    engine.issue(diagnostic);
    return lines;
  }
};

struct SeverityCase {
  const char *title;
  DiagCode code;
  const char *expected;
};

class BridgeSeverityTest : public BridgeTest,
                           public testing::WithParamInterface<SeverityCase> {};

TEST_P(BridgeSeverityTest, MapsSeverityAndOptionName) {
  const SeverityCase &c = GetParam();
  // Offset 7 lies just past "module " and points at the "m", which is column 8 in the expected
  // texts.
  SourceBuffer buffer = sourceManager.assignText("a.sv", "module m;\n");
  Diagnostic diagnostic(c.code, SourceLocation(buffer.id, 7));
  // Two arguments are passed in each case, though the messages use fewer: the two unknown-option
  // and command-line texts show "x", the other two show none.
  diagnostic << "x"
             << "y";
  EXPECT_EQ(issue(diagnostic), std::vector<std::string>{c.expected});
}

// Only the warning has an option name to append. A fatal error comes out as a plain error, and a
// note issued on its own becomes a remark, since an MLIR note has to hang on a parent diagnostic.
const SeverityCase severityCases[] = {
    {"WarningWithOption", diag::UnknownWarningOption,
     "warning loc(\"a.sv\":1:8): unknown warning option 'x' "
     "[-Wunknown-warning-option]"},
    {"ErrorWithoutOption", diag::CommandLineError,
     "error loc(\"a.sv\":1:8): x"},
    {"FatalIsError", diag::TooManyErrors,
     "error loc(\"a.sv\":1:8): too many errors emitted, stopping now"},
    {"NoteIsRemark", diag::NoteDeclarationHere,
     "remark loc(\"a.sv\":1:8): declared here"},
};

// The titles become part of the test names, so they must be unique and consist of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BridgeSeverityTest,
                         testing::ValuesIn(severityCases),
                         [](const auto &info) {
                           return std::string(info.param.title);
                         });

TEST_F(BridgeTest, LocationsWithoutBufferAreUnknown) {
  for (SourceLocation loc : {SourceLocation(), SourceLocation::NoLocation})
    EXPECT_EQ(issue(Diagnostic(diag::CommandLineError, loc) << "m"),
              std::vector<std::string>{"error loc(unknown): m"});
}

TEST_F(BridgeTest, FirstRangeGivesTheLocation) {
  SourceBuffer a = sourceManager.assignText("a.sv", "one\ntwo three\n");
  SourceBuffer b = sourceManager.assignText("b.sv", "other\n");
  SourceLocation start(a.id, 1), end(a.id, 8);

  // A range within one buffer becomes a range; only the first one counts.
  Diagnostic inOneBuffer(diag::CommandLineError, SourceLocation(b.id, 0));
  // The diagnostic's own location and the second range both lie in b.sv, yet the result names
  // a.sv: the first range takes precedence over them.
  inOneBuffer << "m" << SourceRange(start, end)
              << SourceRange(SourceLocation(b.id, 0), SourceLocation(b.id, 2));
  EXPECT_EQ(issue(inOneBuffer),
            std::vector<std::string>{"error loc(\"a.sv\":1:2 to 2:5): m"});

  // A range ending in another buffer gives the location of its start.
  Diagnostic acrossBuffers(diag::CommandLineError, SourceLocation(b.id, 0));
  acrossBuffers << "m" << SourceRange(start, SourceLocation(b.id, 2));
  EXPECT_EQ(issue(acrossBuffers),
            std::vector<std::string>{"error loc(\"a.sv\":1:2): m"});

  // So does a range whose end names no buffer.
  Diagnostic openEnd(diag::CommandLineError, SourceLocation(b.id, 0));
  openEnd << "m" << SourceRange(start, SourceLocation());
  EXPECT_EQ(issue(openEnd),
            std::vector<std::string>{"error loc(\"a.sv\":1:2): m"});

  // A range whose start names no buffer is unknown.
  Diagnostic noStart(diag::CommandLineError, SourceLocation(b.id, 0));
  // There is no falling back to the diagnostic's own location, valid though it is.
  noStart << "m" << SourceRange(SourceLocation::NoLocation, end);
  EXPECT_EQ(issue(noStart), std::vector<std::string>{"error loc(unknown): m"});
}

TEST_F(BridgeTest, MacroAndIncludeNotes) {
  // main.sv includes outer.svh, which includes inner.svh; inside inner.svh
  // a usage of FOO expands to a usage of BAR, whose body holds the
  // offending token.
  SourceBuffer main = sourceManager.assignText(
      "main.sv", "`define BAR oops\n`define FOO `BAR\n`include \"outer\"\n");
  // The first two lines of main.sv take 17 bytes each, so offset 34 is the start of its third
  // line, the include of outer.svh.
  SourceBuffer outer = sourceManager.assignText(
      "outer.svh", "\n`include \"inner\"\n", SourceLocation(main.id, 34));
  SourceBuffer inner = sourceManager.assignText("inner.svh", "x `FOO y\n",
                                                SourceLocation(outer.id, 1));

  // These offsets are the FOO usage in inner.svh at 1:3, the BAR usage in FOO's body at 2:13 (17 +
  // 12 = 29) and "oops" in BAR's body at 1:13.
  SourceLocation fooUsage(inner.id, 2);
  SourceLocation fooBody(main.id, 29);
  SourceLocation barBody(main.id, 12);
  SourceLocation inFoo = sourceManager.createExpansionLoc(
      fooBody, SourceRange(fooUsage, fooUsage + 4), "FOO");
  // The usage range of this expansion lies inside the first one, which is what nests BAR in FOO.
  // The 4 is the length of "`FOO" and of "`BAR".
  SourceLocation inBar = sourceManager.createExpansionLoc(
      barBody, SourceRange(inFoo, inFoo + 4), "BAR");

  // The error sits at the outermost usage, in the file the user wrote it in. The macro notes
  // follow from the outer macro to the inner, then the include notes from main.sv inwards.
  EXPECT_EQ(issue(Diagnostic(diag::CommandLineError, inBar) << "bad"),
            (std::vector<std::string>{
                "error loc(\"inner.svh\":1:3): bad",
                "  note loc(\"main.sv\":2:13): expanded from macro 'FOO'",
                "  note loc(\"main.sv\":1:13): expanded from macro 'BAR'",
                "  note loc(\"main.sv\":3:1): included from here",
                "  note loc(\"outer.svh\":2:1): included from here",
            }));

  // Include notes come for every diagnostic in an included file.
  EXPECT_EQ(
      issue(Diagnostic(diag::CommandLineError, SourceLocation(outer.id, 1))
            << "plain"),
      (std::vector<std::string>{
          "error loc(\"outer.svh\":2:1): plain",
          "  note loc(\"main.sv\":3:1): included from here",
      }));
}

} // namespace
