//===- Patterns.h - Patterns of case matches and if matches -----*- C++ -*-===//
//
// A pattern is matched against a value in `case (v) matches` items and in
// `if (v matches p)` conditions (IEEE 1800-2017 12.6): `.*` matches
// anything, `.name` binds the matched part to a new variable, a constant
// expression compares equal, `tagged Member p` checks a tagged union's tag
// and goes on into the member, and `'{p, q}` or `'{name: p}` goes into the
// members of a struct.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_AST_PATTERNS_H
#define SLANG_AST_PATTERNS_H

#include "slang/ast/EnumMacros.h"
#include "slang/text/SourceLocation.h"

#include "llvm/ADT/SmallVector.h"

#include <cassert>
#include <cstdint>
#include <span>

namespace slang::syntax {
struct PatternSyntax;
} // namespace slang::syntax

namespace slang::ast {

class ASTContext;
class Expression;
class FieldSymbol;
class PatternVarSymbol;
class Type;

// clang-format off
#define SLANG_PATTERN_KINDS(x)                                                 \
  x(Invalid) x(Wildcard) x(Constant) x(Variable) x(Tagged) x(Structure)
// clang-format on

enum class PatternKind : uint8_t { SLANG_PATTERN_KINDS(SLANG_ENUMERATOR) };
std::string_view toString(PatternKind kind);

class Pattern {
public:
  PatternKind kind;
  /// The type of the value the pattern is matched against.
  const Type *type;
  SourceRange sourceRange;

  Pattern(const Pattern &) = delete;
  Pattern &operator=(const Pattern &) = delete;

  /// Set for patterns that failed to bind; errors have been reported.
  bool bad() const { return kind == PatternKind::Invalid; }

  /// Binds `syntax` against values of type `target`. The variables it
  /// declares are appended to `variables`, in source order; the caller
  /// places them in the scope where the guarded code sees them.
  static const Pattern &
  bind(const syntax::PatternSyntax &syntax, const Type &target,
       llvm::SmallVectorImpl<const PatternVarSymbol *> &variables,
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
  Pattern(PatternKind kind, const Type &type, SourceRange sourceRange)
      : kind(kind), type(&type), sourceRange(sourceRange) {}
};

/// A pattern that failed to bind, keeping what could be bound below it.
class InvalidPattern : public Pattern {
public:
  const Pattern *child;

  InvalidPattern(const Pattern *child, const Type &errorType,
                 SourceRange sourceRange)
      : Pattern(PatternKind::Invalid, errorType, sourceRange), child(child) {}

  static bool isKind(PatternKind kind) { return kind == PatternKind::Invalid; }
};

/// `.*`: matches every value.
class WildcardPattern : public Pattern {
public:
  WildcardPattern(const Type &type, SourceRange sourceRange)
      : Pattern(PatternKind::Wildcard, type, sourceRange) {}

  static bool isKind(PatternKind kind) { return kind == PatternKind::Wildcard; }
};

/// A constant expression: matches a value equal to it, compared as with
/// `==` at the matched type.
class ConstantPattern : public Pattern {
public:
  const Expression &expr;

  ConstantPattern(const Type &type, const Expression &expr,
                  SourceRange sourceRange)
      : Pattern(PatternKind::Constant, type, sourceRange), expr(expr) {}

  static bool isKind(PatternKind kind) { return kind == PatternKind::Constant; }
};

/// `.name`: matches every value and gives it to a new variable of the
/// matched type.
class VariablePattern : public Pattern {
public:
  const PatternVarSymbol &variable;

  VariablePattern(const Type &type, const PatternVarSymbol &variable,
                  SourceRange sourceRange)
      : Pattern(PatternKind::Variable, type, sourceRange), variable(variable) {}

  static bool isKind(PatternKind kind) { return kind == PatternKind::Variable; }
};

/// `tagged Member [p]`: matches a tagged union whose tag is `member`, and
/// whose value then matches `valuePattern` when there is one.
class TaggedPattern : public Pattern {
public:
  const FieldSymbol &member;
  const Pattern *valuePattern;

  TaggedPattern(const Type &type, const FieldSymbol &member,
                const Pattern *valuePattern, SourceRange sourceRange)
      : Pattern(PatternKind::Tagged, type, sourceRange), member(member),
        valuePattern(valuePattern) {}

  static bool isKind(PatternKind kind) { return kind == PatternKind::Tagged; }
};

/// `'{p, q}` or `'{name: p}`: matches a struct whose members match, in
/// the order they are written.
class StructurePattern : public Pattern {
public:
  struct FieldPattern {
    const FieldSymbol *field;
    const Pattern *pattern;
  };
  std::span<const FieldPattern> patterns;

  StructurePattern(const Type &type, std::span<const FieldPattern> patterns,
                   SourceRange sourceRange)
      : Pattern(PatternKind::Structure, type, sourceRange), patterns(patterns) {
  }

  static bool isKind(PatternKind kind) {
    return kind == PatternKind::Structure;
  }
};

template <typename TVisitor, typename... Args>
decltype(auto) Pattern::visit(TVisitor &&visitor, Args &&...args) const {
  switch (kind) {
  case PatternKind::Wildcard:
    return visitor.visit(*static_cast<const WildcardPattern *>(this),
                         std::forward<Args>(args)...);
  case PatternKind::Constant:
    return visitor.visit(*static_cast<const ConstantPattern *>(this),
                         std::forward<Args>(args)...);
  case PatternKind::Variable:
    return visitor.visit(*static_cast<const VariablePattern *>(this),
                         std::forward<Args>(args)...);
  case PatternKind::Tagged:
    return visitor.visit(*static_cast<const TaggedPattern *>(this),
                         std::forward<Args>(args)...);
  case PatternKind::Structure:
    return visitor.visit(*static_cast<const StructurePattern *>(this),
                         std::forward<Args>(args)...);
  case PatternKind::Invalid:
    break;
  }
  return visitor.visit(*static_cast<const InvalidPattern *>(this),
                       std::forward<Args>(args)...);
}

} // namespace slang::ast

#endif // SLANG_AST_PATTERNS_H
