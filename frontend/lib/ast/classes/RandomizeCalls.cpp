//===- RandomizeCalls.cpp - randomize() of objects and scopes -------------===//
//
// `obj.randomize(...)` randomizes an object's random properties, or only
// the properties it lists, or checks its constraints with `null`;
// `std::randomize(...)` randomizes the variables it is given (IEEE
// 1800-2017 18.6, 18.11, 18.12). Both take inline constraints after `with`.
// Names in the inline constraints of an object's randomize are looked up in
// the object's class first, then in the calling scope (18.7).
//
// Both calls are system calls returning `int`: argument 0 of an object's
// randomize is the object, the other arguments are what the call lists.
//
//===----------------------------------------------------------------------===//

#include "ClassElaboration.h"

#include "../systemsubs/SystemSubroutineSupport.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/SystemSubroutine.h"
#include "slang/ast/types/AllTypes.h"

#include "llvm/ADT/SmallVector.h"

namespace slang::ast {

using namespace syntax;
using parsing::Token;
using parsing::TokenKind;

namespace {

// Describes the call to later users of the expression. One class covers both forms, which differ
// in their system name and in whether argument 0 is an object.
class RandomizeFunction : public SystemSubroutine {
public:
  RandomizeFunction(std::string_view name, KnownSystemName id, bool onObject)
      : SystemSubroutine(name, id, SubroutineKind::Function) {
    isMethod = onObject;
  }

  /// The arguments are checked while they are bound.
  const Type &checkArguments(const ASTContext &context, Args, SourceRange,
                             const Expression *) const override {
    return context.getCompilation().getIntType();
  }
};

// The call expression keeps the address of this object, so it has static storage and is shared by
// all calls of this form.
const SystemSubroutine &objectRandomize() {
  static const RandomizeFunction function("randomize",
                                          KnownSystemName::Randomize, true);
  return function;
}

const SystemSubroutine &scopeRandomize() {
  static const RandomizeFunction function(
      "randomize", KnownSystemName::ScopeRandomize, false);
  return function;
}

// Keeps the failed operand, if there is one, inside the invalid expression.
const Expression &badExpr(Compilation &comp, const Expression *child) {
  return comp.emplace<InvalidExpression>(child, comp.getErrorType());
}

// Moves a list from the stack into the compilation's allocator, so it lives as long as the
// expressions that refer to it. The memory is raw, hence the uninitialized copy. It is used for
// pointers and string views, which need no destructor. An empty list allocates nothing.
template <typename T>
std::span<const T> copySpan(Compilation &comp, llvm::ArrayRef<T> items) {
  if (items.empty())
    return {};
  T *memory = static_cast<T *>(
      comp.getAllocator().Allocate(sizeof(T) * items.size(), alignof(T)));
  std::uninitialized_copy(items.begin(), items.end(), memory);
  return {memory, items.size()};
}

// Works in two steps: resolveCallee settles the form and sets object, classType and
// implicitObject, then bind builds the call from them. Calling bind before resolveCallee has
// returned true would treat the call as a scope randomize.
class RandomizeBinder {
public:
  // The operands lose the statement flag, because an argument or object inside the call is not
  // itself a statement.
  RandomizeBinder(const ASTContext &context, SourceRange range)
      : context(context),
        operands(context.scope, context.lookupLocation,
                 context.flags & ~ASTFlags::TopLevelStatement),
        comp(context.getCompilation()), range(range) {}

  /// Works out which randomize the callee names; false when it names none.
  bool resolveCallee(const ExpressionSyntax &callee) {
    const ExpressionSyntax *objectSyntax = nullptr;
    if (auto *scoped = callee.as_if<ScopedNameSyntax>()) {
      if (scoped->right->getFirstToken().valueText() != "randomize")
        return false;
      // With `::` only `std::randomize` is accepted. The object stays null, which is how bind
      // knows the scope form.
      if (scoped->separator.kind == TokenKind::DoubleColon) {
        auto *package = scoped->left->as_if<IdentifierNameSyntax>();
        return package && package->identifier.valueText() == "std";
      }
      objectSyntax = scoped->left;
    } else if (auto *access = callee.as_if<MemberAccessExpressionSyntax>()) {
      if (access->name.valueText() != "randomize")
        return false;
      objectSyntax = access->left;
    } else if (auto *id = callee.as_if<IdentifierNameSyntax>()) {
      if (id->identifier.valueText() != "randomize")
        return false;
      return resolveUnqualified(*id);
    } else {
      return false;
    }
    // `super.randomize()` calls the base class's method as any other.
    if (objectSyntax->kind == SyntaxKind::SuperHandle)
      return false;
    object = &Expression::bind(*objectSyntax, operands);
    // Still true: the callee does name a randomize. The bad object makes bind return it as the
    // result, whereas false would send the caller on to other readings of the same call.
    if (object->bad())
      return true;
    classType = object->type->getCanonicalType().as_if<ClassType>();
    if (!classType) {
      context.addDiag(diag::UnknownMethod, callee.sourceRange())
          << "randomize" << object->type->toString();
      object = &badExpr(comp, object);
    }
    return true;
  }

  // Returns an invalid expression after any error. Otherwise the result is an int call whose
  // arguments are the object, if there is one, followed by the listed items.
  const Expression &bind(const ArgumentListSyntax *args,
                         const ArrayOrRandomizeMethodExpressionSyntax *with) {
    if (object && object->bad())
      return *object;
    llvm::SmallVector<const Expression *, 4> bound;
    if (object)
      bound.push_back(object);
    if (args && !bindArguments(*args, bound))
      return badExpr(comp, nullptr);

    // The scope of the call is stored along with the subroutine. Inline constraints are added to
    // this record before the call expression is created from it.
    CallExpression::SystemCallInfo info{
        object ? &objectRandomize() : &scopeRandomize(), &context.scope};
    if (with && !bindInlineConstraints(*with, info))
      return badExpr(comp, nullptr);
    auto argSpan = copySpan<const Expression *>(comp, bound);
    return comp.emplace<CallExpression>(info, comp.getIntType(), nullptr,
                                        argSpan, range);
  }

private:
  /// `randomize(...)` inside a class method is the object's own; anywhere
  /// else it is the scope randomize of the built-in package, unless a
  /// subroutine of that name is visible.
  bool resolveUnqualified(const IdentifierNameSyntax &id) {
    // Three results are possible: nothing found gives the scope randomize, a user's own subroutine
    // gives false and is left to ordinary call binding, and the built-in class method goes on to
    // look for `this`.
    const Symbol *found =
        Lookup::unqualified(context.scope, "randomize", context.lookupLocation);
    if (!found)
      return true;
    auto *method = found->as_if<SubroutineSymbol>();
    if (!method || !hasFlag(method->flags, MethodFlags::BuiltIn))
      return false;
    // A static method can see the built-in name but has no `this` to randomize, so that case is
    // reported.
    const Symbol *self = Lookup::unqualified(context.scope, "this");
    auto *var = self ? self->as_if<VariableSymbol>() : nullptr;
    if (!var) {
      context.addDiag(diag::ClassStaticAccessToInstance, id.sourceRange())
          << "randomize";
      // The invalid object carries the error into bind, as in resolveCallee.
      object = &badExpr(comp, nullptr);
      return true;
    }
    classType = var->getType().getCanonicalType().as_if<ClassType>();
    object = &comp.emplace<NamedValueExpression>(*var, id.sourceRange());
    // Remembered so that listed properties are built as plain names, the way they appear inside a
    // method.
    implicitObject = true;
    if (!classType)
      object = &badExpr(comp, object);
    return true;
  }

  // Appends to the arguments already collected and stops at the first bad one, in which case the
  // caller drops the whole list.
  bool bindArguments(const ArgumentListSyntax &args,
                     llvm::SmallVectorImpl<const Expression *> &bound) {
    size_t count = args.parameters.count();
    for (const ArgumentSyntax *arg : args.parameters) {
      auto *ordered = arg->as_if<OrderedArgumentSyntax>();
      auto *expr = ordered ? ordered->expr->as_if<ExpressionSyntax>() : nullptr;
      // Named arguments, and ordered ones that are not plain expressions, end here.
      if (!expr) {
        context.addDiag(diag::BadSystemArgument, arg->sourceRange())
            << "argument"
            << "randomize";
        return false;
      }
      // `obj.randomize(null)` is accepted, while `obj.randomize(null, x)` is an error because null
      // must stand alone. In the scope form classType is null, so a null literal goes to
      // bindVariable like any other argument.
      if (expr->kind == SyntaxKind::NullLiteralExpression && classType) {
        if (count != 1) {
          context.addDiag(diag::RandomizeNullWithArgs, expr->sourceRange());
          return false;
        }
        bound.push_back(&Expression::bind(*expr, operands));
        continue;
      }
      const Expression *value =
          classType ? bindProperty(*expr) : bindVariable(*expr);
      if (!value)
        return false;
      bound.push_back(value);
    }
    return true;
  }

  /// An argument of an object's randomize names one of its properties.
  const Expression *bindProperty(const ExpressionSyntax &syntax) {
    // Only a simple name qualifies; `a.b` or `a[0]` leaves id null and is reported. The name is
    // looked up in the object's class alone, so a local variable of the same name in the calling
    // scope does not get in the way.
    auto *id = syntax.as_if<IdentifierNameSyntax>();
    const Symbol *member =
        id ? classType->findMember(id->identifier.valueText()) : nullptr;
    auto *property = member ? member->as_if<ClassPropertySymbol>() : nullptr;
    if (!property) {
      context.addDiag(diag::RandomizeArgNotProperty, syntax.sourceRange())
          << classType->name;
      return nullptr;
    }
    // Within a method the bare property is enough. For `obj.randomize(x)` the access has to go
    // through the object expression, or the result would not say whose x is meant.
    if (implicitObject)
      return &comp.emplace<NamedValueExpression>(*property,
                                                 syntax.sourceRange());
    return &comp.emplace<MemberAccessExpression>(
        property->getType(), *object, *property, syntax.sourceRange());
  }

  /// An argument of `std::randomize` is any variable.
  const Expression *bindVariable(const ExpressionSyntax &syntax) {
    const Expression &value = Expression::bind(syntax, operands);
    // No further diagnostic is added for an operand that already failed to bind.
    if (value.bad())
      return nullptr;
    if (!isAssignable(value)) {
      context.addDiag(diag::RandomizeArgNotVariable, value.sourceRange);
      return nullptr;
    }
    return &value;
  }

  bool bindInlineConstraints(const ArrayOrRandomizeMethodExpressionSyntax &with,
                             CallExpression::SystemCallInfo &info) {
    // No value means that no name list was written; a present but empty span means a list without
    // names. The block below receives the optional itself, which keeps the two apart.
    std::optional<std::span<const std::string_view>> restriction;
    if (auto *list =
            with.args ? with.args->as_if<IdentifierListSyntax>() : nullptr) {
      // A name list limits which names are looked up in the object's class, so it has no meaning
      // for the scope form.
      if (!classType) {
        context.addDiag(diag::RandomizeRestrictionInScope, list->sourceRange());
        return false;
      }
      llvm::SmallVector<std::string_view, 4> names;
      for (const IdentifierNameSyntax *name : list->identifiers)
        names.push_back(name->identifier.valueText());
      restriction = copySpan<std::string_view>(comp, names);
      info.constraintRestrictions = *restriction;
    } else if (with.args) {
      context.addDiag(diag::UnsupportedExpression, with.args->sourceRange());
      return false;
    }
    // A call may have a name list and no constraint block, and then there is nothing more to bind.
    if (!with.constraints)
      return true;

    // A nameless block gives the constraints a scope of their own. It carries the class and the
    // name list, so that lookups starting inside it can consult the object's class before the
    // calling scope.
    auto &block = comp.emplace<StatementBlockSymbol>(
        comp, "", with.with.location(), StatementBlockKind::Sequential);
    block.setSyntax(with);
    block.randomizedClass = classType;
    block.randomizeRestriction = restriction;
    // The block is placed one step before the call's lookup position: 4 when the call looks up at
    // 5. An index that belongs to another scope says nothing about this one, so the maximum is
    // used then.
    uint32_t index = context.lookupLocation.getScope() == &context.scope
                         ? context.lookupLocation.getIndex()
                         : LookupLocation::max.getIndex();
    block.setParent(context.scope, SymbolIndex(index - 1));
    ASTContext constraintContext(block, LookupLocation::max, operands.flags);
    info.inlineConstraints =
        bindConstraintItems(*with.constraints, constraintContext);
    return true;
  }

  const ASTContext &context;
  // The calling context without the statement flag; operands and inline constraints take their
  // flags from here.
  ASTContext operands;
  Compilation &comp;
  SourceRange range;
  /// The randomized object; null for the scope randomize.
  const Expression *object = nullptr;
  // Null for the scope randomize. It decides whether arguments are looked up as properties or
  // bound as variables.
  const ClassType *classType = nullptr;
  /// The object is `this`, named by `randomize()` inside a method.
  bool implicitObject = false;
};

} // namespace

// Null means that the callee is no randomize and the caller should treat it as some other call. A
// failed randomize comes back as an invalid expression instead, never as null.
const Expression *
bindRandomizeCall(const ExpressionSyntax &callee,
                  const ArgumentListSyntax *args,
                  const ArrayOrRandomizeMethodExpressionSyntax *withSyntax,
                  SourceRange range, const ASTContext &context) {
  RandomizeBinder binder(context, range);
  if (!binder.resolveCallee(callee))
    return nullptr;
  return &binder.bind(args, withSyntax);
}

} // namespace slang::ast
