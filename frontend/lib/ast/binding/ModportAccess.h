//===- ModportAccess.h - Names reached through a modport -------*- C++ -*-===//
//
// An interface port connected through a modport only shows what the
// modport lists: its ports (with their directions and explicit
// expressions), imported subroutines and clocking blocks.
//
//===----------------------------------------------------------------------===//

#ifndef SLANG_LIB_AST_BINDING_MODPORTACCESS_H
#define SLANG_LIB_AST_BINDING_MODPORTACCESS_H

#include "slang/ast/ASTContext.h"
#include "slang/parsing/Token.h"

namespace slang::ast {

class InterfacePortSymbol;
class ModportSymbol;
class Symbol;

/// The modport in effect for names reached through `port`: the one of its
/// connection or of the port it is passed on from; null when there is none.
const ModportSymbol *getEffectiveModport(const InterfacePortSymbol &port);

/// The body of the interface instance `symbol` names, directly or as an
/// interface port connected to it; null for anything else.
const Scope *getInterfaceScope(const Symbol &symbol);

/// Restricts `member`, the interface member named `name`, to what
/// `modport` lists, replacing it by the modport port an explicit
/// expression declares. False after a diagnostic when the modport hides
/// the member or the context writes to one of its inputs.
bool restrictToModport(const ModportSymbol &modport, parsing::Token name,
                       const Symbol *&member, const ASTContext &context);

} // namespace slang::ast

#endif // SLANG_LIB_AST_BINDING_MODPORTACCESS_H
