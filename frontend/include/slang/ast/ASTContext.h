//===- ASTContext.h - Where an expression or type is bound ------*- C++ -*-===//

#ifndef SLANG_AST_ASTCONTEXT_H
#define SLANG_AST_ASTCONTEXT_H

#include "slang/ast/Lookup.h"
#include "slang/numeric/ConstantValue.h"

#include <cstdint>
#include <optional>

namespace slang::syntax {
class SyntaxNode;
} // namespace slang::syntax

namespace slang::ast {

class Compilation;
class Expression;
class Scope;
class Type;

enum class ASTFlags : uint32_t {
  None = 0,
  /// The expression must be a constant (parameter values, dimensions).
  Constant = 1 << 0,
  /// Inside the body of a function: tasks cannot be called.
  Function = 1 << 1,
  /// The expression is a whole statement, where task and void calls are
  /// allowed.
  TopLevelStatement = 1 << 2,
  /// Inside an index or bound of a queue select, where `$` is the queue's
  /// last index, an `int`.
  QueueSelect = 1 << 3,
  /// An operand of a sequence or property, where named sequences and
  /// properties may be used.
  AssertionExpr = 1 << 4,
  /// A data type may stand for the whole expression, as in the argument of
  /// `$bits`.
  AllowDataType = 1 << 5,
  /// The target of an assignment or an output argument: the value is
  /// written, not read.
  LValue = 1 << 6,
  /// The expression connects a port of an instance, where interconnect
  /// nets may be used.
  PortConnection = 1 << 7,
};

constexpr ASTFlags operator|(ASTFlags a, ASTFlags b) {
  return ASTFlags(uint32_t(a) | uint32_t(b));
}
constexpr ASTFlags operator&(ASTFlags a, ASTFlags b) {
  return ASTFlags(uint32_t(a) & uint32_t(b));
}
constexpr ASTFlags operator~(ASTFlags a) { return ASTFlags(~uint32_t(a)); }
constexpr bool hasFlag(ASTFlags flags, ASTFlags flag) {
  return (uint32_t(flags) & uint32_t(flag)) != 0;
}

/// The scope, position and purpose of a binding; errors found while binding
/// go to the scope's compilation.
class ASTContext {
public:
  const Scope &scope;
  LookupLocation lookupLocation;
  ASTFlags flags;

  ASTContext(const Scope &scope, LookupLocation lookupLocation,
             ASTFlags flags = ASTFlags::None)
      : scope(scope), lookupLocation(lookupLocation), flags(flags) {}

  Compilation &getCompilation() const;

  Diagnostic &addDiag(DiagCode code, SourceLocation location) const;
  Diagnostic &addDiag(DiagCode code, SourceRange range) const;
  /// Reports the errors of a lookup made in this context.
  void reportLookup(const LookupResult &result) const;

  /// Binds and folds a constant expression; empty (reported) when it is not
  /// constant.
  ConstantValue evalConstant(const syntax::SyntaxNode &syntax) const;
  /// A constant that must be an integer fitting 32 signed bits, without
  /// unknown bits, as dimensions and counts are.
  std::optional<int32_t> evalInteger(const syntax::SyntaxNode &syntax) const;

  /// The type `syntax` denotes when it is a data type or the name of one
  /// (`T`, `p::T`, `$unit::T`, a type parameter); null, reporting nothing,
  /// when it names anything else.
  const Type *tryBindTypeName(const syntax::SyntaxNode &syntax) const;
};

} // namespace slang::ast

#endif // SLANG_AST_ASTCONTEXT_H
