//===- PackageExports.cpp - Names a package passes on ---------------------===//
//
// `export p::name;`, `export p::*;` and `export *::*;` in a package make
// names the package imports visible to whoever imports the package
// (IEEE 1800-2017 26.6). An export is kept as an empty member carrying the
// export item's syntax; lookups into the package consult them when the
// package declares no member of the name.
//
//===----------------------------------------------------------------------===//

#include "Elaboration.h"

#include "slang/ast/Compilation.h"

namespace slang::ast {

using namespace syntax;
using parsing::TokenKind;

namespace {

/// Packages can export each other's names in a ring; the search through
/// them stops at this depth.
constexpr uint32_t maxExportDepth = 64;

/// Whether the package imports `name` from `packageName`, by an explicit
/// import of the name or a wildcard import of the package; an empty
/// package name stands for any package.
bool importsFrom(const PackageSymbol &package, std::string_view packageName,
                 std::string_view name) {
  for (const Symbol *member = package.getFirstMemberUnelaborated(); member;
       member = member->getNextSibling()) {
    if (auto *wildcard = member->as_if<WildcardImportSymbol>()) {
      if (packageName.empty() || wildcard->packageName == packageName)
        return true;
    } else if (auto *explicitImport = member->as_if<ExplicitImportSymbol>()) {
      if ((packageName.empty() || explicitImport->packageName == packageName) &&
          explicitImport->importName == name)
        return true;
    }
  }
  return false;
}

const Symbol *findExported(const PackageSymbol &package, std::string_view name,
                           uint32_t depth);

/// `name` as a member of the package called `packageName`, or as one of
/// its own exports.
const Symbol *memberOf(Compilation &comp, std::string_view packageName,
                       std::string_view name, uint32_t depth) {
  const PackageSymbol *source = comp.getPackage(packageName);
  if (!source)
    return nullptr;
  if (const Symbol *member = source->find(name)) {
    if (auto *transparent = member->as_if<TransparentMemberSymbol>())
      return &transparent->wrapped;
    if (member->kind == SymbolKind::ExplicitImport)
      return Lookup::resolveImport(*member);
    return member;
  }
  return findExported(*source, name, depth + 1);
}

const Symbol *findExported(const PackageSymbol &package, std::string_view name,
                           uint32_t depth) {
  Compilation &comp = package.getCompilation();
  for (const Symbol *member = package.getFirstMemberUnelaborated(); member;
       member = member->getNextSibling()) {
    auto *item = member->kind == SymbolKind::EmptyMember && member->getSyntax()
                     ? member->getSyntax()->as_if<PackageImportItemSyntax>()
                     : nullptr;
    if (!item)
      continue;
    if (depth >= maxExportDepth) {
      comp.addDiag(diag::PackageExportTooDeep, item->sourceRange())
          << maxExportDepth;
      return nullptr;
    }
    bool anyPackage = item->package.kind == TokenKind::Star;
    bool anyName = item->item.kind == TokenKind::Star;
    if (!anyName && item->item.valueText() != name)
      continue;
    std::string_view from = anyPackage ? "" : item->package.valueText();
    if (!importsFrom(package, from, name) && anyName)
      continue;
    if (!anyPackage) {
      if (const Symbol *found = memberOf(comp, from, name, depth))
        return found;
      continue;
    }
    // `*::*`: whichever imported package provides the name.
    for (const Symbol *import = package.getFirstMemberUnelaborated(); import;
         import = import->getNextSibling()) {
      std::string_view source;
      if (auto *wildcard = import->as_if<WildcardImportSymbol>())
        source = wildcard->packageName;
      else if (auto *explicitImport = import->as_if<ExplicitImportSymbol>();
               explicitImport && explicitImport->importName == name)
        source = explicitImport->packageName;
      if (source.empty())
        continue;
      if (const Symbol *found = memberOf(comp, source, name, depth))
        return found;
    }
  }
  return nullptr;
}

} // namespace

void addPackageExports(Scope &scope,
                       const PackageImportDeclarationSyntax &syntax) {
  Compilation &comp = scope.getCompilation();
  if (scope.asSymbol().kind != SymbolKind::Package) {
    comp.addDiag(diag::PackageExportOutsidePackage, syntax.sourceRange());
    return;
  }
  for (const PackageImportItemSyntax *item : syntax.items) {
    auto &member = comp.emplace<EmptyMemberSymbol>(item->item.location());
    member.setSyntax(*item);
    scope.addMember(member);
  }
}

const Symbol *findPackageExport(const PackageSymbol &package,
                                std::string_view name) {
  return findExported(package, name, 0);
}

} // namespace slang::ast
