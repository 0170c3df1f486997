//===- ClassExpressions.cpp - this, super, new and members of objects -----===//

#include "ClassElaboration.h"

#include "../assertions/AssertionBinding.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/EvalContext.h"

namespace slang::ast {

using namespace syntax;
using parsing::Token;
using parsing::TokenKind;

namespace {

// Wraps a failed binding in an expression of the error type. The binders below return it once an
// error has been found, whereas a null pointer means the syntax is not theirs and the caller
// should try something else. The two must not be swapped: null after a diagnostic would send the
// same syntax on to another binder. `child` keeps the operand that was already bound.
const Expression &badExpr(Compilation &comp,
                          const Expression *child = nullptr) {
  return comp.emplace<InvalidExpression>(child, comp.getErrorType());
}

// Looks through typedefs by way of the canonical type. A null `type` gives null, so the result of
// getBaseClass() can be passed straight in.
const ClassType *asClass(const Type *type) {
  return type ? type->getCanonicalType().as_if<ClassType>() : nullptr;
}

/// Arguments and objects are expressions, never whole statements.
ASTContext operandContext(const ASTContext &context) {
  // Element indices and the source of a copy are bound through this. Only the one flag is cleared;
  // scope, lookup location and the other flags carry over.
  return ASTContext(context.scope, context.lookupLocation,
                    context.flags & ~ASTFlags::TopLevelStatement);
}

/// The innermost method the context is in, if any.
const SubroutineSymbol *enclosingMethod(const Scope &scope) {
  for (const Scope *s = &scope; s; s = s->getParent()) {
    // A subroutine counts only when its direct parent scope is a class, so other subroutines are
    // passed over and the walk goes on outwards. Property initializers, which lie in no method,
    // end with null.
    auto *method = s->asSymbol().as_if<SubroutineSymbol>();
    if (method && method->getParentScope() &&
        method->getParentScope()->asSymbol().kind == SymbolKind::ClassType)
      return method;
  }
  return nullptr;
}

/// The class whose member `symbol` is, or null.
const ClassType *owningClass(const Symbol &symbol) {
  // Looks at the direct parent only, so a variable declared inside a method has no owning class.
  const Scope *parent = symbol.getParentScope();
  return parent ? parent->asSymbol().as_if<ClassType>() : nullptr;
}

// Member kinds that carry no visibility here, such as nested types, count as public.
Visibility visibilityOf(const Symbol &member) {
  if (auto *property = member.as_if<ClassPropertySymbol>())
    return property->visibility;
  if (auto *method = member.as_if<SubroutineSymbol>())
    return method->visibility;
  if (auto *prototype = member.as_if<MethodPrototypeSymbol>())
    return prototype->visibility;
  return Visibility::Public;
}

bool sameClass(const ClassType &a, const ClassType &b) {
  // All specialisations of one generic class count as the same class, so code in `C#(int)` may use
  // a `local` member of `C#(byte)`. The null test on genericClass matters: without it, any two
  // ordinary classes would match because both pointers are null.
  return &a == &b || (a.genericClass && a.genericClass == b.genericClass);
}

/// Reports a `local` or `protected` member named from where it is hidden.
bool checkVisibility(const Symbol &member, SourceRange range,
                     const ASTContext &context) {
  Visibility visibility = visibilityOf(member);
  const ClassType *owner = owningClass(member);
  if (visibility == Visibility::Public || !owner)
    return true;
  // The walk continues past the innermost class, so a class nested in `C` may use the hidden
  // members of `C` too. What counts is where the code stands, not the type of the object the
  // member is reached through.
  for (const Scope *s = &context.scope; s; s = s->getParent()) {
    auto *cls = s->asSymbol().as_if<ClassType>();
    if (!cls)
      continue;
    if (sameClass(*cls, *owner))
      return true;
    // A protected member is also open to classes derived from its owner: with `B extends A`, code
    // in `B` passes because an `A` handle can hold a `B`. A local member passes only through the
    // sameClass test above.
    if (visibility == Visibility::Protected && owner->isAssignableFrom(*cls))
      return true;
  }
  context.addDiag(visibility == Visibility::Local ? diag::ClassLocalMember
                                                  : diag::ClassProtectedMember,
                  range)
      << member.name << owner->name;
  return false;
}

// A property belongs to an object when its lifetime is automatic, and a method when
// configureClassMethod gave it a `this`. Static members, types and parameters give false.
bool isInstanceMember(const Symbol &symbol) {
  if (auto *property = symbol.as_if<ClassPropertySymbol>())
    return property->lifetime == VariableLifetime::Automatic;
  if (auto *method = symbol.as_if<SubroutineSymbol>())
    return method->thisVar != nullptr;
  return false;
}

/// The type `this` has in the context, or null outside instance methods.
const ClassType *thisClass(const ASTContext &context) {
  // `this` is an ordinary lookup by name that finds the variable created for an instance method.
  // The CompilerGenerated test makes sure it is that variable and not some other symbol.
  const Symbol *found = Lookup::unqualified(context.scope, "this");
  auto *var = found ? found->as_if<VariableSymbol>() : nullptr;
  if (!var || !hasFlag(var->flags, VariableFlags::CompilerGenerated))
    return nullptr;
  return asClass(&var->getType());
}

/// The class of the instance method the context is in, for `super`.
const ClassType *superClass(SourceRange range, const ASTContext &context) {
  // Both failures end in one diagnostic: no `this` in the context, and a class that extends
  // nothing. Callers only return a bad expression on null and need not report again.
  const ClassType *self = thisClass(context);
  const ClassType *base = self ? asClass(self->getBaseClass()) : nullptr;
  if (!base)
    context.addDiag(diag::ClassSuperWithoutBase, range);
  return base;
}

/// The constructor that `new` of `classType` runs: its own. A class without
/// one has an implicit constructor without arguments, which calls its
/// base's the same way (IEEE 1800-2017 8.7).
const SubroutineSymbol *findConstructor(const ClassType &classType) {
  return classType.getConstructor();
}

/// The call of `classType`'s constructor with `args`; null when it has
/// none (arguments are then an error).
const Expression *bindConstructorCall(const ClassType &classType,
                                      const ArgumentListSyntax *args,
                                      SourceRange range, bool &bad,
                                      const ASTContext &context) {
  const SubroutineSymbol *ctor = findConstructor(classType);
  if (!ctor) {
    // `new` and `new()` are both fine for a class with an implicit constructor: the first has no
    // argument list and the second an empty one. The null result with `bad` still false then means
    // there is no constructor call to bind.
    if (args && args->parameters.count() > 0) {
      context.addDiag(diag::ClassConstructorArgs, args->sourceRange())
          << classType.name;
      bad = true;
    }
    return nullptr;
  }
  // A `local` or `protected` constructor is subject to the same rule as other members, which
  // restricts who may write `new` for the class or reach it through `super.new`.
  if (!checkVisibility(*ctor, range, context)) {
    bad = true;
    return nullptr;
  }
  // Sets the flag that operandContext clears, so the constructor is bound like a call standing as
  // a statement, even when the `new` itself is part of a larger expression.
  ASTContext callContext(context.scope, context.lookupLocation,
                         context.flags | ASTFlags::TopLevelStatement);
  const Expression &call =
      CallExpression::fromArgs(*ctor, nullptr, args, range, callContext);
  // Callers must test `bad` and not the pointer, since null is also the valid result for an
  // implicit constructor.
  bad = call.bad();
  return &call;
}

const Expression &thisExpression(SourceRange range, const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  // The same lookup as in thisClass, but this one reports the failure, because here the user wrote
  // `this` as a value.
  const Symbol *found = Lookup::unqualified(context.scope, "this");
  auto *var = found ? found->as_if<VariableSymbol>() : nullptr;
  if (!var || !hasFlag(var->flags, VariableFlags::CompilerGenerated)) {
    context.addDiag(diag::ClassThisOutsideMethod, range);
    return badExpr(comp);
  }
  return comp.emplace<NamedValueExpression>(*var, range);
}

/// The element selects written after a member's name: `a.q[1]`.
const Expression &applySelects(const Expression &value, const NameSyntax &name,
                               const ASTContext &context) {
  // Names without selects, and values that are already bad, come back untouched, so callers can
  // apply this to every part of a path.
  auto *select = name.as_if<IdentifierSelectNameSyntax>();
  if (!select || value.bad())
    return value;
  Compilation &comp = context.getCompilation();
  // Each selector applies to the result of the one before: for `q[1][2]`, the first round selects
  // element 1 of `q` and the second selects element 2 of that.
  const Expression *current = &value;
  for (const ElementSelectSyntax *element : select->selectors) {
    auto *bit = element->selector ? element->selector->as_if<BitSelectSyntax>()
                                  : nullptr;
    // Only single-index selects are handled. An empty selector or a range such as `q[3:0]` is
    // reported here.
    if (!bit) {
      context.addDiag(diag::UnsupportedExpression, element->sourceRange());
      return badExpr(comp, current);
    }
    const Expression &index =
        Expression::bind(*bit->expr, operandContext(context));
    current = &ElementSelectExpression::fromComponents(comp, *current, index,
                                                       name.sourceRange());
  }
  return *current;
}

} // namespace

namespace {
// Declared ahead of its definition because bindClassCall and bindClassMethodCall, which come
// first, both end in it.
const Expression &callMember(const Symbol &member, const Expression *object,
                             Token method, const ArgumentListSyntax *args,
                             SourceRange range, const ASTContext &context);
} // namespace

bool checkInstanceMemberUse(const Symbol &member, SourceRange range,
                            const ASTContext &context) {
  if (!isInstanceMember(member) || !owningClass(member))
    return true;
  // In the inline constraints of `obj.randomize() with`, members are those
  // of the randomized object.
  for (const Scope *s = &context.scope; s; s = s->getParent()) {
    // Only the statement blocks directly around the context are searched; the first scope of
    // another kind ends the walk. A block with randomizedClass set lifts the restriction even
    // inside a static method, because the members then belong to the object being randomized.
    auto *block = s->asSymbol().as_if<StatementBlockSymbol>();
    if (!block)
      break;
    if (block->randomizedClass)
      return true;
  }
  // Only a static method is refused here. Code outside any method, such as a property initializer,
  // passes; checkScopedMemberUse adds the stricter test for `C::x`.
  const SubroutineSymbol *method = enclosingMethod(context.scope);
  if (!method || !method->isStatic())
    return true;
  context.addDiag(diag::ClassStaticAccessToInstance, range) << member.name;
  return false;
}

namespace {

/// `C::x` names an instance member only where an object of C (or of a
/// class derived from it) is at hand: in its instance methods and its
/// property initializers.
bool checkScopedMemberUse(const Symbol &member, SourceRange range,
                          const ASTContext &context) {
  // Runs first so that use from a static method is reported once, by the callee, and the walk
  // below handles only the remaining contexts.
  if (!checkInstanceMemberUse(member, range, context))
    return false;
  const ClassType *owner = owningClass(member);
  if (!isInstanceMember(member) || !owner)
    return true;
  for (const Scope *scope = &context.scope; scope;
       scope = scope->asSymbol().getParentScope()) {
    if (auto *cls = scope->asSymbol().as_if<ClassType>()) {
      // Only the innermost class is tested, then the walk stops, unlike in checkVisibility. Inside
      // `D extends C`, `C::x` is accepted because each `D` is a `C`; inside a class merely nested
      // in `C` it is reported, since no object of `C` is at hand there.
      if (owner->isAssignableFrom(*cls))
        return true;
      break;
    }
  }
  context.addDiag(diag::ClassStaticAccessToInstance, range) << member.name;
  return false;
}

} // namespace

const Expression *bindClassMemberAccess(const Expression &object, Token member,
                                        SourceRange range,
                                        const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  const ClassType *classType = asClass(object.type);
  // Null without a diagnostic means the object is not a class handle. bindClassName relies on this
  // to go on to struct fields.
  if (!classType)
    return nullptr;
  std::string_view name = member.valueText();
  const Symbol *found = classType->findMember(name);
  if (!found) {
    context.addDiag(diag::ClassUnknownMember, member.range())
        << name << classType->name;
    return &badExpr(comp, &object);
  }
  // Checked on the symbol as declared, before a prototype is replaced by its subroutine below.
  if (!checkVisibility(*found, member.range(), context))
    return &badExpr(comp, &object);
  // An extern method is found as its prototype, but a call needs the subroutine behind it. When
  // there is none, the expression is bad and no further diagnostic is added here.
  if (auto *prototype = found->as_if<MethodPrototypeSymbol>()) {
    found = prototype->getSubroutine();
    if (!found)
      return &badExpr(comp, &object);
  }
  // A method named without parentheses is a call without arguments, so `obj.size` binds like
  // `obj.size()`.
  if (auto *method = found->as_if<SubroutineSymbol>())
    return &CallExpression::fromArgs(*method, &object, nullptr, range, context);
  if (auto *value = found->as_if<ValueSymbol>())
    return &comp.emplace<MemberAccessExpression>(value->getType(), object,
                                                 *value, range);
  // The member exists but is neither a method nor a value, for example a nested type.
  context.addDiag(diag::NotAValue, member.range()) << name;
  return &badExpr(comp, &object);
}

const Expression *bindClassName(const NameSyntax &syntax,
                                const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  SourceRange range = syntax.sourceRange();
  if (syntax.kind == SyntaxKind::ThisHandle)
    return &thisExpression(range, context);
  // `super` alone denotes no value, so this is an error whether or not the class has a base. The
  // valid forms `super.x` and `super.m(...)` arrive as scoped names.
  if (syntax.kind == SyntaxKind::SuperHandle) {
    context.addDiag(diag::ClassSuperWithoutBase, range);
    return &badExpr(comp);
  }
  auto *scoped = syntax.as_if<ScopedNameSyntax>();
  if (!scoped)
    return nullptr;

  // `::` is resolved as a whole by lookupScopedName, then passes two separate checks: whether the
  // member is visible from here, and whether an object is available for an instance member.
  if (scoped->separator.kind == TokenKind::DoubleColon) {
    const Symbol *found = lookupScopedName(*scoped, context);
    if (!found)
      return &badExpr(comp);
    if (!checkVisibility(*found, range, context) ||
        !checkScopedMemberUse(*found, range, context))
      return &badExpr(comp);
    if (auto *prototype = found->as_if<MethodPrototypeSymbol>()) {
      found = prototype->getSubroutine();
      if (!found)
        return &badExpr(comp);
    }
    // No object expression is bound for `C::x`. checkScopedMemberUse has already made sure that an
    // instance member is named only from `C` or a class derived from it.
    if (auto *value = found->as_if<ValueSymbol>())
      return &applySelects(comp.emplace<NamedValueExpression>(*value, range),
                           *scoped->right, context);
    if (auto *method = found->as_if<SubroutineSymbol>())
      return &CallExpression::fromArgs(*method, nullptr, nullptr, range,
                                       context);
    if (isAssertionInstanceKind(found->kind))
      return &bindAssertionInstance(*found, nullptr, range, context);
    context.addDiag(diag::NotAValue, range)
        << scoped->right->getFirstToken().valueText();
    return &badExpr(comp);
  }

  // `this.a.b` and `super.a.b`: find the leftmost name of the dotted path.
  llvm::SmallVector<const ScopedNameSyntax *, 4> chain;
  // Dotted names nest to the left, so `this.a.b` is `(this.a).b`. The walk pushes the `.b` node
  // first and the `.a` node second, and leaves `leftmost` at `this`. A `::` inside the path, or a
  // leftmost name other than `this` or `super`, returns null before anything is bound or reported.
  const NameSyntax *leftmost = scoped;
  while (auto *s = leftmost->as_if<ScopedNameSyntax>()) {
    if (s->separator.kind != TokenKind::Dot)
      return nullptr;
    chain.push_back(s);
    leftmost = s->left;
  }
  if (leftmost->kind != SyntaxKind::ThisHandle &&
      leftmost->kind != SyntaxKind::SuperHandle)
    return nullptr;

  const Expression *current = nullptr;
  // Counts down, because the innermost part was pushed last: for `this.a.b`, chain[1] is `.a` and
  // is bound before chain[0], `.b`.
  size_t next = chain.size();
  if (leftmost->kind == SyntaxKind::ThisHandle) {
    current = &thisExpression(leftmost->sourceRange(), context);
  } else {
    // `super.x` names x as the base class sees it, on the same object.
    const ClassType *base = superClass(leftmost->sourceRange(), context);
    if (!base)
      return &badExpr(comp);
    // The first part is consumed here and not in the loop below, since it must be looked up from
    // the base class. A member of the same name in the current class is thereby skipped.
    const ScopedNameSyntax &first = *chain[--next];
    Token member = first.right->getFirstToken();
    const Symbol *found = base->findMember(member.valueText());
    if (!found) {
      context.addDiag(diag::ClassUnknownMember, member.range())
          << member.valueText() << base->name;
      return &badExpr(comp);
    }
    if (!checkVisibility(*found, member.range(), context))
      return &badExpr(comp);
    if (auto *prototype = found->as_if<MethodPrototypeSymbol>())
      found = prototype->getSubroutine();
    if (auto *value = found ? found->as_if<ValueSymbol>() : nullptr)
      current =
          &comp.emplace<NamedValueExpression>(*value, first.sourceRange());
    else if (auto *method = found ? found->as_if<SubroutineSymbol>() : nullptr)
      current = &CallExpression::fromArgs(*method, nullptr, nullptr,
                                          first.sourceRange(), context);
    else
      return &badExpr(comp);
  }
  // Stops at the first bad part, so one wrong name in a long path does not cause an error for each
  // name after it.
  while (next > 0 && !current->bad()) {
    const ScopedNameSyntax &part = *chain[--next];
    Token member = part.right->getFirstToken();
    if (const Expression *access = bindClassMemberAccess(
            *current, member, part.sourceRange(), context)) {
      // Selects must be applied before the next part is bound: in `this.q[1].x`, `x` is looked up
      // in the element and not in `q`.
      current = &applySelects(*access, *part.right, context);
      continue;
    }
    // Fields of a struct reached through the object.
    const Scope *fields = current->type->getCanonicalType().scopeOrNull();
    // scopeOrNull gives null for types without members, such as an integer, which then takes the
    // same error path as an unknown field name.
    const Symbol *field = fields ? fields->find(member.valueText()) : nullptr;
    auto *value = field ? field->as_if<FieldSymbol>() : nullptr;
    if (!value) {
      context.addDiag(diag::UnknownMember, member.range())
          << member.valueText() << current->type->toString();
      return &badExpr(comp, current);
    }
    current = &applySelects(
        comp.emplace<MemberAccessExpression>(value->getType(), *current, *value,
                                             part.sourceRange()),
        *part.right, context);
  }
  return current;
}

const Expression *bindClassCall(const ExpressionSyntax &callee,
                                const ArgumentListSyntax *args,
                                SourceRange range, const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  auto *scoped = callee.as_if<ScopedNameSyntax>();
  if (!scoped)
    return nullptr;
  Token method = scoped->right->getFirstToken();
  // Tried before the branches below, which would either look the last name up as a member or leave
  // the call to the general binder.
  if (const Expression *mode =
          bindRandomizeModeCall(*scoped, args, range, context))
    return mode;

  // `super.new(...)` runs the base constructor on the object being built.
  if (scoped->separator.kind == TokenKind::Dot &&
      scoped->left->kind == SyntaxKind::SuperHandle &&
      scoped->right->kind == SyntaxKind::ConstructorName) {
    const ClassType *base = superClass(scoped->left->sourceRange(), context);
    if (!base)
      return &badExpr(comp);
    // Having a base class is not enough: the nearest enclosing class method must itself be a
    // constructor, so `super.new()` in an ordinary method is reported.
    const SubroutineSymbol *current = enclosingMethod(context.scope);
    if (!current || !current->isConstructor()) {
      context.addDiag(diag::ClassSuperNewOutsideConstructor, range);
      return &badExpr(comp);
    }
    bool bad = false;
    // `call` is null without `bad` when the base has only an implicit constructor; the node is
    // still created, with nothing to call.
    const Expression *call =
        bindConstructorCall(*base, args, range, bad, context);
    if (bad)
      return &badExpr(comp);
    // The type is void because `super.new` yields no handle, and `true` marks the node as running
    // a base constructor and not creating an object.
    return &comp.emplace<NewClassExpression>(comp.getVoidType(), call, true,
                                             range);
  }

  // Stays null in both branches that reach callMember, as neither `C::m(...)` nor `super.m(...)`
  // names an object expression.
  const Expression *object = nullptr;
  const Symbol *found = nullptr;
  if (scoped->separator.kind == TokenKind::DoubleColon) {
    found = lookupScopedName(*scoped, context);
    if (!found)
      return &badExpr(comp);
    if (!checkVisibility(*found, method.range(), context) ||
        !checkScopedMemberUse(*found, method.range(), context))
      return &badExpr(comp);
    // Handled before the shared ending because an assertion instance is no method call and takes
    // its arguments directly.
    if (isAssertionInstanceKind(found->kind))
      return &bindAssertionInstance(*found, args, range, context);
  } else if (scoped->left->kind == SyntaxKind::SuperHandle) {
    const ClassType *base = superClass(scoped->left->sourceRange(), context);
    if (!base)
      return &badExpr(comp);
    // The search starts at the base class, so an override in the current class is not found.
    found = base->findMember(method.valueText());
    if (!found) {
      context.addDiag(diag::ClassUnknownMember, method.range())
          << method.valueText() << base->name;
      return &badExpr(comp);
    }
    if (!checkVisibility(*found, method.range(), context))
      return &badExpr(comp);
  } else {
    // `obj.m(...)`: the general binder binds the object first.
    return nullptr;
  }
  // `super.m(...)` and `C::m(...)` run the method of the class named, even
  // a virtual one that the object's class overrides.
  const Expression &call =
      callMember(*found, object, method, args, range, context);
  // callMember can also return a bad expression, hence the test. The cast is needed because the
  // factories return const nodes; the mark is set here, before the call is handed to anyone else.
  if (auto *named = call.as_if<CallExpression>())
    const_cast<CallExpression *>(named)->setNamesClassMethod();
  return &call;
}

const Expression &bindClassMethodCall(const Expression &object, Token method,
                                      const ArgumentListSyntax *args,
                                      SourceRange range,
                                      const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  // `object` must have a class type: the result of asClass is used without a test. Unlike
  // bindClassCall, this function does not mark the call as naming a class, since the method is
  // reached through an object.
  const ClassType *classType = asClass(object.type);
  const Symbol *found = classType->findMember(method.valueText());
  if (!found) {
    context.addDiag(diag::ClassUnknownMember, method.range())
        << method.valueText() << classType->name;
    return badExpr(comp, &object);
  }
  if (!checkVisibility(*found, method.range(), context))
    return badExpr(comp, &object);
  return callMember(*found, &object, method, args, range, context);
}

namespace {

const Expression &callMember(const Symbol &member, const Expression *object,
                             Token method, const ArgumentListSyntax *args,
                             SourceRange range, const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  const Symbol *found = &member;

  // Must come before the tests below, because a prototype is not itself a SubroutineSymbol and
  // would be reported as something that cannot be called.
  if (auto *prototype = found->as_if<MethodPrototypeSymbol>()) {
    found = prototype->getSubroutine();
    if (!found)
      return badExpr(comp, object);
  }
  // `pkg::name(...)` may use a `let`, sequence or property of a package.
  if (!object && isAssertionInstanceKind(found->kind))
    return bindAssertionInstance(*found, args, range, context);
  // Calling a property, as in `obj.count()`, ends here with the error placed on the member name.
  auto *subroutine = found->as_if<SubroutineSymbol>();
  if (!subroutine) {
    context.addDiag(diag::NotASubroutine, method.range()) << method.valueText();
    return badExpr(comp, object);
  }
  return CallExpression::fromArgs(*subroutine, object, args, range, context);
}

} // namespace

const Expression *bindNewExpression(const Type &target,
                                    const SyntaxNode &syntax,
                                    const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  SourceRange range = syntax.sourceRange();
  if (auto *copy = syntax.as_if<CopyClassExpressionSyntax>()) {
    // `new source` is checked against the source alone. The result takes the source's type, not
    // `target`, so whether it fits the target is not decided in this function.
    const Expression &source =
        Expression::bind(*copy->expr, operandContext(context));
    if (source.bad())
      return &source;
    if (!asClass(source.type)) {
      context.addDiag(diag::ClassCopyNotObject, range)
          << source.type->toString();
      return &badExpr(comp, &source);
    }
    return &comp.emplace<CopyClassExpression>(*source.type, source, range);
  }

  auto *newSyntax = syntax.as_if<NewClassExpressionSyntax>();
  if (!newSyntax)
    return nullptr;
  // A plain `new` gets its class from the context: the type of what it is assigned to. Only a
  // scoped form replaces it below.
  const Type *type = &target;
  if (auto *scoped = newSyntax->scopedNew->as_if<ScopedNameSyntax>()) {
    // `C::new(...)` builds a C, whatever the target.
    const Symbol *found = lookupScopedName(*scoped, context);
    if (!found)
      return &badExpr(comp);
    type = found->as_if<Type>();
    if (!type) {
      context.addDiag(diag::NotAType, scoped->left->sourceRange())
          << scoped->left->getFirstToken().valueText();
      return &badExpr(comp);
    }
  }
  // Comes before the class test, as a covergroup is also created with `new` but goes through its
  // own binder.
  if (type->isCovergroup())
    return &bindNewCovergroup(*type, newSyntax->argList, range, context);
  const ClassType *classType = asClass(type);
  if (!classType) {
    // An error type stays silent, since whatever produced it has been reported already.
    if (!type->isError())
      context.addDiag(diag::ClassNewNeedsClass, range) << type->toString();
    return &badExpr(comp);
  }
  // The kinds of class that cannot be created are told apart so that each gets its own message. An
  // interface class is tested before an abstract one, so it gets the more specific message if both
  // flags are set.
  if (classType->isInterface) {
    context.addDiag(diag::ClassInterfaceNew, range) << classType->name;
    return &badExpr(comp);
  }
  if (isBuiltInProcessClass(*classType)) {
    context.addDiag(diag::ProcessNew, range);
    return &badExpr(comp);
  }
  if (classType->isAbstract) {
    context.addDiag(diag::ClassAbstractNew, range) << classType->name;
    return &badExpr(comp);
  }
  bool bad = false;
  const Expression *call =
      bindConstructorCall(*classType, newSyntax->argList, range, bad, context);
  if (bad)
    return &badExpr(comp);
  // Uses `*type` and not the canonical class, so a typedef name written by the user is kept in the
  // expression's type. `false` distinguishes this from the `super.new` node.
  return &comp.emplace<NewClassExpression>(*type, call, false, range);
}

const Expression *bindHandleComparison(Compilation &comp, BinaryOperator op,
                                       const Expression &lhs,
                                       const Expression &rhs,
                                       SourceRange range) {
  const Type &lt = lhs.type->getCanonicalType();
  const Type &rt = rhs.type->getCanonicalType();
  // The operand kinds that can be null or be compared by identity.
  auto isHandle = [](const Type &t) {
    return t.isClass() || t.isNull() || t.isCHandle() ||
           t.isVirtualInterface() || t.isEvent();
  };
  // Two events qualify, but one event alone does not, and a chandle counts only opposite null or
  // one of the other object kinds. So `chandle == null` is handled here, while `chandle ==
  // chandle` returns null and is left to the caller.
  bool anyObject = lt.isClass() || rt.isClass() || lt.isVirtualInterface() ||
                   rt.isVirtualInterface() || (lt.isEvent() && rt.isEvent());
  if (!anyObject && !(lt.isNull() && isHandle(rt)) &&
      !(rt.isNull() && isHandle(lt)))
    return nullptr;
  // A handle is true when it is not null, so logical operators take it.
  bool isLogical = op == BinaryOperator::LogicalAnd ||
                   op == BinaryOperator::LogicalOr ||
                   op == BinaryOperator::LogicalImplication ||
                   op == BinaryOperator::LogicalEquivalence;
  auto isBoolean = [&](const Type &t) { return isHandle(t) || t.isNumeric(); };
  // `obj && count` is accepted with a handle on one side and a number on the other. The result is
  // `logic`, as a numeric operand may hold unknown bits.
  if (isLogical && isBoolean(lt) && isBoolean(rt))
    return &comp.emplace<BinaryExpression>(op, comp.getLogicType(), lhs, rhs,
                                           range);
  bool isEquality = op == BinaryOperator::Equality ||
                    op == BinaryOperator::Inequality ||
                    op == BinaryOperator::CaseEquality ||
                    op == BinaryOperator::CaseInequality;
  // One direction is enough, so a base handle can be compared with a derived one in either order.
  // Two handles of unrelated classes fit in neither direction and are reported, as is a handle
  // against an integer.
  bool compatible =
      isHandle(lt) && isHandle(rt) &&
      (lt.isAssignmentCompatible(rt) || rt.isAssignmentCompatible(lt));
  // From here on the comparison is known to involve a handle, so a mismatch is an error and not a
  // null result. Operators such as `<` or `+` on handles end here too.
  if (!isEquality || !compatible) {
    comp.addDiag(diag::ClassHandleCompare, range)
        << lhs.type->toString() << rhs.type->toString();
    return &badExpr(comp, &lhs);
  }
  // The result is the two-state `bit`, since handles are either equal or not and never unknown.
  return &comp.emplace<BinaryExpression>(op, comp.getBitType(), lhs, rhs,
                                         range);
}

// Objects exist only at run time, so a `new` inside a constant expression is reported and
// evaluates to an empty value.
ConstantValue NewClassExpression::evalImpl(EvalContext &context) const {
  context.addDiag(diag::ExpressionNotConstant, sourceRange);
  return ConstantValue();
}

// Copying is refused in the same way, without evaluating the source first.
ConstantValue CopyClassExpression::evalImpl(EvalContext &context) const {
  context.addDiag(diag::ExpressionNotConstant, sourceRange);
  return ConstantValue();
}

} // namespace slang::ast
