//===- TextDiagnosticClient.cpp - Diagnostics as plain text ---------------===//

#include "slang/diagnostics/TextDiagnosticClient.h"
#include "slang/text/SourceManager.h"

namespace slang {

// Turns a reported diagnostic into plain text appended to the shared buffer. report drives the
// work: it writes the include stack, then passes the main message, and after it one note per macro
// expansion, to formatOne. That method adds the location prefix and, through formatSource, the
// source line with its marker line. Location and source need a source manager and a valid file
// location; without them formatOne writes just severity and message. Since everything appends, the
// order of calls is the order of the output.
void TextDiagnosticClient::formatLocation(SourceLocation location) {
  buffer += sourceManager->getFileName(location);
  buffer += ':';
  buffer += std::to_string(sourceManager->getLineNumber(location));
  if (includeColumn) {
    buffer += ':';
    buffer += std::to_string(sourceManager->getColumnNumber(location));
  }
}

void TextDiagnosticClient::formatSource(SourceLocation location,
                                        std::span<const SourceRange> ranges) {
  std::string_view line = getSourceLine(location);
  if (line.empty())
    return;
  size_t column = sourceManager->getColumnNumber(location);
  // Columns count from 1. A column of size + 1 is accepted so that a location just past the last
  // character can be marked, which is why marker has one extra cell.
  if (column == 0 || column > line.size() + 1)
    return;

  buffer += line;
  buffer += '\n';

  // Tabs are kept in the marker line so that it stays aligned with the
  // source line whatever the tab width.
  std::string marker(line.size() + 1, ' ');
  for (size_t i = 0; i < line.size(); i++)
    if (line[i] == '\t')
      marker[i] = '\t';
  // Offset of the line's first character: offset 57 in column 8 gives 57 - 7 = 50. A range from
  // offset 55 to 60 then marks cells 5 to 9.
  size_t lineStart = location.offset() - (column - 1);
  for (SourceRange range : ranges) {
    if (range.start().buffer() != location.buffer() ||
        range.end().buffer() != location.buffer())
      continue;
    size_t from = range.start().offset() < lineStart
                      ? 0
                      : range.start().offset() - lineStart;
    size_t to = range.end().offset() - lineStart;
    // A range that ends on an earlier line is dropped here, before the wrapped-around value of to
    // is used.
    if (range.end().offset() < lineStart)
      continue;
    for (size_t i = from; i < to && i < line.size(); i++)
      marker[i] = '~';
  }
  // Written after the ranges, so the caret is not covered by a '~'.
  marker[column - 1] = '^';
  while (!marker.empty() && (marker.back() == ' ' || marker.back() == '\t'))
    marker.pop_back();
  buffer += marker;
  buffer += '\n';
}

void TextDiagnosticClient::formatOne(SourceLocation location,
                                     DiagnosticSeverity severity,
                                     std::string_view message,
                                     std::span<const SourceRange> ranges) {
  bool known =
      location.valid() && sourceManager && sourceManager->isFileLoc(location);
  if (known && includeLocation) {
    formatLocation(location);
    buffer += ": ";
  }
  buffer += toString(severity);
  buffer += ": ";
  buffer += message;
  buffer += '\n';
  if (known && includeSource)
    formatSource(location, ranges);
}

void TextDiagnosticClient::report(const ReportedDiagnostic &diagnostic) {
  bool known = diagnostic.location.valid() && sourceManager &&
               sourceManager->isFileLoc(diagnostic.location);
  if (known && includeIncludeStack && diagnostic.shouldShowIncludeStack) {
    for (SourceLocation include :
         getIncludeStack(diagnostic.location.buffer())) {
      buffer += "in file included from ";
      formatLocation(include);
      buffer += ":\n";
    }
  }

  std::string message(diagnostic.formattedMessage);
  if (includeOptionName && engine) {
    std::string_view option =
        engine->getOptionName(diagnostic.originalDiagnostic.code);
    // Severities below Warning get no suffix. For an option named "unused" the suffix is
    // [-Wunused].
    if (!option.empty() && diagnostic.severity >= DiagnosticSeverity::Warning) {
      message += " [-W";
      message += option;
      message += ']';
    }
  }
  formatOne(diagnostic.location, diagnostic.severity, message,
            diagnostic.ranges);

  if (!includeExpansion)
    return;
  // Walks from back to front, so the note for the last entry is printed first.
  for (size_t i = diagnostic.expansionLocs.size(); i > 0; i--) {
    SourceLocation expansion = diagnostic.expansionLocs[i - 1];
    std::string_view name = sourceManager->getMacroName(expansion);
    std::string note = name.empty()
                           ? std::string("expanded from here")
                           : "expanded from macro '" + std::string(name) + "'";
    formatOne(sourceManager->getFullyOriginalLoc(expansion),
              DiagnosticSeverity::Note, note, {});
  }
}

} // namespace slang
