//===- LiteralExpressions.h - Literal values --------------------*- C++ -*-===//

#ifndef SLANG_AST_EXPRESSIONS_LITERALEXPRESSIONS_H
#define SLANG_AST_EXPRESSIONS_LITERALEXPRESSIONS_H

#include "slang/ast/Expression.h"

#include <string_view>

namespace slang::ast {

/// A sized or unsized based or decimal integer, `8'hFF` or `42`.
class IntegerLiteral : public Expression {
public:
  /// Set for literals written without a size (`42`, `'hF`), which are at
  /// least 32 bits wide.
  bool isDeclaredUnsized;

  IntegerLiteral(const Type &type, const SVInt &value, bool isDeclaredUnsized,
                 SourceRange sourceRange)
      : Expression(ExpressionKind::IntegerLiteral, type, sourceRange),
        isDeclaredUnsized(isDeclaredUnsized), value(value) {}

  const SVInt &getValue() const { return value; }

  ConstantValue evalImpl(EvalContext &) const { return value; }

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::IntegerLiteral;
  }

private:
  SVInt value;
};

/// `1.5`, `2e3`.
class RealLiteral : public Expression {
public:
  RealLiteral(const Type &type, double value, SourceRange sourceRange)
      : Expression(ExpressionKind::RealLiteral, type, sourceRange),
        value(value) {}

  double getValue() const { return value; }

  ConstantValue evalImpl(EvalContext &) const { return real_t(value); }

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::RealLiteral;
  }

private:
  double value;
};

/// `10ns`, `1.5us`: a realtime value in units of the time scale of the scope
/// it stands in, already rounded to that scale's precision.
class TimeLiteral : public Expression {
public:
  TimeLiteral(const Type &type, double value, SourceRange sourceRange)
      : Expression(ExpressionKind::TimeLiteral, type, sourceRange),
        value(value) {}

  double getValue() const { return value; }

  ConstantValue evalImpl(EvalContext &) const { return real_t(value); }

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::TimeLiteral;
  }

private:
  double value;
};

/// `'0`, `'1`, `'x`, `'z`: fills every bit of the context's width.
class UnbasedUnsizedIntegerLiteral : public Expression {
public:
  UnbasedUnsizedIntegerLiteral(const Type &type, logic_t bit,
                               SourceRange sourceRange)
      : Expression(ExpressionKind::UnbasedUnsizedIntegerLiteral, type,
                   sourceRange),
        bit(bit) {}

  logic_t getLiteralBit() const { return bit; }
  /// The value at the literal's (context-determined) width.
  SVInt getValue() const;

  ConstantValue evalImpl(EvalContext &) const { return getValue(); }

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::UnbasedUnsizedIntegerLiteral;
  }

private:
  logic_t bit;
};

/// `"text"`: a packed value of 8 bits per character, or a `string` where
/// the context asks for one.
class StringLiteral : public Expression {
public:
  StringLiteral(const Type &type, std::string_view text,
                SourceRange sourceRange)
      : Expression(ExpressionKind::StringLiteral, type, sourceRange),
        text(text) {}

  /// The text with escapes resolved.
  std::string_view getValue() const { return text; }
  /// The packed integer value: the first character in the most significant
  /// byte; an empty string is one zero byte.
  SVInt getIntValue() const;

  ConstantValue evalImpl(EvalContext &) const;

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::StringLiteral;
  }

private:
  std::string_view text;
};

/// `null`.
class NullLiteral : public Expression {
public:
  NullLiteral(const Type &type, SourceRange sourceRange)
      : Expression(ExpressionKind::NullLiteral, type, sourceRange) {}

  ConstantValue evalImpl(EvalContext &) const {
    return ConstantValue::NullPlaceholder{};
  }

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::NullLiteral;
  }
};

/// `$` in a queue index or a range bound.
class UnboundedLiteral : public Expression {
public:
  UnboundedLiteral(const Type &type, SourceRange sourceRange)
      : Expression(ExpressionKind::UnboundedLiteral, type, sourceRange) {}

  ConstantValue evalImpl(EvalContext &) const {
    return ConstantValue::UnboundedPlaceholder{};
  }

  static bool isKind(ExpressionKind kind) {
    return kind == ExpressionKind::UnboundedLiteral;
  }
};

} // namespace slang::ast

#endif // SLANG_AST_EXPRESSIONS_LITERALEXPRESSIONS_H
