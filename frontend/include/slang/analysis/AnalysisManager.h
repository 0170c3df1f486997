//===- AnalysisManager.h - Semantic analysis of a design --------*- C++ -*-===//
//
// The analysis manager walks an elaborated design after elaboration has
// accepted it and checks what elaboration alone cannot: which processes
// write each variable, whether combinational procedures hold values on
// some paths, and which clock governs each concurrent assertion. Its
// findings are collected as diagnostics for the caller to issue.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_ANALYSIS_ANALYSISMANAGER_H
#define SLANG_ANALYSIS_ANALYSISMANAGER_H

#include "slang/analysis/AnalysisOptions.h"
#include "slang/analysis/AnalyzedAssertion.h"
#include "slang/analysis/AnalyzedProcedure.h"
#include "slang/diagnostics/Diagnostics.h"

#include <deque>
#include <functional>
#include <vector>

namespace slang::ast {
class Compilation;
} // namespace slang::ast

namespace slang::analysis {

/// Everything one `analyze` call found, in the order of the design.
struct AnalyzedDesign {
  std::vector<const AnalyzedProcedure *> procedures;
  std::vector<const AnalyzedAssertion *> assertions;
};

class AnalysisManager {
public:
  using AssertionListener = std::function<void(const AnalyzedAssertion &)>;

  explicit AnalysisManager(AnalysisOptions options = {});
  AnalysisManager(const AnalysisManager &) = delete;
  AnalysisManager &operator=(const AnalysisManager &) = delete;

  const AnalysisOptions &getOptions() const { return options; }

  /// Adds a listener that `analyze` calls once for each concurrent
  /// assertion, as soon as the assertion's clocks are known.
  void addListener(AssertionListener listener) {
    listeners.push_back(std::move(listener));
  }

  /// Analyses every instance of the design, elaborating what is not
  /// elaborated yet. The result lives as long as the manager.
  const AnalyzedDesign &analyze(const ast::Compilation &compilation);

  /// The findings of every `analyze` call so far, in source order, each
  /// once.
  Diagnostics getDiagnostics() const;

private:
  friend class DesignWalker;

  AnalysisOptions options;
  std::vector<AssertionListener> listeners;
  // Deques keep the analysed objects in place while more are added.
  std::deque<AnalyzedProcedure> procedureStore;
  std::deque<AnalyzedAssertion> assertionStore;
  AnalyzedDesign design;
  Diagnostics diagnostics;
  const SourceManager *sourceManager = nullptr;
};

} // namespace slang::analysis

#endif // SLANG_ANALYSIS_ANALYSISMANAGER_H
