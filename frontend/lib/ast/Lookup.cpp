//===- Lookup.cpp - Resolution of names to symbols ------------------------===//

#include "slang/ast/Lookup.h"

#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"

#include "classes/ClassElaboration.h"
#include "elaboration/Elaboration.h"

namespace slang::ast {

LookupLocation LookupLocation::before(const Symbol &symbol) {
  return LookupLocation(symbol.getParentScope(), uint32_t(symbol.getIndex()));
}

LookupLocation LookupLocation::after(const Symbol &symbol) {
  return LookupLocation(symbol.getParentScope(),
                        uint32_t(symbol.getIndex()) + 1);
}

namespace {

/// Whether a reference must follow the declaration: data objects and types
/// must, while instances, generate blocks and subroutines can be named from
/// anywhere in their scope. Members of a class are visible throughout it.
bool isLocationSensitive(const Symbol &symbol, const Scope &scope) {
  if (scope.asSymbol().kind == SymbolKind::ClassType)
    return false;
  return symbol.isValue() || symbol.isType() ||
         symbol.kind == SymbolKind::TypeParameter ||
         symbol.kind == SymbolKind::ExplicitImport;
}

/// What a found member stands for: imports and transparent members are
/// resolved to their targets.
const Symbol *unwrap(const Symbol &symbol, bool &wasImported) {
  if (auto *transparent = symbol.as_if<TransparentMemberSymbol>())
    return &transparent->wrapped;
  if (symbol.kind == SymbolKind::ExplicitImport) {
    wasImported = true;
    return Lookup::resolveImport(symbol);
  }
  return &symbol;
}

/// A package member by name; enum values of the package's typedefs are
/// members through transparent wrappers and are found as themselves.
const Symbol *findPackageMember(const PackageSymbol &package,
                                std::string_view name) {
  const Symbol *member = package.find(name);
  if (!member)
    return findPackageExport(package, name);
  if (auto *transparent = member->as_if<TransparentMemberSymbol>())
    return &transparent->wrapped;
  return member;
}

/// Searches the wildcard imports of `scope` visible at `index`.
const Symbol *findWildcard(const Scope &scope, std::string_view name,
                           uint32_t index, SourceRange sourceRange,
                           LookupResult &result) {
  const Symbol *found = nullptr;
  const Symbol *foundImport = nullptr;
  for (const Symbol *import : scope.getWildcardImports()) {
    if (uint32_t(import->getIndex()) >= index)
      continue;
    auto *package = import->as<WildcardImportSymbol>().getPackage();
    if (!package)
      package = scope.getCompilation().getPackage(
          import->as<WildcardImportSymbol>().packageName);
    if (!package)
      continue;
    const Symbol *candidate = findPackageMember(*package, name);
    if (!candidate || candidate == found)
      continue;
    if (found) {
      auto &diag =
          result.diagnostics.add(diag::AmbiguousWildcardImport, sourceRange);
      diag << name;
      diag.addNote(diag::NoteImportedFrom, foundImport->location);
      diag.addNote(diag::NoteImportedFrom, import->location);
      return found;
    }
    found = candidate;
    foundImport = import;
  }
  return found;
}

/// The class of the object an inline constraint block randomizes, when
/// `scope` is such a block and `name` is to be looked up in that class.
const ClassType *inlineConstraintClass(const Scope &scope,
                                       std::string_view name) {
  auto *block = scope.asSymbol().as_if<StatementBlockSymbol>();
  if (!block || !block->randomizedClass)
    return nullptr;
  if (block->randomizeRestriction &&
      std::find(block->randomizeRestriction->begin(),
                block->randomizeRestriction->end(),
                name) == block->randomizeRestriction->end())
    return nullptr;
  return block->randomizedClass;
}

/// The scope a lookup continues in after `scope`, and the position there.
const Scope *nextScope(const Scope &scope, uint32_t &index,
                       const Symbol *&outOfBlock) {
  const Symbol &owner = scope.asSymbol();
  if (auto *method = owner.as_if<SubroutineSymbol>())
    if (method->outOfBlockDecl)
      outOfBlock = method->outOfBlockDecl;
  if (outOfBlock && owner.kind == SymbolKind::ClassType) {
    index = uint32_t(outOfBlock->getIndex()) + 1;
    const Scope *parent = outOfBlock->getParentScope();
    outOfBlock = nullptr;
    return parent;
  }
  if (auto *body = owner.as_if<InstanceBodySymbol>()) {
    index = LookupLocation::max.getIndex();
    return &body->getDefinition().declaringScope;
  }
  // A checker's names resolve where it is declared, not where it is
  // instantiated.
  if (auto *body = owner.as_if<CheckerInstanceBodySymbol>()) {
    index = uint32_t(body->checker.getIndex()) + 1;
    return body->checker.getParentScope();
  }
  if (owner.kind == SymbolKind::CompilationUnit ||
      owner.kind == SymbolKind::Package || owner.kind == SymbolKind::Root)
    return nullptr;
  const Scope *parent = owner.getParentScope();
  index = uint32_t(owner.getIndex()) + 1;
  return parent;
}

} // namespace

const Symbol *Lookup::resolveImport(const Symbol &import) {
  auto &explicitImport = import.as<ExplicitImportSymbol>();
  if (explicitImport.getPackage())
    return explicitImport.getImportedSymbol();
  const Scope *scope = import.getParentScope();
  if (!scope)
    return nullptr;
  const PackageSymbol *package =
      scope->getCompilation().getPackage(explicitImport.packageName);
  const Symbol *target =
      package ? findPackageMember(*package, explicitImport.importName)
              : nullptr;
  const_cast<ExplicitImportSymbol &>(explicitImport)
      .setResolution(package, target);
  return target;
}

void Lookup::unqualified(const Scope &scope, std::string_view name,
                         LookupLocation location, SourceRange sourceRange,
                         LookupFlags flags, LookupResult &result) {
  result.found = nullptr;
  result.wasImported = false;
  if (name.empty())
    return;

  bool allowAfter =
      hasFlag(flags, LookupFlags::AllowDeclaredAfter) ||
      scope.getCompilation().hasFlag(CompilationFlags::AllowUseBeforeDeclare);
  uint32_t index = location.getScope() == &scope
                       ? location.getIndex()
                       : LookupLocation::max.getIndex();

  // Each step moves to an enclosing scope, so the walk ends after at most
  // the nesting depth of the source. A method body given outside its class
  // sees its class, then the scope from where the body stands.
  const Symbol *outOfBlock = nullptr;
  for (const Scope *current = &scope; current;
       current = nextScope(*current, index, outOfBlock)) {
    if (const Symbol *member = current->find(name)) {
      bool declaredAfter = uint32_t(member->getIndex()) >= index &&
                           isLocationSensitive(*member, *current);
      if (!declaredAfter || allowAfter) {
        result.found = unwrap(*member, result.wasImported);
        return;
      }
      auto &diag =
          result.diagnostics.add(diag::UsedBeforeDeclared, sourceRange);
      diag << name;
      diag.addNote(diag::NoteDeclarationHere, member->location);
      result.found = unwrap(*member, result.wasImported);
      return;
    }
    if (const ClassType *randomized = inlineConstraintClass(*current, name))
      if (const Symbol *member = randomized->findMember(name)) {
        result.found = member;
        return;
      }
    if (auto *classType = current->asSymbol().as_if<ClassType>())
      if (const Symbol *inherited =
              findInheritedMember(*classType, name, sourceRange, result)) {
        result.found = inherited;
        return;
      }
    if (const Symbol *imported =
            findWildcard(*current, name, index, sourceRange, result)) {
      result.found = imported;
      result.wasImported = true;
      return;
    }
  }

  // The built-in package is imported everywhere (IEEE 1800-2017 26.7).
  if (const PackageSymbol *builtIn = scope.getCompilation().getStdPackage())
    if (const Symbol *member = builtIn->find(name)) {
      result.found = member;
      result.wasImported = true;
      return;
    }

  if (!hasFlag(flags, LookupFlags::NoUndeclaredError))
    result.diagnostics.add(diag::UndeclaredIdentifier, sourceRange) << name;
}

const Symbol *Lookup::unqualified(const Scope &scope, std::string_view name,
                                  LookupLocation location) {
  LookupResult result;
  unqualified(scope, name, location, SourceRange(),
              LookupFlags::NoUndeclaredError, result);
  return result.found;
}

void Lookup::packageMember(const Scope &scope, std::string_view packageName,
                           std::string_view name, SourceRange sourceRange,
                           LookupResult &result) {
  result.found = nullptr;
  result.wasImported = false;
  const PackageSymbol *package = scope.getCompilation().getPackage(packageName);
  if (!package) {
    result.diagnostics.add(diag::UnknownPackage, sourceRange) << packageName;
    return;
  }
  const Symbol *member = package->find(name);
  if (!member)
    member = findPackageExport(*package, name);
  if (!member) {
    result.diagnostics.add(diag::UnknownPackageMember, sourceRange)
        << name << packageName;
    return;
  }
  result.found = unwrap(*member, result.wasImported);
}

const Scope *Lookup::compilationUnitOf(const Scope &scope) {
  // Each step moves outward, so the walk ends at the root.
  for (const Scope *current = &scope; current;) {
    const Symbol &owner = current->asSymbol();
    if (owner.kind == SymbolKind::CompilationUnit)
      return current;
    if (auto *body = owner.as_if<InstanceBodySymbol>())
      current = &body->getDefinition().declaringScope;
    else
      current = owner.getParentScope();
  }
  return nullptr;
}

void Lookup::unitMember(const Scope &scope, std::string_view name,
                        SourceRange sourceRange, LookupResult &result) {
  result.found = nullptr;
  result.wasImported = false;
  const Scope *unit = compilationUnitOf(scope);
  const Symbol *member = unit ? unit->find(name) : nullptr;
  if (!member) {
    result.diagnostics.add(diag::UnknownUnitMember, sourceRange) << name;
    return;
  }
  result.found = unwrap(*member, result.wasImported);
}

} // namespace slang::ast
