//===- CallExpression.cpp - Binding calls of subroutines ------------------===//

#include "slang/ast/expressions/CallExpression.h"

#include "../assertions/AssertionBinding.h"
#include "ArrayMethodNames.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/EvalContext.h"
#include "slang/ast/SystemSubroutine.h"
#include "slang/ast/expressions/AssignmentExpressions.h"
#include "slang/ast/types/AllTypes.h"
#include "slang/syntax/AllSyntax.h"

#include "../binding/HierarchicalNames.h"
#include "../classes/ClassElaboration.h"
#include "../coverage/CoverageElaboration.h"
#include "../types/VirtualInterfaces.h"

#include "llvm/ADT/SmallVector.h"

namespace slang::ast {

using namespace syntax;

namespace {

// Moves the argument pointers out of the caller's stack vector into the compilation's allocator,
// so that the span given to a CallExpression stays valid after the binder returns. Only the
// pointers are copied, and an empty list allocates nothing.
std::span<const Expression *const>
copyArgs(Compilation &comp, llvm::ArrayRef<const Expression *> args) {
  if (args.empty())
    return {};
  auto *memory = static_cast<const Expression **>(comp.getAllocator().Allocate(
      sizeof(void *) * args.size(), alignof(void *)));
  std::copy(args.begin(), args.end(), memory);
  return {memory, args.size()};
}

// The node carries the error type, which later checks recognize through `bad()`. Passing `child`
// keeps the part that did bind attached to the invalid node; it is null when nothing useful was
// bound.
const Expression &badExpr(Compilation &comp,
                          const Expression *child = nullptr) {
  return comp.emplace<InvalidExpression>(child, comp.getErrorType());
}

/// Arguments are expressions, never whole statements.
ASTContext argumentContext(const ASTContext &context) {
  // Only the statement flag is cleared; others, such as the one for function bodies, still reach
  // the arguments. In `f(g());` the outer call may be void, but `g` is checked as part of an
  // expression and may not.
  return ASTContext(context.scope, context.lookupLocation,
                    context.flags & ~ASTFlags::TopLevelStatement);
}

// The canonical type is tested, so a typedef of a queue finds the same methods as the queue
// itself. A type without built-in methods gives nullopt, which findBuiltInMethod turns into a null
// method.
std::optional<MethodObjectKind> methodObjectKind(const Type &type) {
  const Type &canonical = type.getCanonicalType();
  if (canonical.isString())
    return MethodObjectKind::String;
  if (canonical.isEnum())
    return MethodObjectKind::Enum;
  if (canonical.isFixedSizeUnpackedArray())
    return MethodObjectKind::FixedArray;
  if (canonical.isDynamicArray())
    return MethodObjectKind::DynamicArray;
  if (canonical.isAssociativeArray())
    return MethodObjectKind::AssociativeArray;
  if (canonical.isQueue())
    return MethodObjectKind::Queue;
  if (canonical.isEvent())
    return MethodObjectKind::Event;
  if (canonical.isCovergroup())
    return MethodObjectKind::Covergroup;
  if (canonical.isSequenceType())
    return MethodObjectKind::Sequence;
  return std::nullopt;
}

/// The built-in method `name` of `object`: the iterator of a `with`
/// clause has its own before those of its element type.
const SystemSubroutine *findBuiltInMethod(const Expression &object,
                                          std::string_view name) {
  // The symbol's `iteratedType` is set by SystemCallBinder::bind when it creates the variable of a
  // `with` clause. A name that the iterator kind lacks is not an error here: it falls through to
  // the lookup by element type.
  if (auto *named = object.as_if<NamedValueExpression>()) {
    auto *iter = named->symbol.as_if<IteratorSymbol>();
    if (iter && iter->iteratedType)
      if (const SystemSubroutine *method =
              SystemSubroutine::findMethod(MethodObjectKind::Iterator, name))
        return method;
  }
  // A reference to a coverage item is recognized before its type is looked at, so the item's own
  // type does not choose the method table.
  auto objectKind = isCoverageItemReference(object)
                        ? MethodObjectKind::CoverageItem
                        : methodObjectKind(*object.type);
  return objectKind ? SystemSubroutine::findMethod(*objectKind, name) : nullptr;
}

/// Task and void calls stand only as whole statements; user tasks never
/// inside functions, which may still call system tasks such as `$display`.
bool checkCallPosition(std::string_view name, SubroutineKind kind,
                       bool isSystem, const Type &returnType, SourceRange range,
                       const ASTContext &context) {
  // The function check comes before the statement check, because a user task called inside a
  // function is wrong even as a whole statement.
  bool isTask = kind == SubroutineKind::Task;
  if (isTask && !isSystem && hasFlag(context.flags, ASTFlags::Function)) {
    context.addDiag(diag::TaskFromFunction, range) << name;
    return false;
  }
  if (hasFlag(context.flags, ASTFlags::TopLevelStatement))
    return true;
  // Tasks are tested before void results, so a task used as an operand is reported as a task
  // whatever its return type is.
  if (isTask) {
    context.addDiag(diag::TaskInExpression, range) << name;
    return false;
  }
  if (returnType.isVoid()) {
    context.addDiag(diag::VoidInExpression, range) << name;
    return false;
  }
  return true;
}

// Binds calls of system subroutines and of built-in methods alike. The object of a method becomes
// argument 0, so argument indices and argument checks count it. The context is held by reference
// and must outlive the binder; here each binder is a temporary used for one call.
class SystemCallBinder {
public:
  SystemCallBinder(const ASTContext &context)
      : context(context), comp(context.getCompilation()) {}

  // Arguments are bound first, then the `with` clause, then the subroutine checks them all and
  // yields the result type. The position check has to come last because it needs that type. A
  // failure at any step gives an invalid expression.
  const Expression &bind(const SystemSubroutine &subroutine,
                         const Expression *object,
                         const ArgumentListSyntax *argList,
                         const ExpressionSyntax *withClause,
                         SourceRange range) {
    ASTContext argContext = argumentContext(context);
    llvm::SmallVector<const Expression *, 8> args;
    if (object)
      args.push_back(object);
    // Collects failures instead of returning at the first one, so the remaining arguments are
    // still bound and can report their own errors.
    bool bad = false;
    // `arr.find(x) with (x > 1)`: the one argument of an array method with
    // a `with` clause names its iterator.
    std::string_view iteratorName = "item";
    if (withClause && object && argList && argList->parameters.count() == 1) {
      auto *ordered = argList->parameters[0]->as_if<OrderedArgumentSyntax>();
      auto *id = ordered && ordered->expr
                     ? ordered->expr->as_if<IdentifierNameSyntax>()
                     : nullptr;
      // Dropping the list keeps the iterator's name from being bound as an ordinary argument,
      // where it would be looked up before it is declared. Any other argument shape leaves the
      // list in place and the iterator named `item`.
      if (id) {
        iteratorName = id->identifier.valueText();
        argList = nullptr;
      }
    }
    if (argList) {
      for (const ArgumentSyntax *arg : argList->parameters) {
        // The index includes the object: the first written argument has index 1 in a method call
        // and index 0 in a plain system call.
        size_t index = args.size();
        if (auto *ordered = arg->as_if<OrderedArgumentSyntax>()) {
          auto *timing = ordered->expr->as_if<TimingControlSyntax>();
          // An event control is an argument only for subroutines that take a clocking event. For
          // the others control falls through to the expression test below.
          if (timing && takesClockingEvent(subroutine.knownNameId)) {
            const Expression &event =
                bindClockingEventArgument(*timing, argContext);
            bad |= event.bad();
            args.push_back(&event);
            continue;
          }
          auto *exprSyntax = ordered->expr->as_if<ExpressionSyntax>();
          if (!exprSyntax) {
            context.addDiag(diag::BadSystemArgument, arg->sourceRange())
                << "type" << subroutine.name;
            return badExpr(comp);
          }
          const Expression &bound =
              subroutine.bindArgument(index, *exprSyntax, argContext);
          bad |= bound.bad();
          args.push_back(&bound);
        } else if (arg->kind == SyntaxKind::EmptyArgument) {
          // An omitted argument keeps its place as a void placeholder, so in `$f(a,,b)` the
          // argument `b` still has index 2 and the subroutine can tell that the second was left
          // out.
          args.push_back(&comp.emplace<EmptyArgumentExpression>(
              comp.getVoidType(), arg->sourceRange()));
        } else {
          context.addDiag(diag::NamedArgumentUnknown, arg->sourceRange())
              << subroutine.name << arg->getFirstToken().valueText();
          return badExpr(comp);
        }
      }
    }

    // `with (expr)` iterates over the object's elements as `item`.
    const Expression *iterExpr = nullptr;
    const IteratorSymbol *iterVar = nullptr;
    if (withClause && object) {
      // The element type is null when the object is not an array; the iterator then gets the error
      // type, so the clause can still be bound.
      const Type *element =
          object->type->getCanonicalType().getArrayElementType();
      // The iterator lives in an unnamed block of its own, so the clause finds it before any outer
      // name, while other names are still looked up through the enclosing scope.
      auto &scope = comp.emplace<StatementBlockSymbol>(
          comp, "", withClause->getFirstToken().location(),
          StatementBlockKind::Sequential);
      // The block is placed one index below the call's lookup location, for example 4 when that is
      // 5, so it sits ahead of that point in the enclosing scope. A location belonging to another
      // scope says nothing about positions in this one, so the largest index is used instead.
      uint32_t index = context.lookupLocation.getScope() == &context.scope
                           ? context.lookupLocation.getIndex()
                           : LookupLocation::max.getIndex();
      scope.setParent(context.scope, SymbolIndex(index - 1));
      auto &iter = comp.emplace<IteratorSymbol>(
          iteratorName, withClause->getFirstToken().location());
      iter.setType(element ? *element : comp.getErrorType());
      // Both this field and the membership below must be set before the clause is bound: lookup
      // finds the iterator through the block, and findBuiltInMethod uses `iteratedType` to
      // recognize it.
      iter.iteratedType = object->type;
      scope.addMember(iter);
      iterVar = &iter;
      iterExpr =
          &Expression::bind(*withClause, ASTContext(scope, LookupLocation::max,
                                                    argContext.flags));
      bad |= iterExpr->bad();
    }

    // The subroutine's own check runs only when every argument and the iterator expression bound
    // without error, so it need not deal with invalid ones.
    if (bad)
      return badExpr(comp);
    std::span<const Expression *const> argSpan = copyArgs(comp, args);
    // The result type comes from the subroutine and may depend on the arguments and the `with`
    // expression. An error type means that the check failed.
    const Type &type =
        subroutine.checkArguments(context, argSpan, range, iterExpr);
    if (type.isError())
      return badExpr(comp);
    if (!checkCallPosition(subroutine.name, subroutine.kind, true, type, range,
                           context))
      return badExpr(comp);

    // The object of a built-in method is already the first entry of `argSpan`, so the separate
    // object operand of the call is null.
    CallExpression::SystemCallInfo info{&subroutine, &context.scope, iterExpr,
                                        iterVar};
    return comp.emplace<CallExpression>(info, type, nullptr, argSpan, range);
  }

private:
  const ASTContext &context;
  Compilation &comp;
};

} // namespace

// The callee is a variant of a system call record and a user subroutine, so whatever is not the
// former must be the latter.
std::string_view CallExpression::getSubroutineName() const {
  if (auto *info = std::get_if<SystemCallInfo>(&subroutine))
    return info->subroutine->name;
  return std::get<const SubroutineSymbol *>(subroutine)->name;
}

// System calls are never virtual. A user method marked virtual is still called directly when
// `namesClassMethod` is set.
bool CallExpression::isVirtualCall() const {
  auto *callee = std::get_if<const SubroutineSymbol *>(&subroutine);
  return callee && (*callee)->isVirtual() && !namesClassMethod;
}

SubroutineKind CallExpression::getSubroutineKind() const {
  if (auto *info = std::get_if<SystemCallInfo>(&subroutine))
    return info->subroutine->kind;
  return std::get<const SubroutineSymbol *>(subroutine)->subroutineKind;
}

// The callee's forms are tried in a fixed order, and the first that recognizes it decides the
// result. A helper returning null means the callee is not of its form and the search goes on; an
// invalid expression means the form was recognized but failed, and ends it. System names come
// first and plain identifiers last.
const Expression &CallExpression::fromSyntax(const ExpressionSyntax &callee,
                                             const ArgumentListSyntax *args,
                                             const ExpressionSyntax *withClause,
                                             SourceRange range,
                                             const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  if (auto *system = callee.as_if<SystemNameSyntax>()) {
    std::string_view name = system->systemIdentifier.valueText();
    const SystemSubroutine *subroutine = SystemSubroutine::find(name);
    // Tested only after the ordinary lookup failed, to give names that are meaningful in assertion
    // defaults a more precise message than an unknown system name.
    if (!subroutine && isInferredDefaultName(name)) {
      context.addDiag(diag::AssertionInferredOutsideDefault,
                      system->sourceRange())
          << name;
      return badExpr(comp);
    }
    if (!subroutine) {
      context.addDiag(diag::UnknownSystemName, system->sourceRange()) << name;
      return badExpr(comp);
    }
    if (withClause) {
      context.addDiag(diag::IteratorNotAllowed, withClause->sourceRange())
          << name;
      return badExpr(comp);
    }
    return SystemCallBinder(context).bind(*subroutine, nullptr, args, nullptr,
                                          range);
  }

  // `cg::get_coverage()`.
  if (parsing::Token staticMethod;
      const Expression *covergroup =
          staticCovergroupObject(callee, context, staticMethod)) {
    // A covergroup named through its type takes the place of the object, so the static call is
    // bound like a method call from here on.
    if (covergroup->bad())
      return *covergroup;
    return SystemCallBinder(context).bind(
        *SystemSubroutine::findMethod(MethodObjectKind::Covergroup,
                                      staticMethod.valueText()),
        covergroup, args, nullptr, range);
  }

  if (const Expression *call =
          bindRandomizeCall(callee, args, nullptr, range, context))
    return *call;

  // `pkg::f(...)`, `C::m(...)`, `super.m(...)` and `super.new(...)`.
  if (const Expression *call = bindClassCall(callee, args, range, context))
    return *call;

  // `object.method(...)`: the parser gives dotted names as scoped names.
  const ExpressionSyntax *objectSyntax = nullptr;
  // `objectSyntax` decides whether this is a method call. While it stays null, the name is unused
  // and control goes on to the plain identifier case.
  parsing::Token methodName;
  if (auto *access = callee.as_if<MemberAccessExpressionSyntax>()) {
    objectSyntax = access->left;
    methodName = access->name;
  } else if (auto *scoped = callee.as_if<ScopedNameSyntax>()) {
    auto *right = scoped->right->as_if<IdentifierNameSyntax>();
    // `a.unique()`, `a.and()`: array methods spelled as keywords.
    auto *keyword = scoped->right->as_if<KeywordNameSyntax>();
    // Other keywords after the separator are no method names, so such a callee leaves
    // `objectSyntax` null and, unless it is a hierarchical subroutine, ends as an unsupported
    // expression.
    if (keyword && !isArrayMethodKeyword(keyword->kind))
      keyword = nullptr;
    // `u.t(...)` calls a subroutine of another instance or scope.
    if (const SubroutineSymbol *hierarchical = nullptr;
        findHierarchicalSubroutine(*scoped, context, hierarchical))
      return hierarchical
                 ? fromArgs(*hierarchical, nullptr, args, range, context)
                 : badExpr(comp);
    // Only a dot separates an object from its method. A name with `::` that no earlier step
    // accepted must not be read as a method call.
    if ((right || keyword) &&
        scoped->separator.kind == parsing::TokenKind::Dot) {
      objectSyntax = scoped->left;
      methodName = right ? right->identifier : keyword->keyword;
    }
  }
  if (objectSyntax) {
    // The object is an operand even when the whole call is a statement, so in `f().m();` a void
    // `f` is rejected.
    const Expression &object =
        Expression::bind(*objectSyntax, argumentContext(context));
    if (object.bad())
      return badExpr(comp, &object);
    // Class handles and virtual interfaces have methods declared by the user, so they are
    // dispatched before the built-in methods are searched.
    if (object.type->isClass())
      return bindClassMethodCall(object, methodName, args, range, context);
    if (object.type->isVirtualInterface())
      return bindVirtualInterfaceCall(object, methodName, args, range, context);
    std::string_view name = methodName.valueText();
    const SystemSubroutine *method = findBuiltInMethod(object, name);
    if (!method) {
      context.addDiag(diag::UnknownMethod, methodName.range())
          << name << object.type->toString();
      return badExpr(comp, &object);
    }
    return SystemCallBinder(context).bind(*method, &object, args, withClause,
                                          range);
  }

  if (auto *id = callee.as_if<IdentifierNameSyntax>()) {
    // A subroutine may be called above its declaration, hence the flag that lets lookup find later
    // names.
    LookupResult result;
    Lookup::unqualified(context.scope, id->identifier.valueText(),
                        context.lookupLocation, id->sourceRange(),
                        LookupFlags::AllowDeclaredAfter, result);
    context.reportLookup(result);
    if (!result.found)
      return badExpr(comp);
    // Sequences and properties are instantiated with call syntax, so they have to be separated
    // from subroutines before the casts below.
    if (isAssertionInstanceKind(result.found->kind))
      return bindAssertionInstance(*result.found, args, range, context);
    // A prototype stands for a body defined elsewhere; the call is bound to that body, and a
    // prototype without one makes the call invalid.
    const Symbol *found = result.found;
    if (auto *prototype = found->as_if<MethodPrototypeSymbol>())
      if (!(found = prototype->getSubroutine()))
        return badExpr(comp);
    if (!checkInstanceMemberUse(*found, id->sourceRange(), context))
      return badExpr(comp);
    // In `fact = n * fact(n - 1)` the lookup of the second `fact` finds a variable, so this cast
    // gives null. The variable's parent scope is the subroutine, and only if the variable is
    // exactly its `returnValVar` is the call taken as recursive; any other local variable is
    // reported as no subroutine.
    auto *subroutine = found->as_if<SubroutineSymbol>();
    // Inside a function its name is the result variable; a call with
    // parentheses still means the function itself.
    if (!subroutine && result.found->kind == SymbolKind::Variable)
      if (const Scope *owner = result.found->getParentScope())
        if (auto *enclosing = owner->asSymbol().as_if<SubroutineSymbol>())
          if (enclosing->returnValVar == result.found)
            subroutine = enclosing;
    if (!subroutine) {
      context.addDiag(diag::NotASubroutine, id->sourceRange())
          << id->identifier.valueText();
      return badExpr(comp);
    }
    if (withClause) {
      context.addDiag(diag::IteratorNotAllowed, withClause->sourceRange())
          << subroutine->name;
      return badExpr(comp);
    }
    return fromArgs(*subroutine, nullptr, args, range, context);
  }

  // Callees of any other form end here, including scoped names that no step above has claimed.
  context.addDiag(diag::UnsupportedExpression, callee.sourceRange());
  return badExpr(comp);
}

// Binds a method with no argument list and no `with` clause. A missing method returns null without
// a diagnostic, which leaves the caller free to try another meaning of the name; a method that
// exists but fails to bind returns an invalid expression.
const Expression *CallExpression::bindBuiltInMethod(const Expression &object,
                                                    parsing::Token name,
                                                    SourceRange range,
                                                    const ASTContext &context) {
  const SystemSubroutine *method = findBuiltInMethod(object, name.valueText());
  if (!method)
    return nullptr;
  return &SystemCallBinder(context).bind(*method, &object, nullptr, nullptr,
                                         range);
}

// Works in two passes. The first matches the written arguments to formals by position or name
// without binding them; the second walks the formals in declaration order, binding each actual as
// its direction demands or taking the default. On success the call has exactly one argument per
// formal.
const Expression &CallExpression::fromArgs(const SubroutineSymbol &subroutine,
                                           const Expression *thisClass,
                                           const ArgumentListSyntax *argList,
                                           SourceRange range,
                                           const ASTContext &context) {
  Compilation &comp = context.getCompilation();
  const Type &returnType = subroutine.getReturnType();
  if (!checkCallPosition(subroutine.name, subroutine.subroutineKind, false,
                         returnType, range, context))
    return badExpr(comp);

  auto formals = subroutine.arguments;
  // `given` records that a formal was addressed, `actuals` what was written for it. They differ
  // for an empty argument: `f(1, , .c(3))` marks all three formals as given but leaves the second
  // actual null, so its default is used.
  llvm::SmallVector<const SyntaxNode *, 8> actuals(formals.size(), nullptr);
  llvm::SmallVector<bool, 8> given(formals.size(), false);
  bool bad = false;
  if (argList) {
    size_t position = 0;
    bool sawNamed = false;
    for (const ArgumentSyntax *arg : argList->parameters) {
      if (auto *named = arg->as_if<NamedArgumentSyntax>()) {
        sawNamed = true;
        std::string_view name = named->name.valueText();
        size_t index = 0;
        while (index < formals.size() && formals[index]->name != name)
          ++index;
        if (index == formals.size()) {
          context.addDiag(diag::NamedArgumentUnknown, named->name.range())
              << subroutine.name << name;
          bad = true;
          continue;
        }
        // Catches a name written twice as well as one already filled by position, such as `f(1,
        // .a(2))` when `a` is the first formal.
        if (given[index]) {
          context.addDiag(diag::NamedArgumentDuplicate, named->name.range())
              << name;
          bad = true;
          continue;
        }
        given[index] = true;
        actuals[index] = named->expr;
        continue;
      }
      // Once a named argument was seen, `position` no longer tells which formal is meant, so every
      // later positional argument is rejected.
      if (sawNamed) {
        context.addDiag(diag::MixedArgumentOrder, arg->sourceRange());
        bad = true;
        continue;
      }
      // With two formals, `f(1, 2, 3)` is reported at the third argument, quoting 2 expected and 3
      // written. Binding stops at once, so further extra arguments are not reported one by one.
      if (position >= formals.size()) {
        context.addDiag(diag::TooManyArguments, arg->sourceRange())
            << subroutine.name << uint64_t(formals.size())
            << uint64_t(argList->parameters.count());
        return badExpr(comp);
      }
      // An empty argument uses up its position too, which is why the increment below does not
      // depend on an expression being present.
      given[position] = true;
      if (auto *ordered = arg->as_if<OrderedArgumentSyntax>())
        actuals[position] = ordered->expr;
      ++position;
    }
  }
  if (bad)
    return badExpr(comp);

  ASTContext argContext = argumentContext(context);
  llvm::SmallVector<const Expression *, 8> bound;
  for (size_t i = 0; i < formals.size(); ++i) {
    const FormalArgumentSymbol &formal = *formals[i];
    const Type &formalType = formal.getType();
    auto *exprSyntax =
        actuals[i] ? actuals[i]->as_if<ExpressionSyntax>() : nullptr;
    if (!exprSyntax) {
      // The default comes from the formal's declaration and is used as it is, without binding
      // anything in the caller's context.
      const Expression *defaultValue = formal.getDefaultValue();
      if (!defaultValue) {
        context.addDiag(diag::ArgumentMissing, range)
            << formal.name << subroutine.name;
        return badExpr(comp);
      }
      bound.push_back(defaultValue);
      continue;
    }
    // Inputs are bound as values assigned to the formal's type, so any conversion is already part
    // of the argument.
    if (formal.direction == ArgumentDirection::In) {
      const Expression &value =
          Expression::bindRValue(formalType, *exprSyntax, argContext);
      bad |= value.bad();
      bound.push_back(&value);
      continue;
    }
    // Only a pure output is bound as an assignment target; the other directions are bound without
    // that flag, since their current value is visible to the callee.
    ASTContext actualContext(argContext.scope, argContext.lookupLocation,
                             formal.direction == ArgumentDirection::Out
                                 ? argContext.flags | ASTFlags::LValue
                                 : argContext.flags);
    const Expression &actual = Expression::bind(*exprSyntax, actualContext);
    if (actual.bad()) {
      bad = true;
      continue;
    }
    // A plain name must refer to a variable, which rules out nets and parameters. For other
    // expressions the listed kinds yield computed values with no storage to write; kinds not
    // listed, such as selects, pass.
    bool assignable = actual.kind == ExpressionKind::NamedValue
                          ? VariableSymbol::isKind(
                                actual.as<NamedValueExpression>().symbol.kind)
                          : actual.kind != ExpressionKind::IntegerLiteral &&
                                actual.kind != ExpressionKind::RealLiteral &&
                                actual.kind != ExpressionKind::StringLiteral &&
                                actual.kind != ExpressionKind::UnaryOp &&
                                actual.kind != ExpressionKind::BinaryOp &&
                                actual.kind != ExpressionKind::ConditionalOp &&
                                actual.kind != ExpressionKind::Call &&
                                actual.kind != ExpressionKind::Conversion;
    // The message counts arguments from one, so the formal at index 0 is reported as argument 1.
    if (!assignable) {
      context.addDiag(diag::ArgumentNotLValue, actual.sourceRange)
          << uint64_t(i + 1) << subroutine.name;
      bad = true;
      continue;
    }
    if (formal.direction == ArgumentDirection::Ref) {
      // A reference aliases the actual, so the types must agree exactly;
      // the simulator's own methods (a mailbox's `get`) take any message.
      if (!subroutine.isBuiltIn() && !formalType.isEquivalent(*actual.type) &&
          !formalType.isError()) {
        context.addDiag(diag::RefArgTypeMismatch, actual.sourceRange)
            << actual.type->toString() << formal.name << formalType.toString();
        bad = true;
        continue;
      }
      // The actual goes in unconverted, because a converted copy could not alias the caller's
      // variable.
      bound.push_back(&actual);
      continue;
    }
    // The formal's final value is assigned to the actual on return.
    const Expression &result =
        comp.emplace<EmptyArgumentExpression>(formalType, actual.sourceRange);
    // The empty expression stands for the formal's value and has its type. For an `int` output
    // passed to a `byte` variable, that `int` is converted to `byte` and then assigned to the
    // variable, so the call carries the complete copy-out as its argument.
    bound.push_back(&comp.emplace<AssignmentExpression>(
        *actual.type, actual,
        ConversionExpression::convertAssignment(comp, *actual.type, result),
        false, actual.sourceRange));
  }
  if (bad)
    return badExpr(comp);
  return comp.emplace<CallExpression>(&subroutine, returnType, thisClass,
                                      copyArgs(comp, bound), range);
}

} // namespace slang::ast
