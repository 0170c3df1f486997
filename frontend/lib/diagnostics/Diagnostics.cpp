//===- Diagnostics.cpp - Diagnostics and lists of them --------------------===//

#include "slang/diagnostics/Diagnostics.h"
#include "slang/text/SourceManager.h"

#include <algorithm>

namespace slang {

std::string_view toString(DiagnosticSeverity severity) {
  switch (severity) {
  case DiagnosticSeverity::Ignored:
    return "ignored";
  case DiagnosticSeverity::Note:
    return "note";
  case DiagnosticSeverity::Warning:
    return "warning";
  case DiagnosticSeverity::Error:
    return "error";
  case DiagnosticSeverity::Fatal:
    return "fatal error";
  }
  return "error";
}

bool Diagnostic::isError() const {
  DiagnosticSeverity severity = getDefaultSeverity(code);
  return severity == DiagnosticSeverity::Error ||
         severity == DiagnosticSeverity::Fatal;
}

Diagnostic &Diagnostic::addNote(DiagCode noteCode,
                                SourceLocation noteLocation) {
  return notes.emplace_back(noteCode, noteLocation);
}

Diagnostic &Diagnostic::addNote(DiagCode noteCode, SourceRange noteRange) {
  Diagnostic &note = notes.emplace_back(noteCode, noteRange.start());
  note.ranges.push_back(noteRange);
  return note;
}

Diagnostic &Diagnostic::addNote(const Diagnostic &note) {
  return notes.emplace_back(note);
}

Diagnostic &Diagnostics::add(DiagCode code, SourceLocation location) {
  return emplace_back(code, location);
}

Diagnostic &Diagnostics::add(DiagCode code, SourceRange range) {
  Diagnostic &diagnostic = emplace_back(code, range.start());
  diagnostic.ranges.push_back(range);
  return diagnostic;
}

void Diagnostics::sort(const SourceManager &sourceManager) {
  std::stable_sort(begin(), end(),
                   [&](const Diagnostic &left, const Diagnostic &right) {
                     return sourceManager.isBeforeInCompilationUnit(
                         sourceManager.getFileLocation(left.location),
                         sourceManager.getFileLocation(right.location));
                   });
}

} // namespace slang
