//===- SequenceMethods.cpp - Sequences as events and their methods --------===//
//
// A named sequence may be used outside any assertion in two ways: as the
// event of an event control, `@(s)`, which fires when the sequence matches,
// and through its methods, `s.triggered` (true in the time step in which
// the sequence reached its end point) and `s.matched` (the same, seen from
// a sequence on another clock). Both bind the instance as it is bound in an
// assertion, then wrap it.
//
//===----------------------------------------------------------------------===//

#include "AssertionBinding.h"

#include "../binding/HierarchicalNames.h"
#include "../elaboration/Elaboration.h"

#include "slang/ast/AllExpressions.h"
#include "slang/ast/AllSymbols.h"
#include "slang/ast/Compilation.h"
#include "slang/ast/TimingControl.h"

namespace slang::ast {

using namespace syntax;
using parsing::Token;
using parsing::TokenKind;

namespace {

/// The symbol a plain dotted path `a.b.c` names through instances,
/// interface ports and scopes; null when it names none.
const Symbol *findPathTarget(const ExpressionSyntax &syntax,
                             const ASTContext &context) {
  if (auto *id = syntax.as_if<IdentifierNameSyntax>()) {
    std::string_view name = id->identifier.valueText();
    const Symbol *found =
        Lookup::unqualified(context.scope, name, context.lookupLocation);
    if (!found || found->isValue())
      found = findUpwardInstance(context.scope, name);
    return found;
  }
  auto *scoped = syntax.as_if<ScopedNameSyntax>();
  auto *right = scoped ? scoped->right->as_if<IdentifierNameSyntax>() : nullptr;
  if (!right || scoped->separator.kind != TokenKind::Dot)
    return nullptr;
  const Symbol *left = findPathTarget(*scoped->left, context);
  if (auto *port = left ? left->as_if<InterfacePortSymbol>() : nullptr)
    left = resolveInterfacePort(*port);
  const Scope *scope = nullptr;
  if (auto *instance = left ? left->as_if<InstanceSymbol>() : nullptr)
    scope = &instance->body;
  else if (left && !left->isValue())
    scope = left->scopeOrNull();
  return scope ? scope->find(right->identifier.valueText()) : nullptr;
}

/// The named sequence or property a use `s`, `p::s`, `s(...)` or
/// `p::s(...)` refers to, with its argument list; null, reporting nothing,
/// for anything else.
const Symbol *findInstanceTarget(const ExpressionSyntax &syntax,
                                 const ASTContext &context,
                                 const ArgumentListSyntax *&args) {
  const ExpressionSyntax *callee = &syntax;
  args = nullptr;
  if (auto *call = syntax.as_if<InvocationExpressionSyntax>()) {
    callee = call->left;
    args = call->arguments;
  }
  const Symbol *found = nullptr;
  if (auto *id = callee->as_if<IdentifierNameSyntax>()) {
    found = Lookup::unqualified(context.scope, id->identifier.valueText(),
                                context.lookupLocation);
  } else if (auto *scoped = callee->as_if<ScopedNameSyntax>();
             scoped && scoped->separator.kind == TokenKind::Dot) {
    // `u.s` and `bus.s`: a sequence declared in an instance or interface.
    found = findPathTarget(*scoped, context);
  } else if (scoped) {
    auto *package = scoped->left->as_if<IdentifierNameSyntax>();
    auto *member = scoped->right->as_if<IdentifierNameSyntax>();
    if (!package || !member)
      return nullptr;
    LookupResult result;
    Lookup::packageMember(context.scope, package->identifier.valueText(),
                          member->identifier.valueText(), scoped->sourceRange(),
                          result);
    found = result.found;
  }
  if (!found)
    return nullptr;
  if (found->kind == SymbolKind::Sequence ||
      found->kind == SymbolKind::Property)
    return found;
  return nullptr;
}

/// Binds the sequence a use refers to: an instance of a named sequence,
/// or a formal argument whose actual is one. Null when `syntax` refers to
/// neither; an invalid expression when it is a property.
const Expression *bindSequenceOperand(const ExpressionSyntax &syntax,
                                      const ASTContext &context,
                                      DiagCode propertyDiag) {
  Compilation &comp = context.getCompilation();
  const ArgumentListSyntax *args = nullptr;
  const Symbol *target = findInstanceTarget(syntax, context, args);
  if (!target) {
    // `q.triggered` on a formal of the sequence being expanded.
    auto *id = syntax.as_if<IdentifierNameSyntax>();
    const Symbol *found =
        id ? Lookup::unqualified(context.scope, id->identifier.valueText(),
                                 context.lookupLocation)
           : nullptr;
    auto *port = found ? found->as_if<AssertionPortSymbol>() : nullptr;
    const AssertionActualArgument *actual =
        port ? findAssertionActual(*port, comp) : nullptr;
    if (!actual || !actual->expr || !actual->expr->type->isSequenceType())
      return nullptr;
    return actual->expr;
  }
  if (target->kind == SymbolKind::Property) {
    context.addDiag(propertyDiag, syntax.sourceRange()) << target->name;
    return &comp.emplace<InvalidExpression>(nullptr, comp.getErrorType());
  }
  return &bindAssertionInstance(*target, args, syntax.sourceRange(),
                                assertionContext(context));
}

/// A sequence used outside an assertion has no clock from its context but
/// the default clocking.
bool checkSequenceClock(const Expression &sequence, const ASTContext &context) {
  auto *instance = sequence.as_if<AssertionInstanceExpression>();
  if (!instance || hasLeadingClock(instance->body) ||
      context.getCompilation().getDefaultClocking(context.scope))
    return true;
  context.addDiag(diag::AssertionNoClock, sequence.sourceRange) << "sequence";
  return false;
}

} // namespace

const Expression *bindSequenceMethod(const ExpressionSyntax &left, Token name,
                                     SourceRange range,
                                     const ASTContext &context) {
  const Expression *object =
      bindSequenceOperand(left, context, diag::AssertionPropertyMethod);
  if (!object)
    return nullptr;
  Compilation &comp = context.getCompilation();
  if (object->bad())
    return object;
  // `matched` samples a sequence of another clock from within a sequence;
  // procedural code reads `triggered`.
  if (name.valueText() == "matched" &&
      !hasFlag(context.flags, ASTFlags::AssertionExpr)) {
    context.addDiag(diag::AssertionMatchedOutsideSequence, name.range());
    return &comp.emplace<InvalidExpression>(object, comp.getErrorType());
  }
  if (!hasFlag(context.flags, ASTFlags::AssertionExpr) &&
      !checkSequenceClock(*object, context))
    return &comp.emplace<InvalidExpression>(object, comp.getErrorType());
  if (const Expression *call =
          CallExpression::bindBuiltInMethod(*object, name, range, context))
    return call;
  context.addDiag(diag::UnknownMember, name.range())
      << name.valueText() << object->type->toString();
  return &comp.emplace<InvalidExpression>(object, comp.getErrorType());
}

const TimingControl *bindSequenceEvent(const ExpressionSyntax &syntax,
                                       SourceRange range,
                                       const ASTContext &context) {
  const Expression *sequence =
      bindSequenceOperand(syntax, context, diag::AssertionPropertyAsEvent);
  if (!sequence)
    return nullptr;
  Compilation &comp = context.getCompilation();
  if (sequence->bad() || !checkSequenceClock(*sequence, context))
    return &comp.emplace<InvalidTimingControl>(range);
  return &comp.emplace<SignalEventControl>(*sequence, EdgeKind::None, nullptr,
                                           range);
}

} // namespace slang::ast
