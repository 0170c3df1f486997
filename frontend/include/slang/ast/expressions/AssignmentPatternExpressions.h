//===- AssignmentPatternExpressions.h - '{...} values -----------*- C++ -*-===//
//
// An assignment pattern builds a struct or array value from a list of items
// (IEEE 1800-2017 10.9): positional `'{a, b}`, keyed `'{x: 1, default: 0}`
// or replicated `'{n{a, b}}`. Its type is the type written before it or,
// without one, the target of the assignment-like context it stands in.
// Binding resolves every key and default, so consumers see one element
// expression per member or array element, in order, each already converted
// to that member's or element's type.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_AST_EXPRESSIONS_ASSIGNMENTPATTERNEXPRESSIONS_H
#define SLANG_AST_EXPRESSIONS_ASSIGNMENTPATTERNEXPRESSIONS_H

#include "slang/ast/Expression.h"

#include <span>

namespace slang::syntax {
struct AssignmentPatternExpressionSyntax;
class SyntaxNode;
} // namespace slang::syntax

namespace slang::ast {

class AssignmentPatternExpressionBase : public Expression {
public:
  /// The element values in order: the members of a struct in declaration
  /// order, the elements of an array from its left bound to its right. The
  /// replicated form holds one copy of its items.
  std::span<const Expression *const> elements() const { return elems; }

  /// Binds `'{...}` or `T'{...}`. `target` is the type the context assigns
  /// the value to; null where the context gives none, which is an error for
  /// a pattern without a written type.
  static const Expression &
  fromSyntax(const syntax::AssignmentPatternExpressionSyntax &syntax,
             const Type *target, const ASTContext &context);

  /// The pattern `syntax` is, when it is one without a written type and
  /// so takes its type from the context.
  static const syntax::AssignmentPatternExpressionSyntax *
  asUntyped(const syntax::SyntaxNode &syntax);

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::SimpleAssignmentPattern ||
           kind == ExpressionKind::StructuredAssignmentPattern ||
           kind == ExpressionKind::ReplicatedAssignmentPattern;
  }

protected:
  AssignmentPatternExpressionBase(ExpressionKind kind, const Type &type,
                                  std::span<const Expression *const> elements,
                                  SourceRange sourceRange)
      : Expression(kind, type, sourceRange), elems(elements) {}

  /// The value of `copies` repetitions of the elements, shaped as the
  /// pattern's type holds it.
  ConstantValue evalElements(EvalContext &context, uint64_t copies) const;

private:
  std::span<const Expression *const> elems;
};

/// `'{a, b, c}`: one item per member or element, in order.
class SimpleAssignmentPatternExpression
    : public AssignmentPatternExpressionBase {
public:
  SimpleAssignmentPatternExpression(const Type &type,
                                    std::span<const Expression *const> elements,
                                    SourceRange sourceRange)
      : AssignmentPatternExpressionBase(ExpressionKind::SimpleAssignmentPattern,
                                        type, elements, sourceRange) {}

  ConstantValue evalImpl(EvalContext &context) const {
    return evalElements(context, 1);
  }

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::SimpleAssignmentPattern;
  }
};

/// `'{name: v, int: v, 3: v, default: v}`, with the keys resolved into one
/// element per member or element. For an associative array the elements
/// are the values as written, each with its key, and the default stays
/// apart.
class StructuredAssignmentPatternExpression
    : public AssignmentPatternExpressionBase {
public:
  StructuredAssignmentPatternExpression(
      const Type &type, std::span<const Expression *const> elements,
      SourceRange sourceRange)
      : AssignmentPatternExpressionBase(
            ExpressionKind::StructuredAssignmentPattern, type, elements,
            sourceRange) {}

  /// The key of each element of an associative array; empty otherwise.
  std::span<const Expression *const> keys() const { return keyList; }
  /// The value of keys an associative array does not hold; null otherwise.
  const Expression *defaultValue() const { return defaultExpr; }
  void setAssociativeKeys(std::span<const Expression *const> keys,
                          const Expression *defaultValue) {
    keyList = keys;
    defaultExpr = defaultValue;
  }

  ConstantValue evalImpl(EvalContext &context) const;

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::StructuredAssignmentPattern;
  }

private:
  std::span<const Expression *const> keyList;
  const Expression *defaultExpr = nullptr;
};

/// `'{n{a, b}}`: the items repeated a constant number of times.
class ReplicatedAssignmentPatternExpression
    : public AssignmentPatternExpressionBase {
public:
  ReplicatedAssignmentPatternExpression(
      const Type &type, const Expression &count,
      std::span<const Expression *const> elements, SourceRange sourceRange)
      : AssignmentPatternExpressionBase(
            ExpressionKind::ReplicatedAssignmentPattern, type, elements,
            sourceRange),
        countExpr(&count) {}

  const Expression &count() const { return *countExpr; }

  ConstantValue evalImpl(EvalContext &context) const;

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::ReplicatedAssignmentPattern;
  }

private:
  const Expression *countExpr;
};

} // namespace slang::ast

#endif // SLANG_AST_EXPRESSIONS_ASSIGNMENTPATTERNEXPRESSIONS_H
