//===- TimingControl.h - Delays and event controls --------------*- C++ -*-===//
//
// The timing controls of timed statements, intra-assignment controls, event
// triggers, continuous assignments, gates and clocking: `#d`, `#(a, b, c)`,
// `@(posedge clk iff en)`, `@*`, `repeat (n) @e`, `##n` and `#1step`.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_AST_TIMINGCONTROL_H
#define SLANG_AST_TIMINGCONTROL_H

#include "slang/ast/TimingControlKind.h"
#include "slang/text/SourceLocation.h"

#include <cassert>
#include <span>
#include <utility>

namespace slang::syntax {
class SyntaxNode;
} // namespace slang::syntax

namespace slang::ast {

class Expression;

class TimingControl {
public:
  TimingControlKind kind;
  SourceRange sourceRange;
  const syntax::SyntaxNode *syntax = nullptr;

  TimingControl(const TimingControl &) = delete;
  TimingControl &operator=(const TimingControl &) = delete;

  bool bad() const { return kind == TimingControlKind::Invalid; }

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
  TimingControl(TimingControlKind kind, SourceRange sourceRange)
      : kind(kind), sourceRange(sourceRange) {}
};

/// A timing control that failed to bind; errors have been reported.
class InvalidTimingControl : public TimingControl {
public:
  explicit InvalidTimingControl(SourceRange sourceRange)
      : TimingControl(TimingControlKind::Invalid, sourceRange) {}

  static bool isKind(TimingControlKind kind) {
    return kind == TimingControlKind::Invalid;
  }
};

/// `#expr`: a hash and one value without parentheses.
class DelayControl : public TimingControl {
public:
  const Expression &expr;

  DelayControl(const Expression &expr, SourceRange sourceRange)
      : TimingControl(TimingControlKind::Delay, sourceRange), expr(expr) {}

  static bool isKind(TimingControlKind kind) {
    return kind == TimingControlKind::Delay;
  }
};

/// `#(rise, fall, turnoff)`; a parenthesized list of one value is also this
/// form, with the second and third values absent.
class Delay3Control : public TimingControl {
public:
  const Expression &expr1;
  const Expression *expr2;
  const Expression *expr3;

  Delay3Control(const Expression &expr1, const Expression *expr2,
                const Expression *expr3, SourceRange sourceRange)
      : TimingControl(TimingControlKind::Delay3, sourceRange), expr1(expr1),
        expr2(expr2), expr3(expr3) {}

  static bool isKind(TimingControlKind kind) {
    return kind == TimingControlKind::Delay3;
  }
};

/// `@(edge expr iff condition)`, `@name`.
class SignalEventControl : public TimingControl {
public:
  const Expression &expr;
  EdgeKind edge;
  const Expression *iffCondition;

  SignalEventControl(const Expression &expr, EdgeKind edge,
                     const Expression *iffCondition, SourceRange sourceRange)
      : TimingControl(TimingControlKind::SignalEvent, sourceRange), expr(expr),
        edge(edge), iffCondition(iffCondition) {}

  static bool isKind(TimingControlKind kind) {
    return kind == TimingControlKind::SignalEvent;
  }
};

/// `@(a or b, c)`: the events in source order, each a `SignalEvent`.
class EventListControl : public TimingControl {
public:
  std::span<const TimingControl *const> events;

  EventListControl(std::span<const TimingControl *const> events,
                   SourceRange sourceRange)
      : TimingControl(TimingControlKind::EventList, sourceRange),
        events(events) {}

  static bool isKind(TimingControlKind kind) {
    return kind == TimingControlKind::EventList;
  }
};

/// `@*` and `@(*)`: waits on everything the controlled statement reads.
class ImplicitEventControl : public TimingControl {
public:
  explicit ImplicitEventControl(SourceRange sourceRange)
      : TimingControl(TimingControlKind::ImplicitEvent, sourceRange) {}

  static bool isKind(TimingControlKind kind) {
    return kind == TimingControlKind::ImplicitEvent;
  }
};

/// `repeat (n) @(event)` in an intra-assignment control.
class RepeatedEventControl : public TimingControl {
public:
  const Expression &expr;
  const TimingControl &event;

  RepeatedEventControl(const Expression &expr, const TimingControl &event,
                       SourceRange sourceRange)
      : TimingControl(TimingControlKind::RepeatedEvent, sourceRange),
        expr(expr), event(event) {}

  static bool isKind(TimingControlKind kind) {
    return kind == TimingControlKind::RepeatedEvent;
  }
};

/// `#1step`.
class OneStepDelayControl : public TimingControl {
public:
  explicit OneStepDelayControl(SourceRange sourceRange)
      : TimingControl(TimingControlKind::OneStepDelay, sourceRange) {}

  static bool isKind(TimingControlKind kind) {
    return kind == TimingControlKind::OneStepDelay;
  }
};

/// `##n`: a number of cycles of the default clocking.
class CycleDelayControl : public TimingControl {
public:
  const Expression &expr;

  CycleDelayControl(const Expression &expr, SourceRange sourceRange)
      : TimingControl(TimingControlKind::CycleDelay, sourceRange), expr(expr) {}

  static bool isKind(TimingControlKind kind) {
    return kind == TimingControlKind::CycleDelay;
  }
};

/// `@(begin b or end b)` on named blocks of a covergroup's sampling event.
class BlockEventListControl : public TimingControl {
public:
  struct Event {
    const Expression *target;
    bool isBegin;
  };
  std::span<const Event> events;

  BlockEventListControl(std::span<const Event> events, SourceRange sourceRange)
      : TimingControl(TimingControlKind::BlockEventList, sourceRange),
        events(events) {}

  static bool isKind(TimingControlKind kind) {
    return kind == TimingControlKind::BlockEventList;
  }
};

// clang-format off
#define SLANG_TIMING_CONTROL_CLASSES(x)                                        \
  x(Invalid, InvalidTimingControl) x(Delay, DelayControl)                      \
  x(SignalEvent, SignalEventControl) x(EventList, EventListControl)            \
  x(ImplicitEvent, ImplicitEventControl)                                       \
  x(RepeatedEvent, RepeatedEventControl) x(Delay3, Delay3Control)              \
  x(OneStepDelay, OneStepDelayControl) x(CycleDelay, CycleDelayControl)        \
  x(BlockEventList, BlockEventListControl)
// clang-format on

template <typename TVisitor, typename... Args>
decltype(auto) TimingControl::visit(TVisitor &&visitor, Args &&...args) const {
  switch (kind) {
#define SLANG_VISIT_TIMING_CASE(k, cls)                                        \
  case TimingControlKind::k:                                                   \
    return visitor.visit(*static_cast<const cls *>(this),                      \
                         std::forward<Args>(args)...);
    SLANG_TIMING_CONTROL_CLASSES(SLANG_VISIT_TIMING_CASE)
#undef SLANG_VISIT_TIMING_CASE
  }
  return visitor.visit(*static_cast<const InvalidTimingControl *>(this),
                       std::forward<Args>(args)...);
}

} // namespace slang::ast

#endif // SLANG_AST_TIMINGCONTROL_H
