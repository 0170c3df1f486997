//===- RandomizeModes.cpp - rand_mode and constraint_mode -----------------===//
//
// `obj.x.rand_mode(0)` switches a random property off and `obj.c.
// constraint_mode(0)` a constraint block (IEEE 1800-2017 18.8, 18.9); both
// also apply to a whole object, and read the mode when called without a
// value. They are built-in methods whose argument 0 is the object.
//
//===----------------------------------------------------------------------===//

#include "ClassElaboration.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/SystemSubroutine.h"

namespace slang::ast {

using namespace syntax;
using parsing::Token;
using parsing::TokenKind;

namespace {

// Shared by both mode methods, since their argument rules are the same. Argument 0 is the object
// or variable, and argument 1, when present, is the new mode.
class ModeMethod : public SystemSubroutine {
public:
  ModeMethod(std::string_view name, KnownSystemName id)
      : SystemSubroutine(name, id, SubroutineKind::Function) {
    isMethod = true;
  }

  /// With a value the call sets the mode and returns nothing; without one
  /// it reads the mode.
  const Type &checkArguments(const ASTContext &context, Args args,
                             SourceRange range,
                             const Expression *) const override {
    Compilation &comp = context.getCompilation();
    // The limits count the values after the object: none to read the mode, one to set it.
    if (!checkArgCount(context, args, range, 0, 1))
      return comp.getErrorType();
    // Size 1 is the object alone, so this is a read and yields the mode as an int.
    if (args.size() == 1)
      return comp.getIntType();
    if (!args[1]->type->isIntegral()) {
      context.addDiag(diag::BadSystemArgument, args[1]->sourceRange)
          << args[1]->type->toString() << name;
      return comp.getErrorType();
    }
    return comp.getVoidType();
  }
};

// The call expression stores the address of the method object, so it must outlive every call that
// uses it.
const SystemSubroutine &randModeMethod() {
  static const ModeMethod method("rand_mode", KnownSystemName::RandMode);
  return method;
}

const SystemSubroutine &constraintModeMethod() {
  static const ModeMethod method("constraint_mode",
                                 KnownSystemName::ConstraintMode);
  return method;
}

const Expression &badExpr(Compilation &comp) {
  return comp.emplace<InvalidExpression>(nullptr, comp.getErrorType());
}

/// The object a constraint block `c` or `obj.c` is switched on, or null
/// when the name is no constraint block.
const Expression *constraintObject(const NameSyntax &target,
                                   const ASTContext &context) {
  // Null lets the caller try the target as an ordinary expression, a bad expression ends the call
  // with the error already reported, and a good one is the object that owns the block.
  Compilation &comp = context.getCompilation();
  if (auto *id = target.as_if<IdentifierNameSyntax>()) {
    const Symbol *found = Lookup::unqualified(
        context.scope, id->identifier.valueText(), context.lookupLocation);
    if (!found || found->kind != SymbolKind::ConstraintBlock)
      return nullptr;
    // A bare block name belongs to the current object, so it needs a `this` in scope.
    const Symbol *self = Lookup::unqualified(context.scope, "this");
    auto *var = self ? self->as_if<VariableSymbol>() : nullptr;
    if (!var) {
      context.addDiag(diag::ClassThisOutsideMethod, target.sourceRange());
      return &badExpr(comp);
    }
    return &comp.emplace<NamedValueExpression>(*var, target.sourceRange());
  }
  auto *scoped = target.as_if<ScopedNameSyntax>();
  if (!scoped || scoped->separator.kind != TokenKind::Dot)
    return nullptr;
  const Expression &object = Expression::bind(*scoped->left, context);
  auto *classType = object.bad()
                        ? nullptr
                        : object.type->getCanonicalType().as_if<ClassType>();
  // A failed object is passed on, so the caller does not bind the target a second time. An object
  // that is no class cannot own a constraint block, and null is returned for it.
  if (!classType)
    return object.bad() ? &object : nullptr;
  const Symbol *member =
      classType->findMember(scoped->right->getFirstToken().valueText());
  if (!member || member->kind != SymbolKind::ConstraintBlock)
    return nullptr;
  return &object;
}

} // namespace

// Null means that the callee is not one of the two mode methods. Once the name matches, an error
// gives an invalid expression.
const Expression *bindRandomizeModeCall(const ScopedNameSyntax &callee,
                                        const ArgumentListSyntax *args,
                                        SourceRange range,
                                        const ASTContext &context) {
  std::string_view method = callee.right->getFirstToken().valueText();
  bool isConstraint = method == "constraint_mode";
  if (callee.separator.kind != TokenKind::Dot ||
      (!isConstraint && method != "rand_mode"))
    return nullptr;
  Compilation &comp = context.getCompilation();
  // The target and the value are operands and lose the statement flag. The original context keeps
  // it for the test on void calls further down.
  ASTContext operands(context.scope, context.lookupLocation,
                      context.flags & ~ASTFlags::TopLevelStatement);

  const Expression *object = nullptr;
  bool wholeObject = false;
  // Constraint blocks are tried first because they are found as symbols and not bound as values.
  // Only when that finds none is the target bound as an expression.
  if (isConstraint)
    object = constraintObject(*callee.left, operands);
  if (!object) {
    object = &Expression::bind(*callee.left, operands);
    if (object->bad())
      return object;
    bool isObject = object->type->getCanonicalType().isClass();
    // For constraint_mode this is always false, so the target then has to be a class object.
    bool isRandom = !isConstraint && randModeOf(*object) != RandMode::None;
    if (!isObject && !isRandom) {
      context.addDiag(diag::UnknownMethod, callee.right->sourceRange())
          << method << object->type->toString();
      return &badExpr(comp);
    }
    // A random property that is itself a class handle counts as a variable here, so its rand_mode
    // can be read. A handle that is not random stands for the whole object.
    wholeObject = !isRandom;
  }
  // Catches the bad expression that constraintObject can return.
  if (object->bad())
    return object;

  const SystemSubroutine &subroutine =
      isConstraint ? constraintModeMethod() : randModeMethod();
  // The object goes first because checkArguments takes the value from position 1.
  llvm::SmallVector<const Expression *, 2> bound{object};
  if (args) {
    for (const ArgumentSyntax *arg : args->parameters) {
      auto *ordered = arg->as_if<OrderedArgumentSyntax>();
      auto *expr = ordered ? ordered->expr->as_if<ExpressionSyntax>() : nullptr;
      if (!expr) {
        context.addDiag(diag::BadSystemArgument, arg->sourceRange())
            << "argument" << method;
        return &badExpr(comp);
      }
      const Expression &value = Expression::bind(*expr, operands);
      if (value.bad())
        return &value;
      bound.push_back(&value);
    }
  }
  // Only a single variable or block has a mode to read.
  if (wholeObject && bound.size() == 1) {
    context.addDiag(diag::RandomizeModeOfObject, range) << method;
    return &badExpr(comp);
  }
  // The list is copied into the compilation's allocator because the call expression keeps only a
  // span of it.
  auto *memory = comp.getAllocator().Allocate<const Expression *>(bound.size());
  std::copy(bound.begin(), bound.end(), memory);
  std::span<const Expression *const> argSpan(memory, bound.size());
  // Surplus values are found here: `rand_mode(1, 0)` has passed the loop with three entries.
  const Type &type =
      subroutine.checkArguments(context, argSpan, range, nullptr);
  if (type.isError())
    return &badExpr(comp);
  // Setting a mode yields nothing, so it may stand only as a statement. The test has to use
  // context, since operands never has the flag.
  if (type.isVoid() && !hasFlag(context.flags, ASTFlags::TopLevelStatement)) {
    context.addDiag(diag::VoidInExpression, range) << method;
    return &badExpr(comp);
  }
  CallExpression::SystemCallInfo info{&subroutine, &context.scope};
  return &comp.emplace<CallExpression>(info, type, nullptr, argSpan, range);
}

} // namespace slang::ast
