//===- AssignmentTargets.h - What an assignment may write -------*- C++ -*-===//

#ifndef SLANG_LIB_AST_EXPRESSIONS_ASSIGNMENTTARGETS_H
#define SLANG_LIB_AST_EXPRESSIONS_ASSIGNMENTTARGETS_H

namespace slang::ast {

class ASTContext;
class Expression;

/// Reports `target` when it denotes no storage an assignment, `++` or `--`
/// may write; true when it does.
bool checkAssignmentTarget(const Expression &target, const ASTContext &context);

} // namespace slang::ast

#endif // SLANG_LIB_AST_EXPRESSIONS_ASSIGNMENTTARGETS_H
