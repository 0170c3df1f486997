//===- CallExpression.h - Calls of subroutines ------------------*- C++ -*-===//

#ifndef SLANG_AST_EXPRESSIONS_CALLEXPRESSION_H
#define SLANG_AST_EXPRESSIONS_CALLEXPRESSION_H

#include "slang/ast/Expression.h"
#include "slang/ast/SemanticFacts.h"
#include "slang/parsing/Token.h"

#include <span>
#include <string_view>
#include <variant>

namespace slang::syntax {
struct ArgumentListSyntax;
struct ExpressionSyntax;
} // namespace slang::syntax

namespace slang::ast {

class ASTContext;
class IteratorSymbol;
class Scope;
class SubroutineSymbol;
class SystemSubroutine;

/// A call of a user subroutine or of a system subroutine. Arguments are in
/// the order of the formal arguments, defaults filled in; an `output` or
/// `inout` actual is an assignment whose left side is the actual.
class CallExpression : public Expression {
public:
  /// A call of a system subroutine or of a built-in method, whose object is
  /// argument 0.
  struct SystemCallInfo {
    const SystemSubroutine *subroutine;
    const Scope *scope;
    /// The `with (...)` expression of an array method, with its iterator.
    const Expression *iterExpr = nullptr;
    const IteratorSymbol *iterVar = nullptr;
    /// The inline constraints of `randomize() with {...}`: the expressions
    /// their items use, in order.
    std::span<const Expression *const> inlineConstraints;
    /// The names of `randomize() with (a, b) {...}`, the only ones looked up
    /// in the randomized object's class.
    std::span<const std::string_view> constraintRestrictions;
  };
  using Subroutine = std::variant<const SubroutineSymbol *, SystemCallInfo>;

  Subroutine subroutine;

  CallExpression(const Subroutine &subroutine, const Type &returnType,
                 const Expression *thisClass,
                 std::span<const Expression *const> arguments,
                 SourceRange sourceRange)
      : Expression(ExpressionKind::Call, returnType, sourceRange),
        subroutine(subroutine), thisClassExpr(thisClass), args(arguments) {}

  std::span<const Expression *const> arguments() const { return args; }
  /// The object of a class method call, when written.
  const Expression *thisClass() const { return thisClassExpr; }

  bool isSystemCall() const {
    return std::holds_alternative<SystemCallInfo>(subroutine);
  }
  /// True when the call picks the method to run from the class of its
  /// object at run time: the callee is a virtual method and the call does
  /// not name the method of one class, as `super.m()` and `C::m()` do.
  bool isVirtualCall() const;
  /// Marks a call of the method of one named class: it runs that very
  /// method even when the method is virtual.
  void setNamesClassMethod() { namesClassMethod = true; }

  /// The called subroutine's name as written: `$display`, `len`, `f`.
  std::string_view getSubroutineName() const;
  SubroutineKind getSubroutineKind() const;

  ConstantValue evalImpl(EvalContext &context) const;

  /// Binds `left(args)`, `$name(args)` and a subroutine named without
  /// parentheses. `withClause` is the `with (...)` of an array method.
  static const Expression &
  fromSyntax(const syntax::ExpressionSyntax &callee,
             const syntax::ArgumentListSyntax *args,
             const syntax::ExpressionSyntax *withClause, SourceRange range,
             const ASTContext &context);

  /// Binds a call of a known user subroutine.
  static const Expression &fromArgs(const SubroutineSymbol &subroutine,
                                    const Expression *thisClass,
                                    const syntax::ArgumentListSyntax *args,
                                    SourceRange range,
                                    const ASTContext &context);

  /// `value.name` without parentheses, when `name` is a built-in method of
  /// the value's type that takes no arguments (`ev.triggered`, `s.len`);
  /// null, reporting nothing, when the type has no such method.
  static const Expression *bindBuiltInMethod(const Expression &object,
                                             parsing::Token name,
                                             SourceRange range,
                                             const ASTContext &context);

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::Call;
  }

private:
  const Expression *thisClassExpr;
  std::span<const Expression *const> args;
  bool namesClassMethod = false;
};

} // namespace slang::ast

#endif // SLANG_AST_EXPRESSIONS_CALLEXPRESSION_H
