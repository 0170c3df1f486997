//===- Conformance.cpp - Accept/reject tables of small designs ------------===//

#include "Conformance.h"

#include "slang/analysis/AnalysisManager.h"
#include "slang/ast/Compilation.h"
#include "slang/diagnostics/DiagnosticEngine.h"
#include "slang/syntax/SyntaxTree.h"
#include "slang/text/SourceManager.h"

#include <algorithm>
#include <memory>
#include <string>

namespace orvix::test {

using namespace slang;

namespace {

/// "line:column: Code: message" per diagnostic, for failure output.
std::string describe(const Diagnostics &diagnostics,
                     const SourceManager *sourceManager) {
  // Stays empty when there are no diagnostics; the caller relies on that to tell an accepted
  // design from one rejected with the wrong error.
  std::string text;
  for (const Diagnostic &d : diagnostics) {
    if (sourceManager && d.location.valid())
      text += std::to_string(sourceManager->getLineNumber(d.location)) + ":" +
              std::to_string(sourceManager->getColumnNumber(d.location)) + ": ";
    // The code is printed in the spelling that `expectedError` uses, so a name in the report can
    // be compared directly with the table.
    text += std::string(toString(d.code)) + ": " +
            DiagnosticEngine::formatMessage(getDefaultMessage(d.code), d.args) +
            "\n";
  }
  return text;
}

} // namespace

// The two kinds of case are judged differently: an accepted design must give no diagnostic, while
// a rejected one needs a single matching error and may give others besides.
void checkConformance(const ConformanceCase &c) {
  // A new compilation per case keeps designs apart, since many of them declare a module of the
  // same name.
  ast::Compilation compilation;
  compilation.addSyntaxTree(syntax::SyntaxTree::fromText(c.source));
  // Parse errors are included along with elaboration errors, so a row can expect a syntax error
  // such as ExpectedToken. The local copy can then take the analysis results as well.
  Diagnostics diagnostics = compilation.getAllDiagnostics();

  // Designs the front end accepts also go through semantic analysis, as
  // they do in a full import.
  bool hasError = std::any_of(diagnostics.begin(), diagnostics.end(),
                              [](const Diagnostic &d) { return d.isError(); });
  analysis::AnalysisManager analysis;
  // Warnings alone do not skip analysis. After an error it is skipped, so the expected code must
  // already be among the diagnostics gathered above.
  if (!hasError) {
    analysis.analyze(compilation);
    // Once merged, an analysis warning fails a case that must be accepted, and an analysis error
    // can satisfy one that must be rejected.
    for (const Diagnostic &d : analysis.getDiagnostics())
      diagnostics.push_back(d);
  }

  std::string report = describe(diagnostics, compilation.getSourceManager());
  if (c.expectedError.empty()) {
    // Tests for emptiness rather than for errors, so a lone warning fails the case too.
    EXPECT_TRUE(diagnostics.empty()) << c.source << "\n" << report;
    return;
  }
  bool found = std::any_of(
      diagnostics.begin(), diagnostics.end(), [&](const Diagnostic &d) {
        // Both conditions matter: a warning whose code has the expected name does not count as a
        // rejection. The comparison is exact, so the table must spell the code in full.
        return d.isError() && toString(d.code) == c.expectedError;
      });
  // An empty report means that nothing was diagnosed; otherwise the report shows what came in
  // place of the expected error.
  EXPECT_TRUE(found) << "expected error " << c.expectedError << " for\n"
                     << c.source << "\n"
                     << (report.empty() ? "but it was accepted\n" : report);
}

// Runs once per table row; the source files that hold the tables supply the rows through their own
// instantiations.
TEST_P(ConformanceTest, MeetsExpectation) { checkConformance(GetParam()); }

} // namespace orvix::test
