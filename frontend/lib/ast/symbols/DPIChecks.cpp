//===- DPIChecks.cpp - Checks of imported and exported subroutines --------===//

#include "DPI.h"

#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/types/AllTypes.h"

#include <cctype>

namespace slang::ast {

using namespace syntax;
using parsing::Token;
using parsing::TokenKind;

namespace {

/// Types with a C layout: integral and floating values, strings, chandles,
/// and unpacked arrays, structs and unions of them (IEEE 1800-2017 35.5.6).
bool isDPIArgumentType(const Type &type) {
  // Typedefs are stripped before the kind is examined. The recursive calls do the same for each
  // element and field, so an alias at any depth is seen through.
  const Type &t = type.getCanonicalType();
  if (t.isIntegral() || t.isFloating() || t.isString() || t.isCHandle())
    return true;
  switch (t.kind) {
  case SymbolKind::DPIOpenArrayType:
    // An open array has no size of its own to check, so its element type alone decides. An open
    // array of strings passes.
    return isDPIArgumentType(t.as<DPIOpenArrayType>().elementType);
  case SymbolKind::FixedSizeUnpackedArrayType:
    return isDPIArgumentType(*t.getArrayElementType());
  case SymbolKind::UnpackedStructType:
  case SymbolKind::UnpackedUnionType:
    // One unsuitable field rejects the whole aggregate, and nested aggregates are searched through
    // the recursion.
    for (const FieldSymbol &field :
         t.scopeOrNull()->membersOfType<FieldSymbol>())
      if (!isDPIArgumentType(field.getType()))
        return false;
    return true;
  default:
    return false;
  }
}

/// Results are small values a C function returns directly (35.5.5); an
/// enum stands for its base type.
bool isDPIResultType(const Type &type) {
  const Type *t = &type.getCanonicalType();
  // An enum based on `byte` is judged as `byte` and passes, while one based on `logic [3:0]` is a
  // packed vector and fails.
  if (auto *enumType = t->as_if<EnumType>())
    t = &enumType->baseType.getCanonicalType();
  // A scalar is a single bit. A packed vector such as `logic [3:0]` falls through to false here,
  // although isDPIArgumentType accepts it as an argument.
  if (t->isVoid() || t->isFloating() || t->isString() || t->isCHandle() ||
      t->kind == SymbolKind::ScalarType)
    return true;
  // `byte`, `shortint`, `int` and `longint` pass; `integer` and `time` are the two predefined
  // integers that do not.
  if (auto *predefined = t->as_if<PredefinedIntegerType>())
    return predefined->integerKind != PredefinedIntegerType::Integer &&
           predefined->integerKind != PredefinedIntegerType::Time;
  return false;
}

// `_f2` passes; an empty name, `2f` and `a$b` do not. The casts matter because the character
// functions are undefined for negative values, which a plain `char` may hold.
bool isCIdentifier(std::string_view name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
    return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
      return false;
  return true;
}

/// Two declarations of one C function agree on its kind, result and
/// arguments.
bool sameSignature(const SubroutineSymbol &a, const SubroutineSymbol &b) {
  // Comparing the argument counts first lets the loop index both lists with one counter. Argument
  // names play no part in the match.
  if (a.subroutineKind != b.subroutineKind ||
      !a.getReturnType().isMatching(b.getReturnType()) ||
      a.arguments.size() != b.arguments.size())
    return false;
  for (size_t i = 0; i < a.arguments.size(); ++i) {
    if (a.arguments[i]->direction != b.arguments[i]->direction ||
        !a.arguments[i]->getType().isMatching(b.arguments[i]->getType()))
      return false;
  }
  return true;
}

std::string_view kindName(SubroutineKind kind) {
  return kind == SubroutineKind::Task ? "task" : "function";
}

} // namespace

void DPIChecker::checkSpecString(Compilation &comp, Token spec) {
  std::string_view text = spec.valueText();
  // Only a real string literal is judged, so a token of another kind draws no complaint about its
  // text.
  if (spec.kind == TokenKind::StringLiteral && text != "DPI-C" && text != "DPI")
    comp.addDiag(diag::DPIUnknownSpecString, spec.range()) << spec.rawText();
}

void DPIChecker::checkTypes(const SubroutineSymbol &subroutine) {
  Compilation &comp = subroutine.getCompilation();
  const Type &result = subroutine.getReturnType();
  // Error types are passed over here and in the loop, so a type that failed to resolve draws no
  // DPI diagnostic as well.
  if (!result.isError() && !isDPIResultType(result))
    comp.addDiag(diag::DPIResultType, subroutine.location)
        << subroutine.name << result.toString();
  for (const FormalArgumentSymbol *arg : subroutine.arguments) {
    const Type &type = arg->getType();
    if (!type.isError() && !isDPIArgumentType(type))
      comp.addDiag(diag::DPIArgumentType, arg->location)
          << arg->name << type.toString();
  }
}

void DPIChecker::claimCName(std::string_view cName, SourceRange range,
                            const SubroutineSymbol &subroutine, bool isExport) {
  Compilation &comp = subroutine.getCompilation();
  // A name that C cannot spell is reported and never entered in the map, so it cannot conflict
  // with later uses.
  if (!isCIdentifier(cName)) {
    comp.addDiag(diag::DPIInvalidCName, range) << cName;
    return;
  }
  // The first use of a name keeps the entry; later uses are compared with it and never replace it.
  auto [it, inserted] =
      cNames.try_emplace(cName, CNameUse{&subroutine, isExport});
  if (inserted)
    return;
  const CNameUse &previous = it->second;
  // The same declaration seen again through another instance of its
  // scope.
  if (previous.subroutine->getSyntax() == subroutine.getSyntax() &&
      previous.isExport == isExport)
    return;
  // Past the repeat test, a clash involving an export on either side is an error whatever the
  // signatures. Only two imports may share a name, and then their signatures must match.
  if (isExport || previous.isExport) {
    comp.addDiag(diag::DPICNameExportedTwice, range) << cName;
    return;
  }
  if (!sameSignature(*previous.subroutine, subroutine))
    comp.addDiag(diag::DPICNameConflict, range) << cName;
}

void DPIChecker::checkImport(const SubroutineSymbol &subroutine) {
  // A subroutine without syntax, or not declared by an import, is silently ignored.
  auto *syntax = subroutine.getSyntax()
                     ? subroutine.getSyntax()->as_if<DPIImportSyntax>()
                     : nullptr;
  if (!syntax)
    return;
  Compilation &comp = subroutine.getCompilation();
  checkSpecString(comp, syntax->specString);

  // A pure import must be a function with a result and only inputs. For a task the keyword itself
  // is the error, so its result and arguments are not examined for purity.
  if (syntax->property.kind == TokenKind::PureKeyword) {
    if (subroutine.subroutineKind == SubroutineKind::Task) {
      comp.addDiag(diag::DPIPureTask, syntax->property.range());
    } else {
      if (subroutine.getReturnType().isVoid())
        comp.addDiag(diag::DPIPureVoid, subroutine.location) << subroutine.name;
      for (const FormalArgumentSymbol *arg : subroutine.arguments)
        if (arg->direction != ArgumentDirection::In)
          comp.addDiag(diag::DPIPureOutput, arg->location) << arg->name;
    }
  }
  checkTypes(subroutine);

  Token cName = syntax->c_identifier;
  // Without an explicit C name the subroutine's own name is claimed, and its location serves as
  // both ends of the range.
  if (cName.valueText().empty())
    claimCName(subroutine.name, {subroutine.location, subroutine.location},
               subroutine, false);
  else
    claimCName(cName.valueText(), cName.range(), subroutine, false);
}

void DPIChecker::checkExport(const Symbol &member,
                             const DPIExportSyntax &syntax) {
  // The parent scope is dereferenced without a test, so `member` must already belong to a scope.
  const Scope &scope = *member.getParentScope();
  Compilation &comp = scope.getCompilation();
  checkSpecString(comp, syntax.specString);

  std::string_view name = syntax.name.valueText();
  if (name.empty())
    return;
  const Symbol *found = scope.find(name);
  auto *subroutine = found ? found->as_if<SubroutineSymbol>() : nullptr;
  // A name that is not found and one that denotes something other than a subroutine get the same
  // diagnostic.
  if (!subroutine) {
    comp.addDiag(diag::DPIExportUnknown, syntax.name.range()) << name;
    return;
  }
  if (hasFlag(subroutine->flags, MethodFlags::DPIImport)) {
    comp.addDiag(diag::DPIExportImported, syntax.name.range()) << name;
    return;
  }
  // Any keyword other than `task` counts as a function.
  SubroutineKind exportedAs =
      syntax.functionOrTask.kind == TokenKind::TaskKeyword
          ? SubroutineKind::Task
          : SubroutineKind::Function;
  if (exportedAs != subroutine->subroutineKind) {
    comp.addDiag(diag::DPIExportKindMismatch, syntax.name.range())
        << name << kindName(exportedAs) << kindName(subroutine->subroutineKind);
    return;
  }
  // The set is kept per scope object, so the same directive in two instances of a module is no
  // duplicate; claimCName then recognizes it by its shared syntax. Exporting one subroutine twice
  // from a scope is caught here even under two different C names.
  if (!exported[&scope].insert(name).second) {
    comp.addDiag(diag::DPIExportDuplicate, syntax.name.range()) << name;
    return;
  }
  checkTypes(*subroutine);
  Token cName = syntax.c_identifier;
  // The exported name doubles as the C name when none is written, and passing true makes this an
  // exclusive claim.
  if (cName.valueText().empty())
    claimCName(name, syntax.name.range(), *subroutine, true);
  else
    claimCName(cName.valueText(), cName.range(), *subroutine, true);
}

} // namespace slang::ast
