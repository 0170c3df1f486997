//===- ImportChecks.cpp - Imports name packages and members that exist ----===//
//
// Imports are resolved when a name is looked up through them; one nothing
// is looked up through is checked here, and so is an explicit import that
// clashes with another declaration of its name in the same scope (IEEE
// 1800-2017 26.3).
//
//===----------------------------------------------------------------------===//

#include "Elaboration.h"

#include "slang/ast/Compilation.h"
#include "slang/ast/Lookup.h"

namespace slang::ast {

namespace {

void checkExplicitImport(const ExplicitImportSymbol &import) {
  const Scope &scope = *import.getParentScope();
  Compilation &comp = scope.getCompilation();
  const Symbol *target = Lookup::resolveImport(import);
  if (!import.getPackage()) {
    comp.addDiag(diag::UnknownPackage, import.location) << import.packageName;
    return;
  }
  if (!target) {
    comp.addDiag(diag::UnknownPackageMember, import.location)
        << import.importName << import.packageName;
    return;
  }
  const Symbol *declared = scope.find(import.importName);
  if (!declared || declared == &import)
    return;
  if (auto *other = declared->as_if<ExplicitImportSymbol>())
    if (Lookup::resolveImport(*other) == target)
      return;
  auto &diag = comp.addDiag(diag::ImportNameConflict, import.location)
               << import.importName;
  diag.addNote(diag::NoteDeclarationHere, declared->location);
}

} // namespace

void checkImportTarget(const Symbol &import) {
  if (auto *explicitImport = import.as_if<ExplicitImportSymbol>()) {
    checkExplicitImport(*explicitImport);
    return;
  }
  auto &wildcard = import.as<WildcardImportSymbol>();
  Compilation &comp = import.getParentScope()->getCompilation();
  if (!wildcard.getPackage() && !comp.getPackage(wildcard.packageName))
    comp.addDiag(diag::UnknownPackage, import.location) << wildcard.packageName;
}

} // namespace slang::ast
