//===- LexerFacts.cpp - Facts about directives and characters -------------===//

#include "slang/parsing/LexerFacts.h"

#include "llvm/ADT/StringMap.h"

#include <iterator>

namespace slang::parsing {

namespace {
// Maps directive names to their DirectiveKind and tells which kinds steer conditional text. The
// pairs sit in a constant array that the first lookup copies into a hash table, and later lookups
// share that table. Names that are absent come back as Unknown, which callers use to tell a free
// name from a reserved one.
struct DirectiveName {
  std::string_view name;
  DirectiveKind kind;
};

// Names are stored without the backtick and match exactly, case included. Those mapped to
// Unsupported are still recognized, so that their whole line is consumed and handleDefine refuses
// them as macro names.
constexpr DirectiveName directiveNames[] = {
    {"define", DirectiveKind::Define},
    {"undef", DirectiveKind::Undef},
    {"undefineall", DirectiveKind::UndefineAll},
    {"ifdef", DirectiveKind::IfDef},
    {"ifndef", DirectiveKind::IfNDef},
    {"elsif", DirectiveKind::ElsIf},
    {"else", DirectiveKind::Else},
    {"endif", DirectiveKind::EndIf},
    {"include", DirectiveKind::Include},
    {"timescale", DirectiveKind::Timescale},
    {"default_nettype", DirectiveKind::DefaultNetType},
    {"resetall", DirectiveKind::ResetAll},
    {"celldefine", DirectiveKind::CellDefine},
    {"endcelldefine", DirectiveKind::EndCellDefine},
    {"unconnected_drive", DirectiveKind::UnconnectedDrive},
    {"nounconnected_drive", DirectiveKind::NoUnconnectedDrive},
    {"pragma", DirectiveKind::Pragma},
    {"line", DirectiveKind::Line},
    {"begin_keywords", DirectiveKind::BeginKeywords},
    {"end_keywords", DirectiveKind::EndKeywords},
    {"__FILE__", DirectiveKind::File},
    {"__LINE__", DirectiveKind::LineNumber},
    {"default_decay_time", DirectiveKind::Unsupported},
    {"default_trireg_strength", DirectiveKind::Unsupported},
    {"delay_mode_distributed", DirectiveKind::Unsupported},
    {"delay_mode_path", DirectiveKind::Unsupported},
    {"delay_mode_unit", DirectiveKind::Unsupported},
    {"delay_mode_zero", DirectiveKind::Unsupported},
    {"protect", DirectiveKind::Unsupported},
    {"endprotect", DirectiveKind::Unsupported},
};
} // namespace

DirectiveKind getDirectiveKind(std::string_view name) {
  // Every macro usage asks, so the names are hashed once.
  static const llvm::StringMap<DirectiveKind> table = [] {
    llvm::StringMap<DirectiveKind> result;
    for (const DirectiveName &entry : directiveNames)
      result[entry.name] = entry.kind;
    return result;
  }();
  // The lookup uses find because operator[] would insert the missing name, and the table is const.
  auto it = table.find(name);
  return it == table.end() ? DirectiveKind::Unknown : it->second;
}

// In skipped text these are the directives that still count: they track nesting and may end the
// skipping.
bool isConditionalDirective(DirectiveKind kind) {
  switch (kind) {
  case DirectiveKind::IfDef:
  case DirectiveKind::IfNDef:
  case DirectiveKind::ElsIf:
  case DirectiveKind::Else:
  case DirectiveKind::EndIf:
    return true;
  default:
    return false;
  }
}

} // namespace slang::parsing
