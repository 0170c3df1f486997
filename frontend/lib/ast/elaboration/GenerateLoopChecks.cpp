//===- GenerateLoopChecks.cpp - Rules of generate loop variables ----------===//

#include "Elaboration.h"

#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/Lookup.h"

namespace slang::ast {

using namespace syntax;

// Guards a loop generate at two points: the name it iterates over and each value that name takes.
// The first check runs once, before the initial value is evaluated, and a false result leaves the
// loop without entries. The second runs ahead of each entry and shares the caller's `seen` set
// across the iterations, so a false result ends the loop. A false result has been reported by
// then, so the caller only has to stop.
bool checkGenerateLoopVariable(const Scope &scope,
                               const LoopGenerateSyntax &syntax,
                               LookupLocation location) {
  // `for (genvar i = ...)` declares its own.
  if (syntax.genvar.valid())
    return true;
  Compilation &comp = scope.getCompilation();
  std::string_view name = syntax.identifier.valueText();
  const Symbol *found = Lookup::unqualified(scope, name, location);
  if (!found) {
    comp.addDiag(diag::GenvarUndeclared, syntax.identifier.range()) << name;
    return false;
  }
  if (found->kind == SymbolKind::Genvar)
    return true;
  // Inside a loop, the genvar of that loop is a parameter of each entry; a
  // nested loop cannot take it over (IEEE 1800-2017 27.4).
  auto *entry =
      found->getParentScope()
          ? found->getParentScope()->asSymbol().as_if<GenerateBlockSymbol>()
          : nullptr;
  if (entry && entry->arrayIndex) {
    auto &diag = comp.addDiag(diag::GenvarInUse, syntax.identifier.range())
                 << name;
    diag.addNote(diag::NoteDeclarationHere, found->location);
    return false;
  }
  auto &diag = comp.addDiag(diag::NotAGenvar, syntax.identifier.range())
               << name;
  diag.addNote(diag::NoteDeclarationHere, found->location);
  return false;
}

bool checkGenvarValue(Compilation &comp, const LoopGenerateSyntax &syntax,
                      const SVInt &value, llvm::DenseSet<int64_t> &seen) {
  if (value.hasUnknown()) {
    comp.addDiag(diag::GenvarUnknownBits, syntax.identifier.range())
        << syntax.identifier.valueText();
    return false;
  }
  std::optional<int64_t> number = value.as<int64_t>();
  // A value with no `int64_t` form is accepted without being recorded. Any other must be new: with
  // the step `i = i` from 0, the second insert of 0 fails and the loop ends.
  if (!number || seen.insert(*number).second)
    return true;
  comp.addDiag(diag::GenvarDuplicateValue, syntax.iterationExpr->sourceRange())
      << syntax.identifier.valueText() << *number;
  return false;
}

} // namespace slang::ast
