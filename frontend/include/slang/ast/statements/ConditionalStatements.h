//===- ConditionalStatements.h - if and case --------------------*- C++ -*-===//

#ifndef SLANG_AST_STATEMENTS_CONDITIONALSTATEMENTS_H
#define SLANG_AST_STATEMENTS_CONDITIONALSTATEMENTS_H

#include "slang/ast/Statement.h"

namespace slang::ast {

class Expression;
class Pattern;

/// `if`, with its `unique`, `unique0` or `priority` qualifier. The condition
/// is a list of `&&&`-joined parts, each an expression that may be matched
/// against a pattern.
class ConditionalStatement : public Statement {
public:
  struct Condition {
    const Expression *expr;
    const Pattern *pattern;
  };
  std::span<const Condition> conditions;
  UniquePriorityCheck check;
  const Statement &ifTrue;
  const Statement *ifFalse;

  ConditionalStatement(std::span<const Condition> conditions,
                       UniquePriorityCheck check, const Statement &ifTrue,
                       const Statement *ifFalse, SourceRange sourceRange)
      : Statement(StatementKind::Conditional, sourceRange),
        conditions(conditions), check(check), ifTrue(ifTrue), ifFalse(ifFalse) {
  }

  static bool isKind(StatementKind kind) {
    return kind == StatementKind::Conditional;
  }
};

/// `case`, `casez`, `casex` and `case inside`. The case expression and the
/// item expressions share one type, found from all of them together.
class CaseStatement : public Statement {
public:
  struct ItemGroup {
    std::span<const Expression *const> expressions;
    /// Absent when the item's statement is a lone `;`.
    const Statement *stmt;
  };

  const Expression &expr;
  std::span<const ItemGroup> items;
  const Statement *defaultCase;
  CaseStatementCondition condition;
  UniquePriorityCheck check;

  CaseStatement(CaseStatementCondition condition, UniquePriorityCheck check,
                const Expression &expr, std::span<const ItemGroup> items,
                const Statement *defaultCase, SourceRange sourceRange)
      : Statement(StatementKind::Case, sourceRange), expr(expr), items(items),
        defaultCase(defaultCase), condition(condition), check(check) {}

  static bool isKind(StatementKind kind) { return kind == StatementKind::Case; }
};

/// `case (e) matches`: items are patterns with optional `&&&` guards.
class PatternCaseStatement : public Statement {
public:
  struct ItemGroup {
    const Pattern *pattern;
    const Expression *filter;
    const Statement *stmt;
  };

  const Expression &expr;
  std::span<const ItemGroup> items;
  const Statement *defaultCase;
  CaseStatementCondition condition;
  UniquePriorityCheck check;

  PatternCaseStatement(CaseStatementCondition condition,
                       UniquePriorityCheck check, const Expression &expr,
                       std::span<const ItemGroup> items,
                       const Statement *defaultCase, SourceRange sourceRange)
      : Statement(StatementKind::PatternCase, sourceRange), expr(expr),
        items(items), defaultCase(defaultCase), condition(condition),
        check(check) {}

  static bool isKind(StatementKind kind) {
    return kind == StatementKind::PatternCase;
  }
};

} // namespace slang::ast

#endif // SLANG_AST_STATEMENTS_CONDITIONALSTATEMENTS_H
