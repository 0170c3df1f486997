//===- LookupTest.cpp - Name resolution in hand-built scopes --------------===//

#include "slang/ast/Lookup.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"

#include <gtest/gtest.h>

using namespace slang;
using namespace slang::ast;

namespace {

// Builds scopes straight from symbols, without parsing any source, so each test controls exactly
// which names exist and in which order they were added.
class LookupTest : public ::testing::Test {
protected:
  // Members are initialized in declaration order, and the order matters here: `unit` is created
  // inside `comp`, and the initializers of `pkgA` and `pkgB` call package(), which uses both.
  // Moving a package above them would use objects that do not exist yet.
  Compilation comp;
  CompilationUnitSymbol &unit = comp.emplace<CompilationUnitSymbol>(comp);
  PackageSymbol &pkgA = package("a");
  PackageSymbol &pkgB = package("b");

  // A package is both added to the unit and registered with the compilation by name. Since the
  // fixture already creates "a" and "b", calling this again with either name is how a test
  // provokes a duplicate.
  PackageSymbol &package(std::string_view name) {
    auto &pkg = comp.emplace<PackageSymbol>(comp, name, SourceLocation());
    unit.addMember(pkg);
    comp.addPackage(pkg);
    return pkg;
  }

  // The order of calls stands for source order: a variable added later counts as declared later
  // when a LookupLocation is compared with it.
  VariableSymbol &variable(Scope &scope, std::string_view name) {
    auto &var = comp.emplace<VariableSymbol>(name, SourceLocation(),
                                             VariableLifetime::Static);
    var.setType(comp.getIntType());
    scope.addMember(var);
    return var;
  }

  // Creates a new definition on each call, so using one name twice gives a duplicate. The body has
  // no instance around it, and its definition's parent `unit` is where lookup continues.
  InstanceBodySymbol &body(std::string_view name) {
    auto &def = comp.emplace<DefinitionSymbol>(name, SourceLocation(),
                                               DefinitionKind::Module, unit);
    unit.addMember(def);
    comp.addDefinition(def);
    return comp.emplace<InstanceBodySymbol>(comp, def);
  }

  // The default location lies after every member, so declaration order plays no role unless a test
  // passes a location of its own.
  LookupResult lookup(const Scope &scope, std::string_view name,
                      LookupLocation location = LookupLocation::max) {
    LookupResult result;
    Lookup::unqualified(scope, name, location, SourceRange(), LookupFlags::None,
                        result);
    return result;
  }
};

TEST_F(LookupTest, InnerDeclarationsHideOuterOnes) {
  auto &globalX = variable(unit, "x");
  auto &m = body("m");
  auto &localX = variable(m, "x");
  auto &block = comp.emplace<StatementBlockSymbol>(
      comp, "blk", SourceLocation(), StatementBlockKind::Sequential);
  m.addMember(block);
  auto &blockY = variable(block, "y");
  variable(m, "z");

  EXPECT_EQ(lookup(block, "x").found, &localX);
  EXPECT_EQ(lookup(block, "y").found, &blockY);
  EXPECT_EQ(lookup(unit, "x").found, &globalX);
  EXPECT_EQ(lookup(m, "blk").found, &block);
  // A body continues with its definition's unit, never into the scope of
  // an instance.
  auto &other = body("other");
  EXPECT_EQ(lookup(other, "x").found, &globalX);
  EXPECT_EQ(lookup(other, "y").found, nullptr);
}

TEST_F(LookupTest, DeclarationsAfterTheReferenceAreErrors) {
  auto &m = body("m");
  auto &early = variable(m, "early");
  auto &late = variable(m, "late");
  auto &block = comp.emplace<StatementBlockSymbol>(
      comp, "later_block", SourceLocation(), StatementBlockKind::Sequential);
  m.addMember(block);

  // This point lies behind `early` but before `late` and `later_block`, as if the name were
  // written between them.
  LookupLocation between = LookupLocation::after(early);
  LookupResult ok = lookup(m, "early", between);
  EXPECT_EQ(ok.found, &early);
  EXPECT_FALSE(ok.hasError());

  LookupResult tooEarly = lookup(m, "late", between);
  // The symbol is still returned along with the error, so a caller can carry on with it.
  EXPECT_EQ(tooEarly.found, &late);
  ASSERT_EQ(tooEarly.diagnostics.size(), 1u);
  EXPECT_EQ(tooEarly.diagnostics[0].code, diag::UsedBeforeDeclared);

  // Blocks and instances may be named before they appear.
  EXPECT_FALSE(lookup(m, "later_block", between).hasError());

  LookupResult allowed;
  Lookup::unqualified(m, "late", between, SourceRange(),
                      LookupFlags::AllowDeclaredAfter, allowed);
  EXPECT_EQ(allowed.found, &late);
  EXPECT_FALSE(allowed.hasError());
}

TEST_F(LookupTest, UndeclaredNamesAreReported) {
  auto &m = body("m");
  LookupResult result = lookup(m, "nothing");
  EXPECT_EQ(result.found, nullptr);
  ASSERT_EQ(result.diagnostics.size(), 1u);
  EXPECT_EQ(result.diagnostics[0].code, diag::UndeclaredIdentifier);

  LookupResult quiet;
  Lookup::unqualified(m, "nothing", LookupLocation::max, SourceRange(),
                      LookupFlags::NoUndeclaredError, quiet);
  EXPECT_FALSE(quiet.hasError());
}

TEST_F(LookupTest, PackageImports) {
  auto &ax = variable(pkgA, "x");
  auto &ay = variable(pkgA, "y");
  auto &bx = variable(pkgB, "x");
  auto &bz = variable(pkgB, "z");

  // import a::*; import b::z;
  auto &m = body("m");
  auto &wildcard = comp.emplace<WildcardImportSymbol>("a", SourceLocation());
  m.addMember(wildcard);
  auto &explicitZ =
      comp.emplace<ExplicitImportSymbol>("b", "z", SourceLocation());
  m.addMember(explicitZ);
  auto &localY = variable(m, "y");

  // "x" is not declared in `m` or in the unit, so it can only come from the wildcard import of
  // `a`. `b` also has an "x", but only its "z" is imported here.
  LookupResult viaWildcard = lookup(m, "x");
  EXPECT_EQ(viaWildcard.found, &ax);
  EXPECT_TRUE(viaWildcard.wasImported);
  LookupResult viaExplicit = lookup(m, "z");
  EXPECT_EQ(viaExplicit.found, &bz);
  EXPECT_TRUE(viaExplicit.wasImported);
  EXPECT_EQ(explicitZ.getPackage(), &pkgB);
  // A local declaration wins over a wildcard import.
  EXPECT_EQ(lookup(m, "y").found, &localY);
  // A wildcard import is not visible before it.
  EXPECT_EQ(lookup(m, "x", LookupLocation::before(wildcard)).found, nullptr);

  // Two wildcard imports providing one name are ambiguous.
  auto &n = body("n");
  n.addMember(comp.emplace<WildcardImportSymbol>("a", SourceLocation()));
  n.addMember(comp.emplace<WildcardImportSymbol>("b", SourceLocation()));
  LookupResult ambiguous = lookup(n, "x");
  ASSERT_EQ(ambiguous.diagnostics.size(), 1u);
  EXPECT_EQ(ambiguous.diagnostics[0].code, diag::AmbiguousWildcardImport);
  // Importing both packages is no error by itself. "y" exists only in `a` and "z" only in `b`, so
  // these still resolve.
  EXPECT_EQ(lookup(n, "y").found, &ay);
  EXPECT_EQ(lookup(n, "z").found, &bz);
  (void)bx;
}

TEST_F(LookupTest, PackageMembersAndDuplicates) {
  auto &ax = variable(pkgA, "x");
  struct Case {
    const char *package, *member;
    const Symbol *found;
    DiagCode error;
  };
  // An empty DiagCode tests as false below and marks the row that has to succeed without an error.
  const Case cases[] = {
      {"a", "x", &ax, DiagCode()},
      {"a", "nope", nullptr, diag::UnknownPackageMember},
      {"zz", "x", nullptr, diag::UnknownPackage},
  };
  for (const Case &c : cases) {
    LookupResult result;
    Lookup::packageMember(unit, c.package, c.member, SourceRange(), result);
    EXPECT_EQ(result.found, c.found);
    if (c.error) {
      ASSERT_EQ(result.diagnostics.size(), 1u);
      EXPECT_EQ(result.diagnostics[0].code, c.error);
    } else {
      EXPECT_FALSE(result.hasError());
    }
  }

  // The two failed lookups above left their diagnostics in their own results, so the compilation
  // is still without any. The duplicates that follow can therefore be counted from zero.
  EXPECT_TRUE(comp.getSemanticDiagnostics().empty());
  package("a");
  body("m");
  body("m");
  // The second package "a" gives one diagnostic and the second "m" the other. The first "m" is new
  // and adds none.
  ASSERT_EQ(comp.getSemanticDiagnostics().size(), 2u);
  for (const Diagnostic &d : comp.getSemanticDiagnostics()) {
    EXPECT_EQ(d.code, diag::DuplicateDefinition);
    EXPECT_EQ(d.notes.size(), 1u);
  }
  // The earlier declaration keeps the name, and the rejected "m" is not counted among the
  // definitions.
  EXPECT_EQ(comp.getPackage("a"), &pkgA);
  EXPECT_EQ(comp.getDefinitions().size(), 1u);
}

TEST_F(LookupTest, EnumValuesAreVisibleThroughTransparentMembers) {
  auto &m = body("m");
  auto &enumType =
      comp.emplace<EnumType>(comp, comp.getIntType(), SourceLocation());
  auto &red = comp.emplace<EnumValueSymbol>("RED", SourceLocation());
  enumType.addMember(red);
  // The value itself belongs to the enumeration's scope, which was never added to `m`. The wrapper
  // makes it visible there, and lookup has to return the wrapped symbol instead of the wrapper.
  m.addMember(comp.emplace<TransparentMemberSymbol>(red));
  EXPECT_EQ(lookup(m, "RED").found, &red);
}

} // namespace
