//===- DiagnosticEngine.h - Severity mapping and reporting ------*- C++ -*-===//
//
// The engine turns diagnostics into reported diagnostics: it applies warning
// options and the error limit, counts errors and warnings, formats messages
// and walks macro expansions, then hands the result to every client.
//
//===----------------------------------------------------------------------===//

#pragma once

#include "slang/diagnostics/Diagnostics.h"

#include "llvm/ADT/DenseMap.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace slang {

class DiagnosticClient;
class SourceManager;

/// What the engine hands to its clients for each issued diagnostic.
struct ReportedDiagnostic {
  const Diagnostic &originalDiagnostic;
  /// The macro expansions the diagnostic's location went through, innermost
  /// first.
  std::span<const SourceLocation> expansionLocs;
  std::span<const SourceRange> ranges;
  /// The location in file text: arguments map to where they were written and
  /// macro bodies to the macro usage.
  SourceLocation location;
  std::string_view formattedMessage;
  DiagnosticSeverity severity = DiagnosticSeverity::Ignored;
  bool shouldShowIncludeStack = true;

  explicit ReportedDiagnostic(const Diagnostic &diagnostic)
      : originalDiagnostic(diagnostic) {}
};

class DiagnosticEngine {
public:
  explicit DiagnosticEngine(const SourceManager &sourceManager);
  ~DiagnosticEngine();
  DiagnosticEngine(const DiagnosticEngine &) = delete;
  DiagnosticEngine &operator=(const DiagnosticEngine &) = delete;

  const SourceManager &getSourceManager() const { return sourceManager; }

  /// Attaches a client; the engine keeps it alive.
  void addClient(const std::shared_ptr<DiagnosticClient> &client);
  void clearClients();

  /// Reports a diagnostic (and its notes) to every client, unless its
  /// severity is Ignored or the error limit has been reached.
  void issue(const Diagnostic &diagnostic);

  int getNumErrors() const { return numErrors; }
  int getNumWarnings() const { return numWarnings; }
  void clearCounts();

  /// Stops reporting errors once this many have been issued; zero means no
  /// limit.
  void setErrorLimit(int limit) { errorLimit = limit; }
  int getErrorLimit() const { return errorLimit; }

  void setIgnoreAllWarnings(bool set) { ignoreAllWarnings = set; }
  void setIgnoreAllNotes(bool set) { ignoreAllNotes = set; }
  void setWarningsAsErrors(bool set) { warningsAsErrors = set; }
  void setErrorsAsFatal(bool set) { errorsAsFatal = set; }
  void setFatalsAsErrors(bool set) { fatalsAsErrors = set; }

  void setSeverity(DiagCode code, DiagnosticSeverity severity);
  void clearMappings();
  /// The severity a code gets after all options.
  DiagnosticSeverity getSeverity(DiagCode code) const;

  void setMessage(DiagCode code, std::string message);
  std::string_view getMessage(DiagCode code) const;

  /// The warning option of a code; empty when it has none.
  std::string_view getOptionName(DiagCode code) const;
  /// All codes that a warning option name controls.
  std::span<const DiagCode> findFromOptionName(std::string_view name) const;

  /// Applies warning options ("name", "no-name", "error", "error=name",
  /// "no-error=name", "everything", "none"), each without its leading -W.
  /// Unknown names give diagnostics in the returned list.
  Diagnostics setWarningOptions(std::span<const std::string> options);

  /// The message of a diagnostic with its arguments filled in.
  std::string formatMessage(const Diagnostic &diagnostic) const;
  static std::string formatMessage(std::string_view format,
                                   std::span<const Diagnostic::Arg> args);

  /// Formats diagnostics as text in the style of TextDiagnosticClient,
  /// with default severities.
  static std::string reportAll(const SourceManager &sourceManager,
                               std::span<const Diagnostic> diagnostics);

private:
  void issueImpl(const Diagnostic &diagnostic, DiagnosticSeverity severity);

  const SourceManager &sourceManager;
  std::vector<std::shared_ptr<DiagnosticClient>> clients;
  std::unordered_map<DiagCode, DiagnosticSeverity> severityMap;
  std::unordered_map<DiagCode, std::string> messageOverrides;
  std::unordered_map<DiagCode, bool> warningAsErrorMap;
  int numErrors = 0;
  int numWarnings = 0;
  int errorLimit = 0;
  bool errorLimitReached = false;
  bool ignoreAllWarnings = false;
  bool ignoreAllNotes = false;
  bool warningsAsErrors = false;
  bool errorsAsFatal = false;
  bool fatalsAsErrors = false;
};

} // namespace slang
