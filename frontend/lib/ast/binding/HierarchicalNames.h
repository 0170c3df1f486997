//===- HierarchicalNames.h - Named blocks and subroutines by path -*- C++
//-*-===//

#ifndef SLANG_LIB_AST_BINDING_HIERARCHICALNAMES_H
#define SLANG_LIB_AST_BINDING_HIERARCHICALNAMES_H

#include "slang/ast/AllSymbols.h"

#include <string_view>

namespace slang::syntax {
class ScopedNameSyntax;
} // namespace slang::syntax

namespace slang::ast {

class ASTContext;

/// The named block `name` directly inside `scope`, binding the procedures
/// that may hold it; null when there is none.
const StatementBlockSymbol *findNamedBlock(const Scope &scope,
                                           std::string_view name);

/// The named block `name` seen from `scope` by upward resolution: a child
/// of `scope` or of an enclosing scope, or an enclosing block itself, up to
/// the containing instance.
const StatementBlockSymbol *findEnclosingNamedBlock(const Scope &scope,
                                                    std::string_view name);

/// Whether the path before the last dot of `path.name(...)` names an
/// instance, generate block, named block or interface port rather than a
/// value; `result` is then the subroutine called, or null with the error
/// reported when the scope has none of that name.
bool findHierarchicalSubroutine(const syntax::ScopedNameSyntax &callee,
                                const ASTContext &context,
                                const SubroutineSymbol *&result);

} // namespace slang::ast

#endif // SLANG_LIB_AST_BINDING_HIERARCHICALNAMES_H
