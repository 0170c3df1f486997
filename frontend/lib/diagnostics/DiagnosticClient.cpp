//===- DiagnosticClient.cpp - Receivers of reported diagnostics -----------===//

#include "slang/diagnostics/DiagnosticClient.h"
#include "slang/text/SourceManager.h"

namespace slang {

// Gives receivers of diagnostics the source context they print: a buffer's include chain and the
// line a location falls on. DiagnosticEngine::addClient calls setEngine first; until then both
// queries return empty results.
DiagnosticClient::~DiagnosticClient() = default;

void DiagnosticClient::setEngine(const DiagnosticEngine &newEngine) {
  engine = &newEngine;
  sourceManager = &newEngine.getSourceManager();
}

llvm::SmallVector<SourceLocation, 4>
DiagnosticClient::getIncludeStack(BufferID buffer) const {
  if (!sourceManager)
    return {};
  return sourceManager->getIncludeStack(buffer);
}

std::string_view
DiagnosticClient::getSourceLine(SourceLocation location) const {
  if (!sourceManager)
    return {};
  location = sourceManager->getFileLocation(location);
  std::string_view text = sourceManager->getSourceText(location.buffer());
  // An offset equal to the text size is accepted, so a location at the end of the file still gets
  // its line.
  if (text.empty() || location.offset() > text.size())
    return {};
  // Widens both ways to the nearest line breaks: offset 4 in "ab\ncd" gives start 3, end 5 and
  // "cd".
  size_t start = location.offset();
  while (start > 0 && text[start - 1] != '\n' && text[start - 1] != '\r')
    start--;
  size_t end = location.offset();
  while (end < text.size() && text[end] != '\n' && text[end] != '\r')
    end++;
  return text.substr(start, end - start);
}

} // namespace slang
