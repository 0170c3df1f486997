//===- AssertionBinding.h - Shared helpers of assertion binding -*- C++ -*-===//

#ifndef SLANG_LIB_AST_ASSERTIONS_ASSERTIONBINDING_H
#define SLANG_LIB_AST_ASSERTIONS_ASSERTIONBINDING_H

#include "slang/ast/ASTContext.h"
#include "slang/ast/AssertionExpr.h"
#include "slang/ast/Statement.h"
#include "slang/ast/SymbolKind.h"
#include "slang/ast/SystemSubroutine.h"
#include "slang/syntax/AllSyntax.h"

#include "llvm/ADT/SmallVector.h"

namespace slang::ast {

class AssertionPortSymbol;
class Expression;
class TimingControl;

/// Named sequences, properties and `let`s nested deeper than this inside
/// each other are reported instead of expanded, so that binding never
/// exhausts the stack.
constexpr uint32_t maxAssertionInstanceDepth = 64;

/// What stands for one formal argument in one expansion: a bound
/// expression, a sequence or property, or an event.
struct AssertionActualArgument {
  const Expression *expr = nullptr;
  const AssertionExpr *assertion = nullptr;
  const TimingControl *event = nullptr;
  /// The default `$inferred_clock` or `$inferred_disable`: the clock or
  /// the disable condition of the place of use. An inferred clock leaves
  /// the expression it clocks unclocked, to take the clock of its context;
  /// an inferred disable with no `default disable iff` there has no `expr`
  /// and disables nothing.
  bool inferred = false;
};

/// One named sequence, property or `let` whose body is being bound for one
/// of its uses. The expansions form a chain from the innermost one
/// outwards, kept by the compilation while the body is bound.
struct AssertionExpansion {
  const Symbol &symbol;
  llvm::SmallVector<
      std::pair<const AssertionPortSymbol *, AssertionActualArgument>, 4>
      actuals;
  const AssertionExpansion *outer;
  uint32_t depth;

  const AssertionActualArgument *find(const AssertionPortSymbol &port) const {
    for (auto &[formal, actual] : actuals)
      if (formal == &port)
        return &actual;
    return nullptr;
  }
};

/// Named sequences, properties and `let`s are used like calls.
inline bool isAssertionInstanceKind(SymbolKind kind) {
  return kind == SymbolKind::Sequence || kind == SymbolKind::Property ||
         kind == SymbolKind::LetDecl;
}

/// The context for the operands of sequence and property operators, where
/// named sequences and properties may be used.
ASTContext assertionContext(const ASTContext &context);

/// A use of a named sequence, property or `let` with its arguments
/// (`args` is null for a bare name).
const Expression &bindAssertionInstance(const Symbol &symbol,
                                        const syntax::ArgumentListSyntax *args,
                                        SourceRange range,
                                        const ASTContext &context);

/// A use of a formal argument inside the body being expanded.
const Expression &bindAssertionPortReference(const AssertionPortSymbol &port,
                                             SourceRange range,
                                             const ASTContext &context);

/// The actual standing for `port` in the innermost expansion of its
/// declaration, if one is being bound.
const AssertionActualArgument *
findAssertionActual(const AssertionPortSymbol &port, const Compilation &comp);

/// `assert property (...)` and the other concurrent directives.
const Statement &bindConcurrentAssertion(
    const syntax::ConcurrentAssertionStatementSyntax &syntax,
    const ASTContext &context, StatementContext &stmtContext);

/// Adds the symbols of an assertion-related member (sequence, property,
/// `let`, clocking block, `default clocking`, `default disable iff`, or an
/// assertion written as a module item); false for any other member.
bool addAssertionMember(Scope &scope, const syntax::MemberSyntax &member);

/// The event of the clocking block that `name` denotes, as in `@(cb)`;
/// null when it names something else.
const TimingControl *
findClockingBlockEvent(const syntax::ExpressionSyntax &name,
                       const ASTContext &context);

/// `s.triggered`, `s(a).matched` and `p::s.triggered`: a built-in method
/// of a named sequence; null, reporting nothing, when `left` names no
/// sequence or property.
const Expression *bindSequenceMethod(const syntax::ExpressionSyntax &left,
                                     parsing::Token name, SourceRange range,
                                     const ASTContext &context);

/// `@(s)`: a named sequence as an event, which fires at each of its
/// matches; null, reporting nothing, when `syntax` names no sequence or
/// property.
const TimingControl *bindSequenceEvent(const syntax::ExpressionSyntax &syntax,
                                       SourceRange range,
                                       const ASTContext &context);

/// True for `$inferred_clock` and `$inferred_disable`, which may only be
/// the default of a formal argument.
bool isInferredDefaultName(std::string_view name);

/// The actual standing for `$inferred_clock` or `$inferred_disable` when
/// `syntax` is one of them, at the use bound in `useContext`; nothing when
/// it is neither.
std::optional<AssertionActualArgument>
bindInferredDefault(const syntax::SyntaxNode &syntax,
                    const ASTContext &useContext);

/// True when the sequence `expr` can match without consuming a clock tick.
bool admitsEmptyMatch(const AssertionExpr &expr);

/// Checks the rules that depend on where the parts of the property of an
/// assertion stand in it: empty matches, nested `disable iff`, and the
/// recursion of named properties.
void checkAssertedProperty(const AssertionExpr &property,
                           const ASTContext &context);

/// A deferred assertion reports after its inputs settle, so each of its
/// actions must be a single subroutine call (or nothing).
void checkDeferredActions(const Statement *ifTrue, const Statement *ifFalse,
                          const ASTContext &context);

/// True for the expressions that only a property may be: their value is
/// not a match of a sequence.
bool isPropertyOnly(const AssertionExpr &expr);

/// The sampled-value functions, which may name the clock they sample on
/// as their last argument.
inline bool takesClockingEvent(KnownSystemName name) {
  switch (name) {
  case KnownSystemName::Rose:
  case KnownSystemName::Fell:
  case KnownSystemName::Stable:
  case KnownSystemName::Changed:
  case KnownSystemName::Past:
    return true;
  default:
    return false;
  }
}

/// A clocking event given as an argument of a system function.
const Expression &
bindClockingEventArgument(const syntax::TimingControlSyntax &syntax,
                          const ASTContext &context);

/// A boolean operand of a sequence or property: integral, or an event,
/// checked and reported here.
const Expression &bindAssertionCondition(const syntax::ExpressionSyntax &syntax,
                                         const ASTContext &context);

} // namespace slang::ast

#endif // SLANG_LIB_AST_ASSERTIONS_ASSERTIONBINDING_H
