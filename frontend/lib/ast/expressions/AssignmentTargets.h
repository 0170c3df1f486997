//===- AssignmentTargets.h - What an assignment may write -------*- C++ -*-===//
//
// The forms of target the different assignments accept: continuous
// assignments and primitive outputs drive nets and variables through
// selects and concatenations; procedural `assign` writes whole variables;
// `force` whole variables, nets and selects of nets.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_LIB_AST_EXPRESSIONS_ASSIGNMENTTARGETS_H
#define SLANG_LIB_AST_EXPRESSIONS_ASSIGNMENTTARGETS_H

namespace slang::syntax {
class SyntaxNode;
} // namespace slang::syntax

namespace slang::ast {

class ASTContext;
class Expression;
class ValueSymbol;

enum class AssignmentTargetKind {
  /// `assign w = ...;` and the output terminals of gates and primitives.
  Continuous,
  /// Procedural `assign` and `deassign`.
  ProceduralAssign,
  /// `force` and `release`.
  Force,
};

/// Whether `target` is a form an assignment of `kind` may write.
bool isValidAssignmentTarget(const Expression &target,
                             AssignmentTargetKind kind);

/// Binds the target of an assignment of `kind`; one of the wrong form is
/// reported and bound as an invalid expression.
const Expression &bindAssignmentTarget(const syntax::SyntaxNode &syntax,
                                       AssignmentTargetKind kind,
                                       const ASTContext &context);

/// The net or variable a name, hierarchical name or select of one refers
/// to; null for anything else.
const ValueSymbol *referencedValue(const Expression &expr);

} // namespace slang::ast

#endif // SLANG_LIB_AST_EXPRESSIONS_ASSIGNMENTTARGETS_H
