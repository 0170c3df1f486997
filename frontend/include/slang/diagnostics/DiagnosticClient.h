//===- DiagnosticClient.h - Receivers of reported diagnostics ---*- C++ -*-===//

#pragma once

#include "slang/diagnostics/DiagnosticEngine.h"
#include "slang/text/SourceLocation.h"

#include "llvm/ADT/SmallVector.h"

namespace slang {

class DiagnosticClient {
public:
  virtual ~DiagnosticClient();

  /// Called by the engine once per issued diagnostic.
  virtual void report(const ReportedDiagnostic &diagnostic) = 0;

  void setEngine(const DiagnosticEngine &newEngine);

protected:
  /// The include locations of a buffer, innermost first.
  llvm::SmallVector<SourceLocation, 4> getIncludeStack(BufferID buffer) const;
  /// The text of the line holding a location, without its line break.
  std::string_view getSourceLine(SourceLocation location) const;

  const DiagnosticEngine *engine = nullptr;
  const SourceManager *sourceManager = nullptr;
};

} // namespace slang
