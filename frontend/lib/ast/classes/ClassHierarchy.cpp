//===- ClassHierarchy.cpp - Base classes, interfaces and overrides --------===//

#include "ClassElaboration.h"

#include "../elaboration/Elaboration.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"

#include "llvm/ADT/SmallPtrSet.h"
#include "llvm/ADT/StringSet.h"

namespace slang::ast {

using namespace syntax;

namespace {

/// Inheritance chains longer than this are reported as cycles; no design
/// nests classes this deep.
constexpr uint32_t maxInheritanceDepth = 1024;

// Returns null for a null type and for a type that is not a class, error types included, so
// callers can chain it without testing first. It looks through aliases, which makes the results
// comparable by pointer.
const ClassType *asClass(const Type *type) {
  return type ? type->getCanonicalType().as_if<ClassType>() : nullptr;
}

const Symbol *unwrapMember(const Symbol *member) {
  if (auto *transparent =
          member ? member->as_if<TransparentMemberSymbol>() : nullptr)
    return &transparent->wrapped;
  return member;
}

Visibility visibilityOf(const Symbol &member) {
  if (auto *property = member.as_if<ClassPropertySymbol>())
    return property->visibility;
  if (auto *method = member.as_if<SubroutineSymbol>())
    return method->visibility;
  if (auto *prototype = member.as_if<MethodPrototypeSymbol>())
    return prototype->visibility;
  return Visibility::Public;
}

/// The signature facts an override or an implementation must repeat.
struct Signature {
  const Type *returnType;
  std::span<const FormalArgumentSymbol *const> arguments;
};

// The method must be a subroutine or a prototype; another kind of symbol fails the cast below. The
// argument span is borrowed from the symbol, not copied.
Signature signatureOf(const Symbol &method) {
  if (auto *sub = method.as_if<SubroutineSymbol>())
    return {&sub->getReturnType(), sub->arguments};
  auto &proto = method.as<MethodPrototypeSymbol>();
  return {&proto.declaredReturnType.getType(), proto.arguments};
}

/// Why two signatures differ, or empty when they agree.
std::string_view compareSignatures(const Signature &a, const Signature &b) {
  // The counts are compared first because the loop below indexes both lists with the bound of the
  // first.
  if (a.arguments.size() != b.arguments.size())
    return "the number of arguments differs";
  for (size_t i = 0; i < a.arguments.size(); ++i) {
    const FormalArgumentSymbol &x = *a.arguments[i];
    const FormalArgumentSymbol &y = *b.arguments[i];
    if (x.direction != y.direction)
      return "an argument direction differs";
    const Type &xt = x.getType();
    const Type &yt = y.getType();
    // An error type on either side counts as a match, so a type that already failed to resolve
    // does not cause a mismatch report as well.
    if (!xt.isError() && !yt.isError() && !xt.isEquivalent(yt))
      return "an argument type differs";
  }
  // Two class return types pass without being compared, which lets an override return a derived
  // class.
  if (!a.returnType->isError() && !b.returnType->isError() &&
      !a.returnType->isEquivalent(*b.returnType) &&
      !(asClass(a.returnType) && asClass(b.returnType)))
    return "the return type differs";
  return {};
}

} // namespace

// Resolves on first use. The result is null without an extends clause and the error type when the
// named base was rejected. A call made while this class is still resolving does not wait: it
// returns what has been stored so far.
const Type *ClassType::getBaseClass() const {
  resolveHierarchy();
  return baseClass;
}

std::span<const Type *const> ClassType::getImplementedInterfaces() const {
  resolveHierarchy();
  return interfaces;
}

// A constructor declared as a prototype is found by its name "new", and asking for its subroutine
// binds the out-of-block body. This call can therefore add a symbol and diagnostics the first
// time.
const SubroutineSymbol *ClassType::getConstructor() const {
  if (constructor)
    return constructor;
  if (auto *prototype = find("new"))
    if (auto *proto = prototype->as_if<MethodPrototypeSymbol>())
      return proto->getSubroutine();
  return nullptr;
}

const Expression *ClassType::getBaseConstructorCall() const {
  resolveHierarchy();
  return baseConstructorCall;
}

// Searches upward from `other` through bases and interfaces until it meets this class. A class is
// assignable from itself, since `other` is the first entry tested.
bool ClassType::isAssignableFrom(const ClassType &other) const {
  llvm::SmallVector<const ClassType *, 8> pending{&other};
  llvm::SmallPtrSet<const ClassType *, 8> seen;
  while (!pending.empty()) {
    const ClassType *current = pending.pop_back_val();
    if (current == this)
      return true;
    // An interface reached by two paths is expanded once. Past the depth limit the loop stops
    // adding ancestors but still compares those already pending, so it ends.
    if (!seen.insert(current).second || seen.size() > maxInheritanceDepth)
      continue;
    if (const ClassType *base = asClass(current->getBaseClass()))
      pending.push_back(base);
    for (const Type *iface : current->getImplementedInterfaces())
      if (const ClassType *cls = asClass(iface))
        pending.push_back(cls);
  }
  return false;
}

// The nearest declaration wins: the class itself, then for an interface class its parents depth
// first, then the base class. Visibility is not considered here; findInheritedMember does that.
const Symbol *ClassType::findMember(std::string_view name) const {
  const ClassType *current = this;
  for (uint32_t depth = 0; current && depth < maxInheritanceDepth; ++depth) {
    if (const Symbol *member = current->find(name))
      return unwrapMember(member);
    // An interface class inherits from the interfaces it extends.
    for (const Type *iface : current->getImplementedInterfaces()) {
      // An ordinary class has to implement the methods of its interfaces and does not inherit
      // them, so they are left out of its lookup.
      if (!current->isInterface)
        break;
      if (const ClassType *cls = asClass(iface))
        if (const Symbol *member = cls->findMember(name))
          return member;
    }
    current = asClass(current->getBaseClass());
  }
  return nullptr;
}

// Starts above `classType`, so a member declared in the class itself is never the answer.
// Interface parents are tried only for an interface class whose base gave nothing.
const Symbol *findInheritedMember(const ClassType &classType,
                                  std::string_view name,
                                  SourceRange sourceRange,
                                  LookupResult &result) {
  const Symbol *member = nullptr;
  if (const ClassType *base = asClass(classType.getBaseClass()))
    member = base->findMember(name);
  if (!member && classType.isInterface)
    for (const Type *iface : classType.getImplementedInterfaces())
      if (const ClassType *cls = asClass(iface))
        if ((member = cls->findMember(name)))
          break;
  // A local member is reported but still returned, so the caller can tell it apart from a name
  // that was not found.
  if (member && visibilityOf(*member) == Visibility::Local) {
    const Symbol &owner = member->getParentScope()->asSymbol();
    result.diagnostics.add(diag::ClassLocalMember, sourceRange)
        << name << owner.name;
  }
  return member;
}

// Asking for the base class is what triggers the resolution and its checks; the result is not
// needed. Once the class has left the pending state, a further call does nothing.
void finalizeClass(const Scope &scope) {
  if (auto *classType = scope.asSymbol().as_if<ClassType>())
    classType->getBaseClass();
}

/// The checks of a class against its ancestors, run once its base and
/// interfaces are known.
class ClassHierarchyChecker {
public:
  explicit ClassHierarchyChecker(const ClassType &classType)
      : classType(classType), comp(classType.getCompilation()) {}

  void run() {
    // Methods declared as prototypes are skipped here. They get the same check from
    // MethodPrototypeSymbol::getSubroutine, once their body is bound.
    for (const Symbol &member : classType.members()) {
      if (auto *method = member.as_if<SubroutineSymbol>())
        checkOverride(const_cast<SubroutineSymbol &>(*method));
    }
    if (!classType.isAbstract && !classType.isInterface)
      checkAbstractMethods();
    checkOutOfBlockBodies();
    checkClassMethodRules(classType);
    checkClassRandomization(classType);
  }

  /// Marks a method that overrides a virtual one virtual itself (IEEE
  /// 1800-2017 8.20) and checks that it repeats the signature.
  static void checkOverride(const ClassType &classType,
                            SubroutineSymbol &method) {
    if (method.isBuiltIn() || method.isStatic() || method.isConstructor())
      return;
    const Symbol *inherited = nullptr;
    // The base chain takes precedence: interfaces are searched in order only while nothing has
    // been found, so a method is compared with one inherited declaration at most.
    if (auto *base = asClass(classType.getBaseClass()))
      inherited = base->findMember(method.name);
    for (const Type *iface : classType.getImplementedInterfaces()) {
      if (inherited)
        break;
      if (auto *cls = asClass(iface))
        inherited = cls->findMember(method.name);
    }
    if (!inherited)
      return;
    const SubroutineSymbol *overridden = inherited->as_if<SubroutineSymbol>();
    // A property or other member with the same name leaves `overridden` null and ends the check.
    // For a prototype, the flag is tested before getSubroutine because that call binds the body
    // and may report it missing.
    if (auto *proto = inherited->as_if<MethodPrototypeSymbol>())
      overridden = hasFlag(proto->flags, MethodFlags::Virtual)
                       ? proto->getSubroutine()
                       : nullptr;
    if (!overridden || !overridden->isVirtual())
      return;
    // The flag carries the virtual property down the chain. If A declares a virtual f and B and C
    // follow with plain ones, B's f becomes virtual here, and C's check, which finds B's f first,
    // then sees a virtual method. This relies on resolveHierarchy finishing a base before its
    // derived class.
    method.flags = method.flags | MethodFlags::Virtual;
    method.overrides = overridden;
    std::string_view reason =
        compareSignatures(signatureOf(method), signatureOf(*overridden));
    if (!reason.empty()) {
      auto &diag = classType.getCompilation().addDiag(
          diag::ClassOverrideMismatch, method.location);
      diag << method.name << reason;
      diag.addNote(diag::NoteDeclarationHere, overridden->location);
    }
  }

private:
  void checkOverride(SubroutineSymbol &method) {
    checkOverride(classType, method);
  }

  /// Whether `name` has a body in this class or a base class.
  bool isImplemented(std::string_view name) {
    // The nearest declaration decides. A pure redeclaration hides a body further up and gives
    // false, and so does a member that is not a method. A prototype counts as implemented without
    // looking for its body; getSubroutine reports a missing one.
    for (const ClassType *current = &classType; current;
         current = asClass(current->getBaseClass())) {
      const Symbol *member = unwrapMember(current->find(name));
      if (!member)
        continue;
      if (auto *method = member->as_if<SubroutineSymbol>())
        return !method->isPure();
      return member->kind == SymbolKind::MethodPrototype;
    }
    return false;
  }

  void requireImplementations(const ClassType &owner) {
    for (const Symbol &member : owner.members()) {
      auto *method = member.as_if<SubroutineSymbol>();
      // The insertion comes last so that only pure methods use up a name. As `checked` is shared
      // by all owners, a method that is pure in two ancestors is reported once, against the owner
      // visited first.
      if (!method || !method->isPure() || !checked.insert(method->name).second)
        continue;
      if (!isImplemented(method->name))
        comp.addDiag(diag::ClassPureMethodNotImplemented, classType.location)
            << classType.name << method->name << owner.name;
    }
  }

  /// A class that can be built must implement every pure virtual method
  /// of its base classes and of the interface classes it implements.
  void checkAbstractMethods() {
    // Interfaces are gathered along the whole base chain and handled afterwards, so base classes
    // come first as the owners named in diagnostics.
    llvm::SmallVector<const ClassType *, 8> interfaceClasses;
    uint32_t depth = 0;
    for (const ClassType *current = &classType;
         current && depth < maxInheritanceDepth;
         current = asClass(current->getBaseClass()), ++depth) {
      // The class itself contributes its interfaces to the list, but its own members are not
      // examined here.
      if (current != &classType)
        requireImplementations(*current);
      for (const Type *iface : current->getImplementedInterfaces())
        if (auto *cls = asClass(iface))
          interfaceClasses.push_back(cls);
    }
    // Parents of an interface join the same worklist. The set keeps a shared parent from being
    // visited twice and bounds the walk.
    llvm::SmallPtrSet<const ClassType *, 8> seen;
    while (!interfaceClasses.empty() && seen.size() < maxInheritanceDepth) {
      const ClassType *iface = interfaceClasses.pop_back_val();
      if (!seen.insert(iface).second)
        continue;
      requireImplementations(*iface);
      for (const Type *parent : iface->getImplementedInterfaces())
        if (auto *cls = asClass(parent))
          interfaceClasses.push_back(cls);
    }
  }

  void checkOutOfBlockBodies() {
    // Out-of-block bodies are registered under the scope that encloses the class, not under the
    // class.
    const Scope *outer = classType.getParentScope();
    if (!outer)
      return;
    llvm::SmallVector<std::string_view, 4> names;
    comp.getOutOfBlockMethods(*outer, classType.name, names);
    for (std::string_view name : names) {
      const Symbol *member = classType.find(name);
      if (member && member->kind == SymbolKind::MethodPrototype)
        continue;
      // The lookup cannot fail, because the name was just taken from the same table under the same
      // scope and class name.
      const Symbol *body =
          comp.findOutOfBlockDecl(*outer, classType.name, name);
      // Constraint bodies share the table with method bodies and have their own check. What
      // remains must be a function declaration, as the cast below requires.
      if (body->getSyntax()->kind == SyntaxKind::ConstraintDeclaration) {
        checkConstraintBody(classType, *body);
        continue;
      }
      auto &decl = body->getSyntax()->as<FunctionDeclarationSyntax>();
      comp.addDiag(diag::ClassMethodNoPrototype,
                   decl.prototype->name->sourceRange())
          << classType.name << name;
    }
  }

  const ClassType &classType;
  Compilation &comp;
  // Names of the pure methods already examined, across base classes and interfaces.
  llvm::StringSet<> checked;
};

void checkClassOverride(const ClassType &classType, SubroutineSymbol &method) {
  ClassHierarchyChecker::checkOverride(classType, method);
}

// Moves the class from Pending through Resolving to Resolved. A nested call during the work
// returns at once, which is what stops recursion between classes that name each other.
void ClassType::resolveHierarchy() const {
  if (state != State::Pending)
    return;
  if (!declSyntax) {
    state = State::Resolved;
    return;
  }
  // Set before any name is bound so that cycles show. If A extends B and B extends A, resolving A
  // starts B, which finds A in this state. B is then reported and gets the error type as its base,
  // while A keeps B.
  state = State::Resolving;
  Compilation &comp = getCompilation();
  ASTContext context(*this, LookupLocation::max);

  if (const ExtendsClauseSyntax *extends = declSyntax->extendsClause) {
    const Type &base = bindClassTypeName(*extends->baseName, context);
    const ClassType *baseClassType = asClass(&base);
    SourceRange range = extends->baseName->sourceRange();
    if (base.isError()) {
      baseClass = &base;
    } else if (!baseClassType) {
      comp.addDiag(diag::ClassBaseNotClass, range) << base.toString();
      baseClass = &comp.getErrorType();
    } else if (baseClassType == this ||
               baseClassType->state == State::Resolving) {
      comp.addDiag(diag::ClassInheritsFromItself, range) << name;
      baseClass = &comp.getErrorType();
    } else if (isBuiltInProcessClass(*baseClassType)) {
      comp.addDiag(diag::ProcessExtended, range) << name;
      baseClass = &comp.getErrorType();
    } else if (baseClassType->isInterface) {
      comp.addDiag(diag::ClassExtendsInterface, range)
          << name << baseClassType->name;
      baseClass = &comp.getErrorType();
    } else {
      // The base is completed first, including its own checks, so its overriding methods are
      // already marked virtual when this class is checked.
      baseClassType->resolveHierarchy();
      // The type is stored as it was named, possibly an alias, so readers go through asClass.
      baseClass = &base;
    }
  }

  if (const ImplementsClauseSyntax *implements = declSyntax->implementsClause) {
    // A rejected interface is left out of the list, whereas a rejected base is replaced by the
    // error type.
    llvm::SmallVector<const Type *, 4> list;
    for (const NameSyntax *nameSyntax : implements->interfaces) {
      const Type &iface = bindClassTypeName(*nameSyntax, context);
      const ClassType *cls = asClass(&iface);
      if (iface.isError())
        continue;
      if (!cls || !cls->isInterface) {
        comp.addDiag(diag::ClassImplementsNonInterface,
                     nameSyntax->sourceRange())
            << iface.toString();
        continue;
      }
      if (cls == this || cls->state == State::Resolving) {
        comp.addDiag(diag::ClassInheritsFromItself, nameSyntax->sourceRange())
            << name;
        continue;
      }
      cls->resolveHierarchy();
      list.push_back(&iface);
    }
    // The list lives on the stack, so it is copied into the compilation's allocator, which the
    // span can refer to after this call. An empty list still allocates one slot, but the span has
    // size zero.
    auto *memory = comp.getAllocator().Allocate<const Type *>(
        list.empty() ? 1 : list.size());
    std::copy(list.begin(), list.end(), memory);
    interfaces = {memory, list.size()};
  }
  // Set before the arguments are bound and the checks run. If those steps reach a class that
  // extends this one, it must not take this class for part of a cycle.
  state = State::Resolved;

  // Empty parentheses are accepted when the base has no constructor; actual arguments are
  // reported. If the base was rejected, neither branch applies and no further diagnostic is added.
  if (const ExtendsClauseSyntax *extends = declSyntax->extendsClause;
      extends && extends->arguments) {
    const ClassType *baseClassType = asClass(baseClass);
    const SubroutineSymbol *ctor =
        baseClassType ? baseClassType->getConstructor() : nullptr;
    if (ctor) {
      // The call stands for the constructor's implicit first statement.
      ASTContext callContext(*this, LookupLocation::max,
                             ASTFlags::TopLevelStatement);
      baseConstructorCall =
          &CallExpression::fromArgs(*ctor, nullptr, extends->arguments,
                                    extends->sourceRange(), callContext);
    } else if (asClass(baseClass) &&
               extends->arguments->parameters.count() > 0) {
      comp.addDiag(diag::ClassConstructorArgs,
                   extends->arguments->sourceRange())
          << asClass(baseClass)->name;
    }
  }
  ClassHierarchyChecker(*this).run();
}

// Binds the prototype to its body on first use and remembers the outcome, failure included.
const SubroutineSymbol *MethodPrototypeSymbol::getSubroutine() const {
  if (resolved)
    return implementation;
  // Set before the work starts, so a missing body is reported once and a nested call returns the
  // current value, null at first, instead of recursing.
  resolved = true;
  if (auto *modport = getParentScope()
                          ? getParentScope()->asSymbol().as_if<ModportSymbol>()
                          : nullptr)
    return implementation = findModportSubroutine(*this, *modport);
  auto *classType = getParentScope()
                        ? getParentScope()->asSymbol().as_if<ClassType>()
                        : nullptr;
  if (!classType)
    return nullptr;
  Compilation &comp = classType->getCompilation();
  const Scope *outer = classType->getParentScope();
  const Symbol *body =
      outer ? comp.findOutOfBlockDecl(*outer, classType->name, name) : nullptr;
  if (!body) {
    comp.addDiag(diag::ClassExternMethodNoBody, location)
        << name << classType->name;
    return nullptr;
  }
  auto &decl = body->getSyntax()->as<FunctionDeclarationSyntax>();
  // The body's name is scoped, as in `C::f`, so the method's own name is the first token of the
  // right-hand part.
  parsing::Token nameToken =
      decl.prototype->name->as<ScopedNameSyntax>().right->getFirstToken();
  auto &owner = const_cast<ClassType &>(*classType);
  SubroutineSymbol &method = addSubroutineSymbol(owner, *decl.prototype, decl,
                                                 nameToken, /*asMember=*/false);
  // The body takes its flags and visibility from the prototype. InterfaceExtern is the one flag
  // masked out; the others pass through unchanged.
  MethodFlags methodFlags =
      MethodFlags(uint16_t(flags) & ~uint16_t(MethodFlags::InterfaceExtern));
  configureClassMethod(owner, method, methodFlags, visibility);
  method.outOfBlockDecl = body;
  // Stored before the checks below, so that a nested call made by them gets the method. A
  // signature mismatch is reported but does not withdraw it.
  implementation = &method;

  std::string_view reason =
      compareSignatures(signatureOf(method), signatureOf(*this));
  if (!reason.empty()) {
    auto &diag = comp.addDiag(diag::ClassMethodBodyMismatch, method.location);
    diag << name << reason;
    diag.addNote(diag::NoteDeclarationHere, location);
  }
  checkClassOverride(*classType, method);
  // The override check may have just made the method virtual. The flag is copied back because
  // checkOverride reads it from the prototype when a derived class overrides this method.
  if (method.isVirtual())
    const_cast<MethodPrototypeSymbol &>(*this).flags =
        flags | MethodFlags::Virtual;
  return implementation;
}

// The first declaration for a scope, class and method name is kept. A duplicate leaves the table
// unchanged and returns false, which lets the caller detect it.
bool Compilation::addOutOfBlockDecl(const Scope &scope,
                                    std::string_view className,
                                    std::string_view methodName,
                                    const Symbol &member) {
  return outOfBlockDecls
      .try_emplace(std::make_tuple(&scope, className, methodName), &member)
      .second;
}

const Symbol *
Compilation::findOutOfBlockDecl(const Scope &scope, std::string_view className,
                                std::string_view methodName) const {
  auto it =
      outOfBlockDecls.find(std::make_tuple(&scope, className, methodName));
  return it == outOfBlockDecls.end() ? nullptr : it->second;
}

void Compilation::getOutOfBlockMethods(
    const Scope &scope, std::string_view className,
    llvm::SmallVectorImpl<std::string_view> &names) const {
  // Relies on the table being ordered by scope, then class, then method. An empty method name
  // sorts before the others, so the search lands on the first entry of the class. With C::a, C::b
  // and D::a it starts at C::a and stops at D::a. Names are appended to what `names` already
  // holds.
  for (auto it = outOfBlockDecls.lower_bound(
           std::make_tuple(&scope, className, std::string_view()));
       it != outOfBlockDecls.end() && std::get<0>(it->first) == &scope &&
       std::get<1>(it->first) == className;
       ++it)
    names.push_back(std::get<2>(it->first));
}

} // namespace slang::ast
