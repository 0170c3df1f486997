//===- Redeclarations.cpp - Two declarations of one name in a scope -------===//
//
// A scope indexes the first member of each name; a later member of the same
// name is a redefinition unless the pair is one the language lets share a
// name: a port and the net or variable that completes it, a forward typedef
// and its definition, a prototype and its body, alternative branches of one
// generate construct.
//
//===----------------------------------------------------------------------===//

#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/Scope.h"

namespace slang::ast {
namespace {

const Symbol &unwrapTransparent(const Symbol &symbol) {
  if (auto *transparent = symbol.as_if<TransparentMemberSymbol>())
    return transparent->wrapped;
  return symbol;
}

/// Kinds of declarations that claim their name exclusively in the scope's
/// name space. Ports, forward typedefs, prototypes, imports and the members
/// handled by their own checks (class members) are left out.
bool claimsNameExclusively(SymbolKind kind) {
  switch (kind) {
  case SymbolKind::Net:
  case SymbolKind::Variable:
  case SymbolKind::Parameter:
  case SymbolKind::TypeParameter:
  case SymbolKind::Subroutine:
  case SymbolKind::TypeAlias:
  case SymbolKind::Instance:
  case SymbolKind::InstanceArray:
  case SymbolKind::GenerateBlock:
  case SymbolKind::GenerateBlockArray:
  case SymbolKind::Genvar:
  case SymbolKind::EnumValue:
  case SymbolKind::Field:
  case SymbolKind::Modport:
  case SymbolKind::ClockingBlock:
  case SymbolKind::Sequence:
  case SymbolKind::Property:
  case SymbolKind::LetDecl:
  case SymbolKind::Specparam:
  case SymbolKind::FormalArgument:
    return true;
  default:
    return false;
  }
}

std::optional<uint32_t> generateConstructIndex(const Symbol &symbol) {
  if (auto *block = symbol.as_if<GenerateBlockSymbol>())
    return block->constructIndex;
  if (auto *array = symbol.as_if<GenerateBlockArraySymbol>())
    return array->constructIndex;
  return std::nullopt;
}

} // namespace

void Scope::checkRedeclaration(const Symbol &previous,
                               const Symbol &symbol) const {
  const Symbol &first = unwrapTransparent(previous);
  const Symbol &second = unwrapTransparent(symbol);
  if (&first == &second || !claimsNameExclusively(first.kind) ||
      !claimsNameExclusively(second.kind))
    return;
  // Duplicate arguments are reported where the argument list is built.
  if (first.kind == SymbolKind::FormalArgument &&
      second.kind == SymbolKind::FormalArgument)
    return;
  // A cross's tuple has one member per crossed item, named after it; an
  // item crossed twice repeats the name.
  if (auto *parent = asSymbol().getParentScope();
      parent && parent->asSymbol().kind == SymbolKind::CoverCrossBody)
    return;
  // Branches of one generate construct share a name: only one of them is
  // ever instantiated.
  auto firstConstruct = generateConstructIndex(first);
  auto secondConstruct = generateConstructIndex(second);
  if (firstConstruct && secondConstruct && *firstConstruct == *secondConstruct)
    return;
  auto &diag = compilation.addDiag(diag::Redefinition, second.location)
               << second.name;
  diag.addNote(diag::NoteDeclarationHere, first.location);
}

} // namespace slang::ast
