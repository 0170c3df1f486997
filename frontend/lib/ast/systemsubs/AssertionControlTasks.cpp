//===- AssertionControlTasks.cpp - $asserton, $assertcontrol and kin ------===//
//
// The assertion control tasks take a control value (and for
// `$assertcontrol` the kinds of assertions and directives it applies to and
// the levels), followed by the modules, instances, scopes and assertions
// they act on. Those are names, not values: a module's own name, an
// instance path, or the label of an assertion.
//
//===----------------------------------------------------------------------===//

#include "SystemSubroutineSupport.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/syntax/AllSyntax.h"

namespace slang::ast {

using namespace syntax;

namespace {

using K = KnownSystemName;
using R = ArgRule;

SubroutineSpec control(std::string_view name, K id, uint8_t targetsFrom) {
  SubroutineSpec spec{name,
                      id,
                      SubroutineKind::Task,
                      0,
                      unboundedArgs,
                      {R::Integral, R::Integral, R::Integral},
                      R::AssertionTarget,
                      ResultRule::Void};
  for (uint8_t i = targetsFrom; i < 3; ++i)
    spec.rules[i] = R::AssertionTarget;
  return spec;
}

/// The label of an assertion written as a module item.
std::string_view assertionLabel(const Symbol &member) {
  const SyntaxNode *syntax = member.getSyntax();
  const StatementSyntax *statement = nullptr;
  if (auto *concurrent =
          syntax ? syntax->as_if<ConcurrentAssertionMemberSyntax>() : nullptr)
    statement = concurrent->statement;
  else if (auto *immediate =
               syntax ? syntax->as_if<ImmediateAssertionMemberSyntax>()
                      : nullptr)
    statement = immediate->statement;
  return statement && statement->label ? statement->label->name.valueText()
                                       : std::string_view();
}

/// The member `name` of `scope`, or the assertion labelled `name` there.
const Symbol *findIn(const Scope &scope, std::string_view name) {
  if (const Symbol *found = scope.find(name))
    return found;
  for (const Symbol &member : scope.members())
    if (assertionLabel(member) == name)
      return &member;
  return nullptr;
}

const Scope *scopeOf(const Symbol &symbol) {
  if (auto *instance = symbol.as_if<InstanceSymbol>())
    return &instance->body;
  return symbol.scopeOrNull();
}

const Symbol *resolve(const ExpressionSyntax &syntax,
                      const ASTContext &context) {
  if (auto *id = syntax.as_if<IdentifierNameSyntax>()) {
    std::string_view name = id->identifier.valueText();
    if (const Symbol *found =
            Lookup::unqualified(context.scope, name, context.lookupLocation))
      return found;
    for (const Scope *scope = &context.scope; scope;
         scope = scope->getParent()) {
      for (const Symbol &member : scope->members())
        if (assertionLabel(member) == name)
          return &member;
      // A module names itself, and the root names the top instances.
      const Symbol &owner = scope->asSymbol();
      if (auto *body = owner.as_if<InstanceBodySymbol>();
          body && body->getDefinition().name == name)
        return &owner;
    }
    Compilation &comp = context.getCompilation();
    for (const InstanceSymbol *top : comp.getRoot().topInstances)
      if (top->name == name)
        return top;
    return comp.getDefinition(name);
  }
  auto *scoped = syntax.as_if<ScopedNameSyntax>();
  if (!scoped || scoped->separator.kind != parsing::TokenKind::Dot)
    return nullptr;
  auto *right = scoped->right->as_if<IdentifierNameSyntax>();
  const Symbol *left = resolve(*scoped->left, context);
  const Scope *scope = left ? scopeOf(*left) : nullptr;
  if (!right || !scope)
    return nullptr;
  return findIn(*scope, right->identifier.valueText());
}

} // namespace

const Expression &bindAssertionTarget(const ExpressionSyntax &syntax,
                                      const ASTContext &context) {
  // Anything but a name, or a name of a value, is the levels argument or
  // a control value.
  auto *id = syntax.as_if<IdentifierNameSyntax>();
  auto *scoped = syntax.as_if<ScopedNameSyntax>();
  if (!id && !(scoped && scoped->separator.kind == parsing::TokenKind::Dot))
    return Expression::bind(syntax, context);
  if (id) {
    const Symbol *found = Lookup::unqualified(
        context.scope, id->identifier.valueText(), context.lookupLocation);
    if (found && found->isValue())
      return Expression::bind(syntax, context);
  }
  Compilation &comp = context.getCompilation();
  if (const Symbol *target = resolve(syntax, context))
    return comp.emplace<ArbitrarySymbolExpression>(comp.getVoidType(), *target,
                                                   syntax.sourceRange());
  context.addDiag(diag::AssertionControlUnknownTarget, syntax.sourceRange())
      << (id ? id->identifier.valueText()
             : scoped->right->getFirstToken().valueText());
  return comp.emplace<InvalidExpression>(nullptr, comp.getErrorType());
}

void addAssertionControlTasks(std::vector<SubroutineSpec> &out) {
  // `$assertcontrol(control, assertion kinds, directive kinds, levels,
  // targets...)`; the others take `(levels, targets...)`.
  // The levels argument, the fourth, is bound as the value it is.
  SubroutineSpec assertControl = control("$assertcontrol", K::AssertControl, 3);
  assertControl.minArgs = 1;
  out.push_back(assertControl);
  for (auto [name, id] :
       {std::pair{"$asserton", K::AssertOn},
        std::pair{"$assertoff", K::AssertOff},
        std::pair{"$assertkill", K::AssertKill},
        std::pair{"$assertpasson", K::AssertPassOn},
        std::pair{"$assertpassoff", K::AssertPassOff},
        std::pair{"$assertfailon", K::AssertFailOn},
        std::pair{"$assertfailoff", K::AssertFailOff},
        std::pair{"$assertnonvacuouson", K::AssertNonvacuousOn},
        std::pair{"$assertvacuousoff", K::AssertVacuousOff}})
    out.push_back(control(name, id, 1));
}

} // namespace slang::ast
