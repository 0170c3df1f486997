//===- MiscStatements.h - Blocks, jumps, waits and triggers -----*- C++ -*-===//

#ifndef SLANG_AST_STATEMENTS_MISCSTATEMENTS_H
#define SLANG_AST_STATEMENTS_MISCSTATEMENTS_H

#include "slang/ast/Statement.h"

namespace slang::ast {

class Expression;
class RandSeqProductionSymbol;
class StatementBlockSymbol;
class Symbol;
class TimingControl;
class VariableSymbol;

/// `begin`-`end` or `fork`-`join*`. Blocks that declare members or carry a
/// name have a `StatementBlockSymbol` holding those members.
class BlockStatement : public Statement {
public:
  const Statement &body;
  StatementBlockKind blockKind;
  const StatementBlockSymbol *blockSymbol;

  BlockStatement(const Statement &body, StatementBlockKind blockKind,
                 const StatementBlockSymbol *blockSymbol,
                 SourceRange sourceRange)
      : Statement(StatementKind::Block, sourceRange), body(body),
        blockKind(blockKind), blockSymbol(blockSymbol) {}

  static bool isKind(StatementKind kind) {
    return kind == StatementKind::Block;
  }
};

/// An expression evaluated for its effects: a call, an assignment, an
/// increment.
class ExpressionStatement : public Statement {
public:
  const Expression &expr;

  ExpressionStatement(const Expression &expr, SourceRange sourceRange)
      : Statement(StatementKind::ExpressionStatement, sourceRange), expr(expr) {
  }

  static bool isKind(StatementKind kind) {
    return kind == StatementKind::ExpressionStatement;
  }
};

/// A variable declared among a block's statements; its initializer runs
/// where the declaration stands.
class VariableDeclStatement : public Statement {
public:
  const VariableSymbol &symbol;

  VariableDeclStatement(const VariableSymbol &symbol, SourceRange sourceRange)
      : Statement(StatementKind::VariableDeclaration, sourceRange),
        symbol(symbol) {}

  static bool isKind(StatementKind kind) {
    return kind == StatementKind::VariableDeclaration;
  }
};

class ReturnStatement : public Statement {
public:
  /// The returned value, converted to the function's return type.
  const Expression *expr;

  ReturnStatement(const Expression *expr, SourceRange sourceRange)
      : Statement(StatementKind::Return, sourceRange), expr(expr) {}

  static bool isKind(StatementKind kind) {
    return kind == StatementKind::Return;
  }
};

class BreakStatement : public Statement {
public:
  explicit BreakStatement(SourceRange sourceRange)
      : Statement(StatementKind::Break, sourceRange) {}

  static bool isKind(StatementKind kind) {
    return kind == StatementKind::Break;
  }
};

class ContinueStatement : public Statement {
public:
  explicit ContinueStatement(SourceRange sourceRange)
      : Statement(StatementKind::Continue, sourceRange) {}

  static bool isKind(StatementKind kind) {
    return kind == StatementKind::Continue;
  }
};

/// `disable name;` of a named block or a task.
class DisableStatement : public Statement {
public:
  const Symbol &target;

  DisableStatement(const Symbol &target, SourceRange sourceRange)
      : Statement(StatementKind::Disable, sourceRange), target(target) {}

  static bool isKind(StatementKind kind) {
    return kind == StatementKind::Disable;
  }
};

class DisableForkStatement : public Statement {
public:
  explicit DisableForkStatement(SourceRange sourceRange)
      : Statement(StatementKind::DisableFork, sourceRange) {}

  static bool isKind(StatementKind kind) {
    return kind == StatementKind::DisableFork;
  }
};

/// A statement after a delay or an event control.
class TimedStatement : public Statement {
public:
  const TimingControl &timing;
  const Statement &stmt;

  TimedStatement(const TimingControl &timing, const Statement &stmt,
                 SourceRange sourceRange)
      : Statement(StatementKind::Timed, sourceRange), timing(timing),
        stmt(stmt) {}

  static bool isKind(StatementKind kind) {
    return kind == StatementKind::Timed;
  }
};

/// `wait (condition) statement`.
class WaitStatement : public Statement {
public:
  const Expression &cond;
  const Statement &stmt;

  WaitStatement(const Expression &cond, const Statement &stmt,
                SourceRange sourceRange)
      : Statement(StatementKind::Wait, sourceRange), cond(cond), stmt(stmt) {}

  static bool isKind(StatementKind kind) { return kind == StatementKind::Wait; }
};

class WaitForkStatement : public Statement {
public:
  explicit WaitForkStatement(SourceRange sourceRange)
      : Statement(StatementKind::WaitFork, sourceRange) {}

  static bool isKind(StatementKind kind) {
    return kind == StatementKind::WaitFork;
  }
};

/// `wait_order (a, b, c) pass else fail`.
class WaitOrderStatement : public Statement {
public:
  std::span<const Expression *const> events;
  const Statement *ifTrue;
  const Statement *ifFalse;

  WaitOrderStatement(std::span<const Expression *const> events,
                     const Statement *ifTrue, const Statement *ifFalse,
                     SourceRange sourceRange)
      : Statement(StatementKind::WaitOrder, sourceRange), events(events),
        ifTrue(ifTrue), ifFalse(ifFalse) {}

  static bool isKind(StatementKind kind) {
    return kind == StatementKind::WaitOrder;
  }
};

/// `-> e;` and `->> #d e;`.
class EventTriggerStatement : public Statement {
public:
  const Expression &target;
  const TimingControl *timing;
  bool isNonBlocking;

  EventTriggerStatement(const Expression &target, const TimingControl *timing,
                        bool isNonBlocking, SourceRange sourceRange)
      : Statement(StatementKind::EventTrigger, sourceRange), target(target),
        timing(timing), isNonBlocking(isNonBlocking) {}

  static bool isKind(StatementKind kind) {
    return kind == StatementKind::EventTrigger;
  }
};

/// Procedural `assign` and `force`; the assignment is an assignment
/// expression.
class ProceduralAssignStatement : public Statement {
public:
  const Expression &assignment;
  bool isForce;

  ProceduralAssignStatement(const Expression &assignment, bool isForce,
                            SourceRange sourceRange)
      : Statement(StatementKind::ProceduralAssign, sourceRange),
        assignment(assignment), isForce(isForce) {}

  static bool isKind(StatementKind kind) {
    return kind == StatementKind::ProceduralAssign;
  }
};

/// `deassign` and `release`.
class ProceduralDeassignStatement : public Statement {
public:
  const Expression &lvalue;
  bool isRelease;

  ProceduralDeassignStatement(const Expression &lvalue, bool isRelease,
                              SourceRange sourceRange)
      : Statement(StatementKind::ProceduralDeassign, sourceRange),
        lvalue(lvalue), isRelease(isRelease) {}

  static bool isKind(StatementKind kind) {
    return kind == StatementKind::ProceduralDeassign;
  }
};

/// `randcase`: each item has a weight and a statement.
class RandCaseStatement : public Statement {
public:
  struct Item {
    const Expression *expr;
    const Statement *stmt;
  };
  std::span<const Item> items;

  RandCaseStatement(std::span<const Item> items, SourceRange sourceRange)
      : Statement(StatementKind::RandCase, sourceRange), items(items) {}

  static bool isKind(StatementKind kind) {
    return kind == StatementKind::RandCase;
  }
};

/// `randsequence (first) ... endsequence`; the productions are symbols,
/// members of a scope of the statement's own.
class RandSequenceStatement : public Statement {
public:
  /// The production named in the header, else the first one declared.
  const RandSeqProductionSymbol *firstProduction;
  /// Every production, in declaration order.
  std::span<const RandSeqProductionSymbol *const> productions;

  RandSequenceStatement(
      const RandSeqProductionSymbol *firstProduction,
      std::span<const RandSeqProductionSymbol *const> productions,
      SourceRange sourceRange)
      : Statement(StatementKind::RandSequence, sourceRange),
        firstProduction(firstProduction), productions(productions) {}

  static bool isKind(StatementKind kind) {
    return kind == StatementKind::RandSequence;
  }
};

/// A checker instantiated inside a procedure.
class ProceduralCheckerStatement : public Statement {
public:
  std::span<const Symbol *const> instances;

  ProceduralCheckerStatement(std::span<const Symbol *const> instances,
                             SourceRange sourceRange)
      : Statement(StatementKind::ProceduralChecker, sourceRange),
        instances(instances) {}

  static bool isKind(StatementKind kind) {
    return kind == StatementKind::ProceduralChecker;
  }
};

} // namespace slang::ast

#endif // SLANG_AST_STATEMENTS_MISCSTATEMENTS_H
