//===- AssertionStatements.h - Assertions in procedures ---------*- C++ -*-===//

#ifndef SLANG_AST_STATEMENTS_ASSERTIONSTATEMENTS_H
#define SLANG_AST_STATEMENTS_ASSERTIONSTATEMENTS_H

#include "slang/ast/AssertionKind.h"
#include "slang/ast/Statement.h"

namespace slang::ast {

class AssertionExpr;
class Expression;

/// `assert (c)`, `assume #0 (c)`, `cover final (c)` with their action
/// blocks. Without an action block (`assert (c);`) the pass action is an
/// empty statement; with only an `else` branch it is absent.
class ImmediateAssertionStatement : public Statement {
public:
  const Expression &cond;
  const Statement *ifTrue;
  const Statement *ifFalse;
  AssertionKind assertionKind;
  /// `#0` or `final`.
  bool isDeferred;
  bool isFinal;

  ImmediateAssertionStatement(AssertionKind assertionKind,
                              const Expression &cond, const Statement *ifTrue,
                              const Statement *ifFalse, bool isDeferred,
                              bool isFinal, SourceRange sourceRange)
      : Statement(StatementKind::ImmediateAssertion, sourceRange), cond(cond),
        ifTrue(ifTrue), ifFalse(ifFalse), assertionKind(assertionKind),
        isDeferred(isDeferred), isFinal(isFinal) {}

  static bool isKind(StatementKind kind) {
    return kind == StatementKind::ImmediateAssertion;
  }
};

/// `assert property (...)` and the other concurrent directives; the
/// action blocks follow the rule of immediate assertions.
class ConcurrentAssertionStatement : public Statement {
public:
  const AssertionExpr &propertySpec;
  const Statement *ifTrue;
  const Statement *ifFalse;
  AssertionKind assertionKind;

  ConcurrentAssertionStatement(AssertionKind assertionKind,
                               const AssertionExpr &propertySpec,
                               const Statement *ifTrue,
                               const Statement *ifFalse,
                               SourceRange sourceRange)
      : Statement(StatementKind::ConcurrentAssertion, sourceRange),
        propertySpec(propertySpec), ifTrue(ifTrue), ifFalse(ifFalse),
        assertionKind(assertionKind) {}

  static bool isKind(StatementKind kind) {
    return kind == StatementKind::ConcurrentAssertion;
  }
};

} // namespace slang::ast

#endif // SLANG_AST_STATEMENTS_ASSERTIONSTATEMENTS_H
