//===- TextDiagnosticClient.h - Diagnostics as plain text -------*- C++ -*-===//
//
// Renders diagnostics for terminals and logs:
//   file:line:col: error: message [-Woption]
//   <source line>
//       ^~~~
// with "in file included from" lines before and "expanded from macro" notes
// after.
//
//===----------------------------------------------------------------------===//

#pragma once

#include "slang/diagnostics/DiagnosticClient.h"

#include <string>

namespace slang {

class TextDiagnosticClient : public DiagnosticClient {
public:
  void report(const ReportedDiagnostic &diagnostic) override;

  void showColumn(bool show) { includeColumn = show; }
  void showLocation(bool show) { includeLocation = show; }
  void showSourceLine(bool show) { includeSource = show; }
  void showOptionName(bool show) { includeOptionName = show; }
  void showIncludeStack(bool show) { includeIncludeStack = show; }
  void showMacroExpansion(bool show) { includeExpansion = show; }

  std::string getString() const { return buffer; }
  void clear() { buffer.clear(); }

private:
  void formatLocation(SourceLocation location);
  void formatSource(SourceLocation location,
                    std::span<const SourceRange> ranges);
  void formatOne(SourceLocation location, DiagnosticSeverity severity,
                 std::string_view message, std::span<const SourceRange> ranges);

  std::string buffer;
  bool includeColumn = true;
  bool includeLocation = true;
  bool includeSource = true;
  bool includeOptionName = true;
  bool includeIncludeStack = true;
  bool includeExpansion = true;
};

} // namespace slang
