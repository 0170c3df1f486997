//===- AnalysisTestSupport.h - Analysing small designs ----------*- C++ -*-===//

#ifndef ORVIX_UNITTESTS_FRONTEND_ANALYSIS_ANALYSISTESTSUPPORT_H
#define ORVIX_UNITTESTS_FRONTEND_ANALYSIS_ANALYSISTESTSUPPORT_H

#include "slang/analysis/AnalysisManager.h"
#include "slang/ast/Compilation.h"
#include "slang/diagnostics/DiagnosticEngine.h"
#include "slang/syntax/SyntaxTree.h"
#include "slang/text/SourceManager.h"

#include <memory>
#include <string>

namespace slang::analysis::testing {

/// One source text, elaborated and analysed.
struct AnalyzedText {
  std::unique_ptr<ast::Compilation> compilation;
  std::unique_ptr<AnalysisManager> manager;
  const AnalyzedDesign *design = nullptr;
  /// What elaboration reported; the tests' designs must be clean.
  Diagnostics elaborationDiagnostics;

  /// The findings as "line:Code(args)" joined by spaces, with the line of
  /// each finding and the message arguments filled in, notes as
  /// "note@line".
  std::string findings() const {
    std::string result;
    const SourceManager &sm = *compilation->getSourceManager();
    for (const Diagnostic &d : manager->getDiagnostics()) {
      if (!result.empty())
        result += ' ';
      result += std::to_string(sm.getLineNumber(d.location)) + ":" +
                std::string(toString(d.code)) + "(";
      for (size_t i = 0; i < d.args.size(); ++i) {
        if (i)
          result += ",";
        if (auto *text = std::get_if<std::string>(&d.args[i]))
          result += *text;
      }
      result += ")";
      for (const Diagnostic &note : d.notes)
        result += " note@" + std::to_string(sm.getLineNumber(note.location));
    }
    return result;
  }
};

inline AnalyzedText analyzeText(std::string_view text,
                                AnalysisOptions options = {}) {
  AnalyzedText result;
  result.compilation = std::make_unique<ast::Compilation>();
  result.compilation->addSyntaxTree(syntax::SyntaxTree::fromText(text));
  result.elaborationDiagnostics = result.compilation->getAllDiagnostics();
  result.manager = std::make_unique<AnalysisManager>(options);
  result.design = &result.manager->analyze(*result.compilation);
  return result;
}

} // namespace slang::analysis::testing

#endif // ORVIX_UNITTESTS_FRONTEND_ANALYSIS_ANALYSISTESTSUPPORT_H
