//===- BindElaboration.h - Instances bound into other scopes ----*- C++ -*-===//

#ifndef SLANG_LIB_AST_ELABORATION_BINDELABORATION_H
#define SLANG_LIB_AST_ELABORATION_BINDELABORATION_H

#include "slang/ast/AllSymbols.h"
#include "slang/syntax/AllSyntax.h"

#include "llvm/ADT/SmallVector.h"

namespace slang::ast {

/// Registers the `bind` directives among `member` (itself, or the members
/// of a generate region) with the compilation; `owner` is the definition
/// whose body writes them, null in a compilation unit.
void collectBindDirectives(Compilation &comp,
                           const syntax::MemberSyntax &member,
                           const DefinitionSymbol *owner);

/// Adds to a new body the directives that may bind into it, as deferred
/// members.
void addBindTargets(InstanceBodySymbol &body);

/// The instances a directive adds to `scope`, a body, when it targets the
/// body's instance.
void expandBindDirective(Scope &scope,
                         const syntax::BindDirectiveSyntax &syntax,
                         const DeferredMemberSymbol &deferred,
                         llvm::SmallVectorImpl<const Symbol *> &results);

/// Marks the bodies of instances a directive created.
void markFromBind(const Symbol &symbol);

/// Reports the directives whose target instances do not exist.
void reportUnappliedBinds(Compilation &comp);

/// The instances of one instantiation in `scope`: modules, interfaces,
/// programs, primitives or checkers.
void expandHierarchyInstantiation(
    Scope &scope, const syntax::HierarchyInstantiationSyntax &syntax,
    const DeferredMemberSymbol &deferred,
    llvm::SmallVectorImpl<const Symbol *> &results);

} // namespace slang::ast

#endif // SLANG_LIB_AST_ELABORATION_BINDELABORATION_H
