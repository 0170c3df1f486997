//===- DiagnosticTable.cpp - The static table of all codes ----------------===//

#include "DiagnosticTable.h"

#include <iterator>
#include <span>

namespace slang {

namespace {

// Builds one constant table for each subsystem from its .def file and answers all questions about
// a code's defaults from them. A DiagCode is a subsystem and an index, and the index is the
// position of the DIAG line in that file, so the order of those lines must match the code numbers.
// findDiagInfo is the shared lookup, and each caller picks its own answer for a code without an
// entry.
#define DIAG(name, severity, option, format)                                   \
  DiagInfo{#name, DefaultDiagKind::severity, option, format},

// Each table ends in an unused entry so that an empty table still compiles.
constexpr DiagInfo GeneralTable[] = {
#include "slang/diagnostics/GeneralDiags.def"
    DiagInfo{}};
constexpr DiagInfo LexerTable[] = {
#include "slang/diagnostics/LexerDiags.def"
    DiagInfo{}};
constexpr DiagInfo PreprocessorTable[] = {
#include "slang/diagnostics/PreprocessorDiags.def"
    DiagInfo{}};
constexpr DiagInfo ParserTable[] = {
#include "slang/diagnostics/ParserDiags.def"
    DiagInfo{}};
constexpr DiagInfo DeclarationsTable[] = {
#include "slang/diagnostics/DeclarationsDiags.def"
    DiagInfo{}};
constexpr DiagInfo TypesTable[] = {
#include "slang/diagnostics/TypesDiags.def"
    DiagInfo{}};
constexpr DiagInfo ExpressionsTable[] = {
#include "slang/diagnostics/ExpressionsDiags.def"
    DiagInfo{}};
constexpr DiagInfo StatementsTable[] = {
#include "slang/diagnostics/StatementsDiags.def"
    DiagInfo{}};
constexpr DiagInfo LookupTable[] = {
#include "slang/diagnostics/LookupDiags.def"
    DiagInfo{}};
constexpr DiagInfo CompilationTable[] = {
#include "slang/diagnostics/CompilationDiags.def"
    DiagInfo{}};
constexpr DiagInfo ConstEvalTable[] = {
#include "slang/diagnostics/ConstEvalDiags.def"
    DiagInfo{}};
constexpr DiagInfo MetaTable[] = {
#include "slang/diagnostics/MetaDiags.def"
    DiagInfo{}};
constexpr DiagInfo AnalysisTable[] = {
#include "slang/diagnostics/AnalysisDiags.def"
    DiagInfo{}};
constexpr DiagInfo DriverTable[] = {
#include "slang/diagnostics/DriverDiags.def"
    DiagInfo{}};

#undef DIAG

std::span<const DiagInfo> getTable(DiagSubsystem subsystem) {
  switch (subsystem) {
// Every subsystem listed in the .def file needs a table called by its name plus "Table", or this
// does not compile. The length leaves out the closing unused entry: three DIAG lines make an array
// of four and a span of three.
#define SUBSYSTEM(sub)                                                         \
  case DiagSubsystem::sub:                                                     \
    return std::span<const DiagInfo>(sub##Table, std::size(sub##Table) - 1);
#include "slang/diagnostics/DiagSubsystems.def"
#undef SUBSYSTEM
  // Invalid has no table and falls through to an empty span, which makes every index fail the
  // range test in findDiagInfo.
  case DiagSubsystem::Invalid:
    break;
  }
  return {};
}

} // namespace

const DiagInfo *findDiagInfo(DiagCode code) {
  std::span<const DiagInfo> table = getTable(code.getSubsystem());
  // Also rejects an index equal to the size, where the unused closing entry sits.
  if (code.getCode() >= table.size())
    return nullptr;
  return &table[code.getCode()];
}

void forEachDiagCode(
    llvm::function_ref<void(DiagCode, const DiagInfo &)> callback) {
  // Generated from the same list as the switch in getTable, so a new subsystem is visited without
  // a change here.
  static constexpr DiagSubsystem subsystems[] = {
#define SUBSYSTEM(sub) DiagSubsystem::sub,
#include "slang/diagnostics/DiagSubsystems.def"
#undef SUBSYSTEM
  };
  for (DiagSubsystem subsystem : subsystems) {
    std::span<const DiagInfo> table = getTable(subsystem);
    // The loop index is the code number, so the codes passed on lead findDiagInfo back to the same
    // entry.
    for (size_t i = 0; i < table.size(); i++)
      callback(DiagCode(subsystem, static_cast<uint16_t>(i)), table[i]);
  }
}

std::string_view toString(DiagSubsystem subsystem) {
  switch (subsystem) {
#define SUBSYSTEM(sub)                                                         \
  case DiagSubsystem::sub:                                                     \
    return #sub;
#include "slang/diagnostics/DiagSubsystems.def"
#undef SUBSYSTEM
  case DiagSubsystem::Invalid:
    break;
  }
  return "Invalid";
}

std::string_view toString(DiagCode code) {
  if (const DiagInfo *info = findDiagInfo(code))
    return info->name;
  // Codes outside the tables have no recorded name and share this one.
  return "<user-diag>";
}

DiagnosticSeverity getDefaultSeverity(DiagCode code) {
  const DiagInfo *info = findDiagInfo(code);
  // A code without an entry counts as an error, so it is reported unless a mapping says otherwise.
  if (!info)
    return DiagnosticSeverity::Error;
  switch (info->kind) {
  case DefaultDiagKind::Error:
    return DiagnosticSeverity::Error;
  case DefaultDiagKind::Fatal:
    return DiagnosticSeverity::Fatal;
  case DefaultDiagKind::Warning:
    return DiagnosticSeverity::Warning;
  case DefaultDiagKind::Note:
    return DiagnosticSeverity::Note;
  // Such a warning stays silent until a mapping, for instance from a warning option, raises it.
  case DefaultDiagKind::Off:
    return DiagnosticSeverity::Ignored;
  }
  return DiagnosticSeverity::Error;
}

// Warnings that are off by default count as warnings, the same rule the option index uses for its
// full list. A code without an entry gives false.
bool isWarningCode(DiagCode code) {
  const DiagInfo *info = findDiagInfo(code);
  return info && (info->kind == DefaultDiagKind::Warning ||
                  info->kind == DefaultDiagKind::Off);
}

std::string_view getDefaultMessage(DiagCode code) {
  if (const DiagInfo *info = findDiagInfo(code))
    return info->format;
  // An empty format produces an empty message, so a code outside the tables needs
  // DiagnosticEngine::setMessage to say anything.
  return {};
}

std::string_view getDefaultOptionName(DiagCode code) {
  if (const DiagInfo *info = findDiagInfo(code))
    return info->option;
  // Empty both for a code without an entry and for one whose entry names no option.
  return {};
}

} // namespace slang
