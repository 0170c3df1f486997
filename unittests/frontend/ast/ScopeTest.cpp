//===- ScopeTest.cpp - Member lists of scopes -----------------------------===//

#include "slang/ast/Compilation.h"
#include "slang/ast/symbols/VariableSymbols.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace slang;
using namespace slang::ast;

namespace {

// Builds class scopes by hand in a Compilation, with no source text parsed, and checks what the
// scopes report: member order, lookup by name, inherited time scales and casts by symbol kind. The
// fixture holds the compilation that creates the symbols, and a symbol made by its helper belongs
// to no scope until a test adds it. Member lists are flattened to strings so that a whole order
// can be compared at once.
std::vector<std::string> memberNames(const Scope &scope) {
  std::vector<std::string> names;
  for (const Symbol &member : scope.members())
    names.emplace_back(member.name);
  return names;
}

class ScopeTest : public ::testing::Test {
protected:
  Compilation comp;

  // Gives the variable a type at once but no parent: the caller must still pass it to addMember or
  // insertMember.
  VariableSymbol &variable(std::string_view name) {
    auto &var = comp.emplace<VariableSymbol>(name, SourceLocation(),
                                             VariableLifetime::Static);
    var.setType(comp.getIntType());
    return var;
  }
};

TEST_F(ScopeTest, MembersKeepDeclarationOrderAndFindSeesDirectMembers) {
  auto &outer = comp.emplace<ClassType>(comp, "outer", SourceLocation());
  auto &inner = comp.emplace<ClassType>(comp, "inner", SourceLocation());
  auto &a = variable("a");
  auto &c = variable("c");
  outer.addMember(a);
  outer.addMember(inner);
  outer.addMember(c);
  // Inserted after `a`, and at the front.
  outer.insertMember(variable("b"), &a);
  outer.insertMember(variable("first"), nullptr);
  auto &nested = variable("nested");
  inner.addMember(nested);

  EXPECT_EQ(memberNames(outer),
            (std::vector<std::string>{"first", "a", "b", "inner", "c"}));
  EXPECT_EQ(outer.getLastMember(), &c);
  EXPECT_EQ(outer.find("a"), &a);
  // The name exists but its symbol is no variable, so the typed lookup gives null.
  EXPECT_EQ(outer.find<VariableSymbol>("inner"), nullptr);
  EXPECT_EQ(outer.find<ClassType>("inner"), &inner);
  // Lookup goes neither down into `inner` nor, from `inner`, up to `outer`.
  EXPECT_EQ(outer.find("nested"), nullptr);
  EXPECT_EQ(inner.find("a"), nullptr);
  EXPECT_EQ(nested.getParentScope(), &inner);
  EXPECT_EQ(inner.getParent(), &outer);
  EXPECT_EQ(nested.getHierarchicalPath(), "outer.inner.nested");

  std::vector<std::string> variables;
  for (const VariableSymbol &var : outer.membersOfType<VariableSymbol>())
    variables.emplace_back(var.name);
  EXPECT_EQ(variables, (std::vector<std::string>{"first", "a", "b", "c"}));
}

TEST_F(ScopeTest, FirstDeclarationOfANameWins) {
  auto &scope = comp.emplace<ClassType>(comp, "k", SourceLocation());
  auto &first = variable("x");
  scope.addMember(first);
  scope.addMember(variable("x"));
  EXPECT_EQ(scope.find("x"), &first);
  // The duplicate stays in the member list; only the lookup by name passes it over.
  EXPECT_EQ(memberNames(scope).size(), 2u);
}

TEST_F(ScopeTest, TimeScaleIsInherited) {
  auto &outer = comp.emplace<ClassType>(comp, "outer", SourceLocation());
  auto &inner = comp.emplace<ClassType>(comp, "inner", SourceLocation());
  outer.addMember(inner);
  EXPECT_FALSE(inner.getTimeScale());

  TimeScale scale(
      TimeScaleValue(TimeUnit::Nanoseconds, TimeScaleMagnitude::One),
      TimeScaleValue(TimeUnit::Picoseconds, TimeScaleMagnitude::Ten));
  outer.setTimeScale(scale);
  // The scale is set after `inner` was added, so a copy taken in addMember would fail here.
  EXPECT_EQ(inner.getTimeScale(), scale);
  TimeScale own(TimeScaleValue(TimeUnit::Microseconds, TimeScaleMagnitude::One),
                TimeScaleValue(TimeUnit::Nanoseconds, TimeScaleMagnitude::One));
  inner.setTimeScale(own);
  EXPECT_EQ(inner.getTimeScale(), own);
  // A class is no instance body, and neither scope here sits inside one.
  EXPECT_EQ(inner.getContainingInstance(), nullptr);
}

TEST_F(ScopeTest, AsAndAsIfFollowTheKind) {
  auto &var = variable("v");
  const Symbol &symbol = var;
  // ValueSymbol is a base of the variable's class, so the cast must accept derived kinds.
  EXPECT_EQ(symbol.as_if<ValueSymbol>(), &var);
  EXPECT_EQ(symbol.as_if<Type>(), nullptr);
  EXPECT_EQ(&symbol.as<VariableSymbol>(), &var);
  EXPECT_TRUE(symbol.isValue());
  EXPECT_FALSE(symbol.isScope());
  auto &cls = comp.emplace<ClassType>(comp, "c", SourceLocation());
  // The Symbol and Scope parts of one object may have different addresses, so both sides are
  // compared as Scope pointers.
  EXPECT_EQ(static_cast<const Symbol &>(cls).scopeOrNull(),
            static_cast<const Scope *>(&cls));
}

} // namespace
