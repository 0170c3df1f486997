//===- DesignElementElaboration.h - Extern and nested modules ---*- C++ -*-===//

#ifndef SLANG_LIB_AST_ELABORATION_DESIGNELEMENTELABORATION_H
#define SLANG_LIB_AST_ELABORATION_DESIGNELEMENTELABORATION_H

#include "slang/ast/AllSymbols.h"
#include "slang/syntax/AllSyntax.h"

namespace slang::ast {

/// Records an `extern module` declaration of a compilation unit.
void addExternModule(Scope &scope,
                     const syntax::ExternModuleDeclSyntax &syntax);

/// The header a module declaration's body is built from: its own, or for
/// `module m (.*);` the one of its extern declaration. A header that
/// differs from its extern declaration is reported.
const syntax::ModuleHeaderSyntax &
resolveModuleHeader(Compilation &comp,
                    const syntax::ModuleDeclarationSyntax &syntax);

/// Adds a module, interface or program declared inside the body `scope`.
void addNestedDefinition(Scope &scope,
                         const syntax::ModuleDeclarationSyntax &syntax);

/// The definition an instantiation in `scope` names: one declared in an
/// enclosing body first, else a global one; null when there is none.
const DefinitionSymbol *findDefinition(const Scope &scope,
                                       std::string_view name);

/// Reports `timeunit` and `timeprecision` declarations that follow other
/// items of a design element, or repeat one with a different value.
void checkTimeUnitsPlacement(Compilation &comp,
                             std::span<syntax::MemberSyntax *const> members);

/// Reports the members a program may not declare; true when `member` is
/// allowed.
bool checkProgramMember(Compilation &comp, const syntax::MemberSyntax &member);

/// Whether `scope` lies in the body of a program.
bool isInProgram(const Scope &scope);

/// Adds a `program ... endprogram` without a name to a package or unit.
void addAnonymousProgram(Scope &scope,
                         const syntax::AnonymousProgramSyntax &syntax);

} // namespace slang::ast

#endif // SLANG_LIB_AST_ELABORATION_DESIGNELEMENTELABORATION_H
