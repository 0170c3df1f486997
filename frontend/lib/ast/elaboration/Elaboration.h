//===- Elaboration.h - Building symbols from syntax -------------*- C++ -*-===//
//
// Internal interface between the compilation, scopes and the builders that
// turn design-unit syntax into symbols.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_LIB_AST_ELABORATION_ELABORATION_H
#define SLANG_LIB_AST_ELABORATION_ELABORATION_H

#include "slang/ast/AllSymbols.h"
#include "slang/syntax/AllSyntax.h"

namespace slang::ast {

class Compilation;

/// Adds the symbols declared by `members` to `scope`, in order. Members
/// that need the rest of the scope (instances, generate constructs) are
/// entered as placeholders and built by `expandDeferredMember`.
void addMembers(Scope &scope, std::span<syntax::MemberSyntax *const> members);

/// Builds the symbols a placeholder member stands for; `constructIndex`
/// numbers the generate constructs of the scope from 1.
void expandDeferredMember(Scope &scope, const DeferredMemberSymbol &member,
                          uint32_t constructIndex,
                          llvm::SmallVectorImpl<const Symbol *> &results);

/// Adds the parameters one parameter declaration declares.
void addParameterMembers(Scope &scope,
                         const syntax::ParameterDeclarationBaseSyntax &syntax,
                         bool isPort, bool forceLocal);

/// Creates the body of an instance of `definition`. `overrides` holds the
/// parameter value assignment of the instantiation, bound in
/// `overrideScope` at `overrideLocation`.
InstanceBodySymbol &
createInstanceBody(Compilation &comp, const DefinitionSymbol &definition,
                   const syntax::ParameterValueAssignmentSyntax *overrides,
                   const Scope &overrideScope, LookupLocation overrideLocation);

/// Binds the port connections of an instance from its syntax.
std::span<const PortConnection *const>
bindPortConnections(const InstanceSymbol &instance);

} // namespace slang::ast

#endif // SLANG_LIB_AST_ELABORATION_ELABORATION_H
