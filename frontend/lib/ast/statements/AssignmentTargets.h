//===- AssignmentTargets.h - What a procedure may assign --------*- C++ -*-===//

#ifndef SLANG_LIB_AST_STATEMENTS_ASSIGNMENTTARGETS_H
#define SLANG_LIB_AST_STATEMENTS_ASSIGNMENTTARGETS_H

namespace slang::ast {

class ASTContext;
class Expression;

/// Reports and returns false when the target of a procedural assignment,
/// or a part of it, is a constant: a parameter, an enum value, a genvar or
/// a `const` variable.
bool checkAssignableTarget(const Expression &lhs, const ASTContext &context);

} // namespace slang::ast

#endif // SLANG_LIB_AST_STATEMENTS_ASSIGNMENTTARGETS_H
