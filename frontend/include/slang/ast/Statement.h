//===- Statement.h - Base class of bound statements -------------*- C++ -*-===//
//
// A bound statement knows its kind, its source range and its syntax. The
// concrete classes live in `statements/`; `AllStatements.h` brings them all
// in together with the `visit` dispatch.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_AST_STATEMENT_H
#define SLANG_AST_STATEMENT_H

#include "slang/ast/SemanticFacts.h"
#include "slang/ast/StatementKind.h"
#include "slang/text/SourceLocation.h"

#include <cassert>
#include <cstdint>
#include <optional>
#include <span>

namespace slang::syntax {
class SyntaxNode;
struct StatementSyntax;
} // namespace slang::syntax

namespace slang::ast {

class ASTContext;
class RandSeqProductionSymbol;
class SubroutineSymbol;

/// What surrounds the statements being bound: the procedure or subroutine
/// they belong to and the loops around them, which decide where timing
/// controls, `return`, `break` and `continue` may appear.
struct StatementContext {
  std::optional<ProceduralBlockKind> procedure;
  const SubroutineSymbol *subroutine = nullptr;
  uint32_t loopDepth = 0;
  uint32_t nestingDepth = 0;
  /// Set while binding the first statement of an `always_ff`, whose event
  /// control is the only timing control it may have.
  bool atAlwaysFFTop = false;
  /// Set inside the code blocks of a `randsequence` production, where
  /// `return` leaves the production and `break` the whole randsequence.
  const RandSeqProductionSymbol *production = nullptr;
  /// Set inside a `fork`, which jump statements cannot leave.
  bool inFork = false;
  /// Set inside a `fork`-`join_none`, where a function may do what a task
  /// does.
  bool inJoinNone = false;

  bool inFunction() const;
};

class Statement {
public:
  StatementKind kind;
  SourceRange sourceRange;
  const syntax::SyntaxNode *syntax = nullptr;

  Statement(const Statement &) = delete;
  Statement &operator=(const Statement &) = delete;

  /// Set for statements that failed to bind; errors have been reported.
  bool bad() const { return kind == StatementKind::Invalid; }

  template <typename T> const T &as() const {
    assert(T::isKind(kind));
    return *static_cast<const T *>(this);
  }
  template <typename T> const T *as_if() const {
    return T::isKind(kind) ? static_cast<const T *>(this) : nullptr;
  }

  /// Binds a statement of a procedure or subroutine body. Blocks that
  /// declare variables get a `StatementBlockSymbol`, added to the context's
  /// scope.
  static const Statement &bind(const syntax::StatementSyntax &syntax,
                               const ASTContext &context,
                               StatementContext &stmtContext);

  /// Calls `visitor.visit(const T &, args...)` for the concrete class.
  /// Defined in `AllStatements.h`.
  template <typename TVisitor, typename... Args>
  decltype(auto) visit(TVisitor &&visitor, Args &&...args) const;

protected:
  Statement(StatementKind kind, SourceRange sourceRange)
      : kind(kind), sourceRange(sourceRange) {}
};

/// A statement that failed to bind, keeping what could be bound below it.
class InvalidStatement : public Statement {
public:
  const Statement *child;

  InvalidStatement(const Statement *child, SourceRange sourceRange)
      : Statement(StatementKind::Invalid, sourceRange), child(child) {}

  static bool isKind(StatementKind kind) {
    return kind == StatementKind::Invalid;
  }
};

/// `;` on its own, and the missing action of an assertion.
class EmptyStatement : public Statement {
public:
  explicit EmptyStatement(SourceRange sourceRange)
      : Statement(StatementKind::Empty, sourceRange) {}

  static bool isKind(StatementKind kind) {
    return kind == StatementKind::Empty;
  }
};

/// The statements of a block body, in order.
class StatementList : public Statement {
public:
  std::span<const Statement *const> list;

  StatementList(std::span<const Statement *const> list, SourceRange sourceRange)
      : Statement(StatementKind::List, sourceRange), list(list) {}

  static bool isKind(StatementKind kind) { return kind == StatementKind::List; }
};

} // namespace slang::ast

#endif // SLANG_AST_STATEMENT_H
