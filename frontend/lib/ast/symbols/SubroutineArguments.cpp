//===- SubroutineArguments.cpp - Arguments declared among the items -------===//
//
// A function or task written without a port list declares its arguments
// among its items, `input [7:0] a;`, in the order of those declarations
// (IEEE 1800-2017 13.3 and 13.4).
//
//===----------------------------------------------------------------------===//

#include "../elaboration/Elaboration.h"

#include "slang/ast/Compilation.h"

namespace slang::ast {

using namespace syntax;
using parsing::Token;
using parsing::TokenKind;

// Builds the formal arguments of subroutines, from one entry of a port list or from declarations
// among the items. In a port list, direction and type carry over from port to port through two
// reference parameters, so ports must be passed in source order with the same two variables. Item
// declarations bring their own direction and type, and each new argument is compared with those
// collected so far before it joins them. Either way the argument gets automatic lifetime and
// becomes a member of its subroutine.
FormalArgumentSymbol &addFunctionPortArgument(Scope &owner,
                                              const FunctionPortSyntax &port,
                                              ArgumentDirection &direction,
                                              const DataTypeSyntax *&lastType) {
  Compilation &comp = owner.getCompilation();
  auto explicitDirection = getDirection(port.direction.kind);
  if (explicitDirection)
    direction = *explicitDirection;
  const DataTypeSyntax *type = port.dataType;
  auto *implicit = type ? type->as_if<ImplicitTypeSyntax>() : nullptr;
  // Dimensions or a sign alone count as a type, as in `[3:0] b` or `signed b`; a bare name has
  // none.
  bool noType = !type || (implicit && implicit->dimensions.empty() &&
                          !implicit->signing.valid());
  // In `input int a, b, output c` the port `b` takes `int`, while `c` states a direction and so
  // does not inherit the type.
  if (noType && !explicitDirection && lastType)
    type = lastType;
  // Stored even when no type was given, so a bare port after `output c` follows `c` and not an
  // earlier `int`.
  lastType = type;

  Token name = port.declarator->name;
  auto &arg = comp.emplace<FormalArgumentSymbol>(name.valueText(),
                                                 name.location(), direction,
                                                 VariableLifetime::Automatic);
  arg.setSyntax(*port.declarator);
  DeclaredType &declared = arg.getDeclaredTypeRef();
  if (type)
    declared.setTypeSyntax(*type, port.declarator->dimensions.items());
  else
    declared.setType(comp.getLogicType());
  if (port.declarator->initializer)
    declared.setInitializerSyntax(*port.declarator->initializer->expr);
  owner.addMember(arg);
  return arg;
}

// Reports one clash at most, against the first earlier argument of the same name. Arguments with
// an empty name are not compared. The earlier ones must already be members of a scope, as the
// compilation is reached through it.
void reportDuplicateArgument(
    const FormalArgumentSymbol &arg,
    std::span<const FormalArgumentSymbol *const> previous) {
  for (const FormalArgumentSymbol *other : previous) {
    if (other->name != arg.name || arg.name.empty())
      continue;
    Compilation &comp = other->getParentScope()->getCompilation();
    auto &diag = comp.addDiag(diag::Redefinition, arg.location) << arg.name;
    diag.addNote(diag::NoteDeclarationHere, other->location);
    return;
  }
}

void addItemArguments(
    SubroutineSymbol &subroutine, const FunctionDeclarationSyntax &syntax,
    llvm::SmallVectorImpl<const FormalArgumentSymbol *> &out) {
  Compilation &comp = subroutine.getCompilation();
  bool hasHeaderList = syntax.prototype->portList != nullptr;
  for (const SyntaxNode *item : syntax.items) {
    auto *decl = item->as_if<PortDeclarationSyntax>();
    if (!decl)
      continue;
    // When the header has a port list, each such declaration is reported and dropped, and nothing
    // is added to `out`.
    if (hasHeaderList) {
      comp.addDiag(diag::MixedArgumentStyles, decl->sourceRange())
          << subroutine.name;
      continue;
    }
    Token direction;
    const DataTypeSyntax *type = nullptr;
    if (auto *var = decl->header->as_if<VariablePortHeaderSyntax>()) {
      direction = var->direction;
      type = var->dataType;
    } else if (auto *net = decl->header->as_if<NetPortHeaderSyntax>()) {
      direction = net->direction;
      type = net->dataType;
    } else {
      comp.addDiag(diag::UnsupportedMember, decl->header->sourceRange());
      continue;
    }
    for (const DeclaratorSyntax *declarator : decl->declarators) {
      auto &arg = comp.emplace<FormalArgumentSymbol>(
          declarator->name.valueText(), declarator->name.location(),
          getDirection(direction.kind).value_or(ArgumentDirection::In),
          VariableLifetime::Automatic);
      arg.setSyntax(*declarator);
      arg.getDeclaredTypeRef().setTypeSyntax(*type,
                                             declarator->dimensions.items());
      if (declarator->initializer)
        arg.getDeclaredTypeRef().setInitializerSyntax(
            *declarator->initializer->expr);
      // This must come before `push_back`, or the argument would be found as its own duplicate.
      // `addMember` then gives it the parent scope that later checks read.
      reportDuplicateArgument(arg, out);
      subroutine.addMember(arg);
      out.push_back(&arg);
    }
  }
}

} // namespace slang::ast
