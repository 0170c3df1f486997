//===- HierarchicalNames.h - Named blocks and subroutines by path *- C++
//-*-===//

#ifndef SLANG_LIB_AST_BINDING_HIERARCHICALNAMES_H
#define SLANG_LIB_AST_BINDING_HIERARCHICALNAMES_H

#include "slang/ast/AllSymbols.h"

#include <string_view>

namespace slang::syntax {
class ElementSelectSyntax;
class SyntaxNode;
class ScopedNameSyntax;
} // namespace slang::syntax

namespace slang::ast {

class ASTContext;

/// An instance above `scope` named `name`, by instance or definition name,
/// or a member of the scope holding one (IEEE 1800-2017 23.8).
const Symbol *findUpwardInstance(const Scope &scope, std::string_view name);

/// The element `[index]` selects of an instance array, generate array or
/// arrayed interface port; null when the index is not constant or out of
/// range.
const Symbol *selectHierarchyElement(const Symbol &symbol,
                                     const syntax::ElementSelectSyntax &select,
                                     const ASTContext &context);

/// The named block `name` directly inside `scope`, binding the procedures
/// that may hold it; null when there is none.
const StatementBlockSymbol *findNamedBlock(const Scope &scope,
                                           std::string_view name);

/// The named block `name` seen from `scope` by upward resolution: a child
/// of `scope` or of an enclosing scope, or an enclosing block itself, up to
/// the containing instance.
const StatementBlockSymbol *findEnclosingNamedBlock(const Scope &scope,
                                                    std::string_view name);

/// The instance, generate block, named block, compilation unit or root a
/// path such as `top.u1`, `$root` or `$unit` names, for system tasks that
/// take scopes as arguments; null, reporting nothing, when it names no
/// such scope.
const Symbol *findHierarchicalScope(const syntax::SyntaxNode &path,
                                    const ASTContext &context);

/// Whether the path before the last dot of `path.name(...)` names an
/// instance, generate block, named block or interface port rather than a
/// value; `result` is then the subroutine called, or null with the error
/// reported when the scope has none of that name.
bool findHierarchicalSubroutine(const syntax::ScopedNameSyntax &callee,
                                const ASTContext &context,
                                const SubroutineSymbol *&result);

/// The symbol a dotted path of instances, generate blocks, named blocks
/// and interface ports names, as `disable top.u.blk` does; null, reporting
/// nothing, when the path leads nowhere.
const Symbol *findHierarchicalTarget(const syntax::ScopedNameSyntax &path,
                                     const ASTContext &context);

} // namespace slang::ast

#endif // SLANG_LIB_AST_BINDING_HIERARCHICALNAMES_H
