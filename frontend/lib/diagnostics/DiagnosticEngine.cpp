//===- DiagnosticEngine.cpp - Severity mapping and reporting --------------===//

#include "slang/diagnostics/DiagnosticEngine.h"
#include "DiagnosticTable.h"
#include "slang/diagnostics/DiagnosticClient.h"
#include "slang/diagnostics/TextDiagnosticClient.h"
#include "slang/text/SourceManager.h"

#include "llvm/ADT/StringMap.h"

#include <cstdio>

namespace slang {

// Decides how severe each diagnostic is, formats its message and hands it to every client. `issue`
// is the way in: getSeverity applies the mappings, the error limit may drop the diagnostic, and
// issueImpl resolves locations and reports it, followed by its notes. The setters and
// setWarningOptions only change state that is read when a diagnostic is issued, so they must run
// before the diagnostics they should affect. Counts build up until clearCounts.
DiagnosticEngine::DiagnosticEngine(const SourceManager &sourceManager)
    : sourceManager(sourceManager) {}

DiagnosticEngine::~DiagnosticEngine() = default;

void DiagnosticEngine::addClient(
    const std::shared_ptr<DiagnosticClient> &client) {
  // The client is connected before it joins the list, so it can look up source text from its first
  // report on.
  client->setEngine(*this);
  clients.push_back(client);
}

void DiagnosticEngine::clearClients() { clients.clear(); }

void DiagnosticEngine::clearCounts() {
  numErrors = 0;
  numWarnings = 0;
  // Resetting the flag as well lets the error limit be announced again.
  errorLimitReached = false;
}

void DiagnosticEngine::setSeverity(DiagCode code, DiagnosticSeverity severity) {
  severityMap[code] = severity;
}

// Only the settings for single codes are dropped; global switches such as `warningsAsErrors` and
// replaced messages stay.
void DiagnosticEngine::clearMappings() {
  severityMap.clear();
  warningAsErrorMap.clear();
}

DiagnosticSeverity DiagnosticEngine::getSeverity(DiagCode code) const {
  DiagnosticSeverity severity = getDefaultSeverity(code);
  if (auto it = severityMap.find(code); it != severityMap.end())
    severity = it->second;

  // This tests the mapped severity, so a code raised to Warning by a mapping can be ignored or
  // promoted like one that is a warning by default.
  if (severity == DiagnosticSeverity::Warning) {
    if (ignoreAllWarnings)
      return DiagnosticSeverity::Ignored;
    // The setting for the code beats the global one in both directions: with `warningsAsErrors`
    // on, a stored false keeps that code a warning.
    bool promote = warningsAsErrors;
    if (auto it = warningAsErrorMap.find(code); it != warningAsErrorMap.end())
      promote = it->second;
    if (promote)
      severity = DiagnosticSeverity::Error;
  }
  if (severity == DiagnosticSeverity::Note && ignoreAllNotes)
    return DiagnosticSeverity::Ignored;
  // A promoted warning also passes through here and can end up fatal. Because this returns, an
  // error made fatal is not turned back by `fatalsAsErrors` below.
  if (severity == DiagnosticSeverity::Error && errorsAsFatal)
    return DiagnosticSeverity::Fatal;
  if (severity == DiagnosticSeverity::Fatal && fatalsAsErrors)
    return DiagnosticSeverity::Error;
  return severity;
}

void DiagnosticEngine::setMessage(DiagCode code, std::string message) {
  messageOverrides[code] = std::move(message);
}

// A replaced message is returned as a view into `messageOverrides`, so it must not be kept across
// a later setMessage for the same code.
std::string_view DiagnosticEngine::getMessage(DiagCode code) const {
  if (auto it = messageOverrides.find(code); it != messageOverrides.end())
    return it->second;
  return getDefaultMessage(code);
}

std::string_view DiagnosticEngine::getOptionName(DiagCode code) const {
  return getDefaultOptionName(code);
}

namespace {
/// The codes of each warning option, built from the tables once.
struct OptionIndex {
  // Several codes may share one option name, and the option then switches them together.
  llvm::StringMap<std::vector<DiagCode>> codesByName;
  std::vector<DiagCode> allWarnings;

  OptionIndex() {
    forEachDiagCode([&](DiagCode code, const DiagInfo &info) {
      if (!info.option.empty())
        codesByName[info.option].push_back(code);
      // Warnings that are off by default belong here too, so that "everything" can turn them on.
      // Codes without an option name are included as well.
      if (info.kind == DefaultDiagKind::Warning ||
          info.kind == DefaultDiagKind::Off)
        allWarnings.push_back(code);
    });
  }
};

const OptionIndex &getOptionIndex() {
  // Built on first use and shared by all engines; spans into it stay valid while the program runs.
  static const OptionIndex index;
  return index;
}
} // namespace

std::span<const DiagCode>
DiagnosticEngine::findFromOptionName(std::string_view name) const {
  const OptionIndex &index = getOptionIndex();
  auto it = index.codesByName.find(name);
  // A name enters the index only together with a code, so an empty result means the option is
  // unknown.
  if (it == index.codesByName.end())
    return {};
  return it->second;
}

Diagnostics
DiagnosticEngine::setWarningOptions(std::span<const std::string> options) {
  Diagnostics result;
  const OptionIndex &index = getOptionIndex();
  // Options apply in order and later ones win: "none" followed by "foo" leaves the codes of `foo`
  // as warnings and other warnings ignored.
  for (const std::string &option : options) {
    std::string_view text = option;
    if (text.starts_with("-W"))
      text.remove_prefix(2);

    if (text == "everything") {
      for (DiagCode code : index.allWarnings)
        severityMap[code] = DiagnosticSeverity::Warning;
      continue;
    }
    if (text == "none") {
      for (DiagCode code : index.allWarnings)
        severityMap[code] = DiagnosticSeverity::Ignored;
      continue;
    }
    // Erasing the entries brings back the table's severities. The global `warningsAsErrors` switch
    // is not touched.
    if (text == "default") {
      for (DiagCode code : index.allWarnings) {
        severityMap.erase(code);
        warningAsErrorMap.erase(code);
      }
      continue;
    }
    if (text == "error") {
      warningsAsErrors = true;
      continue;
    }
    if (text == "no-error") {
      warningsAsErrors = false;
      continue;
    }

    bool enable = true;
    bool asError = false;
    // "no-error=" has to be tested before "no-"; otherwise "no-error=foo" would be looked up as an
    // option named "error=foo".
    if (text.starts_with("error=")) {
      text.remove_prefix(6);
      asError = true;
    } else if (text.starts_with("no-error=")) {
      text.remove_prefix(9);
      // Only the promotion is cancelled. The severity mapping stays, so a warning that was off
      // remains off.
      for (DiagCode code : findFromOptionName(text))
        warningAsErrorMap[code] = false;
      if (findFromOptionName(text).empty())
        result.add(diag::UnknownWarningOption, SourceLocation::NoLocation)
            << std::string(text);
      continue;
    } else if (text.starts_with("no-")) {
      text.remove_prefix(3);
      enable = false;
    }

    std::span<const DiagCode> codes = findFromOptionName(text);
    if (codes.empty()) {
      result.add(diag::UnknownWarningOption, SourceLocation::NoLocation)
          << std::string(text);
      continue;
    }
    // "error=foo" both enables and promotes. Disabling leaves the promotion stored, so
    // "error=foo", "no-foo", "foo" ends with `foo` as an error.
    for (DiagCode code : codes) {
      severityMap[code] =
          enable ? DiagnosticSeverity::Warning : DiagnosticSeverity::Ignored;
      if (asError)
        warningAsErrorMap[code] = true;
    }
  }
  return result;
}

static void appendArg(std::string &out, const Diagnostic::Arg &arg) {
  if (auto *text = std::get_if<std::string>(&arg)) {
    out += *text;
  } else if (auto *value = std::get_if<int64_t>(&arg)) {
    out += std::to_string(*value);
  } else if (auto *value = std::get_if<uint64_t>(&arg)) {
    out += std::to_string(*value);
  } else if (auto *value = std::get_if<char>(&arg)) {
    out += *value;
  } else if (auto *value = std::get_if<double>(&arg)) {
    char buf[64];
    // This format gives short output: 0.5 prints as "0.5" and 1000000.0 as "1e+06".
    std::snprintf(buf, sizeof(buf), "%g", *value);
    out += buf;
  }
}

std::string
DiagnosticEngine::formatMessage(std::string_view format,
                                std::span<const Diagnostic::Arg> args) {
  std::string out;
  out.reserve(format.size() + 16);
  size_t nextArg = 0;
  // Doubled braces are tested before the placeholder. With the arguments "a" and 3, "{} has
  // {{{}}}" becomes "a has {3}". A lone brace is copied as it is, and braces inside an argument
  // are not scanned again.
  for (size_t i = 0; i < format.size(); i++) {
    char c = format[i];
    if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      i++;
    } else if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
      out += '}';
      i++;
    } else if (c == '{' && i + 1 < format.size() && format[i + 1] == '}') {
      // A placeholder without an argument prints nothing, and surplus arguments are dropped.
      if (nextArg < args.size())
        appendArg(out, args[nextArg]);
      nextArg++;
      i++;
    } else {
      out += c;
    }
  }
  return out;
}

std::string
DiagnosticEngine::formatMessage(const Diagnostic &diagnostic) const {
  return formatMessage(getMessage(diagnostic.code), diagnostic.args);
}

void DiagnosticEngine::issue(const Diagnostic &diagnostic) {
  DiagnosticSeverity severity = getSeverity(diagnostic.code);
  // The notes of an ignored diagnostic are dropped with it.
  if (severity == DiagnosticSeverity::Ignored)
    return;

  if (severity >= DiagnosticSeverity::Error) {
    // A limit of 0 means no limit. With a limit of 2, two errors are reported, the third is
    // replaced by one TooManyErrors, and later ones vanish silently while warnings still get
    // through.
    if (errorLimit > 0 && numErrors >= errorLimit) {
      if (!errorLimitReached) {
        errorLimitReached = true;
        Diagnostic stop(diag::TooManyErrors, SourceLocation::NoLocation);
        // Calling issueImpl directly keeps this message out of the count and clear of the limit
        // itself.
        issueImpl(stop, DiagnosticSeverity::Fatal);
      }
      return;
    }
    numErrors++;
  } else if (severity == DiagnosticSeverity::Warning) {
    numWarnings++;
  }

  issueImpl(diagnostic, severity);
  // Notes bypass getSeverity, so mappings for their codes have no effect on them.
  if (!ignoreAllNotes)
    for (const Diagnostic &note : diagnostic.notes)
      issueImpl(note, DiagnosticSeverity::Note);
}

void DiagnosticEngine::issueImpl(const Diagnostic &diagnostic,
                                 DiagnosticSeverity severity) {
  llvm::SmallVector<SourceLocation, 4> expansionLocs;
  SourceLocation location = diagnostic.location;
  // Walks out of macros to a place in a file. A location in a macro argument moves to where the
  // argument was written; any other is recorded and moves to the macro's use, so `expansionLocs`
  // runs from the innermost expansion outward.
  while (sourceManager.isMacroLoc(location)) {
    if (sourceManager.isMacroArgLoc(location)) {
      location = sourceManager.getOriginalLoc(location);
    } else {
      expansionLocs.push_back(location);
      location = sourceManager.getExpansionLoc(location);
    }
  }

  llvm::SmallVector<SourceRange, 4> ranges;
  for (SourceRange range : diagnostic.ranges)
    ranges.emplace_back(sourceManager.getFileLocation(range.start()),
                        sourceManager.getFileLocation(range.end()));

  std::string message = formatMessage(diagnostic);
  ReportedDiagnostic reported(diagnostic);
  reported.expansionLocs = expansionLocs;
  reported.ranges = ranges;
  reported.location = location;
  reported.formattedMessage = message;
  reported.severity = severity;
  reported.shouldShowIncludeStack = true;
  for (auto &client : clients)
    client->report(reported);
}

std::string
DiagnosticEngine::reportAll(const SourceManager &sourceManager,
                            std::span<const Diagnostic> diagnostics) {
  // A fresh engine is used, so mappings and counts of other engines play no part in the text.
  DiagnosticEngine engine(sourceManager);
  auto client = std::make_shared<TextDiagnosticClient>();
  engine.addClient(client);
  for (const Diagnostic &diagnostic : diagnostics)
    engine.issue(diagnostic);
  return client->getString();
}

} // namespace slang
