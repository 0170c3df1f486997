//===- InterconnectNets.cpp - Typeless nets that only join ports ----------===//
//
// An `interconnect` net takes the type of the ports it joins. It has no
// data type, value or driver of its own, so it may appear only as a port
// connection.
//
//===----------------------------------------------------------------------===//

#include "Elaboration.h"

#include "slang/ast/ASTContext.h"
#include "slang/ast/Compilation.h"

namespace slang::ast {

using namespace syntax;

bool checkInterconnectUse(const ValueSymbol &value, SourceRange range,
                          const ASTContext &context) {
  auto *net = value.as_if<NetSymbol>();
  if (!net || net->netType.netKind != NetKind::Interconnect ||
      hasFlag(context.flags, ASTFlags::PortConnection))
    return true;
  context.addDiag(diag::InterconnectReference, range) << value.name;
  return false;
}

void checkInterconnectDeclaration(Compilation &comp,
                                  const NetDeclarationSyntax &syntax) {
  if (syntax.netType.kind != parsing::TokenKind::InterconnectKeyword)
    return;
  if (syntax.type->kind != SyntaxKind::ImplicitType)
    comp.addDiag(diag::InterconnectDataType, syntax.type->sourceRange());
  if (syntax.strength)
    comp.addDiag(diag::InterconnectStrength, syntax.strength->sourceRange());
  for (const DeclaratorSyntax *decl : syntax.declarators)
    if (decl->initializer)
      comp.addDiag(diag::InterconnectInitializer,
                   decl->initializer->sourceRange())
          << decl->name.valueText();
}

} // namespace slang::ast
