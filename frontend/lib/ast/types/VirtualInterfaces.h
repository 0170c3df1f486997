//===- VirtualInterfaces.h - Virtual interface binding ----------*- C++ -*-===//
//
// Binding of `virtual I` and `virtual I.mp` types, of interface instances
// used as their values, and of the members reached through a handle.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_LIB_AST_TYPES_VIRTUALINTERFACES_H
#define SLANG_LIB_AST_TYPES_VIRTUALINTERFACES_H

#include "slang/ast/ASTContext.h"
#include "slang/ast/Expression.h"
#include "slang/ast/TimingControl.h"
#include "slang/parsing/Token.h"
#include "slang/syntax/AllSyntax.h"

namespace slang::ast {

class ModportSymbol;

/// The type `virtual [interface] I [#(...)] [.mp]` names; the error type
/// after a diagnostic.
const Type &
bindVirtualInterfaceType(const syntax::VirtualInterfaceTypeSyntax &syntax,
                         const ASTContext &context);

/// An interface instance or interface port named where a value stands;
/// null when `symbol` is neither.
const Expression *bindInterfaceReference(const Symbol &symbol,
                                         SourceRange range,
                                         const ASTContext &context);

/// An element of an interface instance array or arrayed interface port,
/// `u[1]`, named where a value stands; null when `symbol` is neither or the
/// selects do not name one element.
const Expression *bindInterfaceElementReference(
    const Symbol &symbol,
    std::span<syntax::ElementSelectSyntax *const> selectors, SourceRange range,
    const ASTContext &context);

/// `u.mp`: an interface instance or port `owner` seen through one of its
/// modports, where a value stands; null when `owner` is neither.
const Expression *bindModportReference(const Symbol &owner,
                                       const ModportSymbol &modport,
                                       SourceRange range,
                                       const ASTContext &context);

/// Whether `expr` is a virtual interface handle or a clocking block reached
/// through one, whose members `bindVirtualInterfaceMember` binds.
bool isVirtualInterfaceAccess(const Expression &expr);

/// The event of `vif.cb` when `syntax` names a clocking block through a
/// virtual interface variable; null otherwise, without a diagnostic.
const TimingControl *
findVirtualInterfaceClocking(const syntax::ScopedNameSyntax &syntax,
                             const ASTContext &context);

/// `handle.member` for a handle of virtual interface type, and
/// `handle.cb.member` for a clocking block reached through one.
const Expression &bindVirtualInterfaceMember(const Expression &handle,
                                             parsing::Token member,
                                             SourceRange range,
                                             const ASTContext &context);

/// `handle.task(...)` for a handle of virtual interface type.
const Expression &
bindVirtualInterfaceCall(const Expression &handle, parsing::Token method,
                         const syntax::ArgumentListSyntax *args,
                         SourceRange range, const ASTContext &context);

} // namespace slang::ast

#endif // SLANG_LIB_AST_TYPES_VIRTUALINTERFACES_H
