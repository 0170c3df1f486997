//===- ProceduralTargets.h - What a procedure may write --------*- C++ -*-===//

#ifndef SLANG_LIB_AST_EXPRESSIONS_PROCEDURALTARGETS_H
#define SLANG_LIB_AST_EXPRESSIONS_PROCEDURALTARGETS_H

namespace slang::ast {

class ASTContext;
class Expression;

/// Reports `target` when it denotes no storage an assignment, `++` or `--`
/// may write; true when it does.
bool checkProceduralTarget(const Expression &target, const ASTContext &context);

} // namespace slang::ast

#endif // SLANG_LIB_AST_EXPRESSIONS_PROCEDURALTARGETS_H
