//===- Redeclarations.cpp - One declaration per name in a scope -----------===//

#include "Elaboration.h"

#include "slang/ast/Compilation.h"

namespace slang::ast {

namespace {

/// Members that declare their name in their scope; forward typedefs,
/// imports, prototypes and ports share names with the declarations they
/// stand for and are left out.
bool declaresName(const Symbol &symbol) {
  switch (symbol.kind) {
  case SymbolKind::Variable:
  case SymbolKind::Net:
  case SymbolKind::Parameter:
  case SymbolKind::Subroutine:
  case SymbolKind::Genvar:
  case SymbolKind::Instance:
  case SymbolKind::GenerateBlock:
  case SymbolKind::GenerateBlockArray:
    return true;
  default:
    return false;
  }
}

/// The branches of one conditional generate construct may share a name.
bool sameConstruct(const Symbol &a, const Symbol &b) {
  auto *first = a.as_if<GenerateBlockSymbol>();
  auto *second = b.as_if<GenerateBlockSymbol>();
  return first && second && first->constructIndex == second->constructIndex;
}

} // namespace

void checkRedeclaration(const Symbol &member) {
  const Scope *scope = member.getParentScope();
  if (member.name.empty() || !scope || !declaresName(member))
    return;
  // Scopes of design elements, blocks, subroutines and structs; coverage
  // and verification scopes name some of their items implicitly.
  switch (scope->asSymbol().kind) {
  case SymbolKind::InstanceBody:
  case SymbolKind::GenerateBlock:
  case SymbolKind::Package:
  case SymbolKind::CompilationUnit:
  case SymbolKind::StatementBlock:
  case SymbolKind::Subroutine:
  case SymbolKind::PackedStructType:
  case SymbolKind::UnpackedStructType:
  case SymbolKind::PackedUnionType:
  case SymbolKind::UnpackedUnionType:
    break;
  default:
    return;
  }
  const Symbol *first = scope->findDeclared(member.name);
  if (!first || first == &member || !declaresName(*first) ||
      sameConstruct(*first, member))
    return;
  auto &diag =
      scope->getCompilation().addDiag(diag::Redefinition, member.location)
      << member.name;
  diag.addNote(diag::NoteDeclarationHere, first->location);
}

} // namespace slang::ast
