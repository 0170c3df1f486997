//===- ConstraintDeclarations.cpp - Prototypes, bodies, random properties -===//
//
// A constraint may be declared in its class as a prototype and given its
// block outside, `constraint C::name {...}` (IEEE 1800-2017 18.5.1); an
// `extern` prototype must get one, a plain one without a block is empty.
// A `pure` constraint of a virtual class must be overridden by every class
// that can be instantiated (18.5.2). Random properties must be of a type
// the solver can choose values for (18.4), and the built-in randomization
// methods other than the pre_randomize and post_randomize hooks cannot be
// redefined (18.6).
//
//===----------------------------------------------------------------------===//

#include "ClassElaboration.h"

#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/types/AllTypes.h"
#include "slang/syntax/AllSyntax.h"

namespace slang::ast {

using namespace syntax;
using parsing::Token;
using parsing::TokenKind;

namespace {

const ClassType *baseOf(const ClassType &classType) {
  const Type *base = classType.getBaseClass();
  return base ? base->getCanonicalType().as_if<ClassType>() : nullptr;
}

/// Whether values of `type` can be chosen by `rand` or, when `cyclic`,
/// by `randc`: integral values for both, and for `rand` also class handles,
/// unpacked structures and reals; arrays of such elements for both.
bool isRandomizable(const Type &type, bool cyclic) {
  const Type *current = &type.getCanonicalType();
  // Element types nest no deeper than the type's declaration does.
  while (current->isUnpackedArray()) {
    const Type *element = current->getArrayElementType();
    if (!element)
      return false;
    current = &element->getCanonicalType();
  }
  if (current->isIntegral())
    return true;
  if (cyclic)
    return false;
  return current->isClass() || current->isUnpackedStruct() ||
         current->isUnpackedUnion() || current->isFloating();
}

} // namespace

void addOutOfBlockConstraint(Scope &scope,
                             const ConstraintDeclarationSyntax &syntax) {
  Compilation &comp = scope.getCompilation();
  auto *scoped = syntax.name->as_if<ScopedNameSyntax>();
  auto *className =
      scoped ? scoped->left->as_if<IdentifierNameSyntax>() : nullptr;
  if (!scoped || !className ||
      scoped->separator.kind != TokenKind::DoubleColon) {
    comp.addDiag(diag::ClassScopeNotClass, syntax.name->sourceRange())
        << syntax.name->getFirstToken().valueText();
    return;
  }
  Token name = scoped->right->getFirstToken();
  auto &slot = comp.emplace<EmptyMemberSymbol>(name.location());
  slot.setSyntax(syntax);
  scope.addMember(slot);
  if (!comp.addOutOfBlockDecl(scope, className->identifier.valueText(),
                              name.valueText(), slot))
    comp.addDiag(diag::ConstraintBodyDuplicate, name.range())
        << name.valueText() << className->identifier.valueText();
}

void checkConstraintBody(const ClassType &classType, const Symbol &body) {
  Compilation &comp = classType.getCompilation();
  auto &syntax = body.getSyntax()->as<ConstraintDeclarationSyntax>();
  Token name = syntax.name->as<ScopedNameSyntax>().right->getFirstToken();
  const Symbol *member = classType.find(name.valueText());
  auto *prototype = member ? member->as_if<ConstraintBlockSymbol>() : nullptr;
  if (!prototype) {
    comp.addDiag(diag::ConstraintBodyNoPrototype, name.range())
        << classType.name << name.valueText();
    return;
  }
  if (!prototype->isExtern) {
    auto &diag = comp.addDiag(diag::ConstraintBodyDuplicate, name.range());
    diag << name.valueText() << classType.name;
    diag.addNote(diag::NoteDeclarationHere, prototype->location);
  }
}

void checkClassRandomization(const ClassType &classType) {
  Compilation &comp = classType.getCompilation();
  for (const Symbol &member : classType.members()) {
    // Only the hooks around randomize may be given by the class.
    if (auto *method = member.as_if<SubroutineSymbol>()) {
      if (!method->isBuiltIn() &&
          (method->name == "randomize" || method->name == "srandom" ||
           method->name == "get_randstate" || method->name == "set_randstate"))
        comp.addDiag(diag::RandomizeRedefined, method->location)
            << classType.name << method->name;
      continue;
    }
    auto *property = member.as_if<ClassPropertySymbol>();
    if (!property || property->randMode == RandMode::None)
      continue;
    const Type &type = property->getType();
    bool cyclic = property->randMode == RandMode::RandC;
    if (type.isError() || isRandomizable(type, cyclic))
      continue;
    comp.addDiag(diag::RandomizePropertyType, property->location)
        << property->name << type.toString() << (cyclic ? "randc" : "rand");
  }

  if (classType.isAbstract || classType.isInterface)
    return;
  // Each step moves to a base class; the chain was checked for cycles when
  // the hierarchy was resolved.
  for (const ClassType *base = baseOf(classType); base; base = baseOf(*base)) {
    for (const Symbol &member : base->members()) {
      auto *constraint = member.as_if<ConstraintBlockSymbol>();
      if (!constraint || !constraint->isPure)
        continue;
      const Symbol *found = classType.findMember(constraint->name);
      auto *own = found ? found->as_if<ConstraintBlockSymbol>() : nullptr;
      if (own && !own->isPure)
        continue;
      auto &diag =
          comp.addDiag(diag::ConstraintPureNotOverridden, classType.location);
      diag << classType.name << constraint->name;
      diag.addNote(diag::NoteDeclarationHere, constraint->location);
    }
  }
}

const ConstraintBlockSyntax *ConstraintBlockSymbol::findOutOfBlockBody() const {
  auto *classType = getParentScope()
                        ? getParentScope()->asSymbol().as_if<ClassType>()
                        : nullptr;
  const Scope *outer = classType ? classType->getParentScope() : nullptr;
  if (!outer)
    return nullptr;
  Compilation &comp = classType->getCompilation();
  if (isPure) {
    if (!classType->isAbstract)
      comp.addDiag(diag::ConstraintPureInConcrete, location) << name;
    return nullptr;
  }
  if (const Symbol *body =
          comp.findOutOfBlockDecl(*outer, classType->name, name))
    if (auto *decl = body->getSyntax()->as_if<ConstraintDeclarationSyntax>())
      return decl->block;
  if (isExplicitExtern)
    comp.addDiag(diag::ConstraintExternNoBody, location)
        << name << classType->name;
  else
    comp.addDiag(diag::ConstraintNoBody, location) << name << classType->name;
  return nullptr;
}

} // namespace slang::ast
