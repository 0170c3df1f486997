//===- AssertionExpr.h - Bound sequence and property expressions -*- C++
//-*-===//
//
// The operand of a concurrent assertion and the body of a named sequence or
// property. Boolean leaves are ordinary expressions inside `Simple` nodes;
// every sequence and property operator is a node of its own with its delay,
// repetition and range bounds already folded to numbers.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_AST_ASSERTIONEXPR_H
#define SLANG_AST_ASSERTIONEXPR_H

#include "slang/ast/AssertionKind.h"
#include "slang/text/SourceLocation.h"

#include <cassert>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

namespace slang::syntax {
class SyntaxNode;
struct PropertyExprSyntax;
struct PropertySpecSyntax;
} // namespace slang::syntax

namespace slang::ast {

class ASTContext;
class Expression;
class TimingControl;

/// A delay or repetition range `[min:max]`; a missing `max` is `$`, no
/// upper bound.
struct SequenceRange {
  uint32_t min = 0;
  std::optional<uint32_t> max;
};

/// `[*n]`, `[=m:n]`, `[->n]`; `[*]` is `[*0:$]` and `[+]` is `[*1:$]`.
struct SequenceRepetition {
  SequenceRepetitionKind kind = SequenceRepetitionKind::Consecutive;
  SequenceRange range;
};

class AssertionExpr {
public:
  AssertionExprKind kind;
  SourceRange sourceRange;
  const syntax::SyntaxNode *syntax = nullptr;

  AssertionExpr(const AssertionExpr &) = delete;
  AssertionExpr &operator=(const AssertionExpr &) = delete;

  /// Set for expressions that failed to bind; errors have been reported.
  bool bad() const { return kind == AssertionExprKind::Invalid; }

  /// Binds a sequence or property expression.
  static const AssertionExpr &bind(const syntax::PropertyExprSyntax &syntax,
                                   const ASTContext &context);
  /// Binds the operand of an assertion or the body of a declaration: the
  /// leading clocking event and `disable iff` become nodes of their own,
  /// the clocking outermost.
  static const AssertionExpr &bind(const syntax::PropertySpecSyntax &syntax,
                                   const ASTContext &context);

  template <typename T> const T &as() const {
    assert(T::isKind(kind));
    return *static_cast<const T *>(this);
  }
  template <typename T> const T *as_if() const {
    return T::isKind(kind) ? static_cast<const T *>(this) : nullptr;
  }

  /// Calls `visitor.visit(const T &, args...)` for the concrete class.
  template <typename TVisitor, typename... Args>
  decltype(auto) visit(TVisitor &&visitor, Args &&...args) const;

protected:
  AssertionExpr(AssertionExprKind kind, SourceRange sourceRange)
      : kind(kind), sourceRange(sourceRange) {}
};

/// True when `expr` gives itself the clock that governs its start (through
/// the named sequences and properties it uses), so that it needs none from
/// its context.
bool hasLeadingClock(const AssertionExpr &expr);

/// An assertion expression that failed to bind.
class InvalidAssertionExpr : public AssertionExpr {
public:
  const AssertionExpr *child;

  InvalidAssertionExpr(const AssertionExpr *child, SourceRange sourceRange)
      : AssertionExpr(AssertionExprKind::Invalid, sourceRange), child(child) {}

  static bool isKind(AssertionExprKind kind) {
    return kind == AssertionExprKind::Invalid;
  }
};

/// A boolean expression, an instance of a named sequence or property, or a
/// formal argument standing for one, with an optional repetition.
class SimpleAssertionExpr : public AssertionExpr {
public:
  const Expression &expr;
  std::optional<SequenceRepetition> repetition;

  SimpleAssertionExpr(const Expression &expr,
                      std::optional<SequenceRepetition> repetition,
                      SourceRange sourceRange)
      : AssertionExpr(AssertionExprKind::Simple, sourceRange), expr(expr),
        repetition(repetition) {}

  static bool isKind(AssertionExprKind kind) {
    return kind == AssertionExprKind::Simple;
  }
};

/// `a ##1 b ##[2:4] c`: each element waits its delay after the end of the
/// one before; a leading `##n` delays the first element.
class SequenceConcatExpr : public AssertionExpr {
public:
  struct Element {
    const AssertionExpr *sequence;
    SequenceRange delay;
  };

  std::span<const Element> elements;

  SequenceConcatExpr(std::span<const Element> elements, SourceRange sourceRange)
      : AssertionExpr(AssertionExprKind::SequenceConcat, sourceRange),
        elements(elements) {}

  static bool isKind(AssertionExprKind kind) {
    return kind == AssertionExprKind::SequenceConcat;
  }
};

/// `(seq, x = y, f(x))[*2]`: a parenthesized sequence with match items or a
/// repetition.
class SequenceWithMatchExpr : public AssertionExpr {
public:
  const AssertionExpr &expr;
  std::optional<SequenceRepetition> repetition;
  std::span<const Expression *const> matchItems;

  SequenceWithMatchExpr(const AssertionExpr &expr,
                        std::optional<SequenceRepetition> repetition,
                        std::span<const Expression *const> matchItems,
                        SourceRange sourceRange)
      : AssertionExpr(AssertionExprKind::SequenceWithMatch, sourceRange),
        expr(expr), repetition(repetition), matchItems(matchItems) {}

  static bool isKind(AssertionExprKind kind) {
    return kind == AssertionExprKind::SequenceWithMatch;
  }
};

/// `not p`, `nexttime [n] p`, `always [m:n] p`, `s_eventually p` ...
class UnaryAssertionExpr : public AssertionExpr {
public:
  UnaryAssertionOperator op;
  const AssertionExpr &expr;
  std::optional<SequenceRange> range;

  UnaryAssertionExpr(UnaryAssertionOperator op, const AssertionExpr &expr,
                     std::optional<SequenceRange> range,
                     SourceRange sourceRange)
      : AssertionExpr(AssertionExprKind::Unary, sourceRange), op(op),
        expr(expr), range(range) {}

  static bool isKind(AssertionExprKind kind) {
    return kind == AssertionExprKind::Unary;
  }
};

/// Sequence and property operators with two operands: `and`, `|->`,
/// `throughout`, `until`, `#-#` ...
class BinaryAssertionExpr : public AssertionExpr {
public:
  BinaryAssertionOperator op;
  const AssertionExpr &left;
  const AssertionExpr &right;

  BinaryAssertionExpr(BinaryAssertionOperator op, const AssertionExpr &left,
                      const AssertionExpr &right, SourceRange sourceRange)
      : AssertionExpr(AssertionExprKind::Binary, sourceRange), op(op),
        left(left), right(right) {}

  static bool isKind(AssertionExprKind kind) {
    return kind == AssertionExprKind::Binary;
  }
};

/// `first_match(seq, items...)`.
class FirstMatchAssertionExpr : public AssertionExpr {
public:
  const AssertionExpr &seq;
  std::span<const Expression *const> matchItems;

  FirstMatchAssertionExpr(const AssertionExpr &seq,
                          std::span<const Expression *const> matchItems,
                          SourceRange sourceRange)
      : AssertionExpr(AssertionExprKind::FirstMatch, sourceRange), seq(seq),
        matchItems(matchItems) {}

  static bool isKind(AssertionExprKind kind) {
    return kind == AssertionExprKind::FirstMatch;
  }
};

/// `@(posedge clk) expr`: the expression evaluated on the clocking event.
class ClockingAssertionExpr : public AssertionExpr {
public:
  const TimingControl &clocking;
  const AssertionExpr &expr;

  ClockingAssertionExpr(const TimingControl &clocking,
                        const AssertionExpr &expr, SourceRange sourceRange)
      : AssertionExpr(AssertionExprKind::Clocking, sourceRange),
        clocking(clocking), expr(expr) {}

  static bool isKind(AssertionExprKind kind) {
    return kind == AssertionExprKind::Clocking;
  }
};

/// `strong(seq)` and `weak(seq)`.
class StrongWeakAssertionExpr : public AssertionExpr {
public:
  enum Strength : uint8_t { Strong, Weak };

  const AssertionExpr &expr;
  Strength strength;

  StrongWeakAssertionExpr(const AssertionExpr &expr, Strength strength,
                          SourceRange sourceRange)
      : AssertionExpr(AssertionExprKind::StrongWeak, sourceRange), expr(expr),
        strength(strength) {}

  static bool isKind(AssertionExprKind kind) {
    return kind == AssertionExprKind::StrongWeak;
  }
};

/// `accept_on (c) p`, `reject_on`, `sync_accept_on`, `sync_reject_on`.
class AbortAssertionExpr : public AssertionExpr {
public:
  enum Action : uint8_t { Accept, Reject };

  const Expression &condition;
  const AssertionExpr &expr;
  Action action;
  /// The `sync_` forms sample the condition on the clock.
  bool isSync;

  AbortAssertionExpr(const Expression &condition, const AssertionExpr &expr,
                     Action action, bool isSync, SourceRange sourceRange)
      : AssertionExpr(AssertionExprKind::Abort, sourceRange),
        condition(condition), expr(expr), action(action), isSync(isSync) {}

  static bool isKind(AssertionExprKind kind) {
    return kind == AssertionExprKind::Abort;
  }
};

/// `if (c) p1 else p2`; the else branch may be absent.
class ConditionalAssertionExpr : public AssertionExpr {
public:
  const Expression &condition;
  const AssertionExpr &ifExpr;
  const AssertionExpr *elseExpr;

  ConditionalAssertionExpr(const Expression &condition,
                           const AssertionExpr &ifExpr,
                           const AssertionExpr *elseExpr,
                           SourceRange sourceRange)
      : AssertionExpr(AssertionExprKind::Conditional, sourceRange),
        condition(condition), ifExpr(ifExpr), elseExpr(elseExpr) {}

  static bool isKind(AssertionExprKind kind) {
    return kind == AssertionExprKind::Conditional;
  }
};

/// `case (e) v1, v2: p1; default: p2; endcase` over properties.
class CaseAssertionExpr : public AssertionExpr {
public:
  struct ItemGroup {
    std::span<const Expression *const> expressions;
    const AssertionExpr *body;
  };

  const Expression &expr;
  std::span<const ItemGroup> items;
  const AssertionExpr *defaultCase;

  CaseAssertionExpr(const Expression &expr, std::span<const ItemGroup> items,
                    const AssertionExpr *defaultCase, SourceRange sourceRange)
      : AssertionExpr(AssertionExprKind::Case, sourceRange), expr(expr),
        items(items), defaultCase(defaultCase) {}

  static bool isKind(AssertionExprKind kind) {
    return kind == AssertionExprKind::Case;
  }
};

/// `disable iff (c) p`: the property is abandoned while `c` holds.
class DisableIffAssertionExpr : public AssertionExpr {
public:
  const Expression &condition;
  const AssertionExpr &expr;

  DisableIffAssertionExpr(const Expression &condition,
                          const AssertionExpr &expr, SourceRange sourceRange)
      : AssertionExpr(AssertionExprKind::DisableIff, sourceRange),
        condition(condition), expr(expr) {}

  static bool isKind(AssertionExprKind kind) {
    return kind == AssertionExprKind::DisableIff;
  }
};

/// The concrete class of every assertion expression kind.
// clang-format off
#define SLANG_ASSERTION_EXPR_CLASSES(x)                                        \
  x(Invalid, InvalidAssertionExpr) x(Simple, SimpleAssertionExpr)              \
  x(SequenceConcat, SequenceConcatExpr)                                        \
  x(SequenceWithMatch, SequenceWithMatchExpr) x(Unary, UnaryAssertionExpr)     \
  x(Binary, BinaryAssertionExpr) x(FirstMatch, FirstMatchAssertionExpr)        \
  x(StrongWeak, StrongWeakAssertionExpr) x(Clocking, ClockingAssertionExpr)    \
  x(Abort, AbortAssertionExpr) x(Conditional, ConditionalAssertionExpr)        \
  x(Case, CaseAssertionExpr) x(DisableIff, DisableIffAssertionExpr)
// clang-format on

template <typename TVisitor, typename... Args>
decltype(auto) AssertionExpr::visit(TVisitor &&visitor, Args &&...args) const {
  switch (kind) {
#define SLANG_VISIT_ASSERTION_CASE(k, cls)                                     \
  case AssertionExprKind::k:                                                   \
    return visitor.visit(*static_cast<const cls *>(this),                      \
                         std::forward<Args>(args)...);
    SLANG_ASSERTION_EXPR_CLASSES(SLANG_VISIT_ASSERTION_CASE)
#undef SLANG_VISIT_ASSERTION_CASE
  }
  // Every kind has a case above; a corrupted kind is treated as invalid.
  return visitor.visit(*static_cast<const InvalidAssertionExpr *>(this),
                       std::forward<Args>(args)...);
}

} // namespace slang::ast

#endif // SLANG_AST_ASSERTIONEXPR_H
