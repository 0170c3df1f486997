//===- LoopStatements.h - for, foreach, while and friends -------*- C++ -*-===//

#ifndef SLANG_AST_STATEMENTS_LOOPSTATEMENTS_H
#define SLANG_AST_STATEMENTS_LOOPSTATEMENTS_H

#include "slang/ast/Statement.h"
#include "slang/numeric/ConstantRange.h"

#include <optional>

namespace slang::ast {

// Each loop form gets its own immutable-shape node: the constructor tags the Statement base with a
// StatementKind, stores the parts it is given without checking them, and isKind tests for that
// same tag. The nodes hold references, pointers and spans only, which is why these forward
// declarations suffice, and whatever they refer to has to outlive them.
class Expression;
class IteratorSymbol;
class VariableSymbol;

/// `for (init; stop; steps) body`. Loop variables declared in the header
/// are in `loopVars`; initializers of existing variables are assignments in
/// `initializers`.
class ForLoopStatement : public Statement {
public:
  std::span<const Expression *const> initializers;
  // Pointers to the declared symbols themselves, so a loop that declares its variables is told
  // from one that reuses existing ones by which of the two spans has entries.
  std::span<const VariableSymbol *const> loopVars;
  // A pointer where the body is a reference, so null is representable, as for a header such as
  // `for (;;)`; test it before dereferencing.
  const Expression *stopExpr;
  std::span<const Expression *const> steps;
  const Statement &body;

  ForLoopStatement(std::span<const Expression *const> initializers,
                   std::span<const VariableSymbol *const> loopVars,
                   const Expression *stopExpr,
                   std::span<const Expression *const> steps,
                   const Statement &body, SourceRange sourceRange)
      : Statement(StatementKind::ForLoop, sourceRange),
        initializers(initializers), loopVars(loopVars), stopExpr(stopExpr),
        steps(steps), body(body) {}

  static bool isKind(StatementKind kind) {
    return kind == StatementKind::ForLoop;
  }
};

// `repeat (count) body`. The count is kept as an expression, not a folded number, so it need not
// be constant.
class RepeatLoopStatement : public Statement {
public:
  const Expression &count;
  const Statement &body;

  RepeatLoopStatement(const Expression &count, const Statement &body,
                      SourceRange sourceRange)
      : Statement(StatementKind::RepeatLoop, sourceRange), count(count),
        body(body) {}

  static bool isKind(StatementKind kind) {
    return kind == StatementKind::RepeatLoop;
  }
};

/// `foreach (array[i, , j]) body`: one dimension per position in the
/// brackets, from the outermost; a skipped position has no loop variable.
class ForeachLoopStatement : public Statement {
public:
  struct LoopDim {
    /// The bounds of a fixed-size dimension; absent for dynamic ones.
    std::optional<ConstantRange> range;
    // Null for a skipped position, independently of whether `range` is set.
    const IteratorSymbol *loopVar;
  };

  const Expression &arrayRef;
  // Skipped positions keep their entry so that an index here equals the dimension's depth: `a[i, ,
  // j]` gives three entries, with `j` at index 2, not 1.
  std::span<const LoopDim> loopDims;
  const Statement &body;

  ForeachLoopStatement(const Expression &arrayRef,
                       std::span<const LoopDim> loopDims, const Statement &body,
                       SourceRange sourceRange)
      : Statement(StatementKind::ForeachLoop, sourceRange), arrayRef(arrayRef),
        loopDims(loopDims), body(body) {}

  static bool isKind(StatementKind kind) {
    return kind == StatementKind::ForeachLoop;
  }
};

// `while (cond) body`: the condition is tested before the first pass, so the body may never run.
class WhileLoopStatement : public Statement {
public:
  const Expression &cond;
  const Statement &body;

  WhileLoopStatement(const Expression &cond, const Statement &body,
                     SourceRange sourceRange)
      : Statement(StatementKind::WhileLoop, sourceRange), cond(cond),
        body(body) {}

  static bool isKind(StatementKind kind) {
    return kind == StatementKind::WhileLoop;
  }
};

// `do body while (cond);`. It holds the same members as WhileLoopStatement, so only the kind tells
// that the body runs once before the first test.
class DoWhileLoopStatement : public Statement {
public:
  const Expression &cond;
  const Statement &body;

  DoWhileLoopStatement(const Expression &cond, const Statement &body,
                       SourceRange sourceRange)
      : Statement(StatementKind::DoWhileLoop, sourceRange), cond(cond),
        body(body) {}

  static bool isKind(StatementKind kind) {
    return kind == StatementKind::DoWhileLoop;
  }
};

// `forever body`. With no condition to store, the loop ends only by a jump out of it, such as
// `break` or `return`, or by being disabled or stopped from outside.
class ForeverLoopStatement : public Statement {
public:
  const Statement &body;

  ForeverLoopStatement(const Statement &body, SourceRange sourceRange)
      : Statement(StatementKind::ForeverLoop, sourceRange), body(body) {}

  static bool isKind(StatementKind kind) {
    return kind == StatementKind::ForeverLoop;
  }
};

} // namespace slang::ast

#endif // SLANG_AST_STATEMENTS_LOOPSTATEMENTS_H
