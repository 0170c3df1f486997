//===- Diagnostics.cpp - Diagnostics and lists of them --------------------===//

#include "slang/diagnostics/Diagnostics.h"
#include "slang/text/SourceManager.h"

#include <algorithm>

namespace slang {

// Collects diagnostics with their ranges and notes, and puts a list in source order. The add
// functions return the new element so that callers can go on filling it in; use that reference
// before adding another, since growth may move the elements.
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
  // Judged by the table's default alone, so a warning that an engine promotes to an error is not
  // one here.
  DiagnosticSeverity severity = getDefaultSeverity(code);
  return severity == DiagnosticSeverity::Error ||
         severity == DiagnosticSeverity::Fatal;
}

Diagnostic &Diagnostic::addNote(DiagCode noteCode,
                                SourceLocation noteLocation) {
  return notes.emplace_back(noteCode, noteLocation);
}

Diagnostic &Diagnostic::addNote(DiagCode noteCode, SourceRange noteRange) {
  // The range's start serves as the location, and the full range is kept as well.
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
  // Each diagnostic's position as its include chain from the outermost
  // file in, so that the comparison is a total order; the original order
  // breaks ties.
  using Key = std::vector<std::pair<uint64_t, size_t>>;
  std::vector<std::pair<Key, size_t>> keys;
  keys.reserve(size());
  for (size_t i = 0; i < size(); i++) {
    SourceLocation location =
        sourceManager.getFileLocation((*this)[i].location);
    // The key starts with the diagnostic's own position, then gains each include directive going
    // outward, and is reversed at the end. An error at offset 5 of a file included at offset 40 of
    // `top` gets {(top,40), (file,5)}, so it sorts after one at offset 30 of `top` and before one
    // at offset 50.
    Key key{{sourceManager.getSortKey(location.buffer()), location.offset()}};
    for (SourceLocation include :
         sourceManager.getIncludeStack(location.buffer())) {
      SourceLocation at = sourceManager.getFileLocation(include);
      key.emplace_back(sourceManager.getSortKey(at.buffer()), at.offset());
    }
    std::reverse(key.begin(), key.end());
    // The index is compared last, which keeps equal positions in their original order without a
    // stable sort.
    keys.emplace_back(std::move(key), i);
  }
  std::sort(keys.begin(), keys.end());

  // Elements are gathered in a second list first, since writing them straight into place would
  // overwrite some not yet moved.
  llvm::SmallVector<Diagnostic, 2> sorted;
  sorted.reserve(size());
  for (auto &entry : keys)
    sorted.push_back(std::move((*this)[entry.second]));
  for (size_t i = 0; i < sorted.size(); i++)
    (*this)[i] = std::move(sorted[i]);
}

} // namespace slang
