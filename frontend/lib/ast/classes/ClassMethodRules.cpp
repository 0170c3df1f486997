//===- ClassMethodRules.cpp - Constructors, qualifiers and constants ------===//
//
// The rules a class's methods obey beyond their signatures: a constructor
// is neither static nor virtual and returns nothing, calls `super.new`
// only as its first statement, and the base constructor gets its arguments
// exactly once, from `extends B(args)` or from `super.new(args)`
// (IEEE 1800-2017 8.7, 8.15, 8.17). A static method is not virtual (8.10).
// A constant property is assigned only by a constructor of its class, and
// only when its declaration has no initializer (8.19).
//
//===----------------------------------------------------------------------===//

#include "ClassElaboration.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/types/AllTypes.h"

namespace slang::ast {

using namespace syntax;

namespace {

bool isSuperNew(const SyntaxNode &node) {
  auto *scoped = node.as_if<ScopedNameSyntax>();
  return scoped && scoped->left->kind == SyntaxKind::SuperHandle &&
         scoped->right->kind == SyntaxKind::ConstructorName;
}

/// The first `super.new` under `node`; the parser bounds the nesting.
const SyntaxNode *findSuperNew(const SyntaxNode &node) {
  if (isSuperNew(node))
    return &node;
  for (size_t i = 0, count = node.getChildCount(); i < count; ++i)
    if (const SyntaxNode *child = node.childNode(i))
      if (const SyntaxNode *found = findSuperNew(*child))
        return found;
  return nullptr;
}

/// `super.new(...)` or `super.new` standing alone as a statement.
const SyntaxNode *superNewStatement(const SyntaxNode &statement) {
  auto *expression = statement.as_if<ExpressionStatementSyntax>();
  if (!expression)
    return nullptr;
  const ExpressionSyntax *call = expression->expr;
  if (auto *invocation = call->as_if<InvocationExpressionSyntax>())
    call = invocation->left;
  return isSuperNew(*call) ? expression : nullptr;
}

const FunctionDeclarationSyntax *declarationOf(const SubroutineSymbol &ctor) {
  const SyntaxNode *syntax =
      ctor.outOfBlockDecl ? ctor.outOfBlockDecl->getSyntax() : ctor.getSyntax();
  return syntax ? syntax->as_if<FunctionDeclarationSyntax>() : nullptr;
}

/// Checks where the constructor calls `super.new`; true when it calls it
/// (as its first statement or, wrongly, elsewhere).
bool checkSuperNewPosition(const SubroutineSymbol &ctor,
                           const FunctionDeclarationSyntax &decl) {
  Compilation &comp = ctor.getCompilation();
  bool calls = false;
  bool seenStatement = false;
  for (const SyntaxNode *item : decl.items) {
    if (!StatementSyntax::isKind(item->kind)) {
      if (const SyntaxNode *misplaced = findSuperNew(*item)) {
        comp.addDiag(diag::ClassSuperNewNotFirst, misplaced->sourceRange());
        calls = true;
      }
      continue;
    }
    if (!seenStatement && superNewStatement(*item)) {
      seenStatement = true;
      calls = true;
      continue;
    }
    seenStatement = true;
    if (const SyntaxNode *misplaced = findSuperNew(*item)) {
      comp.addDiag(diag::ClassSuperNewNotFirst, misplaced->sourceRange());
      calls = true;
    }
  }
  return calls;
}

/// Whether a call of `ctor` with no arguments is valid.
bool callableWithoutArguments(const SubroutineSymbol &ctor) {
  for (const FormalArgumentSymbol *formal : ctor.arguments)
    if (!formal->getDefaultValue())
      return false;
  return true;
}

/// The constructor of the direct base class; null when it has only the
/// implicit one, which takes no arguments.
const SubroutineSymbol *baseConstructor(const ClassType &classType) {
  const Type *base = classType.getBaseClass();
  auto *cls = base ? base->getCanonicalType().as_if<ClassType>() : nullptr;
  return cls ? cls->getConstructor() : nullptr;
}

void checkConstructorDeclaration(const SubroutineSymbol &ctor) {
  Compilation &comp = ctor.getCompilation();
  if (ctor.isStatic())
    comp.addDiag(diag::ClassConstructorQualifier, ctor.location) << "static";
  else if (ctor.isVirtual())
    comp.addDiag(diag::ClassConstructorQualifier, ctor.location) << "virtual";
  const FunctionDeclarationSyntax *decl = declarationOf(ctor);
  const DataTypeSyntax *returnType =
      decl ? decl->prototype->returnType : nullptr;
  if (auto *implicit =
          returnType ? returnType->as_if<ImplicitTypeSyntax>() : nullptr)
    if (implicit->dimensions.empty() && !implicit->signing.valid())
      returnType = nullptr;
  if (returnType)
    comp.addDiag(diag::ClassConstructorReturnType, returnType->sourceRange());
}

} // namespace

void checkClassMethodRules(const ClassType &classType) {
  Compilation &comp = classType.getCompilation();
  for (const Symbol &member : classType.members()) {
    auto *method = member.as_if<SubroutineSymbol>();
    if (method && !method->isConstructor() && method->isStatic() &&
        method->isVirtual())
      comp.addDiag(diag::ClassStaticVirtual, method->location) << method->name;
  }
  if (classType.isInterface)
    return;

  const SubroutineSymbol *ctor = classType.getConstructor();
  if (ctor && ctor->isBuiltIn())
    ctor = nullptr;
  if (ctor)
    checkConstructorDeclaration(*ctor);
  const FunctionDeclarationSyntax *decl = ctor ? declarationOf(*ctor) : nullptr;
  bool callsSuperNew = decl && checkSuperNewPosition(*ctor, *decl);

  const ClassDeclarationSyntax *classSyntax =
      classType.getSyntax()
          ? classType.getSyntax()->as_if<ClassDeclarationSyntax>()
          : nullptr;
  const ExtendsClauseSyntax *extends =
      classSyntax ? classSyntax->extendsClause : nullptr;
  if (!extends)
    return;
  if (extends->arguments && callsSuperNew) {
    comp.addDiag(diag::ClassBaseArgumentsTwice,
                 extends->arguments->sourceRange())
        << classType.name;
    return;
  }
  const SubroutineSymbol *base = baseConstructor(classType);
  if (extends->arguments || callsSuperNew || !base ||
      callableWithoutArguments(*base))
    return;
  auto *baseClass =
      classType.getBaseClass()->getCanonicalType().as_if<ClassType>();
  auto &diag = comp.addDiag(diag::ClassBaseConstructorArgsMissing,
                            ctor ? ctor->location : classType.location);
  diag << baseClass->name << classType.name;
  diag.addNote(diag::NoteDeclarationHere, base->location);
}

bool checkConstantAssignment(const Expression &lhs, const ASTContext &context) {
  const Expression *current = &lhs;
  const Symbol *target = nullptr;
  // Find the declared value the assignment writes into: through selects
  // and struct fields to the variable, or to the class property accessed.
  for (int depth = 0; current && !target && depth < 4096; ++depth) {
    if (auto *named = current->as_if<NamedValueExpression>()) {
      target = &named->symbol;
    } else if (auto *element = current->as_if<ElementSelectExpression>()) {
      current = &element->value();
    } else if (auto *range = current->as_if<RangeSelectExpression>()) {
      current = &range->value();
    } else if (auto *access = current->as_if<MemberAccessExpression>()) {
      if (access->member.kind == SymbolKind::Field)
        current = &access->value();
      else
        target = &access->member;
    } else {
      return true;
    }
  }
  // Constant variables outside classes are the assignment binder's.
  auto *property = target ? target->as_if<ClassPropertySymbol>() : nullptr;
  if (!property || !hasFlag(property->flags, VariableFlags::Const))
    return true;

  if (!property->getDeclaredType()->getInitializerSyntax() &&
      property->lifetime != VariableLifetime::Static) {
    // Only a constructor of the property's own class may set it.
    for (const Scope *scope = &context.scope; scope;
         scope = scope->asSymbol().getParentScope()) {
      auto *method = scope->asSymbol().as_if<SubroutineSymbol>();
      if (!method)
        continue;
      if (method->isConstructor() &&
          method->getParentScope() == property->getParentScope())
        return true;
      break;
    }
    context.addDiag(diag::ClassConstAssignOutsideConstructor, lhs.sourceRange)
        << property->name;
    return false;
  }
  context.addDiag(diag::ClassConstPropertyAssign, lhs.sourceRange)
      << property->name;
  return false;
}

} // namespace slang::ast
